// The insert under a CD's tray: heading and tracks on the back, artist and title on both spines.
#pragma once

#include "main/reports/designs/CaseInsert.h"

class rptCDTrayLiner : public CaseInsert {
public:
    explicit rptCDTrayLiner(const ReportSources& sources);

private:
    void detail_Format();
};
