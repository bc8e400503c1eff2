#include "main/reports/designs/rptCDCover.h"

#include "main/database/Records.h"
#include "main/reports/designs/TrackSubReport.h"

rptCDCover::rptCDCover(const ReportSources& sources) : CaseInsert(sources)
{
    Detail.Height = 13248;
    Detail.Controls = {
        Image("imgFrontCover", {0, 0, 7056, 6750}),
        PageBreak("PageBreak1", 6768),
        // As far from the sides as the heading, which are trimmed to fit the case.
        SubReport("SubReport1", {144, 7920, 6768, 5220}),
    };
    AddAlbumHeading({0, 6930, 7056, 900}, 144, 1872);
    Detail.Format = [this] { detail_Format(); };
}

void rptCDCover::ActiveReport_ReportStart()
{
    LoadCoverPicture(CoverPictureKeys(CurrentRow()["UPCCode"].Text(), CurrentRow()["CDNumber"].Text()));
}

void rptCDCover::detail_Format()
{
    Detail["txtTitle1"].Text = FullTitle(CurrentRow());
    Detail["SubReport1"].Report = std::make_shared<subCDCover>(Sources(), CurrentRow()["CDNumber"].Text());
}
