#include "platform/ui/Picture.h"

#include "platform/system/Files.h"

#include <QBuffer>
#include <QImageReader>
#include <QScopeGuard>

namespace {

// A JPEG that was cut short still loads, with the rest in grey, but its last scan has no end mark.
bool IsCutOff(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xD8") && bytes.lastIndexOf("\xFF\xD9") < bytes.lastIndexOf("\xFF\xDA");
}

// Qt refuses to hold a picture above its allocation limit. Most formats read a picture whole before
// they reduce it, so the limit makes room for the whole picture, up to a size that no real picture
// reaches. The program has one thread, so nothing else reads a picture meanwhile.
QImage Read(QImageReader& reader, QSize size)
{
    constexpr qint64 LargestMegabytes = 1024;
    constexpr qint64 BytesPerPixel = 4;
    const int limit = QImageReader::allocationLimit();
    const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
    const qint64 megabytes = qint64(size.width()) * size.height() * BytesPerPixel / (1 << 20) + 1;
    if (limit > 0 && megabytes > limit && megabytes <= LargestMegabytes)
        QImageReader::setAllocationLimit(int(megabytes));
    return reader.read();
}

} // namespace

QImage LoadPicture(const QString& path, QSize largest)
{
    // A pipe or a device that someone has put in place of a picture is none either.
    const std::optional<QByteArray> bytes =
        path.isEmpty() ? std::nullopt : ReadPlainFile(path, LargestPictureFile);
    return bytes ? PictureOf(*bytes, largest) : QImage();
}

QImage PictureOf(const QByteArray& bytes, QSize largest)
{
    if (IsCutOff(bytes))
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The bound is for the picture as it is shown, which a turn in its own data may have turned.
    const bool turns = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize bound = turns ? largest.transposed() : largest;
    if (size.isValid() && (size.width() > bound.width() || size.height() > bound.height()))
        reader.setScaledSize(size.scaled(bound, Qt::KeepAspectRatio).expandedTo({1, 1}));
    return Read(reader, size);
}

QImage LoadFirstPicture(const QStringList& paths, QSize largest)
{
    for (const QString& path : paths) {
        if (QImage picture = LoadPicture(path, largest); !picture.isNull())
            return picture;
    }
    return {};
}

bool IsWholePicture(const QByteArray& bytes)
{
    constexpr QSize Thumbnail(64, 64);
    return !PictureOf(bytes, Thumbnail).isNull();
}

QSize PrintedPixels(QSize twips)
{
    // Finer than any printer shows a photograph.
    constexpr int PixelsPerInch = 300;
    constexpr int TwipsPerInch = 1440;
    return twips * PixelsPerInch / TwipsPerInch;
}
