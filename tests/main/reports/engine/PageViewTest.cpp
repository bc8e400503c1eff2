#include "SampleReport.h"

#include "main/reports/engine/PageView.h"
#include "support/Testing.h"

#include <QScrollBar>
#include <QTest>

namespace {

int BlackPixels(PageView& view)
{
    const QImage image = view.viewport()->grab().toImage();
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            black += qGray(image.pixel(x, y)) < 30;
    }
    return black;
}

TEST(PageView, ShowsThePageGoneToAndKeepsItWhileZooming)
{
    Document document = NumberedRows(50);
    for (const int blank : {0, 1, 3, 4})
        document.Pages[blank] = {};
    PageView view(document);
    view.resize(900, 500);
    view.show();
    EXPECT_EQ(BlackPixels(view), 0);

    view.GoToPage(3);
    const int actualSize = BlackPixels(view);
    EXPECT_GT(actualSize, 0);
    view.ZoomIn();
    EXPECT_EQ(view.CurrentPage(), 3);
    EXPECT_GT(BlackPixels(view), actualSize);

    view.FitPage();
    EXPECT_EQ(view.CurrentPage(), 3);
    EXPECT_EQ(view.Zoom(), 44);
    view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view.CurrentPage(), 4);
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(view.CurrentPage(), 5);
    view.GoToPage(0);
    EXPECT_EQ(view.CurrentPage(), 1);
}

TEST(PageView, WholePagesAreTurnedWhole)
{
    const Document document = NumberedRows(300);
    PageView view(document);
    view.resize(900, 500);
    view.show();
    view.FitPage();
    const QScrollBar& bar = *view.verticalScrollBar();
    view.GoToPage(21);
    const int topOfPage = bar.value();

    for (const auto& [from, key, presses] : {std::tuple(1, Qt::Key_PageDown, 20), {30, Qt::Key_PageUp, 9}}) {
        view.GoToPage(from);
        for (int press = 0; press < presses; ++press)
            QTest::keyClick(&view, key);
        EXPECT_EQ(bar.value(), topOfPage) << from;
    }

    // With several pages in view, the last page is not the top one.
    view.resize(900, 900);
    view.SetZoom(PageView::SmallestZoom);
    view.GoToPage(30);
    const int atEnd = bar.value();
    QTest::keyClick(&view, Qt::Key_PageUp);
    EXPECT_GT(atEnd - bar.value(), view.viewport()->height() / 2);

    // No part of a page that is higher than the window is leapt over.
    view.SetZoom(100);
    const int before = bar.value();
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_EQ(bar.value(), before + view.viewport()->height());
}

} // namespace
