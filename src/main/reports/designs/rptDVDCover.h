// A DVD's cover picture, filling the page.
#pragma once

#include "main/reports/designs/CaseInsert.h"

class rptDVDCover : public CaseInsert {
public:
    explicit rptDVDCover(const ReportSources& sources);

    void ActiveReport_ReportStart() override;
};
