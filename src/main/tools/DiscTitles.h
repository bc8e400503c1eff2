// Takes apart the texts that a CD database gives for a disc and its tracks.
#pragma once

#include <QString>

// "Artist / Title" splits at " / ", so either half may hold a slash; failing that, at the first slash.
// A text without a slash is all title.
QString ParseArtist(const QString& text);
QString ParseTitle(const QString& text);

// The first four digits that follow a "year:", in any letter case; empty when there are none.
QString ParseYear(const QString& extendedData);
