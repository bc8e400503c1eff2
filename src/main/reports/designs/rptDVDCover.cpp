#include "main/reports/designs/rptDVDCover.h"

rptDVDCover::rptDVDCover(const ReportSources& sources) : CaseInsert(sources)
{
    Detail = {15120, {Image("imgFrontCover", {0, 0, 10080, 15120})}};
}

void rptDVDCover::ActiveReport_ReportStart()
{
    LoadCoverPicture({CurrentRow()["UPCCode"].Text()});
}
