#include "main/albums/TracksTab.h"

#include "common/Dates.h"
#include "main/albums/TrackPlayer.h"
#include "main/database/Records.h"
#include "platform/ui/Controls.h"
#include "ui_TracksTab.h"

#include <QHeaderView>

namespace {

constexpr char TrackByKey[] = "CDNumber = ? AND DiscNumber = ? AND TrackNumber = ?";

// The time field holds minutes and seconds only. Left empty, it keeps a longer track's stored length.
QString TimeFieldText(std::optional<int> seconds)
{
    return seconds && *seconds < 3600 ? FormatSeconds(*seconds) : QString();
}

} // namespace

TracksTab::TracksTab(BrowseForm& form, Form::Handler onArtistLeft)
    : RecordTab(form), ui(std::make_unique<Ui::TracksTab>()),
      lstArtist(new CompletionList("lstArtist", this)), MMControl1(new TrackPlayer(form, *this))
{
    ui->setupUi(this);
    ui->pageLayout->insertWidget(0, MMControl1);
    SetUpGrid();
    form.DeclareFields({
        {ui->grdTracks, "Track Information"},
        {ui->txtDisc, "Please enter the Disc Number"},
        {ui->txtTrack, "Please enter the Track Number"},
        {ui->txtSelection, "Please enter the Track Title"},
        {.Control = ui->txtTime,
         .Prompt = "Please enter the Track Time",
         .OnLeave = form.TimeRule(ui->txtTime, TimeUnits::MinutesAndSeconds)},
        {ui->txtArtist, "Please enter the Artist for Track", lstArtist, std::move(onArtistLeft)},
        {ui->txtTotalTime_1, "Total Disc Play Time"},
    });
}

TracksTab::~TracksTab() = default;

void TracksTab::SetUpGrid()
{
    QTableView* grid = ui->grdTracks;
    grid->setModel(&m_tracks);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView* headings = grid->horizontalHeader();
    headings->setHighlightSections(false);
    headings->setSectionsClickable(false);
    headings->setDefaultSectionSize(fontMetrics().horizontalAdvance("00:00:00") + 12);
    headings->setSectionResizeMode(TrackList::Title, QHeaderView::Stretch);
    headings->setSectionResizeMode(TrackList::Artist, QHeaderView::Stretch);

    QSizePolicy policy = grid->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    grid->setSizePolicy(policy);
    connect(grid, &QTableView::doubleClicked, this, &TracksTab::ModifyRequested);
}

void TracksTab::LoadLists()
{
    lstArtist->LoadDistinctList(m_form.DBConnection(), "CDTitles", "SelectionArtist");
}

void TracksTab::LoadTracks(const QString& cdNumber, const QString& upcCode)
{
    InProcedure("MainMenu:LoadTracks", [&] {
        m_form.WriteLog("LoadTracks: CDNumber=" + cdNumber);
        const Row current = cdNumber == m_cdNumber && !Records().IsEmpty() ? Records().Current() : Row();
        m_cdNumber = cdNumber;
        m_upcCode = upcCode;
        Rows tracks;
        Records().Open(m_form.DBConnection(),
                       {.Table = "CDTitles",
                        .Key = {"CDNumber", "DiscNumber", "TrackNumber"},
                        .OrderBy = "DiscNumber, TrackNumber",
                        .Where = "CDNumber = ?",
                        .WhereValues = {cdNumber}},
                       [&](const Row& track) {
                           tracks.push_back(track);
                           lstArtist->Learn(track["SelectionArtist"].Text(), Spelling::Kept);
                       });
        m_tracks.Show(std::move(tracks));
        ShowTimes();
        ShowTrackFields(false);
        ui->grdTracks->setVisible(m_tracks.Count() > 0);
        Highlight(
            std::max(m_tracks.RowOf(current.Get("DiscNumber").Int(), current.Get("TrackNumber").Int()), 0));
        FindHighlighted();
    });
}

void TracksTab::ShowTimes()
{
    const std::pair<QLabel*, QLineEdit*> discs[] = {{ui->lblDiskTime_1, ui->txtDiskTime_1},
                                                    {ui->lblDiskTime_2, ui->txtDiskTime_2},
                                                    {ui->lblDiskTime_3, ui->txtDiskTime_3},
                                                    {ui->lblDiskTime_4, ui->txtDiskTime_4}};
    int disc = 0;
    for (const auto& [label, box] : discs) {
        const qint64 seconds = m_tracks.DiscSeconds(++disc);
        box->setText(FormatSeconds(seconds));
        label->setVisible(seconds > 0);
        box->setVisible(seconds > 0);
    }
    ui->txtTotalTime_1->setText(FormatSeconds(m_tracks.TotalSeconds()));
}

void TracksTab::ShowTrackFields(bool visible)
{
    for (int item = 0; item < ui->entryLayout->count(); ++item)
        ui->entryLayout->itemAt(item)->widget()->setVisible(visible);
    // The fields take room from the grid, whose highlighted row must stay in sight.
    layout()->activate();
    ui->grdTracks->scrollTo(ui->grdTracks->currentIndex());
}

int TracksTab::HighlightedRow() const
{
    return ui->grdTracks->currentIndex().row();
}

void TracksTab::Highlight(int row)
{
    ui->grdTracks->setCurrentIndex(m_tracks.index(row, TrackList::Title));
}

bool TracksTab::FindHighlighted()
{
    if (HighlightedRow() < 0)
        return false;
    const Row& track = m_tracks.Track(HighlightedRow());
    return Records().Find(TrackByKey, {m_cdNumber, track["DiscNumber"], track["TrackNumber"]});
}

QWidget* TracksTab::PrepareNew()
{
    const Row last = m_tracks.Count() > 0 ? m_tracks.Track(m_tracks.Count() - 1) : Row();
    SetFieldText(ui->txtDisc, m_tracks.Count() > 0 ? last["DiscNumber"].Text() : QString("1"));
    SetFieldText(ui->txtTrack, QString::number(qint64(last.Get("TrackNumber").Int()) + 1));
    ShowTrackFields(true);
    return ui->txtSelection;
}

QWidget* TracksTab::PrepareModify()
{
    const Row& track = Records().Current();
    SetFieldText(ui->txtDisc, track["DiscNumber"].Text());
    SetFieldText(ui->txtTrack, track["TrackNumber"].Text());
    SetFieldText(ui->txtSelection, track["SelectionName"].Text());
    SetFieldText(ui->txtTime, TimeFieldText(TrackSeconds(track)));
    SetFieldText(ui->txtArtist, track["SelectionArtist"].Text());
    ShowTrackFields(true);
    return ui->txtSelection;
}

void TracksTab::Save()
{
    const auto seconds = m_form.TimeIn(ui->txtTime, TimeUnits::MinutesAndSeconds);
    Store(m_form.ColumnsToWrite({
              {ui->txtDisc, "DiscNumber", m_form.CountIn(ui->txtDisc).Int()},
              {ui->txtTrack, "TrackNumber", m_form.CountIn(ui->txtTrack).Int()},
              {ui->txtSelection, "SelectionName"},
              {ui->txtTime, seconds ? TrackTimeFieldsOfSeconds(*seconds) : Fields()},
              {ui->txtArtist, "SelectionArtist"},
          }),
          {{"CDNumber", m_cdNumber}, {"UPCCode", m_upcCode}});
    lstArtist->Learn(ui->txtArtist->text(), Spelling::Replaced);
}
