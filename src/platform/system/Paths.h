// File names as the program stores and looks them up. Either separator is read, and a look-up
// ignores letter case, so a catalogue and its pictures can come from any kind of disk.
#pragma once

#include <QByteArray>
#include <QString>

// The path with the host's separator throughout.
QString HostPath(const QString& path);

// The folder with exactly one closing separator. An empty text stays empty.
QString WithSeparator(const QString& folder);

// The path up to and including its last separator.
QString FolderOf(const QString& path);

// The real spelling of an existing file or folder, or an empty text. The exact spelling costs one
// system call; any other lists the folder.
QString FindPath(const QString& path);

// The real spelling of as much of the path as exists, followed by the rest: where to create it.
QString ResolvePath(const QString& path);

// The same from the root on, for a path that may be relative to the current folder.
QString FullPath(const QString& path);

// The names of a folder's ordinary files, hidden ones included, in name order. `pattern` takes
// * and ? and ignores case. A name that is not UTF-8, as one copied from an older system, is read in
// that system's Western code page.
QStringList ListFiles(const QString& folder, const QString& pattern = "*");

// The bytes by which the system knows the path, whose last name may be one that ListFiles read so.
QByteArray NativePath(const QString& path);

// Whether the name stays inside the folder that it is appended to.
bool IsPlainFileName(const QString& name);

// A record's key as a file name that cannot leave its folder.
QString PlainFileName(const QString& key);

// Whether both paths lead to one existing file, by whatever links or spelling.
bool IsSameFile(const QString& a, const QString& b);

// The program file that "NAME" or "NAME.EXE" stands for on this host: NAME with its run bit.
// Empty when there is none.
QString FindProgram(const QString& path);
