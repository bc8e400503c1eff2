// Shows a document's pages one below the other, and draws only those in view.
#pragma once

#include "main/reports/engine/PagePainter.h"

#include <QAbstractScrollArea>

class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int SmallestZoom = 25;
    static constexpr int LargestZoom = 400;
    static constexpr int ZoomStep = 25;

    // The document must outlive the view.
    explicit PageView(const Document& document, QWidget* parent = nullptr);

    // Pages count from 1.
    int CurrentPage() const { return m_currentPage; }
    void GoToPage(int page);

    // In percent of the size on paper.
    int Zoom() const { return m_zoom; }
    void SetZoom(int percent);
    void ZoomIn();
    void ZoomOut();
    void FitWidth();
    void FitPage();

signals:
    void PageChanged(int page);
    void ZoomChanged(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double PixelsPerTwip() const;
    QSize PageSize() const;
    int PagePitch() const;
    QRect PageRect(int index) const;
    int PageIndexAt(int y) const;
    void SetCurrentPage(int page);
    void TurnWholePages(int action);
    void UpdateScrollBars();

    const Document& m_document;
    PagePainter m_pages;
    int m_zoom = 100;
    int m_currentPage = 1;
};
