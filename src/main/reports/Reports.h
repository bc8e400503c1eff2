// How the other windows reach the reports.
#pragma once

#include "main/reports/designs/ReportNumber.h"

#include <QString>

class AppForm;

// Offers the reports that the control database lists under the caller's object name, and returns
// when the menu has been closed. False when there are none.
bool ShowReportMenu(AppForm& caller);

// Produces a report for the context's current keys and delivers it in its ReportOutputMode. The
// preview, frmPreview, is waited for while a modal window is open; otherwise it stays open by itself.
void PrintReports(AppForm& caller, ReportNumber number, const QString& name);
