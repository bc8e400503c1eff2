#include "main/albums/MainMenu.h"

#include "common/Numbers.h"
#include "main/albums/AlbumTab.h"
#include "main/albums/MyCDTab.h"
#include "main/albums/ToolsMenu.h"
#include "main/albums/TrackPlayer.h"
#include "main/albums/TracksTab.h"
#include "main/database/Records.h"
#include "main/dvds/frmDVDFile.h"
#include "main/updates/AutoUpdates.h"
#include "platform/ui/Controls.h"
#include "ui_MainMenu.h"

namespace {

// The albums that have a track whose column matches.
QString FindCDNumber(const QString& trackColumn)
{
    return "CDNumber IN (SELECT CDNumber FROM CDTitles WHERE " + trackColumn + " LIKE ?)";
}

ListDesign AlbumList()
{
    return {.Table = "Platterbook",
            .Key = "CDNumber",
            .Types = TypeList::Albums,
            .Noun = "CD's",
            .Searches = {
                {"Search for CD Title", 0, FullTitleSQL() + " LIKE ?"},
                {"Search for Artist/Composer", 1, "[Artist/Composer] LIKE ?"},
                {"Search for CD Number", 2, "CDNumber LIKE ?"},
                {"Search for UPC Code", 3, "UPCCode = ?", true},
                {"Search for Selection Name", 4, FindCDNumber("SelectionName")},
                {"Search for Selection Artist", 5, FindCDNumber("SelectionArtist")},
                {"Search for Conductor", 6, "Conductor LIKE ?"},
            }};
}

} // namespace

MainMenu::MainMenu(Context& context)
    : BrowseForm(context, nullptr, AlbumList()), ui(std::make_unique<Ui::MainMenu>())
{
    ui->setupUi(this);
    ui->mnuDatabase->menuAction()->setVisible(false);
    ui->mnuPopUpWork->menuAction()->setVisible(false);
    DeclareFields({{ui->txtTitleHdr, "CD Title"}, {ui->txtCompSortHdr, "Composer or Artist"}});

    m_album = new AlbumTab(*this, m_keys);
    m_tracks = new TracksTab(*this, [this] { ContinueTrackEntry(); });
    m_myCD = new MyCDTab(*this, *m_album);
    ui->SSTab1->addTab(m_album, "&Album");
    ui->SSTab1->addTab(m_tracks, "T&racks");
    ui->SSTab1->addTab(m_myCD, "&My CD");

    connect(ui->SSTab1, &QTabWidget::currentChanged, this,
            [this] { Run("SSTab1", [this] { SSTab1_Click(); }); });
    connect(m_album, &AlbumTab::TracksRequested, this, [this] { ui->SSTab1->setCurrentIndex(TracksPage); });
    connect(m_tracks, &TracksTab::ModifyRequested, this,
            [this] { Run(" mnuModify", [this] { mnuModify_Click(); }); });
}

MainMenu::~MainMenu() = default;

void MainMenu::Form_Load()
{
    SetUpWindow(Buttons::Exit, {.View = ui->lblView,
                                .UPCCode = m_album->UPCBox(),
                                .SortOrders = {{ui->mnuView_1, "Title, [Artist/Composer]"},
                                               {ui->mnuView_2, "[Artist/Composer], Title"}},
                                .ViewType = ui->mnuViewType});
    OnClick(ui->mnuDVDs, [this] { frmDVDFile(*this).ShowModal(); });
    ConnectToolsMenu(*this, m_keys, {ui->mnuCreateTape, ui->mnuCreateCD, ui->mnuImport});
    OnCommand(Command::Print, [this] { mnuPrint_Click(); });
    ui->lblDatabase_0->setText(App().Catalogue.LocationCaption);
    ui->lblDatabase_1->setText(App().Catalogue.Location);
    m_album->LoadLists();
    m_tracks->LoadLists();
    m_myCD->LoadLists();
    App().MyMusicDirectory = GetMyMusicDirectory(App().Host.Registry, App().Log);
    LoadFields();
    SetUpUpdateItems(*this, ui->mnuUpdateCheck, ui->mnuAutoUpdate);
}

void MainMenu::Form_Activate()
{
    LoadFieldsDisabled();
    if (Mode() != FormMode::View)
        return;
    ResumeViewing();
    SelectTab(AlbumPage);
    OfferRip();
}

void MainMenu::mnuReturn_Click()
{
    WriteLog("MainMenu:mnuReturn_Click");
    BrowseForm::mnuReturn_Click();
}

void MainMenu::mnuPrint_Click()
{
    m_keys.SelectedTapeNumber.clear();
    ShowReportMenu(*this, m_keys);
}

RecordTab& MainMenu::CurrentTab() const
{
    return *static_cast<RecordTab*>(ui->SSTab1->widget(CurrentFormIndex()));
}

void MainMenu::SelectTab(Tab tab)
{
    if (tab == CurrentFormIndex())
        return;
    {
        const QSignalBlocker quiet(ui->SSTab1);
        ui->SSTab1->setCurrentIndex(tab);
    }
    SSTab1_Click();
}

void MainMenu::SSTab1_Click()
{
    m_tracks->Player().Close();
    if (IsEditing())
        Beep();
    const int shown = CurrentFormIndex();
    if (IsEditing()) {
        PutTabInFront(shown);
        RestoreFocus();
        return;
    }
    const int tab = ui->SSTab1->currentIndex();
    SetCurrentFormIndex(tab);
    try {
        DisplayFields();
    } catch (const Error&) {
        // A tab whose records cannot be read does not come to the front.
        PutTabInFront(shown);
        SetToolbarMode();
        throw;
    }
    ShowToolButtons(*this, tab == TracksPage, Buttons::Delete);
    ShowToolButtons(*this, tab == AlbumPage, Buttons::Moves);
    // Last of all, or the prompt of the field that gets the focus on the new tab would replace it.
    Post("SSTab1", [this] { ShowRecordPosition(); });
}

void MainMenu::PutTabInFront(int tab)
{
    const QSignalBlocker quiet(ui->SSTab1);
    ui->SSTab1->setCurrentIndex(tab);
    SetCurrentFormIndex(tab);
}

void MainMenu::SetToolbarMode()
{
    BrowseForm::SetToolbarMode();
    // Tracks and the purchase record need an album, and an album has one purchase record at most.
    const bool lacksAlbum = CurrentFormIndex() != AlbumPage && m_displayedCDNumber.isEmpty();
    if (lacksAlbum || (CurrentFormIndex() == MyCDPage && !Records().IsEmpty()))
        EnableDisableToolbars(*this, false, Buttons::New);
}

void MainMenu::DisplayFields()
{
    InProcedure("MainMenu:DisplayFields, TabNumber:" + Str(CurrentFormIndex()), [this] {
        if (CurrentFormIndex() == AlbumPage)
            List().Refresh();
        DisplayRecord();
        m_ripOfferDue = CurrentFormIndex() == AlbumPage;
        OfferRip();
    });
}

void MainMenu::RefreshAlbum()
{
    if (CurrentFormIndex() != AlbumPage) {
        List().Refresh();
        DisplayAlbum();
    }
    DisplayFields();
    ShowRecordPosition();
}

void MainMenu::DisplayRecord()
{
    SetMode(FormMode::View);
    FillFields();
    SetMode(Records().IsEmpty() ? FormMode::Empty : FormMode::View);
    EnableDisableFormFields(false);
}

void MainMenu::FillFields()
{
    ClearFormFields();
    if (CurrentFormIndex() == AlbumPage)
        DisplayAlbum();
    else if (CurrentFormIndex() == TracksPage)
        DisplayTracks();
    else
        m_myCD->LoadMyList(m_displayedCDNumber);
}

void MainMenu::DisplayAlbum()
{
    const Row album = List().IsEmpty() ? Row() : List().Current();
    SetFieldText(ui->txtTitleHdr, album.Get("Title").Text());
    SetFieldText(ui->txtCompSortHdr, album.Get("Artist/Composer").Text());
    m_album->Display(album);

    // A number that begins with "@" leaves the other tabs, the tools and the reports on the album before.
    const QString number = m_album->CDNumber();
    if (!number.startsWith('@'))
        m_keys.CurrentCDNumber = m_displayedCDNumber = number;
    m_tracks->LoadTracks(number, m_album->UPCCode());
    m_album->ShowTracks(m_tracks->Tracks());
    m_album->ShowInLibrary(m_myCD->LoadMyList(m_displayedCDNumber));
    m_album->ShowCover();
}

void MainMenu::DisplayTracks()
{
    m_tracks->LoadTracks(m_displayedCDNumber, m_album->UPCCode());
    m_tracks->Player().Open(m_displayedCDNumber);
}

// The questions are about the album on display, so they wait until the window can be seen.
void MainMenu::OfferRip()
{
    if (!isVisible() || !std::exchange(m_ripOfferDue, false))
        return;
    std::optional<RippedAlbum> album = m_album->Rip();
    if (!album)
        return;
    album->DiscsWithTracks = m_tracks->Tracks().Discs();
    RipImport rip(*this, *album);
    rip.CoverTaken = [this] { m_album->ShowCover(); };
    rip.DiscDone = [&] {
        m_tracks->LoadTracks(album->CDNumber, album->UPCCode);
        m_album->ShowTracks(m_tracks->Tracks());
    };
    if (!m_album->HasCover())
        rip.CheckForCoverGraphic();
    rip.CheckForTracks();
}

void MainMenu::DisplayListRecord()
{
    if (CurrentFormIndex() == AlbumPage)
        DisplayFields();
    else
        SelectTab(AlbumPage);
}

Recordset& MainMenu::Records()
{
    return CurrentTab().Records();
}

bool MainMenu::LocateRecord()
{
    return CurrentFormIndex() == TracksPage ? m_tracks->FindHighlighted() : BrowseForm::LocateRecord();
}

QWidget* MainMenu::PrepareNew()
{
    return CurrentTab().PrepareNew();
}

QWidget* MainMenu::PrepareModify()
{
    return CurrentTab().PrepareModify();
}

void MainMenu::EditOpened()
{
    CurrentTab().EditOpened();
}

bool MainMenu::UpdateFields()
{
    if (!TrySave(AlreadyAddedMessage, [this] { CurrentTab().Save(); }))
        return false;
    EndSavedEdit();
    DisplayFields();
    return true;
}

QString MainMenu::DeleteQuestion()
{
    if (CurrentFormIndex() != TracksPage)
        return {};
    return "Are you sure you want to delete the track, '" + Records().Current()["SelectionName"].Text() +
           '\'';
}

void MainMenu::mnuFindNext_Click()
{
    if (HasSearched())
        BrowseForm::mnuFindNext_Click();
}

// Leaving a new track's last field saves it and opens the next, so a whole disc needs no command.
void MainMenu::ContinueTrackEntry()
{
    if (Mode() == FormMode::Add && mnuSave_Click())
        mnuNew_Click();
}
