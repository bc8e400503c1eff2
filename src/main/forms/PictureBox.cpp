#include "main/forms/PictureBox.h"

#include "main/database/Pictures.h"
#include "platform/ui/Picture.h"

#include <QPainter>
#include <QStyle>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
}

bool PictureBox::DisplayGraphic(Pictures& graphics, const QStringList& keys)
{
    m_picture = {};
    m_fitted = {};
    for (const QString& key : keys) {
        for (const QString& path : graphics.Find(key)) {
            if (m_picture.isNull())
                m_picture = LoadPicture(path);
        }
    }
    setVisible(!m_picture.isNull());
    update();
    return !m_picture.isNull();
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
