// Turns a vinyl record that has been copied onto a CD into an album of the catalogue.
#pragma once

#include "main/database/Pictures.h"
#include "platform/data/Connection.h"

// A statement that lists the LPNumber and Title of the LPs that are not on a CD yet.
QString UncopiedLPsSQL();

// Adds the album with the LP's tracks as one disc, and marks the LP; all or nothing. False when the
// CD number is taken.
bool CopyLP(Connection& catalogue, const QString& lpNumber, const QString& cdNumber);

// Makes the LP's picture, if there is one, the album's. It lies below the graphics folder beside
// the catalogue, and is copied into that one and into the one that albums are shown from. Throws Error.
void CopyLPCover(const Pictures& besideCatalogue, const Pictures& shown, const QString& lpNumber,
                 const QString& cdNumber);
