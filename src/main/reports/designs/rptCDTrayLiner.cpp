#include "main/reports/designs/rptCDTrayLiner.h"

#include "main/database/Records.h"
#include "main/reports/designs/TrackSubReport.h"

namespace {

constexpr int SpineWidth = 432;
constexpr int RightSpine = 8208;
constexpr int SpineTop = 90;
constexpr int SpineLength = 6480;
constexpr int FoldLength = 6696;

// Two texts share a spine by their lengths, but each may take what it needs of its own half.
void ShareSpine(ReportControl& upper, const QString& upperText, ReportControl& lower,
                const QString& lowerText)
{
    constexpr int Gap = 180;
    constexpr int Room = SpineLength - Gap;
    constexpr int LetterWidth = 110; // on average
    constexpr int Spare = 2 * LetterWidth;
    const int upperNeed = static_cast<int>(upperText.size()) * LetterWidth + Spare;
    const int lowerNeed = static_cast<int>(lowerText.size()) * LetterWidth + Spare;
    const int share = std::clamp(qRound(1.0 * Room * upperNeed / (upperNeed + lowerNeed)),
                                 std::min(upperNeed, Room / 2), Room - std::min(lowerNeed, Room / 2));

    upper.Text = upperText;
    upper.Box.setHeight(share);
    lower.Text = lowerText;
    lower.Box.setTop(SpineTop + share + Gap);
}

} // namespace

rptCDTrayLiner::rptCDTrayLiner(const ReportSources& sources) : CaseInsert(sources)
{
    constexpr TextStyle Spine = Arial(10).Bold().Centred();
    const QRect left(0, SpineTop, SpineWidth, SpineLength);
    const QRect right = left.translated(RightSpine, 0);

    Detail.Height = 6570;
    Detail.Controls = {
        SubReport("SubReport1", {576, 1080, 7488, 270}),
        Label("lbltitle1", left, Spine.Turned(Reading::Upwards)),
        Label("lblArtist1", left, Spine.Turned(Reading::Upwards)),
        Label("lblArtist2", right, Spine.Turned(Reading::Downwards)),
        Label("lblTitle2", right, Spine.Turned(Reading::Downwards)),
        Line("LeftFold", {SpineWidth, 0, SpineWidth, FoldLength}, Stroke::Faint),
        Line("RightFold", {RightSpine, 0, RightSpine, FoldLength}, Stroke::Faint),
    };
    AddAlbumHeading({SpineWidth, 90, RightSpine - SpineWidth, 900}, 576, 2304);
    Detail.Format = [this] { detail_Format(); };
}

void rptCDTrayLiner::detail_Format()
{
    const Row& row = CurrentRow();
    const QString title = FullTitle(row);
    const QString artist = row["Artist/Composer"].Text();

    Detail["txtTitle1"].Text = title;
    Detail["SubReport1"].Report = std::make_shared<subCDTrayLiner>(Sources(), row["CDNumber"].Text());
    ShareSpine(Detail["lbltitle1"], title, Detail["lblArtist1"], artist);
    ShareSpine(Detail["lblArtist2"], artist, Detail["lblTitle2"], title);
}
