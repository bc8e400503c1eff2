#include "main/reports/engine/Output.h"

#include "main/reports/engine/PagePainter.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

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

std::optional<OutputFailure> Print(const Document& document, QPrinter& printer, const PageProgress& progress)
{
    printer.setDocName(document.Title);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    // Left to itself, the spooler shrinks a full page to the printable area.
    QPrintEngine& engine = *printer.printEngine();
    engine.setProperty(CupsOptions, engine.property(CupsOptions).toStringList() << "print-scaling"
                                                                                << "none");

    std::vector<int> indexes = PageIndexes(document, printer.pageRanges());
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(indexes);
    if (PaintPages(document, indexes, printer, progress) && printer.printerState() != QPrinter::Error)
        return std::nullopt;
    return OutputFailure{"The report could not be sent to the printer " + printer.printerName() + "."};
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
        if (PaintPages(document, PageIndexes(document), writer, progress) && file.commit())
            return std::nullopt;
    }
    return OutputFailure{"The PDF file could not be written:\n" + path + "\n\n" + file.errorString()};
}

std::optional<OutputFailure> PrintOnDefaultPrinter(const Document& document, const PageProgress& progress)
{
    // Many desktops with a single printer have never named it the default.
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    const QString name = installed.size() == 1 ? installed.first() : QPrinterInfo::defaultPrinterName();
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return OutputFailure{"The report cannot be printed because there is no default printer.\n"
                             "Set up a printer in the system settings and try again."};

    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageSize(info.defaultPageSize()); // or it is A4, whatever the printer holds
    return Print(document, printer, progress);
}

std::optional<OutputFailure> PrintWithDialog(const Document& document, QWidget* parent,
                                             const PageProgress& progress)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, document.PageCount());
    // PDF files have a command of their own, which never leaves half a file behind.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Print(document, printer, progress);
}
