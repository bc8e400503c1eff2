#include "main/reports/engine/Output.h"

#include "main/reports/engine/PagePainter.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <cups/cups.h>

namespace {

// The key under which Qt's CUPS engine keeps the job's options, as names and values in turn.
constexpr auto CupsOptions = QPrintEngine::PrintEnginePropertyKey(0xFE00);
// The edge that most printers cannot reach.
constexpr int UnprintableEdge = 360;

// Lists are reduced for a paper that cannot hold their print area.
double Reduction(const Document& document, const QPagedPaintDevice& device)
{
    if (document.ExactSize)
        return 1;
    const QSizeF paper = device.pageLayout().fullRect(QPageLayout::Inch).size() * TwipsPerInch;
    const QRectF area = document.PrintArea;
    return std::min({1.0, (paper.width() - UnprintableEdge) / area.right(),
                     (paper.height() - UnprintableEdge) / area.bottom()});
}

std::vector<int> PageIndexes(const Document& document, const QPageRanges& wanted = {})
{
    std::vector<int> indexes;
    for (int index = 0; index < document.PageCount(); ++index) {
        if (wanted.isEmpty() || wanted.contains(index + 1))
            indexes.push_back(index);
    }
    return indexes;
}

bool PaintPages(const Document& document, const std::vector<int>& indexes, QPagedPaintDevice& device,
                const PageProgress& progress)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scale = Reduction(document, device) * device.logicalDpiX() / TwipsPerInch;
    painter.scale(scale, scale);

    const PagePainter pages(document);
    for (const int index : indexes) {
        if (index != indexes.front() && !device.newPage())
            return false;
        if (progress)
            progress(index + 1);
        pages.Paint(painter, index);
    }
    return painter.end();
}

// Null when there is no such printer.
std::unique_ptr<QPrinter> OpenPrinter(const QString& name)
{
    const QPrinterInfo info = name.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setPageSize(info.defaultPageSize()); // or it is A4, whatever the printer holds
    return printer;
}

OutputFailure Lacking(const QString& printer)
{
    const bool none = QPrinterInfo::availablePrinterNames().isEmpty();
    const QString remedy =
        none ? QString("Set up a printer") : QString("Make one of your printers the default");
    return {"The report cannot be printed because there is no " + printer + ".\n" + remedy +
            " in the system settings and try again."};
}

// Left to itself, the spooler shrinks a full page to the printable area, and picks the dialog's
// pages a second time from those that it is sent.
void SetSpoolerOptions(QPrintEngine& engine)
{
    QStringList options = engine.property(CupsOptions).toStringList();
    if (const qsizetype ranges = options.indexOf(u"page-ranges"); ranges >= 0)
        options.remove(ranges, 2);
    engine.setProperty(CupsOptions, options + QStringList{"print-scaling", "none"});
}

std::optional<OutputFailure> Print(const Document& document, QPrinter& printer, const PageProgress& progress)
{
    printer.setDocName(document.Title);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    SetSpoolerOptions(*printer.printEngine());

    const bool all = printer.printRange() == QPrinter::AllPages;
    std::vector<int> indexes = PageIndexes(document, all ? QPageRanges() : printer.pageRanges());
    if (indexes.empty())
        return OutputFailure{"The report has none of the chosen pages."};
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(indexes);

    const QString notSent = "The report could not be sent to the printer " + printer.printerName() + ".";
    if (!PaintPages(document, indexes, printer, progress) || printer.printerState() == QPrinter::Error)
        return OutputFailure{notSent};
    // Qt hands the job over as the painting ends, and does not look at the spooler's answer.
    if (cupsLastError() >= IPP_STATUS_REDIRECTION_OTHER_SITE)
        return OutputFailure{notSent + "\n\n" + QString::fromUtf8(cupsLastErrorString())};
    return std::nullopt;
}

} // namespace

std::optional<OutputFailure> WritePdf(const Document& document, const QString& path,
                                      const PageProgress& progress)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QPdfWriter writer(&file);
        writer.setTitle(document.Title);
        writer.setCreator(QCoreApplication::applicationName());
        writer.setResolution(TwipsPerInch);
        writer.setPageLayout({QPageSize(QPageSize::Letter), QPageLayout::Portrait, {}});
        if (PaintPages(document, PageIndexes(document), writer, progress) && file.flush() && file.commit())
            return std::nullopt;
        // A disk that fills up takes the first part of a write without a word, and gives its reason
        // only when the rest is offered again.
        if (file.isOpen())
            file.flush();
    }
    return OutputFailure{"The PDF file could not be written:\n" + path + "\n\n" + file.errorString()};
}

std::optional<OutputFailure> PrintOnDefaultPrinter(const Document& document, const PageProgress& progress)
{
    // Many desktops with a single printer have never named it the default.
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    const auto printer =
        OpenPrinter(installed.size() == 1 ? installed.first() : QPrinterInfo::defaultPrinterName());
    return printer ? Print(document, *printer, progress) : Lacking("default printer");
}

std::optional<OutputFailure> PrintWithDialog(const Document& document, QWidget* parent,
                                             const PageProgress& progress)
{
    const QString preferred = QPrinterInfo::defaultPrinterName();
    const auto printer =
        OpenPrinter(preferred.isEmpty() ? QPrinterInfo::availablePrinterNames().value(0) : preferred);
    if (!printer)
        return Lacking("printer");

    QPrintDialog dialog(printer.get(), parent);
    dialog.setMinMax(1, document.PageCount());
    // PDF files have a command of their own, which never leaves half a file behind.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    // Qt 6.4 checks the printer's page list in place of the typed one, and so refuses every list.
    if (const auto* list = dialog.findChild<QLineEdit*>("pagesLineEdit")) {
        QObject::connect(list, &QLineEdit::textChanged, [&printer](const QString& text) {
            printer->setPageRanges(QPageRanges::fromString(text));
        });
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Print(document, *printer, progress);
}
