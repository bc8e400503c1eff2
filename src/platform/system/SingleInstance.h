// Keeps a program folder to one running copy per user.
#pragma once

#include <QFile>
#include <QObject>

class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& programFolder);

    // False when another copy is running; that copy has then been asked to come to the front.
    bool Claim();

signals:
    void AnotherCopyStarted();

private:
    bool TryLock();
    void Listen();

    QFile m_lock;
    QString m_socketPath;
};
