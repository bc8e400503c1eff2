// Turns a vinyl record that has been copied onto a CD into an album of the catalogue.
#pragma once

#include "platform/data/Connection.h"

// A statement that lists the LPNumber and Title of the LPs that are not on a CD yet.
QString UncopiedLPsSQL();

// Adds the album with the LP's tracks as one disc, and marks the LP; all or nothing. False when the
// CD number is taken.
bool CopyLP(Connection& catalogue, const QString& lpNumber, const QString& cdNumber);

// Makes the LP's picture, if there is one, the album's. Both lie below the graphics folder of
// `parentFolder`. Throws Error.
void CopyLPCover(const QString& parentFolder, const QString& lpNumber, const QString& cdNumber);
