// Fits texts into their boxes and sets them on a page, so that painting has nothing left to measure.
#pragma once

#include "main/reports/engine/Design.h"

#include <QFontMetricsF>

#include <limits>

// The face at one pixel to the twip, with the same metrics on the screen and on paper.
QFont FontOf(const Face& face);
QFont ShapingFontOf(const Face& face);

class Typesetter {
public:
    struct ExtraLine {
        // Without it, the last line is so many times too long. The lines after which the text is still
        // cut off all carry the figure of the first of them.
        double Crowding;
        bool IsCut;    // without it, the text is cut off, as condensing is not enough
        int BoxHeight; // with it
        int Growth;
    };

    // A growing text makes its section no taller than this, and is cut off at its last line there.
    void LimitGrowth(int tallestSection) { m_tallestSection = tallestSection; }

    // `rowHeight` is that of the control's section: wrapped lines lie no further apart than rows do.
    void Set(const ReportControl& control, int rowHeight, QPoint origin, ReportPage& page);
    // How much higher than its box the text of a growing control is.
    int Growth(const ReportControl& control, int rowHeight);
    // The lines that the text needs beyond those of its box, in order.
    std::vector<ExtraLine> ExtraLines(const ReportControl& control, int rowHeight);

    // The faces that the set texts refer to.
    std::vector<Face> Faces() const;

private:
    // One face's measurements. Latin widths are added up from a table, which is far quicker than asking.
    class Metrics {
    public:
        Metrics(const Face& face, std::uint8_t index);

        double Width(QStringView text);
        // How many of the first characters fit the width; at least one, so the text must not be empty.
        qsizetype Fitting(QStringView text, double width);
        // Whether all of the text fits the width, found without measuring more of it than fits.
        bool Fits(QStringView text, double width);

        Face Font;
        std::uint8_t Index;
        double Ascent;
        double Descent;

    private:
        QFontMetricsF m_metrics;
        QFontMetricsF m_shapingMetrics;
        std::vector<float> m_advances;
    };

    // A box as its text sees it, whichever way it is turned.
    struct Frame {
        Metrics& Face;
        int Length;
        int Pitch;
        int Lines;
        int MostLines; // that the text may take: a growing one as its tallest section holds
    };

    Frame FrameOf(const ReportControl& control, int rowHeight);
    static QStringView TakeLine(QStringView& text, const Frame& frame);
    static void SetLine(QStringView text, qsizetype keptEnding, int line, const ReportControl& control,
                        const Frame& frame, QPoint origin, ReportPage& page);

    std::vector<Metrics> m_metrics;
    int m_tallestSection = std::numeric_limits<int>::max();
};
