// Program folders whose catalogues hold invented albums with covers, the same ones in every run.
#pragma once

#include <QString>

inline constexpr int TracksPerAlbum = 12;

// Each occurs once: in the title that sorts last, and in that album's last track.
inline constexpr char LastTitleWord[] = "saltgrass";
inline constexpr char LastTrackWord[] = "stonecrop";

// Makes the folder, whose name ends with a separator, as an installation with that many albums.
void InstallCollection(const QString& folder, int albums);
