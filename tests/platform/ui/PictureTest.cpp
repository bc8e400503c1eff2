#include "platform/ui/Picture.h"
#include "support/Testing.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/stat.h>

TEST(Pictures, ALargePictureIsReadAtTheSizeItIsDrawnAndACutOffOneNotAtAll)
{
    // Qt refuses to hold a picture above its limit, which real pictures reach at 33 megapixels.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });

    struct Case {
        const char* Format;
        QSize Size;
        bool IsCutOff;
        QSize Read; // empty: none
    };
    const QSize drawn(200, 200);
    const Case cases[] = {
        {"JPEG", {1200, 600}, false, {200, 100}}, {"BMP", {1200, 600}, false, {200, 100}},
        {"PNG", {600, 1200}, false, {100, 200}},  {"JPEG", {120, 60}, false, {120, 60}},
        {"JPEG", {1200, 600}, true, {}},          {"JPEG", {120, 60}, true, {}},
    };
    const QTemporaryDir folder;
    for (const auto& [format, size, isCutOff, read] : cases) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(picture.save(&buffer, format));
        QFile file(folder.filePath("picture"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray written = isCutOff ? bytes.chopped(4) : bytes;
        file.write(written);
        file.close();

        const QImage loaded = LoadPicture(file.fileName(), drawn);
        const std::string name = format + std::to_string(size.width()) + (isCutOff ? " cut" : "");
        EXPECT_EQ(loaded.isNull() ? QSize() : loaded.size(), read) << name;
        EXPECT_EQ(IsWholePicture(written), !read.isEmpty()) << name;
        EXPECT_EQ(QImageReader::allocationLimit(), 1) << name;
    }
}

// What someone else puts in a shared Graphics folder in place of a cover shows no picture, at once.
TEST(Pictures, OnlyAPlainFileOfACoversSizeIsRead)
{
    const QTemporaryDir folder;
    const QString cover = folder.filePath("cover.jpg");
    QImage picture(QSize(40, 40), QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(cover, "JPEG"));
    QFile::link(cover, folder.filePath("linked.jpg"));
    QFile::link("/dev/zero", folder.filePath("endless.jpg"));
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("pipe.jpg")).constData(), 0666), 0);
    QFile::copy(cover, folder.filePath("huge.jpg"));
    QFile(folder.filePath("huge.jpg")).resize(qint64(257) << 20); // sparse: takes no room

    for (const auto& [name, isShown] : std::vector<std::pair<QString, bool>>{
             {"linked.jpg", true}, {"endless.jpg", false}, {"pipe.jpg", false}, {"huge.jpg", false}}) {
        EXPECT_EQ(!LoadPicture(folder.filePath(name), {100, 100}).isNull(), isShown) << name.toStdString();
    }
}
