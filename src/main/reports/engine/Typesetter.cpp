#include "main/reports/engine/Typesetter.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

// Latin letters, accented ones included. Later blocks hold marks and scripts that need shaping.
constexpr char16_t TabledCharacters = 0x300;
constexpr float NotMeasured = -1;
constexpr double LineSpacing = 1.15;
constexpr double NarrowestCondensing = 0.75;
constexpr double SmallestSqueezing = 0.75;
// Smaller than this, a key or a number cannot be read on paper or at a preview's own size.
constexpr double SmallestShrinking = 0.25;
constexpr int Whole = 100;
constexpr QChar Ellipsis = u'…';
// So many characters are first looked at for a line, and twice as many each time that is not enough.
constexpr qsizetype FirstReach = 64;

// Pasted or imported text may hold tabs and line breaks, which would print as boxes, and accents apart
// from their letters, which not every font can place.
QString Printable(const QString& text)
{
    const bool plain = std::ranges::none_of(text, [](QChar character) { return character < u' '; });
    return (plain ? text : text.simplified()).normalized(QString::NormalizationForm_C);
}

// The text to set, and how many of its closing characters survive shortening. A kept ending that
// follows words of the other direction is marked with the text's own, or it would join the last of them
// and land in their middle.
struct Prepared {
    QString Text;
    qsizetype KeptEnding;
};

Prepared PreparedText(const ReportControl& control)
{
    QString text = Printable(control.Text);
    qsizetype kept = std::min<qsizetype>(control.KeptEnding, text.size());
    const QStringView body = QStringView(text).chopped(kept);
    const bool readsBothWays =
        kept > 0 && std::ranges::any_of(body, [](QChar letter) {
            return letter.direction() == QChar::DirR || letter.direction() == QChar::DirAL;
        });
    if (readsBothWays) {
        text.insert(body.size(), text.isRightToLeft() ? u'\u200F' : u'\u200E');
        ++kept;
    }
    return {text, kept};
}

bool NeedsShaping(QStringView text)
{
    return std::ranges::any_of(text, [](QChar character) {
        return character.unicode() >= TabledCharacters && character.script() != QChar::Script_Latin &&
               !character.isPunct();
    });
}

// A wrapped line runs the way of the whole text, whatever word it begins with.
Shaping ShapingOf(QStringView line, const QString& whole)
{
    if (!NeedsShaping(line))
        return Shaping::None;
    return whole.isRightToLeft() ? Shaping::RightToLeft : Shaping::LeftToRight;
}

// Rounded down, so that the text never ends beyond its box.
std::uint8_t Percent(double scale)
{
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(scale * Whole), 1, Whole));
}

// What is left of a text that is cut off, without the blanks and stops that would stand before the
// ellipsis as in "Finale.…".
QString WithoutTrailingMarks(QStringView kept)
{
    static const QString Marks = " .,;:-–—";
    while (kept.size() > 1 && Marks.contains(kept.back()))
        kept.chop(1);
    return kept.toString();
}

double Indent(Align alignment, double spare)
{
    return alignment == Align::Left ? 0 : alignment == Align::Centre ? spare / 2 : spare;
}

} // namespace

QFont FontOf(const Face& face)
{
    QFont font(QStringList{"Arial", "Liberation Sans"});
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setPixelSize(qRound(face.Points * TwipsPerPoint));
    font.setBold(face.Bold);
    font.setItalic(face.Italic);
    return font;
}

QFont ShapingFontOf(const Face& face)
{
    QFont font = FontOf(face);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

Typesetter::Metrics::Metrics(const Face& face, std::uint8_t index)
    : Font(face), Index(index), m_metrics(FontOf(face)), m_shapingMetrics(ShapingFontOf(face)),
      m_advances(TabledCharacters, NotMeasured)
{
    Ascent = m_metrics.ascent();
    Descent = m_metrics.descent();
}

double Typesetter::Metrics::Width(QStringView text)
{
    double width = 0;
    for (const QChar character : text) {
        if (character.unicode() >= TabledCharacters)
            return (NeedsShaping(text) ? m_shapingMetrics : m_metrics).horizontalAdvance(text.toString());
        float& advance = m_advances[character.unicode()];
        if (advance == NotMeasured)
            advance = static_cast<float>(m_metrics.horizontalAdvance(QString(character)));
        width += advance;
    }
    return width;
}

qsizetype Typesetter::Metrics::Fitting(QStringView text, double width)
{
    // The letters are looked for in a part of the text that grows until it reaches beyond the width, so
    // that taking a long text line by line costs its length once, not once a line.
    for (qsizetype reach = FirstReach;; reach *= 2) {
        const QStringView part = text.first(std::min(reach, text.size()));
        const bool whole = part.size() == text.size();
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, part);
        std::vector<qsizetype> ends;
        // A part may end within a letter.
        while (letters.toNextBoundary() > 0 && (whole || letters.position() < part.size()))
            ends.push_back(letters.position());
        // Measured from the start each time, because joined letters are narrower than single ones.
        const auto fits = [&](qsizetype end) { return Width(text.first(end)) <= width; };
        if (whole || (!ends.empty() && !fits(ends.back())))
            return *std::prev(std::partition_point(ends.begin() + 1, ends.end(), fits));
    }
}

bool Typesetter::Metrics::Fits(QStringView text, double width)
{
    return Fitting(text, width) == text.size() && Width(text) <= width;
}

int Typesetter::Growth(const ReportControl& control, int rowHeight)
{
    const std::vector<ExtraLine> lines = ExtraLines(control, rowHeight);
    return lines.empty() ? 0 : lines.back().Growth;
}

std::vector<Typesetter::ExtraLine> Typesetter::ExtraLines(const ReportControl& control, int rowHeight)
{
    const Frame frame = FrameOf(control, rowHeight);
    const QString text = PreparedText(control).Text;
    std::vector<ExtraLine> extra;
    QStringView rest = text;
    for (int lines = 2; !rest.isEmpty() && lines <= frame.MostLines; ++lines) {
        const QStringView crowded = rest;
        TakeLine(rest, frame);
        if (rest.isEmpty() || lines <= frame.Lines)
            continue;
        // Each line leaves less of the text than the one before, so the lines after which the text is
        // still cut off come first. Only the first of them is measured to the end of the text.
        const bool stillCut = !extra.empty() && extra.back().IsCut &&
                              !frame.Face.Fits(crowded, frame.Length / NarrowestCondensing);
        const double crowding = stillCut ? extra.back().Crowding : frame.Face.Width(crowded) / frame.Length;
        extra.push_back({crowding, crowding > 1 / NarrowestCondensing, lines * frame.Pitch,
                         (lines - frame.Lines) * frame.Pitch});
    }
    return extra;
}

void Typesetter::Set(const ReportControl& control, int rowHeight, QPoint origin, ReportPage& page)
{
    const Frame frame = FrameOf(control, rowHeight);
    const auto [text, keptEnding] = PreparedText(control);
    QStringView rest = text;
    for (int line = 0; !rest.isEmpty(); ++line) {
        const bool last =
            line == (control.Style.Excess == Overflow::Grow ? frame.MostLines : frame.Lines) - 1;
        SetLine(last ? std::exchange(rest, {}) : TakeLine(rest, frame), keptEnding, line, control, frame,
                origin, page);
    }
}

std::vector<Face> Typesetter::Faces() const
{
    std::vector<Face> faces;
    std::ranges::transform(m_metrics, std::back_inserter(faces), &Metrics::Font);
    return faces;
}

Typesetter::Frame Typesetter::FrameOf(const ReportControl& control, int rowHeight)
{
    const Face& face = control.Style.Font;
    const auto known = std::ranges::find(m_metrics, face, &Metrics::Font);
    Metrics& metrics = known != m_metrics.end() ? *known : m_metrics.emplace_back(face, m_metrics.size());

    const int pitch = std::clamp(rowHeight, 1, qRound(face.Points * TwipsPerPoint * LineSpacing));
    if (control.Style.Direction != Reading::Across)
        return {metrics, control.Box.height(), pitch, 1, 1};
    const int lines = std::max(1, control.Box.height() / pitch);
    if (control.Style.Excess != Overflow::Grow)
        return {metrics, control.Box.width(), pitch, lines, std::numeric_limits<int>::max()};
    // Neither the section nor the text in it may grow beyond the tallest section.
    const int reached = std::max(rowHeight, control.Box.top() + lines * pitch);
    return {metrics, control.Box.width(), pitch, lines,
            lines + std::max(0, (m_tallestSection - reached) / pitch)};
}

// Removes the first line from the text, breaking at a blank where there is one.
QStringView Typesetter::TakeLine(QStringView& text, const Frame& frame)
{
    Metrics& face = frame.Face;
    // Most texts fit whole, which one measurement tells; a long one is measured only as far as a line
    // reaches.
    if (text.size() <= FirstReach && face.Width(text) <= frame.Length)
        return std::exchange(text, {});
    const qsizetype fitting = face.Fitting(text, frame.Length);
    if (fitting == text.size())
        return std::exchange(text, {});

    const qsizetype blank = text.left(fitting + 1).lastIndexOf(u' ');
    // A word that is too long for the line is condensed, if that is enough, rather than broken. Its end
    // is looked for only as far as a condensed line reaches.
    const double widest = frame.Length / NarrowestCondensing;
    QStringView word;
    if (blank <= 0) {
        const qsizetype reach = face.Fitting(text, widest);
        const qsizetype end = text.left(reach + 1).indexOf(u' ');
        word = end >= 0 ? text.first(end) : reach == text.size() ? text : QStringView();
    }
    const bool wordFits = !word.isEmpty() && face.Width(word) <= widest;
    const QStringView line = wordFits ? word : text.first(blank > 0 ? blank : fitting);
    text = text.sliced(line.size()).trimmed();
    return line;
}

void Typesetter::SetLine(QStringView text, qsizetype keptEnding, int line, const ReportControl& control,
                         const Frame& frame, QPoint origin, ReportPage& page)
{
    Metrics& face = frame.Face;
    double width = face.Width(text);

    QString shortened;
    const double longest = frame.Length / NarrowestCondensing;
    const Overflow excess = control.Style.Excess;
    // Even a text that must stay whole is cut off where the smallest print that can be read cannot hold
    // it in its box.
    const double most = excess == Overflow::Squeeze  ? longest / SmallestSqueezing
                        : excess == Overflow::Shrink ? frame.Length / SmallestShrinking
                                                     : longest;
    if (width > most && (excess != Overflow::Grow || line == frame.MostLines - 1)) {
        const QString ending = Ellipsis + text.right(keptEnding).toString();
        shortened = WithoutTrailingMarks(text.first(face.Fitting(text, most - face.Width(ending)))) + ending;
        text = shortened;
        width = face.Width(text);
    }

    TextRun run{.Start = static_cast<std::uint32_t>(page.Characters.size()),
                .Length = static_cast<std::uint32_t>(text.size()),
                .FaceIndex = face.Index,
                .Direction = control.Style.Direction,
                .Shape = ShapingOf(text, control.Text)};
    if (width > frame.Length) {
        run.WidthPercent = Percent(frame.Length / width);
        run.HeightPercent = Percent(longest / width);
        width = width * run.WidthPercent / Whole;
    }

    const QRectF box = control.Box.translated(origin);
    const double indent = Indent(control.Style.Alignment, frame.Length - width);
    const double aboveMiddle = (face.Ascent - face.Descent) / 2;
    QPointF start(box.left() + indent, box.top() + face.Ascent + line * frame.Pitch);
    if (run.Direction == Reading::Upwards)
        start = {box.center().x() + aboveMiddle, box.bottom() - indent};
    else if (run.Direction == Reading::Downwards)
        start = {box.center().x() - aboveMiddle, box.top() + indent};
    run.X = static_cast<std::int16_t>(qRound(start.x()));
    run.Y = static_cast<std::int16_t>(qRound(start.y()));

    page.Characters += text;
    page.Texts.push_back(run);
}
