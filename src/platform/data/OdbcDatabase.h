// Databases reached through an ODBC driver: SQL Server and Oracle.
#pragma once

#include "platform/data/Connection.h"

// The installed driver of that name, else the first whose name holds it, since makers add words and
// a version ("ODBC Driver 18 for SQL Server"). Throws Error when there is none.
QString FindOdbcDriver(const QString& name);

// `password` is the one inside the string: no error text will hold it, whatever the driver says.
std::unique_ptr<Connection> OpenOdbcDatabase(const QString& connectString, const QString& password,
                                             SQLType dialect,
                                             std::chrono::milliseconds timeout = ConnectionTimeout);
