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

SingleInstance::SingleInstance(const QString& programFolder)
{
    const QByteArray folder = QDir(programFolder).canonicalPath().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    m_socketPath = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/platterbooks-" +
                   QString::fromLatin1(digest);
    m_lock.setFileName(m_socketPath + ".lock");
    m_lock.open(QIODevice::ReadWrite);
    if (const int handle = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); handle >= 0)
        m_folder.open(handle, QIODevice::ReadOnly, QFile::AutoCloseHandle);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Claim()
{
    // The holder of the lock may be about to listen, or about to end.
    constexpr int Attempts = 20;
    constexpr int WaitMs = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (TryClaim())
            return true;
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(WaitMs))
            break;
        QThread::msleep(WaitMs);
    }
    return false;
}

// The kernel drops this kind of lock with its process, so it is never stale. Where no lock can be
// had at all, the program runs without one.
bool SingleInstance::TryClaim()
{
    const auto isHeld = [](const QFile& file) {
        return flock(file.handle(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    };
    if (isHeld(m_folder) || isHeld(m_lock))
        return false;
    Listen();
    return true;
}

void SingleInstance::Listen()
{
    m_server = std::make_unique<QLocalServer>();
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* caller = m_server->nextPendingConnection())
            caller->deleteLater();
        emit AnotherCopyStarted();
    });
    QLocalServer::removeServer(m_socketPath);
    m_server->listen(m_socketPath);
}
