#include "platform/system/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char FolderLockName[] = ".platterbooks.lock";

bool IsOwnPrivateFolder(const QString& path)
{
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Where this user alone can write; empty when there is no such place. Qt gives no runtime folder when
// the one it is shown is not private.
QString PrivateFolder()
{
    if (const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        !runtime.isEmpty() && IsOwnPrivateFolder(runtime))
        return runtime;
    const QString own = QDir::tempPath() + "/platterbooks-" + QString::number(getuid());
    mkdir(QFile::encodeName(own).constData(), S_IRWXU);
    return IsOwnPrivateFolder(own) ? own : QString();
}

// Never through a link, and never a file of another user's, who could then hold it.
void OpenOwnFile(QFile& file, const QString& path)
{
    const int handle = open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                            S_IRUSR | S_IWUSR);
    if (handle < 0)
        return;
    struct stat info {};
    if (fstat(handle, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != getuid()) {
        close(handle);
        return;
    }
    fchmod(handle, S_IRUSR | S_IWUSR);
    file.open(handle, QIODevice::ReadWrite, QFile::AutoCloseHandle);
}

} // namespace

SingleInstance::SingleInstance(const QString& programFolder)
{
    const QString folder = QDir(programFolder).canonicalPath();
    const QByteArray digest =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    if (const QString runtime = PrivateFolder(); !runtime.isEmpty()) {
        m_socketPath = runtime + "/platterbooks-" + QString::fromLatin1(digest);
        OpenOwnFile(m_lock, m_socketPath + ".lock");
    }
    if (!folder.isEmpty())
        OpenOwnFile(m_folderLock, folder + '/' + FolderLockName);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Outcome SingleInstance::Claim()
{
    // The holder of the lock may be about to end.
    constexpr int Attempts = 20;
    constexpr int WaitMs = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (TryClaim()) {
            Listen();
            return Outcome::Claimed;
        }
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(WaitMs))
            return Outcome::CopyRunning;
        QThread::msleep(WaitMs);
    }
    return Outcome::Busy;
}

// The kernel drops this kind of lock with its process, so it is never stale. Where no lock can be
// had at all, the program runs without one.
bool SingleInstance::TryClaim()
{
    const auto isHeld = [](const QFile& file) {
        return file.isOpen() && flock(file.handle(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    };
    return !isHeld(m_folderLock) && !isHeld(m_lock);
}

void SingleInstance::Listen()
{
    if (m_socketPath.isEmpty())
        return;
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* caller = m_server->nextPendingConnection())
            caller->deleteLater();
        emit AnotherCopyStarted();
    });
    QLocalServer::removeServer(m_socketPath);
    m_server->listen(m_socketPath);
}
