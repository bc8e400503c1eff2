#include "platform/system/Files.h"

#include "platform/system/Error.h"
#include "platform/system/Paths.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include <cerrno>
#include <functional>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

// A plain file opened for reading, a link followed, and its facts. It is opened without waiting, since
// a pipe that someone has put there would wait for its other end. Throws Error.
struct PlainFile {
    explicit PlainFile(const QString& path)
        : handle(OpenPlainFile(Encoded(path).constData(), O_RDONLY | O_CLOEXEC, 0))
    {
        if (handle.Get() < 0 || fstat(handle.Get(), &facts) != 0)
            Fail(errno, path);
    }

    // Reads to the end, one piece at a time, however long the file has grown meanwhile, but no more than
    // `largest` bytes: one that holds more throws.
    void ReadAll(const QString& path, const std::function<void(const QByteArray&)>& take,
                 qint64 largest = std::numeric_limits<qint64>::max()) const
    {
        constexpr qint64 PieceSize = 1 << 20;
        QByteArray piece(PieceSize, Qt::Uninitialized);
        for (qint64 left = largest;;) {
            // One byte more than is left tells a file that is too large from one that fits exactly.
            const ssize_t count =
                read(handle.Get(), piece.data(), size_t(left < PieceSize ? left + 1 : PieceSize));
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                Fail(errno, path);
            if (count == 0)
                return;
            if (count > left)
                throw TooLarge(path, largest);
            left -= count;
            take(piece.first(count));
        }
    }

    // The whole file, of at most `largest` bytes. Its size is looked at first, so that a huge sparse file
    // is refused unread, and no more room is taken than the file needs.
    QByteArray ReadUpTo(const QString& path, qint64 largest) const
    {
        if (facts.st_size > largest)
            throw TooLarge(path, largest);
        QByteArray bytes;
        bytes.reserve(qsizetype(facts.st_size));
        ReadAll(
            path, [&](const QByteArray& piece) { bytes += piece; }, largest);
        return bytes;
    }

    static Error TooLarge(const QString& path, qint64 largest)
    {
        return Error(ErrorNumber::OutOfRange,
                     "Larger than " + QString::number(largest) + " bytes: '" + path + "'");
    }

    Handle handle;
    struct stat facts {};
};

// Rights in the last three bits, as those of the class 'other' are written.
constexpr mode_t RightsOf(mode_t mode, int shift)
{
    return (mode >> shift) & 07;
}

// Whether the members of `group`, or everyone else, may pass a folder. Those who are not the members of
// the folder's own group pass by its bit for everyone else; the members of another group may or may not
// belong to the folder's as well, so they pass only where both bits let them.
bool Passes(const struct stat& folder, gid_t group, mode_t ownBit)
{
    constexpr mode_t Both = S_IXGRP | S_IXOTH;
    return folder.st_gid == group ? (folder.st_mode & ownBit) != 0 : (folder.st_mode & Both) == Both;
}

// Whether the path still leads to the opened file: a link swapped since it was opened names another.
bool StillNames(const QString& path, const struct stat& file)
{
    struct stat named {};
    return stat(Encoded(path).constData(), &named) == 0 && named.st_dev == file.st_dev &&
           named.st_ino == file.st_ino;
}

// The group that a new file in this folder gets: a folder with its set-group bit gives its own.
gid_t GroupOfNewFileIn(const QString& folder)
{
    struct stat facts {};
    const bool givesItsOwn = stat(Encoded(folder).constData(), &facts) == 0 && (facts.st_mode & S_ISGID);
    return givesItsOwn ? facts.st_gid : getegid();
}

constexpr char AccessListName[] = "system.posix_acl_access";

// A file's or folder's access list as the system keeps it; empty where it has none beyond its rights.
template <class Read>
QByteArray AccessList(Read read)
{
    const ssize_t size = read(nullptr, 0);
    QByteArray list(std::max<ssize_t>(size, 0), Qt::Uninitialized);
    if (size > 0 && read(list.data(), size_t(size)) != size)
        return QByteArray(1, '\0'); // changed meanwhile: unreadable, so it grants nothing
    return list;
}

// The least that anyone but the owner may do by an access list, as rights of everyone else are written:
// its named users and groups may fall in a copy's group or not, so a copy can give no one more. Nothing
// where there is no list.
std::optional<mode_t> LeastGrantedBy(const QByteArray& list)
{
    constexpr qsizetype HeaderSize = 4, EntrySize = 8;
    constexpr quint16 OwnerTag = 0x01, MaskTag = 0x10, OthersTag = 0x20;
    if (list.isEmpty())
        return std::nullopt;
    if (list.size() < HeaderSize || (list.size() - HeaderSize) % EntrySize != 0)
        return 0;
    const auto tagAt = [&](qsizetype at) { return qFromLittleEndian<quint16>(list.constData() + at); };
    const auto rightsAt = [&](qsizetype at) {
        return mode_t(qFromLittleEndian<quint16>(list.constData() + at + 2) & 07);
    };
    mode_t mask = 07;
    for (qsizetype at = HeaderSize; at < list.size(); at += EntrySize) {
        if (tagAt(at) == MaskTag)
            mask = rightsAt(at);
    }
    mode_t least = 07;
    for (qsizetype at = HeaderSize; at < list.size(); at += EntrySize) {
        if (tagAt(at) != OwnerTag && tagAt(at) != MaskTag)
            least &= rightsAt(at) & (tagAt(at) == OthersTag ? 07 : mask);
    }
    return least;
}

std::optional<mode_t> LeastGrantedBy(const QString& path)
{
    const QByteArray name = Encoded(path);
    return LeastGrantedBy(AccessList(
        [&](char* list, size_t size) { return getxattr(name.constData(), AccessListName, list, size); }));
}

// Who could reach the opened file through its path. A path that no longer leads to it leaves it the
// owner's alone.
FileReach ReachOf(int handle, const QString& path, const struct stat& file)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    FileReach reach{RightsOf(file.st_mode, 6), file.st_gid, RightsOf(file.st_mode, 3),
                    RightsOf(file.st_mode, 0)};
    if (real.isEmpty() || !StillNames(real, file))
        return {reach.Owner, reach.Group, 0, 0};
    const auto granted = LeastGrantedBy(
        AccessList([&](char* list, size_t size) { return fgetxattr(handle, AccessListName, list, size); }));
    if (granted)
        reach.Members = reach.Others = *granted;
    for (QString folder = real; folder != "/";) {
        folder = QFileInfo(folder).path();
        struct stat facts {};
        if (stat(Encoded(folder).constData(), &facts) != 0)
            return {reach.Owner, reach.Group, 0, 0};
        if (!Passes(facts, file.st_gid, S_IXGRP))
            reach.Members = 0;
        if (!Passes(facts, file.st_gid, S_IXOTH))
            reach.Others = 0;
        if (const auto passing = LeastGrantedBy(folder); passing && !(*passing & S_IXOTH))
            reach.Members = reach.Others = 0;
    }
    return reach;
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

    // Lets run the whole file those whom `rights`, or the rights of the file that it replaces, let run it,
    // as far as they may read it now: the mask of new files or `rights` may have kept them from that.
    void AllowRunning(mode_t rights)
    {
        constexpr mode_t RunBits = S_IXUSR | S_IXGRP | S_IXOTH;
        struct stat now {};
        if (fstat(m_file.handle(), &now) == 0)
            fchmod(m_file.handle(), (now.st_mode & 07777 & ~RunBits) |
                                        ((now.st_mode | rights) & RunBits & (now.st_mode & 0444) >> 2));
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
        return PlainFile(path).ReadUpTo(path, largest);
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::optional<FileContents> ReadFileToCopy(const QString& path, qint64 largest)
{
    try {
        const PlainFile file(path);
        const FileReach reach = ReachOf(file.handle.Get(), path, file.facts);
        return FileContents{file.ReadUpTo(path, largest), reach};
    } catch (const Error&) {
        return std::nullopt;
    }
}

mode_t FileReach::CopyRights(gid_t copyGroup) const
{
    // Everyone else may count members of the source's group among them, or not, and so may a copy's
    // group that is another.
    const mode_t others = Members & Others;
    const mode_t members = copyGroup == Group ? Members : others;
    return Owner << 6 | members << 3 | others;
}

void ReplaceFile(const QString& path, const QByteArray& contents)
{
    FileBeside file(ResolvePath(path), 07777);
    file.Write(contents);
    file.Commit();
}

namespace {

// Writes a copy of a file that `reach` tells about, as ReplaceFile writes; `write` gives it its bytes.
void WriteCopyOf(const FileReach& reach, const QString& destination,
                 const std::function<void(FileBeside&)>& write)
{
    const QString copy = ResolvePath(destination);
    const mode_t rights = reach.CopyRights(GroupOfNewFileIn(FolderOf(copy)));
    // Some shares show no run bits: a program keeps those of the one it replaces.
    FileBeside to(copy, rights | S_IXUSR | S_IXGRP | S_IXOTH);
    write(to);
    to.AllowRunning(rights);
    to.Commit();
}

} // namespace

void WriteCopy(const FileContents& contents, const QString& destination)
{
    WriteCopyOf(contents.Reach, destination, [&](FileBeside& to) { to.Write(contents.Bytes); });
}

void CopyFileOver(const QString& source, const QString& destination)
{
    const QString from = ResolvePath(source);
    const PlainFile read(from);
    WriteCopyOf(ReachOf(read.handle.Get(), from, read.facts), destination, [&](FileBeside& to) {
        read.ReadAll(from, [&](const QByteArray& piece) { to.Write(piece); });
    });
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

bool HasAccessList(const QString& path)
{
    return LeastGrantedBy(path).has_value();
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
