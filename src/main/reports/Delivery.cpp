#include "main/reports/Delivery.h"

#include "common/Numbers.h"
#include "main/forms/AppForm.h"
#include "main/reports/engine/Output.h"

namespace {

constexpr int PagesPerUpdate = 25;

void Tell(AppForm& window, const std::optional<OutputFailure>& failure)
{
    if (failure) {
        window.WriteLog(failure->Message.simplified());
        window.MsgBox(failure->Message, Box::Exclamation);
    }
}

QString PdfPath(AppForm& window, bool useDefaultName, const QString& fileName)
{
    const ProgramFacts& facts = window.App().Facts;
    const QString proposal = facts.ProgramName + ".pdf";
    if (useDefaultName)
        return facts.ProgramFolder + proposal;
    if (!fileName.isEmpty())
        return fileName;
    return window.App().Host.Dialogs.SaveFile(
        {.Title = "Select Output File Name",
         .Folder = facts.ProgramFolder,
         .FileName = proposal,
         .Filter = "Adobe Acrobat Files (*.pdf)|*.PDF|All Files (*.*)|*.*",
         .DefaultExtension = "PDF"});
}

} // namespace

PageProgress ProgressIn(AppForm& window, const QString& activity)
{
    return [&window, activity](int page) {
        if (page % PagesPerUpdate == 0)
            window.ShowProgress(activity + " page " + FormatCount(page) + "...");
    };
}

void PrintReport(AppForm& window, const Document& report, AskForPrinter ask)
{
    const PageProgress progress = ProgressIn(window, "Printing");
    if (ask == AskForPrinter::Yes) {
        const NormalPointer pointer;
        Tell(window, PrintWithDialog(report, &window, progress));
    } else {
        const BusyPointer busy;
        Tell(window, PrintOnDefaultPrinter(report, progress));
    }
}

void CreatePDFFile(AppForm& window, const Document& report, bool useDefaultName, const QString& fileName)
{
    InProcedure("CreatePDFFile", [&] {
        const QString path = PdfPath(window, useDefaultName, fileName);
        if (path.isEmpty())
            return;
        const BusyPointer busy;
        Tell(window, WritePdf(report, path, ProgressIn(window, "Writing")));
    });
}
