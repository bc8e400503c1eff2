#include "main/reports/designs/TrackSubReport.h"

#include "main/database/Records.h"
#include "main/reports/designs/OutputFormats.h"
#include "platform/system/Error.h"

namespace {

struct Band {
    double Points;
    int RowHeight;
};

Band BandFor(int highestTrackNumber)
{
    if (highestTrackNumber > 25)
        return {7.5, 150};
    return highestTrackNumber > 20 ? Band{9, 220} : Band{11, 240};
}

} // namespace

void ShowTrack(ReportControl& control, const Row& row, bool withArtist)
{
    const Value& name = row["SelectionName"];
    const std::optional<int> seconds = TrackSeconds(row);
    const QString artist = withArtist && !name.IsNull() ? row["SelectionArtist"].Text() : QString();
    const QString text = WithColon(artist, name.Text());
    const QString length = seconds ? " (" + TrackLength(*seconds) + ')' : QString();
    control.Text = text + length;
    control.KeptEnding = static_cast<int>(length.size());
}

TrackSubReport::TrackSubReport(const ReportSources& sources, QString name, const QString& cdNumber,
                               int selectionWidth)
    : CatalogueReport(sources), m_name(std::move(name)), m_cdNumber(cdNumber)
{
    DataControl1 =
        sources.RowsOf("SELECT TrackNumber, SelectionName, SelectionArtist, TrackTime, NewTrackTime "
                       "FROM CDTitles WHERE CDNumber = ? ORDER BY DiscNumber, TrackNumber",
                       {cdNumber});
    Detail.Height = 240;
    Detail.Controls = {
        Field("txtTrack1", {0, 0, 432, 180}, Arial(11).Right().Shrinking(), "TrackNumber", AsTrackNumber),
        Field("txtSelection1", {576, 0, selectionWidth, 180}, Arial(11)),
    };
    Detail.Format = [this] { ShowTrack(Detail["txtSelection1"], CurrentRow(), true); };
}

void TrackSubReport::ActiveReport_ReportStart()
{
    const Value highest = InProcedure(m_name + ":ReportStart", [&] {
        return Sources().Catalogue.QueryValue("SELECT MAX(TrackNumber) FROM CDTitles WHERE CDNumber = ?",
                                              {m_cdNumber});
    });
    const Band band = BandFor(highest.Int());
    Detail.Height = band.RowHeight;
    for (ReportControl& control : Detail.Controls)
        control.Style.Font.Points = band.Points;
}
