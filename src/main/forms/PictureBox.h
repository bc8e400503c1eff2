// A cover picture, centred and fitted into whatever room the layout gives it.
#pragma once

#include <QPixmap>
#include <QWidget>

class Pictures;

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Shows the picture of the first key that has one. When there is none, or only a damaged
    // one, the box is hidden and the result is false.
    bool DisplayGraphic(Pictures& graphics, const QStringList& keys);

    // Where in the box the picture is drawn.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize LargestDrawn() const;

    QImage m_picture;
    QPixmap m_fitted; // m_picture at the size last drawn
};
