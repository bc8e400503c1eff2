// How the other windows reach the reports.
#pragma once

#include "main/forms/Context.h"
#include "main/reports/designs/ReportNumber.h"

class AppForm;

// What a cover or a liner is to be of.
struct ReportKeys {
    QString CurrentCDNumber;
    QString CurrentUPCCode;
    QString SelectedTapeNumber; // while it is empty the user is asked, and the answer is kept here
};

// Offers the reports that the control database lists under the caller's object name, and returns
// when the menu has been closed. False when there are none.
bool ShowReportMenu(AppForm& caller, ReportKeys& keys);

// Produces a report and delivers it. The preview, frmPreview, is waited for while a modal window is
// open; otherwise it stays open by itself.
void PrintReports(AppForm& caller, ReportNumber number, const QString& name, ReportKeys& keys,
                  OutputMode reportOutputMode);
