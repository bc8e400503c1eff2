// All DVDs by title.
#pragma once

#include "main/reports/designs/ListReport.h"

class rptDVDs : public ListReport {
public:
    explicit rptDVDs(const ReportSources& sources);
};
