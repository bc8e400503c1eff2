// Databases on a MySQL or MariaDB server, through MariaDB's client library.
#pragma once

#include "platform/data/Connection.h"

struct MySqlAccount {
    QString Server; // empty or "localhost" for this machine's own
    QString Database;
    QString User;
    QString Password;
};

// Throws WrongPassword, or DatabaseNotFound when the server or the database is not there.
std::unique_ptr<Connection> OpenMySqlDatabase(const MySqlAccount& account,
                                              std::chrono::milliseconds timeout = ConnectionTimeout);
