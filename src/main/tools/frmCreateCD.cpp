#include "main/tools/frmCreateCD.h"
#include "ui_frmCreateCD.h"

#include "main/forms/Lists.h"
#include "main/tools/LPs.h"
#include "platform/ui/Controls.h"

using namespace std::chrono_literals;

frmCreateCD::frmCreateCD(AppForm& owner, ReportKeys& keys)
    : ToolForm(owner, keys), m_ui(std::make_unique<Ui::frmCreateCD>())
{
    m_ui->setupUi(this);
}

frmCreateCD::~frmCreateCD() = default;

void frmCreateCD::Form_Load()
{
    SetUpTool("Create a CD from an LP", WindowStyle::Small);
    const auto upperCase = [box = m_ui->txtCDRNumber] { SetFieldText(box, box->text().toUpper()); };
    DeclareFields(
        {{.Control = m_ui->cboLPNames, .Prompt = "Please select a Select an LP Title"},
         {.Control = m_ui->txtCDRNumber, .Prompt = "Please enter the Enter CD Number", .OnLeave = upperCase},
         {.Control = m_ui->txtDateRecorded,
          .Prompt = "Please enter the Enter Date CD Recorded",
          .OnLeave = DateRule(m_ui->txtDateRecorded)}});
    connect(m_ui->cboLPNames, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_ui->cmdCreate->setEnabled(index >= 0); });
    OnClick(m_ui->cmdCreate, [this] { cmdCreate_Click(); });
    LoadFiles();
}

void frmCreateCD::Form_Activate()
{
    ToolForm::Form_Activate();
    SetEditMode();
}

void frmCreateCD::LoadFiles()
{
    LoadComboFromSQL(DBConnection(), m_ui->cboLPNames, UncopiedLPsSQL(), "LPNumber", "Title");
}

// The album is stored by now, and is complete without a cover.
void frmCreateCD::CopyCover(const QString& lpNumber, const QString& cdNumber)
{
    const QString catalogueFolder = App().Catalogue.DatabaseFolder();
    try {
        CopyLPCover(Pictures(catalogueFolder.isEmpty() ? App().Facts.ProgramFolder : catalogueFolder),
                    App().Graphics, lpNumber, cdNumber);
    } catch (const Error& error) {
        WriteLog("The LP's picture was not copied: " + error.Text());
    }
}

void frmCreateCD::cmdCreate_Click()
{
    const BusyPointer busy;
    if (!ValidFields())
        return;
    const QString lpNumber = ComboColumnValue(m_ui->cboLPNames).Text();
    const QString cdNumber = m_ui->txtCDRNumber->text().trimmed();
    bool isCopied = false;
    if (!TryCatalogue([&] { isCopied = CopyLP(DBConnection(), lpNumber, cdNumber); }))
        return;
    if (!isCopied) {
        MsgBox("An entry for this CD already exists.\nAdd operation canceled", Box::Exclamation);
        return;
    }
    m_lastCreated = cdNumber;
    Pause(500ms);
    CopyCover(lpNumber, cdNumber);

    ClearFormFields();
    LoadFiles();
    EnableDisableFormFields(true);
    m_ui->cboLPNames->setFocus();
}
