// The control database beside the program: the settings row, the data providers, the field rules
// and the report list.
#pragma once

#include "main/database/ConnectionStrings.h"

// The settings record, in the order of its table's columns.
struct INIData {
    QString User;
    QString Company;
    QString Version;
    int ProviderIndex = 0;
    QString dbConnect; // its passwords are sealed only in the file
    bool Opt0 = false;
    bool Opt1 = false; // the report menu offers PDF files
    bool Opt2 = false; // the report menu offers text files
    bool Opt3 = false; // automatic update checks
    QString Website;
    QString WebName;
    QString TechSupportEmail;
    QString MDACVersion;
    int Interval = 0; // days between automatic update checks
    QDate LastDate;   // of the last one
    bool IsServerProduct = false;
    bool UOpt0 = false, UOpt1 = false, UOpt2 = false, UOpt3 = false;
    QString UField0, UField1, UField2, UField3;
};

// The fields that are saved together.
enum class SettingsGroup : int {
    Connection = 1,
    Option = 2,
    UpdateCheck = 4,
    Registration = 8,
    Version = 16,
    UserFields = 32
};

struct DataProvider {
    Provider ID = Provider::None;
    QString Description;
};

inline constexpr char ShippedControlPassword[] = "TovenRak";

// The setting PLATTERBOOKS_CONTROL_PASSWORD of the environment, or the password as shipped.
QString ControlDatabasePassword();

// The program's ".cfg" file when there is one, else its ".mdb" file, whether or not that exists.
QString ControlDBPath(const QString& programFolder, const QString& programName);

class ControlDatabase {
public:
    // Opens the file and reads the settings row. A Null column keeps the value that its field had.
    void Open(const QString& path, const QString& password = ControlDatabasePassword());
    void Close() { m_connection.reset(); }
    // Throws ObjectClosed unless it is open.
    Connection& Db();

    // Writes one group of Settings back; `index` names the option of SettingsGroup::Option.
    void rtnSaveINIData(SettingsGroup group, int index = 0);

    // In the order of their descriptions.
    QList<DataProvider> SupportedProviders();
    QString GetProviderName(Provider id);

    INIData Settings;

private:
    QString SettingsTable() const;
    void LoadSettings();

    std::unique_ptr<Connection> m_connection;
    QString m_password;
    bool m_useINIFile = true; // false while the file has the older table INI
    QStringList m_columns;
};
