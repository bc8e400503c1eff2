#include "main/albums/AlbumTab.h"

#include "common/Dates.h"
#include "common/Numbers.h"
#include "main/albums/TrackList.h"
#include "main/database/Records.h"
#include "main/forms/Lists.h"
#include "main/tools/frmMP3Directories.h"
#include "platform/ui/Controls.h"
#include "ui_AlbumTab.h"

AlbumTab::AlbumTab(BrowseForm& form, ReportKeys& keys)
    : RecordTab(form), ui(std::make_unique<Ui::AlbumTab>()), m_keys(keys),
      lstLabelName(new CompletionList("lstLabelName", this)), lstTitle(new CompletionList("lstTitle", this)),
      lstCompSort(new CompletionList("lstCompSort", this)),
      lstConductor(new CompletionList("lstConductor", this))
{
    ui->setupUi(this);
    ui->imgMore_0->setIcon(QIcon(":/pictures/tracks.svg"));
    // A layout's minimum size allows for only one line of a label that wraps.
    ui->lblMoreMP3Directories->setMinimumHeight(2 * fontMetrics().lineSpacing());
    DeclareFields();
    connect(ui->chkMP3, &QCheckBox::toggled, this, &AlbumTab::ShowMP3DirectoryFields);
    connect(ui->imgMore_0, &QToolButton::clicked, this, &AlbumTab::TracksRequested);
    form.OnClick(ui->cmdMP3Directories, [this] { cmdMP3Directories_Click(); });
}

AlbumTab::~AlbumTab() = default;

void AlbumTab::DeclareFields()
{
    m_form.DeclareFields({
        {.Control = ui->txtUPCCode,
         .Prompt = "Please enter the UPC Code",
         .OnLeave = [this] { txtUPCCode_LostFocus(); }},
        {.Control = ui->txtCDNumber,
         .Prompt = "Please enter the CD Number",
         .OnLeave = [this] { SetFieldText(ui->txtCDNumber, CDNumber()); }},
        {ui->txtTitle, "Please enter the CD Title", lstTitle},
        {ui->txtCompSort, "Please enter the Composer or Artist", lstCompSort},
        {ui->txtLabelName, "Please enter the CD Label Name", lstLabelName},
        {lstLabelName, "list of Labels"},
        {ui->txtConductor, "Please enter the Conductor", lstConductor},
        {ui->txtDiscs, "Please enter the Number of Discs"},
        {ui->txtReleaseDate, "Please enter the Date Released (MM/YY or YYYY)"},
        {ui->cboType, "Please select a Music Category"},
        {ui->cboSPAR, "Please select a SPAR Code"},
        {ui->txtTracks, "Number of Tracks"},
        {ui->txtTotalTime_0, "Total Disc Play Time"},
        {ui->chkMP3, "Has Disc been ripped to MP3?"},
        {ui->chkMyList, "In My CD Library"},
        {ui->txtMP3Directory_0, "Please enter the MP3 Directory Path for Disc 1"},
        {ui->txtArtists, "Please enter the Description"},
    });
}

void AlbumTab::LoadLists()
{
    Connection& db = m_form.DBConnection();
    lstLabelName->LoadDistinctList(db, "Platterbook", "Label");
    lstTitle->LoadDistinctList(db, "Platterbook", "Title");
    lstCompSort->LoadDistinctList(db, "Platterbook", "[Artist/Composer]");
    lstConductor->LoadDistinctList(db, "Platterbook", "Conductor");
    LoadComboFromSQL(db, ui->cboType,
                     "SELECT Type, Description FROM CDType WHERE IsInactive = FALSE ORDER BY Description",
                     "Type", "Description");
    LoadComboFromSQL(db, ui->cboSPAR, "SELECT ID, [SPAR Code] FROM CDSpar ORDER BY [SPAR Code]", "ID",
                     "SPAR Code");
}

void AlbumTab::Display(const Row& row)
{
    const std::pair<QLineEdit*, QString> columns[] = {
        {ui->txtCDNumber, "CDNumber"},        {ui->txtUPCCode, "UPCCode"},     {ui->txtLabelName, "Label"},
        {ui->txtCompSort, "Artist/Composer"}, {ui->txtConductor, "Conductor"}, {ui->txtDiscs, "#Disks"},
        {ui->txtReleaseDate, "ReleaseDate"},
    };
    for (const auto& [box, column] : columns)
        SetFieldText(box, row.Get(column).Text());
    SetFieldText(ui->txtTitle, FullTitle(row));
    SetComboElement(ui->cboType, row.Get("Type"));
    SetComboElement(ui->cboSPAR, row.Get("SPAR"));
    ui->chkMP3->setChecked(row.Get("MP3File").Bool());
    ShowMP3Directories();
    ShowMP3DirectoryFields();
    LearnNames(row, Spelling::Kept); // the album may have come from a tool
}

void AlbumTab::LearnNames(const Row& album, Spelling spelling)
{
    lstLabelName->Learn(album.Get("Label").Text(), spelling);
    lstTitle->Learn(album.Get("Title").Text(), spelling);
    lstCompSort->Learn(album.Get("Artist/Composer").Text(), spelling);
    lstConductor->Learn(album.Get("Conductor").Text(), spelling);
}

void AlbumTab::ShowMP3Directories()
{
    if (!IsAdding())
        m_mp3Directories = LoadMP3Directories(m_form.DBConnection(), CDNumber());
    SetFieldText(ui->txtMP3Directory_0, m_mp3Directories.isEmpty() ? QString() : m_mp3Directories.first());
    ui->lblMoreMP3Directories->setText(m_mp3Directories.size() < 2
                                           ? QString()
                                           : "Press the '" + ui->cmdMP3Directories->text() +
                                                 "' button to see more directories");
}

void AlbumTab::ShowMP3DirectoryFields()
{
    for (QWidget* control : std::initializer_list<QWidget*>{ui->lblMP3Directory_0, ui->txtMP3Directory_0,
                                                            ui->cmdMP3Directories, ui->lblMoreMP3Directories})
        control->setVisible(ui->chkMP3->isChecked());
    ui->lblMP3Directory_0->setText(LeadingNumber(ui->txtDiscs->text()) == 1 ? QString("MP3 Directory:")
                                                                            : QString("Disc 1 MP3 Dir:"));
}

void AlbumTab::ShowTracks(const TrackList& tracks)
{
    ui->txtTracks->setText(tracks.Count() > 0 ? FormatCount(tracks.Count()) : QString());
    ui->txtTotalTime_0->setText(FormatSeconds(tracks.TotalSeconds()));
    ShowMoreMarker(tracks.Count() > 0);
}

void AlbumTab::ShowMoreMarker(bool hasTracks)
{
    ui->imgMore_0->setVisible(hasTracks);
    ui->lblMore_0->setText(hasTracks ? QString("(see tracks...)") : QString());
}

void AlbumTab::ShowInLibrary(bool isInLibrary)
{
    ui->chkMyList->setChecked(isInLibrary);
}

bool AlbumTab::HasCover() const
{
    return !ui->imgFrontCover->isHidden();
}

void AlbumTab::ShowCover()
{
    ui->imgFrontCover->DisplayGraphic(m_form.App().Graphics, CoverPictureKeys(UPCCode(), CDNumber()));
}

QWidget* AlbumTab::UPCBox() const
{
    return ui->txtUPCCode;
}

QString AlbumTab::CDNumber() const
{
    return IsAdding() ? ui->txtCDNumber->text().trimmed() : ui->txtCDNumber->text();
}

QString AlbumTab::UPCCode() const
{
    return ui->txtUPCCode->text();
}

std::optional<RippedAlbum> AlbumTab::Rip() const
{
    if (!ui->chkMP3->isChecked() || ui->txtMP3Directory_0->text().isEmpty())
        return std::nullopt;
    return RippedAlbum{CDNumber(), UPCCode(), m_mp3Directories};
}

QWidget* AlbumTab::PrepareNew()
{
    m_newManufacturer = false;
    ShowMoreMarker(false);
    ui->imgFrontCover->hide();
    m_mp3Directories.clear();
    ShowMP3Directories();
    return ui->txtUPCCode;
}

QWidget* AlbumTab::PrepareModify()
{
    m_newManufacturer = false;
    return UPCCode().isEmpty() ? ui->txtUPCCode : ui->txtTitle;
}

void AlbumTab::EditOpened()
{
    // A stored UPC code names the album's picture, so it stays.
    if (!UPCCode().isEmpty())
        rtnEnableDisableField(ui->txtUPCCode, FieldState::Locked);
}

void AlbumTab::Save()
{
    const Fields fields = m_form.ColumnsToWrite({
        {ui->txtTitle, TitleFields(ui->txtTitle->text())},
        {ui->txtUPCCode, "UPCCode"},
        {ui->txtLabelName, "Label"},
        {ui->txtDiscs, "#Disks", m_form.CountIn(ui->txtDiscs)},
        {ui->txtReleaseDate, "ReleaseDate"},
        {ui->txtConductor, "Conductor"},
        {ui->txtCompSort, "Artist/Composer"},
        {ui->chkMP3, "MP3File", ui->chkMP3->isChecked()},
        {ui->cboSPAR, UnlessNull("SPAR", ComboColumnValue(ui->cboSPAR))},
        {ui->cboType, UnlessNull("Type", ComboColumnValue(ui->cboType))},
    });
    Store(fields, {{"CDNumber", CDNumber()}}, [this] {
        if (IsAdding())
            SaveMP3Directories(m_form.DBConnection(), CDNumber(), m_mp3Directories);
        if (m_newManufacturer && !ui->txtLabelName->text().isEmpty())
            SetManufacturer(m_form.DBConnection(), ui->txtLabelName->text(), UPCCode());
    });
    LearnNames(Records().Current(), Spelling::Replaced);

    if (IsAdding())
        m_form.MsgBox("Be sure to add 'My CD' information for your new CD", Box::Information);
    else if (!ui->chkMyList->isChecked())
        m_form.MsgBox("This CD does not contain any 'My CD' information", Box::Information);
}

void AlbumTab::txtUPCCode_LostFocus()
{
    if (UPCCode().trimmed().size() > UPCLength + 1 && !IsScanText(UPCCode())) {
        ui->txtUPCCode->clear();
        m_form.Beep();
        ui->txtUPCCode->setFocus();
    }
    m_form.TidyUPCField();
    if (UPCCode().size() == UPCLength && ui->txtCDNumber->text().isEmpty()) {
        SetFieldText(ui->txtCDNumber, UPCCode());
        ui->txtTitle->setFocus();
        rtnEnableDisableField(ui->txtCDNumber, FieldState::Locked);
    }
    if (!m_form.LookUpLabel(ui->txtLabelName))
        m_newManufacturer = true;
}

void AlbumTab::cmdMP3Directories_Click()
{
    if (!ui->chkMP3->isChecked())
        return;
    frmMP3Directories(m_form,
                      {.CDNumber = CDNumber(),
                       .Title = ui->txtTitle->text(),
                       .Discs = ui->txtDiscs->text(),
                       .RecordPosition = PositionText(Records()),
                       .UnsavedFolders = IsAdding() ? &m_mp3Directories : nullptr},
                      m_keys)
        .ShowInPlaceOfOwner();
    if (m_form.DataChanged())
        ShowMP3Directories();
    else
        m_form.DisplayFields();
}
