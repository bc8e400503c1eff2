// What all database servers have in common: a login that can be lost at any moment.
#pragma once

#include "platform/data/Connection.h"

struct ServerReply {
    Rows Found;
    qint64 Affected = 0; // as Engine::Run counts them
};

// One login. A broken link is thrown as ConnectionLost; destroying it undoes an open transaction.
class ServerSession {
public:
    virtual ~ServerSession() = default;

    virtual ServerReply Run(const QString& sql, const Values& values) = 0;

    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
};

using Login = std::function<std::unique_ptr<ServerSession>()>;

// Logs in now, and again whenever the server has dropped the session, as it does after hours of
// idleness. Never inside a transaction, though, and no statement that writes is ever sent twice.
std::unique_ptr<Connection> ConnectToServer(SQLType dialect, Login login);
