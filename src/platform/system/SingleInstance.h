// A program folder's lock: it keeps the folder to one running copy, or to one update, per user.
#pragma once

#include <QFile>
#include <QObject>

#include <memory>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& programFolder);
    ~SingleInstance() override;

    enum class Outcome {
        Claimed,
        // Another copy runs in the folder, and has been asked to come to the front.
        CopyRunning,
        // The folder is held by something that does not answer: an update, an installation, or a copy
        // that cannot be reached, as one started under su.
        Busy,
    };

    // For the program: takes the lock, waiting a moment for a holder that is about to end, and from then
    // on answers copies that start later.
    Outcome Claim();
    // For updates and installations: takes the lock if it is free, without waiting and without
    // disturbing its holder.
    bool TryClaim();

signals:
    void AnotherCopyStarted();

private:
    void Listen();

    // The file in the program folder is for those who see another runtime folder, as under su or cron; it
    // is the user's own, so that nobody else can hold it. The one in the runtime folder is what the first
    // releases hold.
    QFile m_folderLock;
    QFile m_lock;
    QString m_socketPath;
    std::unique_ptr<QLocalServer>
        m_server; // goes before the lock does, or it would remove its successor's socket
};
