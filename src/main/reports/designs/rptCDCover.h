// A CD's front cover: the picture on one page, the heading and the tracks on the next.
#pragma once

#include "main/reports/designs/CaseInsert.h"

class rptCDCover : public CaseInsert {
public:
    explicit rptCDCover(const ReportSources& sources);

    void ActiveReport_ReportStart() override;

private:
    void detail_Format();
};
