// Where an album's ripped discs lie. A disc's folder is stored relative to the music folder, or as a
// full path when it lies elsewhere. Every folder that is handed out ends with a separator.
#pragma once

#include <QMap>
#include <QString>

class Connection;
class ProgramLog;
class Registry;

// The table MP3Directories for one album: the stored folders by disc number.
using DiscFolders = QMap<int, QString>;

DiscFolders LoadMP3Directories(Connection& catalogue, const QString& cdNumber);

// Adds or changes the given discs' rows and leaves the others alone. The transaction is the caller's.
void SaveMP3Directories(Connection& catalogue, const QString& cdNumber, const DiscFolders& folders);

// The folder that the user's ripping program writes to, else the desktop's music folder.
QString GetMyMusicDirectory(const Registry& registry, ProgramLog& log);

// How `folder` is stored.
QString StoredFolder(const QString& myMusicDirectory, const QString& folder);

// Where a stored folder is. Empty when it is empty, or relative without a base to start from.
QString RipFolder(const QString& baseFolder, const QString& storedFolder);
