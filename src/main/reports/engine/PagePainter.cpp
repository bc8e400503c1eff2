#include "main/reports/engine/PagePainter.h"

#include "main/reports/engine/Typesetter.h"

#include <QPaintEngine>
#include <QPainter>

namespace {

constexpr int ThinLine = 10;
constexpr int ThickLine = 25;
constexpr double QuarterTurn = 90;
constexpr double Whole = 100;

QPen PenOf(Stroke weight, const QColor& ink = Qt::black)
{
    const QColor faint(0xB8, 0xB8, 0xB8);
    return {weight == Stroke::Faint ? faint : ink, qreal(weight == Stroke::Thick ? ThickLine : ThinLine),
            Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin};
}

void PaintPicture(QPainter& painter, const PlacedPicture& picture)
{
    // On the screen, the painter's own reduction skips pixels and makes a large scan look grainy.
    const QSize pixels = painter.deviceTransform().mapRect(picture.Box).size();
    const bool reduce =
        painter.paintEngine()->type() == QPaintEngine::Raster && pixels.width() < picture.Image.width();
    painter.drawImage(picture.Box,
                      reduce ? picture.Image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             : picture.Image);
}

void PaintTickBox(QPainter& painter, const TickBox& tickBox)
{
    const QRectF box = tickBox.Box;
    painter.setPen(PenOf(Stroke::Thin));
    painter.drawRect(box);
    if (!tickBox.Ticked)
        return;

    const auto at = [&](double x, double y) {
        return box.topLeft() + QPointF(x * box.width(), y * box.height());
    };
    painter.setPen(PenOf(Stroke::Thick));
    painter.drawPolyline(QPolygonF({at(0.2, 0.52), at(0.42, 0.75), at(0.82, 0.24)}));
}

void PaintTransformed(QPainter& painter, const TextRun& run, const QString& text)
{
    const QTransform upright = painter.transform();
    painter.translate(run.X, run.Y);
    if (run.Direction != Reading::Across)
        painter.rotate(run.Direction == Reading::Downwards ? QuarterTurn : -QuarterTurn);
    painter.scale(run.WidthPercent / Whole, run.HeightPercent / Whole);
    painter.drawText(QPointF(), text);
    painter.setTransform(upright);
}

} // namespace

PagePainter::PagePainter(const Document& document) : m_document(document)
{
    std::ranges::transform(document.Faces, std::back_inserter(m_fonts), FontOf);
    std::ranges::transform(document.Faces, std::back_inserter(m_shapingFonts), ShapingFontOf);
}

void PagePainter::Paint(QPainter& painter, int pageIndex) const
{
    const ReportPage& page = m_document.Pages[pageIndex];
    painter.setBrush(Qt::NoBrush);

    for (const PlacedPicture& picture : page.Pictures)
        PaintPicture(painter, picture);
    for (const RuledLine& rule : page.Rules) {
        painter.setPen(PenOf(rule.Weight));
        painter.drawLine(rule.Ends);
    }
    for (const TickBox& tickBox : page.TickBoxes)
        PaintTickBox(painter, tickBox);
    if (m_document.Border) {
        painter.setPen(PenOf(Stroke::Thin, *m_document.Border));
        painter.drawRect(QRectF(m_document.PrintArea));
    }
    PaintTexts(painter, page);
}

void PagePainter::PaintTexts(QPainter& painter, const ReportPage& page) const
{
    painter.setPen(Qt::black);
    const QFont* current = nullptr;
    for (const TextRun& run : page.Texts) {
        const QFont& font = (run.Shape == Shaping::None ? m_fonts : m_shapingFonts)[run.FaceIndex];
        if (std::exchange(current, &font) != &font)
            painter.setFont(font);
        painter.setLayoutDirection(run.Shape == Shaping::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        const QString text = QString::fromRawData(page.Characters.constData() + run.Start, run.Length);
        if (run.Direction == Reading::Across && run.WidthPercent == Whole)
            painter.drawText(QPointF(run.X, run.Y), text);
        else
            PaintTransformed(painter, run, text);
    }
}
