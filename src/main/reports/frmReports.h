// The report menu: the user picks one of the calling window's reports, its dates if it has any, and
// where it is to go.
#pragma once

#include "main/forms/AppForm.h"
#include "main/reports/DateRanges.h"

class QCalendarWidget;
struct ReportKeys;

namespace Ui {
class frmReports;
}

class frmReports : public AppForm {
    Q_OBJECT

public:
    // Lists the rows of the Reports table whose ReportForm is `reportFormKey`.
    frmReports(AppForm& owner, QString reportFormKey, ReportKeys& keys);
    ~frmReports() override;

    // Once loaded. Without reports the window never appears.
    bool HasReports() const { return m_hasReports; }

private:
    void Form_Load() override;
    void SetToolbars();
    bool LoadReportNames();
    void cboReportNames_Click();
    void mnuPrint_Click();
    void mnuView_Click();
    void mnuPDF_Click();
    void mnuText_Click();
    void mnuReturn_Click();
    void SendReport(OutputMode mode, const QString& status);
    void RunReport(OutputMode mode);

    void ShowCalendars(DateFlags flags);
    void ShowDateControl(QCalendarWidget* calendar, bool show);
    void SetCalendarDates(RangeRule rule);
    void ResetCalendarDates();
    void SetPeriod(const ReportPeriod& period);
    int SelectedReportNumber() const;
    RangeRule SelectedRule() const;
    FiscalYearStart FiscalYears() const;

    const std::unique_ptr<Ui::frmReports> ui;
    const QString m_reportFormKey;
    ReportKeys& m_keys;
    QHash<int, RangeRule> m_reportFlags; // by report number
    QList<QAction*> m_outputs;           // the menu items and buttons that a selection enables
    bool m_hasReports = false;
};
