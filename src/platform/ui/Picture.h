// Picture files, for the screen and for paper.
#pragma once

#include <QImage>

// Reads a picture by its contents, whatever its extension says. Null when it cannot.
QImage LoadPicture(const QString& path);
