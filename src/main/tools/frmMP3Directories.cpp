#include "main/tools/frmMP3Directories.h"
#include "ui_frmMP3Directories.h"

#include "platform/system/Error.h"
#include "platform/system/Paths.h"
#include "platform/ui/Controls.h"

#include <QEvent>
#include <QTextStream>

#include <cmath>

namespace {

constexpr int DiscRows = 8;

// The number that the text begins with, rounded; 0 without one.
double DiscCount(QString text)
{
    double count = 0;
    QTextStream(&text) >> count;
    return std::nearbyint(count);
}

} // namespace

frmMP3Directories::frmMP3Directories(AppForm& owner, Album album, ReportKeys& keys)
    : RecordForm(owner.App(), &owner), ui(std::make_unique<Ui::frmMP3Directories>()),
      m_album(std::move(album)), m_keys(keys)
{
    ui->setupUi(this);
}

frmMP3Directories::~frmMP3Directories() = default;

void frmMP3Directories::Form_Load()
{
    SetMsgTitle("Enter CD MP3 Directory Locations");
    SetFieldText(ui->txtCDNumber, m_album.CDNumber);
    SetFieldText(ui->txtTitle, m_album.Title);
    SetFieldText(ui->txtDiscs, m_album.Discs);
    DeclareFields({{.Control = ui->txtCDNumber, .Prompt = "CD Album Number", .SelectsText = false},
                   {.Control = ui->txtTitle, .Prompt = "CD Album Title", .SelectsText = false},
                   {.Control = ui->txtDiscs, .Prompt = "Number of CDs in Collection", .SelectsText = false}});
    SetUpDiscRows();

    LoadFieldsDisabled();
    SetToolbars(Buttons::Save | Buttons::Cancel | Buttons::Return);
    ShowProgramDisplay();
    FormDecoration(WindowStyle::Small);
    OnCommand(Command::Save, [this] { mnuSave_Click(); });
    OnCommand(Command::Cancel, [this] { mnuCancel_Click(); });
    OnCommand(Command::Print, [this] { ShowReportMenu(*this, m_keys); });
    OnCommand(Command::Return, [this] { mnuReturn_Click(); });

    LoadFields();
    if (!m_folderBoxes.isEmpty())
        m_folderBoxes.first()->setFocus();
}

void frmMP3Directories::Form_Activate()
{
    // The window is activated again after the About box, and what has been typed must outlive that.
    if (!DataChanged())
        LoadFields();
}

// A click in a box counts as a change, which makes Save available.
bool frmMP3Directories::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLineEdit*>(watched))
        FieldChanged();
    return RecordForm::eventFilter(watched, event);
}

void frmMP3Directories::SetUpDiscRows()
{
    const double discs = DiscCount(m_album.Discs);
    for (int disc = 1; disc <= DiscRows; ++disc) {
        const QString element = '_' + QString::number(disc - 1);
        auto* label = findChild<QLabel*>("lblMP3Directory" + element);
        auto* box = findChild<QLineEdit*>("txtMP3Directory" + element);
        auto* browse = findChild<QPushButton*>("cmdBrowse" + element);
        if (disc <= discs) {
            m_folderBoxes[disc] = box;
            DeclareFields({{.Control = box, .Prompt = "Enter Full Path to MP3 Files", .SelectsText = false}});
            OnClick(browse, [this, box] { cmdBrowse_Click(box); });
        } else {
            label->hide();
            box->hide();
            browse->hide();
        }
    }
}

void frmMP3Directories::LoadFields()
{
    InProcedure(objectName() + ":LoadFields", [this] {
        DisplayFields();
        SetMode(FormMode::Add);
        EnableDisableFormFields(true, KeepTabStops::Yes);
    });
}

void frmMP3Directories::DisplayFields()
{
    InProcedure(objectName() + ":DisplayFields", [this] {
        const DiscFolders folders = m_album.UnsavedFolders
                                        ? *m_album.UnsavedFolders
                                        : LoadMP3Directories(DBConnection(), m_album.CDNumber);
        SetMode(FormMode::View);
        for (const auto& [disc, box] : m_folderBoxes.asKeyValueRange())
            SetFieldText(box, folders.value(disc));
        EnableDisableFormFields(false);
    });
}

void frmMP3Directories::UpdateFields()
{
    DiscFolders folders;
    for (const auto& [disc, box] : m_folderBoxes.asKeyValueRange())
        folders[disc] = WithSeparator(box->text());
    if (m_album.UnsavedFolders) {
        m_album.UnsavedFolders->insert(folders);
    } else {
        Transaction transaction(DBConnection());
        // A row whose box is untouched may have been changed by someone else meanwhile.
        for (const int disc : LoadMP3Directories(DBConnection(), m_album.CDNumber).keys()) {
            if (folders.contains(disc) && !HasChanged(m_folderBoxes[disc]))
                folders.remove(disc);
        }
        SaveMP3Directories(DBConnection(), m_album.CDNumber, folders);
        transaction.Commit();
    }
    DisplayFields();
}

QString frmMP3Directories::GetDirectory()
{
    const QString file = App().Host.Dialogs.OpenFile(
        {.Title = "Open a Ripped MP3 Graphics File",
         .Folder = App().MyMusicDirectory,
         .Filter = "Album/CD Cover Files (Folder.jpg)|Folder.JPG|All Files (*.*)|*.*",
         .DefaultExtension = ".jpg"});
    return StoredFolder(App().MyMusicDirectory, FolderOf(file));
}

void frmMP3Directories::mnuSave_Click()
{
    if (!ValidFields())
        return;
    // After a folder refused as a duplicate, Return's question about the unsaved changes decides.
    bool isDuplicate = false;
    const bool isSaved = TrySave(RecordExistsMessage, [&] {
        try {
            UpdateFields();
        } catch (const Error& error) {
            isDuplicate = error.Number() == ErrorNumber::DuplicateKey;
            throw;
        }
    });
    if (isSaved || isDuplicate)
        mnuReturn_Click();
}

void frmMP3Directories::mnuCancel_Click()
{
    if (!AbandonChanges())
        return;
    DisplayFields();
    StatusMessage(m_album.RecordPosition);
}

void frmMP3Directories::cmdBrowse_Click(QLineEdit* folderBox)
{
    // A cancelled dialog leaves the box as it was, typed folder and all.
    if (const QString folder = InProcedure(objectName() + ":GetDirectory", [this] { return GetDirectory(); });
        !folder.isEmpty())
        SetFieldText(folderBox, folder);
    folderBox->setFocus();
}
