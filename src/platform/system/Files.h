// Reading and writing files in folders that other people may write to as well: a shared catalogue's
// Graphics/, a shared music folder, a release folder. What they put there is read only as a plain
// file, never written through, and never copied out more readable than they left it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <limits>
#include <optional>

// The whole of a small file, read as UTF-8. Throws Error.
QString ReadTextFile(const QString& path);

// The bytes of a plain file, a link followed, of at most `largest` bytes; nothing for a pipe, a
// device, a larger file or one that cannot be read, so that no planted file is read without end.
std::optional<QByteArray> ReadPlainFile(const QString& path, qint64 largest);

// Writes beside the file and renames, so that it is always whole. A link at the path is replaced,
// never written through. Throws Error.
void ReplaceFile(const QString& path, const QByteArray& contents);

// Copies a plain file, a link followed, as ReplaceFile writes. The copy gets the source's run bits and
// is never more readable than the source, whose folders may keep others out although its own rights
// would let them in. Throws Error, for a pipe, a device or a file of more than `largest` bytes too.
void CopyFileOver(const QString& source, const QString& destination,
                  qint64 largest = std::numeric_limits<qint64>::max());

// Opens as open() does, but never waits for the other end of a pipe that someone has put there: the
// handle comes back, blocking again, only for a plain file, or a folder where `takesFolders`; otherwise
// -1, with errno EACCES.
int OpenPlainFile(const char* path, int flags, int mode, bool takesFolders = false);

// Opens the file as QFile::open does, but fails where the path is a link or no plain file, as a pipe:
// for a file that is read, kept open or written in place in a folder that others may write to.
bool OpenRefusingLinks(QFile& file, const QString& path, QIODevice::OpenMode mode);
