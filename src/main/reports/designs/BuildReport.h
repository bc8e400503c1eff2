// The eight reports: which design each number stands for, its rows and its margins.
#pragma once

#include "main/reports/designs/CatalogueReport.h"
#include "main/reports/designs/ReportNumber.h"

struct ReportRequest {
    ReportNumber Number;
    QString Name;
    QString Key; // a liner's or cover's tape number, album number or UPC code
    QDate Today;
};

// A design that is ready for Layout::Run; null for an unknown number.
std::unique_ptr<CatalogueReport> BuildReport(const ReportRequest& request, const ReportSources& sources);
