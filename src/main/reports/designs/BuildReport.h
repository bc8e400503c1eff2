// The eight reports: which design each number stands for, its rows and its margins.
#pragma once

#include "main/reports/designs/CatalogueReport.h"

// As in the control database's Reports table.
enum class ReportNumber : int {
    CDPlayList = 1,
    CDsByType = 2,
    CassetteLiner = 3,
    CDTrayLiner = 4,
    CDCover = 5,
    DVDList = 6,
    CDsByTitle = 7,
    DVDCover = 8,
};

struct ReportRequest {
    ReportNumber Number;
    QString Name;
    QString Key; // a liner's or cover's tape number, album number or UPC code
    QDate Today;
};

// A design that is ready for Layout::Run; null for an unknown number.
std::unique_ptr<CatalogueReport> BuildReport(const ReportRequest& request, const ReportSources& sources);
