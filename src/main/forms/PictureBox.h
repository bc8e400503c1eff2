// A cover picture, centred and fitted into whatever room the layout gives it.
#pragma once

#include <QPixmap>
#include <QWidget>

class Pictures;

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Shows the picture named `name`, or else `otherName`. When there is none, or only a damaged
    // one, the box is hidden and the result is false.
    bool DisplayGraphic(Pictures& graphics, const QString& name, const QString& otherName = {});

    // Where in the box the picture is drawn.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    QPixmap m_fitted; // m_picture at the size last drawn
};

// Reads a picture by its contents, whatever its extension says. Null when it cannot.
QImage LoadPicture(const QString& path);
