// Picture files, for the screen and for paper. Every picture that the program shows or prints is
// read here.
#pragma once

#include <QImage>
#include <QStringList>

// The largest picture file that is read. Pictures lie in folders that others may write to, and a huge
// file put there in place of one is none. An uncompressed scan of an LP sleeve at 600 dots per inch is
// about 150 MB.
inline constexpr qint64 LargestPictureFile = qint64(256) << 20;

// Reads a picture by its contents, whatever its extension says. One larger than `largest` is read
// reduced to fit in it, keeping its proportions, so that a picture of any size can be shown. Null
// when it cannot be read, or when it is a JPEG that was cut off, which would show half grey.
QImage LoadPicture(const QString& path, QSize largest);

// The picture that the bytes of a file hold, as LoadPicture reads it.
QImage PictureOf(const QByteArray& bytes, QSize largest);

// The picture of the first of the files that holds one, as LoadPicture reads it.
QImage LoadFirstPicture(const QStringList& paths, QSize largest);

// Whether the bytes of a file hold a picture that LoadPicture reads.
bool IsWholePicture(const QByteArray& bytes);

// The most pixels that a picture printed in a box of this many twips needs.
QSize PrintedPixels(QSize twips);
