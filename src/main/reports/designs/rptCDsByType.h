// The albums by type of music, with the count, price and discs of each type.
#pragma once

#include "main/reports/designs/ListReport.h"

class rptCDsByType : public AlbumList {
public:
    explicit rptCDsByType(const ReportSources& sources);

private:
    void detail_Format();
};
