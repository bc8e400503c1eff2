// Every album with its tracks, and the playing time of each disc and each set.
#pragma once

#include "main/reports/designs/ListReport.h"

class rptCDPlayList : public ListReport {
public:
    explicit rptCDPlayList(const ReportSources& sources);

private:
    ReportSection& CDHeader() { return Groups.front().Header; }
    ReportSection& DiskHeader() { return Groups.back().Header; }
    ReportSection& DiskFooter() { return Groups.back().Footer; }
    ReportSection& CDFooter() { return Groups.front().Footer; }

    void CDHeader_Format();
    void DiskHeader_Format();
    void detail_Format();
    void DiskFooter_Format();
    void CDFooter_Format();

    qint64 m_discSeconds = 0;
    qint64 m_albumSeconds = 0;
};
