#include "main/reports/engine/PageView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int TwipsPerPixel = 15;
constexpr int ActualSize = 100;
constexpr int Gap = 16;
constexpr int ScrollStep = 32;
constexpr QColor Desk(0x6E, 0x72, 0x78);

int ZoomToFit(int pixels, int twips)
{
    return (pixels - 2 * Gap) * TwipsPerPixel * ActualSize / twips;
}

} // namespace

PageView::PageView(const Document& document, QWidget* parent)
    : QAbstractScrollArea(parent), m_document(document), m_pages(document)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(ScrollStep);
    verticalScrollBar()->setSingleStep(ScrollStep);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &PageView::TurnWholePages);
    UpdateScrollBars();
}

void PageView::GoToPage(int page)
{
    page = std::clamp(page, 1, std::max(1, m_document.PageCount()));
    verticalScrollBar()->setValue((page - 1) * PagePitch());
    // The last pages may be in view without reaching the top.
    SetCurrentPage(page);
}

void PageView::SetZoom(int percent)
{
    const double pagesAbove = double(verticalScrollBar()->value()) / PagePitch();
    m_zoom = std::clamp(percent, SmallestZoom, LargestZoom);
    UpdateScrollBars();
    verticalScrollBar()->setValue(qRound(pagesAbove * PagePitch()));
    horizontalScrollBar()->setValue(horizontalScrollBar()->maximum() / 2);
    viewport()->update();
    emit ZoomChanged(m_zoom);
}

void PageView::ZoomIn()
{
    SetZoom((m_zoom / ZoomStep + 1) * ZoomStep);
}

void PageView::ZoomOut()
{
    SetZoom((m_zoom - 1) / ZoomStep * ZoomStep);
}

void PageView::FitWidth()
{
    SetZoom(ZoomToFit(viewport()->width(), LetterPaper.width()));
}

void PageView::FitPage()
{
    const int page = m_currentPage;
    const QSize room = maximumViewportSize();
    SetZoom(std::min(ZoomToFit(room.width(), LetterPaper.width()),
                     ZoomToFit(room.height(), LetterPaper.height())));
    GoToPage(page);
}

void PageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Desk);
    if (m_document.Pages.empty())
        return;

    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (int index = PageIndexAt(event->rect().top()); index <= PageIndexAt(event->rect().bottom());
         ++index) {
        const QRect paper = PageRect(index);
        painter.resetTransform();
        painter.fillRect(paper.translated(2, 2), Desk.darker());
        painter.fillRect(paper, Qt::white);
        painter.translate(paper.topLeft());
        painter.scale(PixelsPerTwip(), PixelsPerTwip());
        m_pages.Paint(painter, index);
    }
}

void PageView::resizeEvent(QResizeEvent*)
{
    UpdateScrollBars();
}

void PageView::scrollContentsBy(int, int dy)
{
    if (dy != 0) {
        const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
        SetCurrentPage(atEnd ? m_document.PageCount()
                             : PageIndexAt(std::min(viewport()->height(), PagePitch()) / 2) + 1);
    }
    viewport()->update();
}

void PageView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Home)
        GoToPage(1);
    else if (event->key() == Qt::Key_End)
        GoToPage(m_document.PageCount());
    else if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)
        ZoomIn();
    else if (event->key() == Qt::Key_Minus)
        ZoomOut();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void PageView::wheelEvent(QWheelEvent* event)
{
    if (!event->modifiers().testFlag(Qt::ControlModifier))
        QAbstractScrollArea::wheelEvent(event);
    else if (event->angleDelta().y() > 0)
        ZoomIn();
    else if (event->angleDelta().y() < 0)
        ZoomOut();
}

double PageView::PixelsPerTwip() const
{
    return double(m_zoom) / ActualSize / TwipsPerPixel;
}

QSize PageView::PageSize() const
{
    return LetterPaper * PixelsPerTwip();
}

int PageView::PagePitch() const
{
    return PageSize().height() + Gap;
}

QRect PageView::PageRect(int index) const
{
    const int left = std::max(Gap, (viewport()->width() - PageSize().width()) / 2);
    return {QPoint(left - horizontalScrollBar()->value(),
                   Gap + index * PagePitch() - verticalScrollBar()->value()),
            PageSize()};
}

int PageView::PageIndexAt(int y) const
{
    return std::min((verticalScrollBar()->value() + y - Gap) / PagePitch(), m_document.PageCount() - 1);
}

void PageView::SetCurrentPage(int page)
{
    if (std::exchange(m_currentPage, page) != page)
        emit PageChanged(page);
}

// Scrolling by the window's height would drift off the pages' edges.
void PageView::TurnWholePages(int action)
{
    const int pagesInView = viewport()->height() / PagePitch();
    if (pagesInView > 0 && action == QAbstractSlider::SliderPageStepAdd)
        GoToPage(m_currentPage + pagesInView);
    else if (pagesInView > 0 && action == QAbstractSlider::SliderPageStepSub)
        GoToPage(PageIndexAt(Gap) + 1 - pagesInView); // at the end, the current page is not the top one
}

void PageView::UpdateScrollBars()
{
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, PageSize().width() + 2 * Gap - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, m_document.PageCount() * PagePitch() + Gap - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}
