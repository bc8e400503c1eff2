// The catalogue database: the one connection to it, and where it lies.
#pragma once

#include "common/BuildSettings.h"
#include "common/ProgramFacts.h"
#include "main/database/ControlDatabase.h"

class Registry;

inline constexpr char DefaultCatalogueFile[] = "PlatterbooksDB.mdb";

// The per-user settings section that holds the program's folders.
inline constexpr char DirectoriesSection[] = "Directories";

class Catalogue {
public:
    // Takes over what the settings record says about the catalogue; opens nothing.
    void LoadSettings(const INIData& settings);

    // Throws Error, and then keeps the connection and the string that it had.
    void OpenDatabaseConnection(const QString& connectString,
                                std::chrono::milliseconds timeout = ConnectionTimeout);
    void CloseDatabaseConnection() { m_connection.reset(); }
    // Throws ObjectClosed unless it is open.
    Connection& DBConnection();

    // Records the open connection in the settings row.
    void SaveConnection(ControlDatabase& control) const;
    // The same, and works out where the catalogue lies and records its folders in the registry.
    void SaveINIValues(ControlDatabase& control, Registry& registry, const ProgramFacts& facts);

    // What the connection string names: the database on a server, else the data source, else the server.
    QString DatabaseName() const;
    // The folder of the catalogue's file; empty for a catalogue on a server.
    QString DatabaseFolder() const;

    QString ProgramName = ProductName; // whose row a server's INIFile must have
    QString ConnectionString;          // holds the password: never show or log it
    Provider ProviderID = Provider::None;
    QString NetworkFolder;
    QString SourceFolder;
    QString DatabaseVersion;
    // The main window's two labels.
    QString LocationCaption;
    QString Location;

private:
    void WriteRegistryKeys(Registry& registry, const ProgramFacts& facts) const;

    std::unique_ptr<Connection> m_connection;
};

// The first day of the fiscal year that holds `date`.
QDate GetFYStartDate(Connection& catalogue, QDate date);
