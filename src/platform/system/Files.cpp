#include "platform/system/Files.h"

#include "platform/system/Error.h"
#include "platform/system/Paths.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Names the path and the system's own reason, so that a full disk is called that.
[[noreturn]] void Fail(int cause, const QString& path)
{
    if (cause == ENOENT)
        throw Error(ErrorNumber::FileNotFound, "File not found: '" + path + "'");
    const bool isFull = cause == ENOSPC || cause == EDQUOT || cause == EFBIG;
    throw Error(isFull ? ErrorNumber::DiskFull : ErrorNumber::PathAccess,
                qt_error_string(cause) + ": '" + path + "'");
}

class Handle {
public:
    explicit Handle(int handle) : m_handle(handle) {}
    ~Handle()
    {
        if (m_handle >= 0)
            close(m_handle);
    }
    Q_DISABLE_COPY_MOVE(Handle)

    int Get() const { return m_handle; }

private:
    int m_handle;
};

// A plain file opened for reading, a link followed, and its facts. It is opened without blocking and
// looked at before it is read, since a pipe that someone has put there would wait for its other end
// and a device would never end. Throws Error.
struct PlainFile {
    explicit PlainFile(const QString& path)
        : handle(open(Encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
    {
        if (handle.Get() < 0)
            Fail(errno, path);
        if (fstat(handle.Get(), &facts) != 0)
            Fail(errno, path);
        if (!S_ISREG(facts.st_mode))
            throw Error(ErrorNumber::PathAccess, "Not a plain file: '" + path + "'");
    }

    // Reads to the end, one piece at a time, however long the file has grown meanwhile.
    void ReadAll(const QString& path, const std::function<void(const QByteArray&)>& take) const
    {
        constexpr qsizetype PieceSize = 1 << 20;
        QByteArray piece(PieceSize, Qt::Uninitialized);
        for (;;) {
            const ssize_t count = read(handle.Get(), piece.data(), PieceSize);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                Fail(errno, path);
            if (count == 0)
                return;
            take(piece.first(count));
        }
    }

    Handle handle;
    struct stat facts {};
};

// The rights to read and write that a copy of the opened file may have in `destination`: the file's, less
// those that its folders take away, since a file that others may read in a folder that only its owner
// may enter is the owner's alone; and less the group's where the copy's group is another. A link is
// followed to the file; one that names another file by now, having been swapped meanwhile, leaves the
// owner's rights alone.
mode_t ReachableRights(const QString& path, const struct stat& file, const QString& destination)
{
    mode_t rights = file.st_mode & 0666;
    QString folder = QFileInfo(path).canonicalFilePath();
    struct stat named {};
    if (folder.isEmpty() || stat(Encoded(folder).constData(), &named) != 0 || named.st_dev != file.st_dev ||
        named.st_ino != file.st_ino)
        return rights & 0600;
    // A folder with its set-group bit gives a new file its own group.
    struct stat target {};
    const bool isInGroup = stat(Encoded(FolderOf(destination)).constData(), &target) == 0 &&
                           (target.st_mode & S_ISGID ? target.st_gid : getegid()) == file.st_gid;
    if (!isInGroup)
        rights &= ~mode_t(S_IRGRP | S_IWGRP);
    while (folder != "/") {
        folder = QFileInfo(folder).path();
        struct stat facts {};
        if (stat(Encoded(folder).constData(), &facts) != 0)
            return rights & 0600;
        if (!(facts.st_mode & S_IXOTH))
            rights &= ~mode_t(S_IROTH | S_IWOTH);
        if (!(facts.st_mode & S_IXOTH) && !(facts.st_mode & S_IXGRP && facts.st_gid == file.st_gid))
            rights &= ~mode_t(S_IRGRP | S_IWGRP);
    }
    return rights;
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

// The name by which an open file can be given a name of its own; it needs /proc.
QByteArray NameOfHandle(int handle)
{
    return "/proc/self/fd/" + QByteArray::number(handle);
}

// A file written beside its final name, which it takes by a rename only when it is whole. A link
// at that name is replaced, never written through: the program makes no links, so one found there
// was put by someone else. The file has the rights of the one it replaces, as far as `widest` allows,
// from its first byte. It has no name of its own until it is whole, so that a run that is killed
// leaves nothing behind; where the disk or a missing /proc cannot give it a name later, it is
// written under a name of its own beside the final one.
class FileBeside {
public:
    FileBeside(const QString& path, mode_t widest) : m_path(path)
    {
        struct stat old {};
        const bool replaces = lstat(Encoded(path).constData(), &old) == 0 && S_ISREG(old.st_mode);
        // Until its rights are those of the file it replaces, nobody else may open it.
        const mode_t rights = replaces ? 0600 : 0666 & widest;
        const QString folder = FolderOf(path).isEmpty() ? QString(".") : FolderOf(path);
        int handle = open(Encoded(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, rights);
        struct stat named {};
        if (handle >= 0 && stat(NameOfHandle(handle).constData(), &named) != 0) {
            close(handle);
            handle = -1;
            errno = EOPNOTSUPP;
        }
        if (handle < 0 && (errno == EOPNOTSUPP || errno == EISDIR))
            NameBeside([&](const QByteArray& name) {
                handle = open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, rights);
                return handle >= 0;
            });
        if (handle < 0)
            Fail(errno, path);
        if (replaces)
            fchmod(handle, old.st_mode & 07777 & widest);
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
            Fail(errno, m_path);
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
        if (fsync(m_file.handle()) != 0)
            Fail(errno, m_path);
        if (m_beside.isEmpty()) {
            const QByteArray self = NameOfHandle(m_file.handle());
            NameBeside([&](const QByteArray& name) {
                return linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
            });
            if (m_beside.isEmpty())
                Fail(errno, m_path);
        }
        m_file.close();
        if (rename(Encoded(m_beside).constData(), Encoded(m_path).constData()) != 0)
            Fail(errno, m_path);
        m_beside.clear();
    }

private:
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

} // namespace

QString ReadTextFile(const QString& path)
{
    const QString found = ResolvePath(path);
    const PlainFile file(found);
    QByteArray bytes;
    file.ReadAll(found, [&](const QByteArray& piece) { bytes += piece; });
    return QString::fromUtf8(bytes);
}

std::optional<QByteArray> ReadPlainFile(const QString& path, qint64 largest)
{
    try {
        const PlainFile file(path);
        QByteArray bytes;
        file.ReadAll(path, [&](const QByteArray& piece) {
            if (bytes.size() + piece.size() > largest)
                throw Error(ErrorNumber::OutOfRange, "Larger than it said: '" + path + "'");
            bytes += piece;
        });
        return bytes;
    } catch (const Error&) {
        return std::nullopt;
    }
}

void ReplaceFile(const QString& path, const QByteArray& contents)
{
    FileBeside file(ResolvePath(path), 07777);
    file.Write(contents);
    file.Commit();
}

void CopyFileOver(const QString& source, const QString& destination, qint64 largest)
{
    const QString from = ResolvePath(source);
    const PlainFile read(from);
    constexpr mode_t RunBits = S_IXUSR | S_IXGRP | S_IXOTH;
    const QString copy = ResolvePath(destination);
    FileBeside to(copy, ReachableRights(from, read.facts, copy) | RunBits);
    qint64 copied = 0;
    read.ReadAll(from, [&](const QByteArray& piece) {
        copied += piece.size();
        if (copied > largest)
            throw Error(ErrorNumber::OutOfRange, "Larger than a file of its kind can be: '" + from + "'");
        to.Write(piece);
    });
    to.Allow(read.facts.st_mode & RunBits);
    to.Commit();
}

int OpenPlainFile(const char* path, int flags, int mode, bool takesFolders)
{
    const int handle = open(path, flags | O_NONBLOCK, mode);
    if (handle < 0)
        return handle;
    struct stat facts {};
    if (fstat(handle, &facts) == 0 && (S_ISREG(facts.st_mode) || (takesFolders && S_ISDIR(facts.st_mode))) &&
        fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK) == 0)
        return handle;
    close(handle);
    errno = EACCES;
    return -1;
}

bool OpenRefusingLinks(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    const int handle = OpenPlainFile(Encoded(path).constData(), OpenFlags(mode), 0666);
    if (handle < 0)
        return false;
    constexpr auto OpenedAlready = QIODevice::NewOnly | QIODevice::ExistingOnly | QIODevice::Truncate;
    if (file.open(handle, mode & ~OpenedAlready, QFile::AutoCloseHandle))
        return true;
    close(handle);
    return false;
}
