// Connection strings: key=value items separated by ";". A value that could be mistaken for more
// than itself stands in quotes or braces.
#pragma once

#include "platform/data/Connection.h"

// The ids of the control database's DataProviders table.
enum class Provider : int { None = -1, Jet351 = 1, Jet40 = 2, SqlServer = 3, Oracle = 4, MySql = 5 };

constexpr bool IsFileProvider(Provider provider)
{
    return provider == Provider::Jet351 || provider == Provider::Jet40;
}

inline constexpr char FilePasswordKey[] = "JET OLEDB:Database Password=";

// What the user says about where a catalogue is.
struct DatabaseLocation {
    Provider ProviderID = Provider::None;
    QString DataSource;
    QString Password;
    QString Server;
    QString UserID;
};

// Empty for an unknown provider. Only MySQL uses `driverName`.
QString rtnBuildConnectString(const DatabaseLocation& location, const QString& driverName = {});

// The value of a key such as "Data Source=", whose case does not matter; empty when it is absent.
QString ParseDBConnect(const QString& connectString, const QString& key);

// The dialect that the string's provider or driver speaks. Throws Error for an unknown one.
SQLType SetSQLGlobals(const QString& connectString);

// The string as it may be stored, and back. A password that cannot be unsealed comes back empty.
QString SealPasswords(const QString& connectString, const QString& controlPassword);
QString UnsealPasswords(const QString& connectString, const QString& controlPassword);

// Oracle's string names an OLE DB provider; this is the same login as its ODBC driver takes it.
QString OracleOdbcString(const QString& connectString, const QString& driver);

// Opens the database that the string names. Throws Error.
std::unique_ptr<Connection> OpenConnection(const QString& connectString,
                                           std::chrono::milliseconds timeout = ConnectionTimeout);
