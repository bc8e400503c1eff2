// benchmark [FIGURE...]: measures the named figures, or all, and prints "name ratio limit" for each.
// Fails when one is over its limit. The windows are painted off screen unless QT_QPA_PLATFORM is set.

#include "Figures.h"

#include <QApplication>

#include <cstdio>

namespace {

// Remarks about the missing desktop would bury the figures.
void PrintOnlyFailures(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "benchmark: %s\n", qPrintable(message));
}

bool MeasureAll(const QStringList& names)
{
    std::vector<Figure> figures = Figures();
    if (!names.isEmpty()) {
        std::erase_if(figures, [&](const Figure& figure) { return !names.contains(figure.Name); });
        Require(std::ssize(figures) == names.size(), "every argument names a figure");
    }

    const Collections collections;
    bool allHold = true;
    for (const Figure& figure : figures) {
        const Comparison result = figure.Measure(collections);
        std::printf("%s %.2f %g\n", qPrintable(figure.Name), result.Ratio, figure.Limit);
        std::fflush(stdout);
        std::fprintf(stderr, "    %.3g against %.3g %s\n", result.Measured, result.Baseline,
                     qPrintable(figure.Unit));
        allHold = allHold && result.Ratio <= figure.Limit;
    }
    return allHold;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(PrintOnlyFailures);
    const QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = QApplication::arguments().mid(1);
    try {
        if (arguments.size() == 3 && arguments[0] == PeakMemoryOption) {
            std::printf("%f\n", PeakMemoryOf(arguments[1], arguments[2]));
            return EXIT_SUCCESS;
        }
        return MeasureAll(arguments) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "benchmark: %s\n", failure.what());
        return EXIT_FAILURE;
    }
}
