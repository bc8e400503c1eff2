#include "main/reports/Reports.h"

#include "main/forms/Pickers.h"
#include "main/reports/Delivery.h"
#include "main/reports/designs/BuildReport.h"
#include "main/reports/engine/Layout.h"
#include "main/reports/frmPreview.h"
#include "main/reports/frmReports.h"

namespace {

// Empty for a list. Nothing when the report is of one tape or album and there is none.
std::optional<QString> KeyOf(AppForm& caller, ReportNumber number, ReportKeys& keys)
{
    const auto required = [](const QString& key) {
        return key.isEmpty() ? std::nullopt : std::optional(key);
    };
    switch (number) {
    case ReportNumber::CassetteLiner:
        if (keys.SelectedTapeNumber.isEmpty())
            keys.SelectedTapeNumber = SelectTape(caller);
        return required(keys.SelectedTapeNumber);
    case ReportNumber::CDTrayLiner:
    case ReportNumber::CDCover:
        return required(keys.CurrentCDNumber);
    case ReportNumber::DVDCover:
        return keys.CurrentUPCCode;
    default:
        return QString();
    }
}

// Null when there is nothing to deliver; the user has been told why.
std::shared_ptr<const Document> Produce(AppForm& caller, ReportNumber number, const QString& name,
                                        ReportKeys& keys)
{
    const std::optional<QString> key = KeyOf(caller, number, keys);
    if (!key) {
        caller.MsgBox("Report Processing Canceled", Box::Information);
        return nullptr;
    }

    Context& app = caller.App();
    const auto design = BuildReport({number, name, *key, caller.Today()},
                                    {caller.DBConnection(), app.Graphics, app.Facts.ProgramFolder});
    if (!design)
        return nullptr;
    const BusyPointer busy;
    auto report = std::make_shared<const Document>(Layout::Run(*design, ProgressIn(caller, "Preparing")));

    if (report->Pages.empty()) {
        app.Host.Dialogs.MsgBox("Nothing to report", Box::Exclamation, app.Facts.ProgramTitle);
        return nullptr;
    }
    if (!design->ClosingMessage.isEmpty())
        caller.MsgBox(design->ClosingMessage, Box::Information);
    return report;
}

void Deliver(AppForm& caller, const std::shared_ptr<const Document>& report, OutputMode mode)
{
    switch (mode) {
    case OutputMode::PrintWithDialog:
        PrintReport(caller, *report, AskForPrinter::Yes);
        break;
    case OutputMode::Print:
        PrintReport(caller, *report, AskForPrinter::No);
        break;
    case OutputMode::Pdf:
        frmPreview::Open(caller, report, Qt::WindowNoState);
        CreatePDFFile(caller, *report);
        break;
    default:
        frmPreview::Open(caller, report, Qt::WindowMaximized);
    }
}

} // namespace

bool ShowReportMenu(AppForm& caller, ReportKeys& keys)
{
    frmReports menu(caller, caller.objectName(), keys);
    menu.ShowModal();
    return menu.HasReports();
}

void PrintReports(AppForm& caller, ReportNumber number, const QString& name, ReportKeys& keys,
                  OutputMode reportOutputMode)
{
    InProcedure("PrintReports", [&] {
        caller.repaint();
        if (const auto report = Produce(caller, number, name, keys))
            Deliver(caller, report, reportOutputMode);
    });
}
