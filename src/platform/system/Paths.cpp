#include "platform/system/Paths.h"

#include "platform/system/Error.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString EntryNamed(const QString& folder, const QString& name)
{
    if (QFileInfo::exists(folder + name))
        return name;
    QDirIterator entries(folder.isEmpty() ? QString(".") : folder, QDir::AllEntries | QDir::Hidden);
    while (entries.hasNext()) {
        entries.next();
        if (entries.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return entries.fileName();
    }
    return name;
}

[[noreturn]] void Fail(const QFileDevice& file)
{
    throw Error(ErrorNumber::PathAccess, file.errorString() + ": '" + file.fileName() + "'");
}

// Qt has no word for a write that stopped halfway, which is how a disk fills up; errno has.
[[noreturn]] void FailToWrite(const QFileDevice& file)
{
    const int cause = errno;
    if (cause == ENOSPC || cause == EDQUOT || cause == EFBIG)
        throw Error(ErrorNumber::DiskFull, qt_error_string(cause) + ": '" + file.fileName() + "'");
    Fail(file);
}

void OpenForReading(QFile& file)
{
    if (!file.exists())
        throw Error(ErrorNumber::FileNotFound, "File not found: '" + file.fileName() + "'");
    if (!file.open(QIODevice::ReadOnly))
        Fail(file);
}

int OpenFlags(QIODevice::OpenMode mode)
{
    const bool reads = mode.testFlag(QIODevice::ReadOnly);
    const bool writes = mode.testFlag(QIODevice::WriteOnly);
    int flags = O_NOFOLLOW | O_CLOEXEC | (reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY);
    if (writes && !mode.testFlag(QIODevice::ExistingOnly))
        flags |= O_CREAT;
    if (mode.testFlag(QIODevice::NewOnly))
        flags |= O_CREAT | O_EXCL;
    if (mode.testFlag(QIODevice::Append))
        flags |= O_APPEND;
    if (mode.testFlag(QIODevice::Truncate))
        flags |= O_TRUNC;
    return flags;
}

// A file written beside its final name, which it takes by a rename only when it is whole. A link
// at that name is replaced, never written through: the program makes no links, so one found there
// was put by someone else. The file keeps the rights of the one it replaces from its first byte, and
// has no name of its own until it is whole, so that a run that is killed leaves nothing behind.
class FileBeside {
public:
    explicit FileBeside(const QString& path) : m_path(path)
    {
        m_file.setFileName(path);
        struct stat old {};
        const bool replaces = lstat(Encoded(path).constData(), &old) == 0 && S_ISREG(old.st_mode);
        // Until its rights are those of the file it replaces, nobody else may open it.
        const mode_t rights = replaces ? 0600 : 0666;
        errno = 0;
        const QString folder = FolderOf(path).isEmpty() ? QString(".") : FolderOf(path);
        int handle = open(Encoded(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, rights);
        // A disk that cannot hold a nameless file gets a named one.
        if (handle < 0 && (errno == EOPNOTSUPP || errno == EISDIR))
            NameBeside([&](const QByteArray& name) {
                handle = open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, rights);
                return handle >= 0;
            });
        if (handle < 0)
            FailToWrite(m_file);
        if (replaces)
            fchmod(handle, old.st_mode & 07777);
        m_file.open(handle, QIODevice::WriteOnly | QIODevice::Unbuffered, QFile::AutoCloseHandle);
    }

    ~FileBeside()
    {
        m_file.close();
        if (!m_beside.isEmpty())
            unlink(Encoded(m_beside).constData());
    }

    Q_DISABLE_COPY_MOVE(FileBeside)

    void Write(const QByteArray& contents)
    {
        errno = 0;
        if (m_file.write(contents) != contents.size())
            FailToWrite(m_file);
    }

    // Adds rights to those that the file has.
    void Allow(mode_t rights)
    {
        struct stat now {};
        if (fstat(m_file.handle(), &now) == 0)
            fchmod(m_file.handle(), (now.st_mode & 07777) | rights);
    }

    void Commit()
    {
        errno = 0;
        if (fsync(m_file.handle()) != 0)
            FailToWrite(m_file);
        if (m_beside.isEmpty()) {
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_file.handle());
            NameBeside([&](const QByteArray& name) {
                return linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
            });
            if (m_beside.isEmpty())
                FailToWrite(m_file);
        }
        m_file.close();
        if (rename(Encoded(m_beside).constData(), Encoded(m_path).constData()) != 0)
            FailToWrite(m_file);
        m_beside.clear();
    }

private:
    static QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

    // Makes a file of an unused name beside the final one; m_beside stays empty when it cannot.
    void NameBeside(const std::function<bool(const QByteArray&)>& make)
    {
        const QString stem = FolderOf(m_path) + '.' + m_path.mid(FolderOf(m_path).size()) + ".saving-";
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString name = stem + QString::number(QRandomGenerator::global()->generate(), 36);
            if (make(Encoded(name))) {
                m_beside = name;
                return;
            }
            if (errno != EEXIST)
                return;
        }
    }

    QString m_path;
    QString m_beside; // the name that the file has until it takes its own
    QFile m_file;
};

// Bytes that are not UTF-8 are taken as the Western code page of older systems: Latin-1, with the
// quotes, dashes and the like where Latin-1 has control characters.
QString FromWesternCodePage(const QByteArray& bytes)
{
    static constexpr char16_t Controls[32] = {
        u'€', 0x81, u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š', u'‹', u'Œ', 0x8D, u'Ž', 0x8F,
        0x90, u'‘', u'’', u'“', u'”', u'•', u'–', u'—', u'˜', u'™', u'š', u'›', u'œ', 0x9D, u'ž', u'Ÿ'};
    QString text = QString::fromLatin1(bytes);
    for (QChar& character : text) {
        if (character.unicode() >= 0x80 && character.unicode() < 0xA0)
            character = Controls[character.unicode() - 0x80];
    }
    return text;
}

QString DecodedName(const std::filesystem::path& name)
{
    const QByteArray bytes = QByteArray::fromStdString(name.native());
    const QString text = QFile::decodeName(bytes);
    return QFile::encodeName(text) == bytes ? text : FromWesternCodePage(bytes);
}

// Qt's own listing leaves out the names that it cannot decode.
QList<std::filesystem::directory_entry> FolderEntries(const QString& folder)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(QFile::encodeName(folder).toStdString(), error);
    QList<std::filesystem::directory_entry> found;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
        found << *entries;
    return found;
}

} // namespace

QString HostPath(const QString& path)
{
    return QString(path).replace('\\', '/');
}

QString WithSeparator(const QString& folder)
{
    const QString path = HostPath(folder);
    return path.isEmpty() || path.endsWith('/') ? path : path + '/';
}

QString FolderOf(const QString& path)
{
    const QString host = HostPath(path);
    return host.left(host.lastIndexOf('/') + 1);
}

QString ResolvePath(const QString& path)
{
    const QString host = HostPath(path);
    if (QFileInfo::exists(host))
        return host;
    QString resolved;
    for (const QString& name : host.split('/'))
        resolved += (name.isEmpty() ? name : EntryNamed(resolved, name)) + '/';
    return resolved.chopped(1);
}

QString FullPath(const QString& path)
{
    const QString host = HostPath(path);
    return ResolvePath(host.startsWith('/') ? host : QDir::cleanPath(QDir::current().filePath(host)));
}

QString FindPath(const QString& path)
{
    const QString resolved = ResolvePath(path);
    return QFileInfo::exists(resolved) ? resolved : QString();
}

QStringList ListFiles(const QString& folder, const QString& pattern)
{
    const QString found = FindPath(folder);
    if (found.isEmpty())
        return {};
    const QRegularExpression matching = QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
    QStringList names;
    for (const std::filesystem::directory_entry& entry : FolderEntries(found)) {
        std::error_code error;
        const QString name = DecodedName(entry.path().filename());
        if (entry.is_regular_file(error) && matching.match(name).hasMatch())
            names << name;
    }
    std::ranges::sort(names, [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order == 0 ? a < b : order < 0;
    });
    return names;
}

QByteArray NativePath(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (std::error_code error; std::filesystem::exists(bytes.toStdString(), error))
        return bytes;
    const QString folder = FolderOf(path);
    const QString name = path.mid(folder.size());
    for (const std::filesystem::directory_entry& entry : FolderEntries(folder.isEmpty() ? "." : folder)) {
        if (DecodedName(entry.path().filename()) == name)
            return QFile::encodeName(folder) + QByteArray::fromStdString(entry.path().filename().native());
    }
    return bytes;
}

bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
           !name.contains(QChar::Null);
}

QString PlainFileName(const QString& key)
{
    return QString(key).replace('/', '_').replace('\\', '_').replace(QChar::Null, '_').replace("..", "__");
}

bool IsSameFile(const QString& a, const QString& b)
{
    std::error_code missing;
    return std::filesystem::equivalent(QFile::encodeName(ResolvePath(a)).constData(),
                                       QFile::encodeName(ResolvePath(b)).constData(), missing);
}

QString ReadTextFile(const QString& path)
{
    QFile file(ResolvePath(path));
    OpenForReading(file);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        Fail(file);
    return QString::fromUtf8(bytes);
}

void ReplaceFile(const QString& path, const QByteArray& contents)
{
    FileBeside file(ResolvePath(path));
    file.Write(contents);
    file.Commit();
}

void CopyFileOver(const QString& source, const QString& destination)
{
    QFile from(ResolvePath(source));
    OpenForReading(from);

    FileBeside to(ResolvePath(destination));
    constexpr qint64 ChunkSize = 1 << 20;
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(ChunkSize);
        if (from.error() != QFileDevice::NoError)
            Fail(from);
        to.Write(chunk);
    }
    struct stat read {};
    if (fstat(from.handle(), &read) == 0)
        to.Allow(read.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH));
    to.Commit();
}

bool OpenRefusingLinks(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    // Not blocking, or a pipe that someone has put there would wait for its other end.
    const int handle = open(QFile::encodeName(path).constData(), OpenFlags(mode) | O_NONBLOCK, 0666);
    if (handle < 0)
        return false;
    struct stat info {};
    constexpr auto OpenedAlready = QIODevice::NewOnly | QIODevice::ExistingOnly | QIODevice::Truncate;
    if (fstat(handle, &info) == 0 && S_ISREG(info.st_mode) &&
        fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK) == 0 &&
        file.open(handle, mode & ~OpenedAlready, QFile::AutoCloseHandle))
        return true;
    close(handle);
    return false;
}

QString FindProgram(const QString& path)
{
    const QString ending = ".exe";
    const QString found =
        FindPath(path.endsWith(ending, Qt::CaseInsensitive) ? path.chopped(ending.size()) : path);
    const QFileInfo file(found);
    return file.isFile() && file.isExecutable() ? found : QString();
}
