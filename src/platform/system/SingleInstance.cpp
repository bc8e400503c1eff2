#include "platform/system/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <sys/file.h>

SingleInstance::SingleInstance(const QString& programFolder)
{
    const QByteArray folder = QDir(programFolder).canonicalPath().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    m_socketPath = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/platterbooks-" +
                   QString::fromLatin1(digest);
    m_lock.setFileName(m_socketPath + ".lock");
}

bool SingleInstance::Claim()
{
    if (!m_lock.open(QIODevice::ReadWrite))
        return true;

    // The holder of the lock may be about to listen, or about to end.
    constexpr int Attempts = 20;
    constexpr int WaitMs = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (TryLock()) {
            Listen();
            break;
        }
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(WaitMs))
            return false;
        QThread::msleep(WaitMs);
    }
    return true;
}

// The kernel drops this kind of lock with its process, so it is never stale.
bool SingleInstance::TryLock()
{
    return flock(m_lock.handle(), LOCK_EX | LOCK_NB) == 0;
}

void SingleInstance::Listen()
{
    auto* server = new QLocalServer(this);
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        while (QLocalSocket* caller = server->nextPendingConnection())
            caller->deleteLater();
        emit AnotherCopyStarted();
    });
    QLocalServer::removeServer(m_socketPath);
    server->listen(m_socketPath);
}
