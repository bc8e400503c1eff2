// A report's finished pages as plain data, small enough to keep thousands of them in memory.
// Every length is in twips, measured from the paper's top left corner.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

constexpr int TwipsPerInch = 1440;
constexpr int TwipsPerPoint = 20;
constexpr QSize LetterPaper{12240, 15840};

// Every report is set in Arial.
struct Face {
    double Points = 10;
    bool Bold = false;
    bool Italic = false;

    bool operator==(const Face&) const = default;
};

// The direction in which a text reads.
enum class Reading : std::uint8_t { Across, Upwards, Downwards };

// Shaping joins letters, places marks and mirrors brackets. It is slow, and Latin text needs none.
enum class Shaping : std::uint8_t { None, LeftToRight, RightToLeft };

// One line of text, already fitted to its box and aligned.
struct TextRun {
    std::int16_t X = 0; // the start of the baseline
    std::int16_t Y = 0;
    std::uint32_t Start = 0; // in ReportPage::Characters
    std::uint32_t Length = 0;
    std::uint8_t FaceIndex = 0; // in Document::Faces
    std::uint8_t WidthPercent = 100;
    std::uint8_t HeightPercent = 100;
    Reading Direction = Reading::Across;
    Shaping Shape = Shaping::None;
};

enum class Stroke : std::uint8_t { Faint, Thin, Thick };

struct RuledLine {
    QLine Ends;
    Stroke Weight = Stroke::Thin;
};

struct TickBox {
    QRect Box;
    bool Ticked = false;
};

struct PlacedPicture {
    QRect Box;
    QImage Image;
};

struct ReportPage {
    QString Characters;
    std::vector<TextRun> Texts;
    std::vector<RuledLine> Rules;
    std::vector<TickBox> TickBoxes;
    std::vector<PlacedPicture> Pictures;
};

struct Document {
    QString Title;
    QRect PrintArea;              // what the margins leave of a LetterPaper page
    std::optional<QColor> Border; // drawn round the print area, to cut along
    bool ExactSize = false;       // never reduced to fit a smaller paper
    std::vector<Face> Faces;
    std::vector<ReportPage> Pages;

    int PageCount() const { return static_cast<int>(Pages.size()); }
};

// Told the number of each page as work on it begins.
using PageProgress = std::function<void(int page)>;
