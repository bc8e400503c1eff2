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

    // False when another copy is running; that copy has then been asked to come to the front.
    bool Claim();
    // Takes the lock if it is free, without waiting and without disturbing its holder.
    bool TryClaim();

signals:
    void AnotherCopyStarted();

private:
    void Listen();

    // The folder itself is locked, for those who see another runtime folder, as under su or cron. The lock
    // file is what the first releases hold.
    QFile m_folder;
    QFile m_lock;
    QString m_socketPath;
    std::unique_ptr<QLocalServer>
        m_server; // goes before the lock does, or it would remove its successor's socket
};
