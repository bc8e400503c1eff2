// Reading and writing files in folders that other people may write to as well: a shared catalogue's
// Graphics/, a shared music folder, a release folder. What they put there is read only as a plain
// file, never written through, and never copied out more readable than they left it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

#include <sys/types.h>

// The whole of a small file, read as UTF-8. Throws Error.
QString ReadTextFile(const QString& path);

// The bytes of a plain file, a link followed, of at most `largest` bytes; nothing for a pipe, a
// device, a larger file or one that cannot be read, so that no planted file is read without end.
std::optional<QByteArray> ReadPlainFile(const QString& path, qint64 largest);

// Writes beside the file and renames, so that it is always whole. A link at the path is replaced,
// never written through. Throws Error.
void ReplaceFile(const QString& path, const QByteArray& contents);

// Who besides its owner may do what with a file that was opened: the members of its group and everyone
// else, as far as the folders above it let them reach it too. Rights are written as those of everyone
// else are (read 4, write 2, run 1).
struct FileReach {
    mode_t Owner = 0;
    gid_t Group = 0;
    mode_t Members = 0;
    mode_t Others = 0;

    // The rights of a copy that belongs to `copyGroup`: nobody may do with it what the file denied them,
    // and its group may do no less than everyone else. Only where the copy's group is the file's are its
    // members known to be the file's.
    mode_t CopyRights(gid_t copyGroup) const;
};

// A plain file's bytes, from one opening of it, so that what is looked at is what gets copied.
struct FileContents {
    QByteArray Bytes;
    FileReach Reach;
};

// What ReadPlainFile reads, with who could reach it; nothing where ReadPlainFile gives nothing.
std::optional<FileContents> ReadFileToCopy(const QString& path, qint64 largest);

// Writes the bytes as ReplaceFile does, with the rights that FileReach::CopyRights gives them, as far as
// the mask of new files allows, and the run bits among them. Throws Error.
void WriteCopy(const FileContents& contents, const QString& destination);

// Copies a plain file, a link followed, as WriteCopy writes. Throws Error, for a pipe or a device too.
void CopyFileOver(const QString& source, const QString& destination);

// Whether a file or folder has an access list beyond its rights, which may let others in whom its rights
// alone keep out: the rights of its group are then only the most that the list may give.
bool HasAccessList(const QString& path);

// Opens as open() does, but never waits for the other end of a pipe that someone has put there: the
// handle comes back, blocking again, only for a plain file, or a folder where `takesFolders`; otherwise
// -1, with errno EACCES.
int OpenPlainFile(const char* path, int flags, int mode, bool takesFolders = false);

// Opens the file as QFile::open does, but fails where the path is a link or no plain file, as a pipe:
// for a file that is read, kept open or written in place in a folder that others may write to.
bool OpenRefusingLinks(QFile& file, const QString& path, QIODevice::OpenMode mode);
