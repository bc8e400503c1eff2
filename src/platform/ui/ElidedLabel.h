// A one-line label of plain text that gives way to its layout: what does not fit ends in "…".
#pragma once

#include <QLabel>
#include <QPainter>

class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr) : QLabel(parent) { setTextFormat(Qt::PlainText); }

    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QRect area = contentsRect();
        QPainter(this).drawText(area, int(alignment()),
                                fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
    }
};
