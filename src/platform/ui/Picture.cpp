#include "platform/ui/Picture.h"

#include <QImageReader>

QImage LoadPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return path.isEmpty() ? QImage() : reader.read();
}
