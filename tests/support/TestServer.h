// Catalogues on a throwaway MariaDB. A server is named by its link, as in scripts/test-server.
// Whatever goes wrong here is thrown, which fails the test.
#pragma once

#include "main/database/ConnectionStrings.h"

// The server that ctest has started for this run; empty in a run on files.
QString SharedServer();

// A further server, running, for a test that wants to stop one.
struct OwnServer {
    explicit OwnServer(QString link);
    ~OwnServer();
    Q_DISABLE_COPY_MOVE(OwnServer)

    void Start() const;
    void Kill() const;

    const QString Link;
};

// A database of its own, made from a catalogue file in the way that a user makes one.
class ServerCatalogue {
public:
    // Without a file, it holds what the shipped catalogue holds.
    explicit ServerCatalogue(const QString& server, const QString& file = {});
    ~ServerCatalogue();
    Q_DISABLE_COPY_MOVE(ServerCatalogue)

    const DatabaseLocation& Location() const { return m_location; }
    QString ConnectionString() const { return rtnBuildConnectString(m_location, "MySQL"); }

private:
    bool RunClient(const QByteArray& script) const;

    DatabaseLocation m_location;
};
