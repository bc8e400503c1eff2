// Picture files, for the screen and for paper. Every picture that the program shows or prints is
// read here.
#pragma once

#include <QImage>
#include <QStringList>

// Reads a picture by its contents, whatever its extension says. One larger than `largest` is read
// reduced to fit in it, keeping its proportions, so that a picture of any size can be shown. Null
// when it cannot be read, or when it is a JPEG that was cut off, which would show half grey.
QImage LoadPicture(const QString& path, QSize largest);

// The picture of the first of the files that holds one, as LoadPicture reads it.
QImage LoadFirstPicture(const QStringList& paths, QSize largest);

// Whether the file holds a picture that LoadPicture reads.
bool IsWholePicture(const QString& path);

// The most pixels that a picture printed in a box of this many twips needs.
QSize PrintedPixels(QSize twips);
