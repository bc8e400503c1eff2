#include "main/forms/PictureBox.h"

#include "main/database/Pictures.h"
#include "platform/ui/Picture.h"

#include <QPainter>
#include <QScreen>
#include <QStyle>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
}

bool PictureBox::DisplayGraphic(Pictures& graphics, const QStringList& keys)
{
    QStringList paths;
    for (const QString& key : keys)
        paths << graphics.Find(key);
    m_picture = LoadFirstPicture(paths, LargestDrawn());
    m_fitted = {};
    setVisible(!m_picture.isNull());
    update();
    return !m_picture.isNull();
}

// The box is never drawn larger than its screen.
QSize PictureBox::LargestDrawn() const
{
    const QScreen* shown = screen();
    return shown ? shown->size() * shown->devicePixelRatio() : QSize(4096, 4096);
}

QRect PictureBox::PictureRect() const
{
    return QStyle::alignedRect(layoutDirection(), Qt::AlignCenter,
                               m_picture.size().scaled(size(), Qt::KeepAspectRatio), rect());
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    const QRect target = PictureRect();
    const QSize pixels = target.size() * devicePixelRatioF();
    if (m_fitted.size() != pixels)
        m_fitted =
            QPixmap::fromImage(m_picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QPainter(this).drawPixmap(target, m_fitted);
}
