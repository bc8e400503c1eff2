#include "main/database/ControlDatabase.h"

#include "common/BuildSettings.h"
#include "platform/system/Error.h"
#include "platform/system/Paths.h"

namespace {

struct INIField {
    QString Name;
    std::variant<QString INIData::*, int INIData::*, bool INIData::*, QDate INIData::*> Member;
};

const QList<INIField>& LoadINIFileArrays()
{
    static const QList<INIField> Columns{
        {"User", &INIData::User},
        {"Company", &INIData::Company},
        {"Version", &INIData::Version},
        {"ProviderIndex", &INIData::ProviderIndex},
        {"dbConnect", &INIData::dbConnect},
        {"Opt0", &INIData::Opt0},
        {"Opt1", &INIData::Opt1},
        {"Opt2", &INIData::Opt2},
        {"Opt3", &INIData::Opt3},
        {"Website", &INIData::Website},
        {"WebName", &INIData::WebName},
        {"TechSupportEmail", &INIData::TechSupportEmail},
        {"MDACVersion", &INIData::MDACVersion},
        {"Interval", &INIData::Interval},
        {"LastDate", &INIData::LastDate},
        {"IsServerProduct", &INIData::IsServerProduct},
        {"UOpt0", &INIData::UOpt0},
        {"UOpt1", &INIData::UOpt1},
        {"UOpt2", &INIData::UOpt2},
        {"UOpt3", &INIData::UOpt3},
        {"UField0", &INIData::UField0},
        {"UField1", &INIData::UField1},
        {"UField2", &INIData::UField2},
        {"UField3", &INIData::UField3},
    };
    return Columns;
}

// Older files lack the columns from this one on.
constexpr char FirstOptionalColumn[] = "IsServerProduct";

void Read(const Value& value, QString& field)
{
    field = value.Text();
}
void Read(const Value& value, int& field)
{
    field = value.Int();
}
void Read(const Value& value, bool& field)
{
    field = value.Bool();
}
void Read(const Value& value, QDate& field)
{
    field = value.Date();
}

QStringList FieldsOf(SettingsGroup group, int index)
{
    switch (group) {
    case SettingsGroup::Connection:
        return {"ProviderIndex", "dbConnect"};
    case SettingsGroup::Option:
        return {"Opt" + QString::number(index)};
    case SettingsGroup::UpdateCheck:
        return {"Interval", "LastDate"};
    case SettingsGroup::Registration:
        return {"User", "Company"};
    case SettingsGroup::Version:
        return {"Version"};
    case SettingsGroup::UserFields:
        return {"UOpt0", "UOpt1", "UOpt2", "UOpt3", "UField0", "UField1", "UField2", "UField3"};
    }
    return {};
}

// The table INI holds every value as hexadecimal text with each byte inverted. That only keeps it
// from a passing glance: passwords are sealed there as anywhere.
QByteArray Inverted(QByteArray bytes)
{
    for (char& byte : bytes)
        byte = char(~byte);
    return bytes;
}

Value Scrambled(const Value& value)
{
    return QString::fromLatin1(Inverted(value.Text().toUtf8()).toHex());
}

Value Unscrambled(const Value& value)
{
    return value.IsNull() ? value : QString::fromUtf8(Inverted(QByteArray::fromHex(value.Text().toLatin1())));
}

} // namespace

QString ControlDatabasePassword()
{
    return qEnvironmentVariable(ControlPasswordSetting, ShippedControlPassword);
}

QString ControlDBPath(const QString& programFolder, const QString& programName)
{
    const QString found = FindPath(programFolder + programName + ".cfg");
    return found.isEmpty() ? programFolder + programName + ".mdb" : found;
}

void ControlDatabase::Open(const QString& path, const QString& password)
{
    m_connection = OpenConnection(
        rtnBuildConnectString({.ProviderID = Provider::Jet40, .DataSource = path, .Password = password}));
    m_password = password;
    m_useINIFile = Db().Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name LIKE 'INI'").empty();
    LoadSettings();
}

Connection& ControlDatabase::Db()
{
    if (!m_connection)
        throw Error(ErrorNumber::ObjectClosed, "The control database is closed");
    return *m_connection;
}

QString ControlDatabase::SettingsTable() const
{
    return m_useINIFile ? QString("INIFile") : QString("INI");
}

void ControlDatabase::LoadSettings()
{
    const Rows rows = Db().Query("SELECT * FROM " + SettingsTable());
    if (rows.empty())
        throw Error(ErrorNumber::NoCurrentRecord, "The settings table is empty");
    const Row& row = rows.front();
    m_columns = row.Columns();

    bool mayBeMissing = false;
    for (int position = 0; position < LoadINIFileArrays().size(); ++position) {
        const INIField& field = LoadINIFileArrays()[position];
        mayBeMissing = mayBeMissing || field.Name == FirstOptionalColumn;
        const QString column = m_useINIFile ? field.Name : m_columns.value(position, field.Name);
        const Value stored = mayBeMissing ? row.Get(column) : row[column];
        const Value value = m_useINIFile ? stored : Unscrambled(stored);
        if (!value.IsNull())
            std::visit([&](auto member) { Read(value, Settings.*member); }, field.Member);
    }
    Settings.dbConnect = UnsealPasswords(Settings.dbConnect, m_password);
}

void ControlDatabase::rtnSaveINIData(SettingsGroup group, int index)
{
    InProcedure("modOpenControlDB:rtnSaveINIData", [&] {
        const QStringList names = FieldsOf(group, index);
        Fields fields;
        for (int position = 0; position < LoadINIFileArrays().size(); ++position) {
            const INIField& field = LoadINIFileArrays()[position];
            if (!names.contains(field.Name))
                continue;
            Value value = std::visit([&](auto member) { return Value(Settings.*member); }, field.Member);
            if (field.Name == "dbConnect")
                value = SealPasswords(value.Text(), m_password);
            if (m_useINIFile) {
                fields.emplace_back(field.Name, value);
            } else {
                const bool isYesNo = std::holds_alternative<bool INIData::*>(field.Member);
                fields.emplace_back(m_columns.at(position), Scrambled(isYesNo ? Value(-value.Int()) : value));
            }
        }
        if (fields.empty())
            return;
        const Value firstRow = Db().QueryValue("SELECT MIN(rowid) FROM " + SettingsTable());
        if (Db().Update(SettingsTable(), fields, {{"rowid", firstRow}}) == 0)
            throw Error(ErrorNumber::NoCurrentRecord, "The settings table is empty");
    });
}

QList<DataProvider> ControlDatabase::SupportedProviders()
{
    QList<DataProvider> providers;
    for (const Row& row :
         Db().Query("SELECT ID, Description FROM DataProviders WHERE IsSupported ORDER BY Description"))
        providers << DataProvider{Provider(row["ID"].Int()), row["Description"].Text()};
    return providers;
}

QString ControlDatabase::GetProviderName(Provider id)
{
    return InProcedure("GetProviderName", [&] {
        return Db().QueryValue("SELECT ProviderName FROM DataProviders WHERE ID = ?", {int(id)}).Text();
    });
}
