#include "main/reports/designs/rptCassetteLiner.h"

#include "common/Dates.h"
#include "main/database/Records.h"
#include "main/reports/designs/OutputFormats.h"
#include "main/reports/designs/TrackSubReport.h"

#include <QMap>

namespace {

constexpr char SidesQuery[] =
    "SELECT Tapes.Side, Tapes.SideTitle, Tapes.DateRecorded, Tapes.UseSongWriter, NoiseReduction.Method, "
    "TapeSize.MinutesSide "
    "FROM ((Tapes LEFT JOIN NoiseReduction ON Tapes.NoiseReduction = NoiseReduction.ID) "
    "LEFT JOIN TapeManufacturers ON TapeManufacturers.ID = Tapes.TapeManufacturer) "
    "LEFT JOIN TapeSize ON TapeSize.TapeSize = TapeManufacturers.TapeSize "
    "WHERE Tapes.TapeNumber = ? ORDER BY Tapes.Side";

// An album longer than the tape runs on to further sides, which the catalogue keeps but no cassette has.
constexpr char OffTheSidesQuery[] =
    "SELECT Side, TrackNumber, SelectionName, SelectionArtist FROM TapeTitles "
    "WHERE TapeNumber = ? AND Side > 2 ORDER BY Side, TrackNumber";

struct SideFields {
    std::string_view Date, Reduction, Title, Heading;
};

constexpr SideFields SideA{"txtRDate1", "txtReduction1", "txtTitle1", "txtTitle1b"};
constexpr SideFields SideB{"txtRDate2", "txtReduction2", "txtTitle2", "txtTitle2b"};

bool HasColumn(int side)
{
    return side == 1 || side == 2;
}

} // namespace

rptCassetteLiner::rptCassetteLiner(const ReportSources& sources) : CaseInsert(sources)
{
    constexpr TextStyle Plain = Arial(10);

    PageHeader.Height = 1575;
    PageHeader.Controls = {
        Field("txtTapeNumber", {90, 180, 810, 450}, Arial(16).Bold().Shrinking(), "TapeNumber"),
        Label("Label1", {990, 90, 630, 180}, Arial(6), "Side A -"),
        Field("txtTitle1", {990, 180, 4680, 270}, Plain),
        Label("Label2", {990, 450, 630, 180}, Arial(6), "Side B -"),
        Field("txtTitle2", {990, 540, 4680, 270}, Plain),
        Line("Line10", {0, 810, 5760, 810}),
        Label("Label4", {90, 810, 900, 270}, Plain.Bold().Italic(), "Side A -"),
        Field("txtRDate1", {990, 810, 1800, 270}, Plain),
        Label("Label3", {2970, 810, 900, 270}, Plain.Bold().Italic(), "Side B -"),
        Field("txtRDate2", {3870, 810, 1800, 270}, Plain),
        Label("Label5", {90, 1080, 1620, 270}, Plain.Italic(), "Noise Reduction:"),
        Field("txtReduction1", {1710, 1080, 1080, 270}, Plain.Italic()),
        Label("Label6", {2970, 1080, 1620, 270}, Plain.Italic(), "Noise Reduction:"),
        Field("txtReduction2", {4590, 1080, 1080, 270}, Plain.Italic()),
        Line("Line14", {2880, 810, 2880, 1350}),
        Line("Line11", {0, 1350, 5760, 1350}),
        Field("txtTitle1b", {90, 1350, 2700, 270}, Plain.Bold().Growing()),
        Field("txtTitle2b", {2970, 1350, 2700, 270}, Plain.Bold().Growing()),
    };
    PageHeader.Format = [this] { PageHeader_Format(); };

    DetailColumns = 2;
    Detail.Height = 180;
    Detail.Controls = {
        Field("txtTrack1", {0, 0, 360, 180}, Arial(9).Right().Shrinking(), "TrackNumber", AsTrackNumber),
        Field("txtSelection1", {360, 0, 2430, 180}, Arial(8.5).Growing()),
    };
    Detail.Format = [this] { detail_Format(); };
}

void rptCassetteLiner::PageHeader_Format()
{
    m_tapeNumber = PageHeader["txtTapeNumber"].Text;
    const Rows sides = Sources().Catalogue.Query(SidesQuery, {m_tapeNumber});
    if (!sides.empty())
        m_sideCapacity = qRound64(sides.front()["MinutesSide"].Real() * 60);
    for (const Row& side : sides) {
        if (HasColumn(side["Side"].Int()))
            ShowSide(side);
    }
}

void rptCassetteLiner::ShowSide(const Row& side)
{
    const SideFields& fields = side["Side"].Int() == 1 ? SideA : SideB;
    const Value& title = side["SideTitle"];
    const bool blank = title.IsNull() || title.Text().toUpper() == "BLANK";
    PageHeader[fields.Date].Text = AsDate(side["DateRecorded"]);
    PageHeader[fields.Reduction].Text = blank ? QString() : side["Method"].Text();
    PageHeader[fields.Title].Text = PageHeader[fields.Heading].Text = blank ? QString() : title.Text();

    // The artists' names need smaller print. Both columns follow the last side.
    const bool withArtists = side["UseSongWriter"].Bool();
    PageHeader[fields.Heading].Style.Font.Points = withArtists ? 7.5 : 10;
    Detail.Height = withArtists ? 150 : 225;
    for (ReportControl& control : Detail.Controls)
        control.Style.Font.Points = withArtists ? 7.5 : 9;
}

void rptCassetteLiner::detail_Format()
{
    const Row& row = CurrentRow();
    const int side = row["Side"].Int();
    Detail.NewColumn = side > m_currentSide;
    m_currentSide = std::max(side, m_currentSide);

    ShowTrack(Detail["txtSelection1"], row, row["UseSongWriter"].Bool());
    if (HasColumn(side) && row["SelectionName"].Text().toUpper() != "BLANK TAPE")
        m_sideSeconds[side] += TrackSeconds(row).value_or(0);
}

void rptCassetteLiner::ActiveReport_ReportEnd()
{
    ClosingMessage = TimesOf(1, 'A') + '\n' + TimesOf(2, 'B') + OffTheSides();
}

// A track longer than a whole side is laid on one by itself, and runs past its end.
QString rptCassetteLiner::TimesOf(int side, QChar letter) const
{
    const qint64 left = m_sideCapacity - m_sideSeconds[side];
    const bool over = left < 0 && m_sideCapacity > 0; // a tape of no known size is never over
    const QString room = over ? QString("Time Past the End of the Side") : QString("Time Remaining");
    return QString("Total Time Recorded on side '%1' = %2.  \n%3 = %4 minutes.\n")
        .arg(letter, FormatSeconds(m_sideSeconds[side], ShowZero::Yes), room,
             FormatSeconds(over ? -left : left, ShowZero::Yes));
}

// The recorded tracks past side B, so that the totals above are not taken for the whole album; a side
// to a line, since a box set can run to many. A blank row there is only the free end of such a side.
QString rptCassetteLiner::OffTheSides() const
{
    QMap<int, QStringList> tracksBySide;
    for (const Row& row : Sources().Catalogue.Query(OffTheSidesQuery, {m_tapeNumber})) {
        if (!IsBlankTapeRow(row))
            tracksBySide[row["Side"].Int()] << row["SelectionName"].Text();
    }
    QString sides;
    for (const auto& [side, tracks] : tracksBySide.asKeyValueRange())
        sides += QString("Side %1: %2\n").arg(side).arg(tracks.join(", "));
    return sides.isEmpty() ? QString() : "\nThese tracks are on no side of the cassette:\n" + sides;
}
