#include "platform/data/OdbcDatabase.h"

#include "platform/data/ServerSession.h"
#include "platform/system/Error.h"

#include <sql.h>
#include <sqlext.h>

#include <array>
#include <deque>

namespace {

static_assert(sizeof(SQLWCHAR) == sizeof(QChar), "the driver manager must speak UTF-16");

using TextBuffer = std::array<SQLWCHAR, 1024>;

QString TextOf(const TextBuffer& buffer)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer.data()));
}

// ODBC takes its input through pointers that are not const.
SQLWCHAR* Wide(const QString& text)
{
    return const_cast<SQLWCHAR*>(text.utf16());
}

SQLPOINTER Attribute(SQLULEN number)
{
    return reinterpret_cast<SQLPOINTER>(number); // NOLINT(performance-no-int-to-ptr)
}

ErrorNumber NumberOf(const QString& state, const QString& message)
{
    // Every broken constraint has the one state, and the makers' own codes clash; their words do not.
    const auto says = [&](const QString& word) { return message.contains(word, Qt::CaseInsensitive); };
    if (says("duplicate key") || says("duplicate entry") || says("unique constraint"))
        return ErrorNumber::DuplicateKey;
    if (says("foreign key") || says("parent key"))
        return ErrorNumber::RelatedRecordMissing;

    const std::pair<QString, ErrorNumber> states[] = {
        {"08001", ErrorNumber::DatabaseNotFound}, {"08", ErrorNumber::ConnectionLost},
        {"28", ErrorNumber::WrongPassword},       {"40001", ErrorNumber::Locked},
        {"HYT00", ErrorNumber::Locked},           {"HYT01", ErrorNumber::ConnectionLost},
        {"42S02", ErrorNumber::NoSuchTable},      {"42S22", ErrorNumber::NoSuchColumn},
    };
    for (const auto& [start, number] : states) {
        if (state.startsWith(start))
            return number;
    }
    return ErrorNumber::ProviderFailure;
}

// An environment, a connection or a statement.
class Handle {
public:
    Handle(SQLSMALLINT type, const Handle* parent) : m_type(type)
    {
        const SQLRETURN result = SQLAllocHandle(type, parent ? parent->m_handle : nullptr, &m_handle);
        (parent ? parent : this)->Check(result);
    }
    ~Handle() { SQLFreeHandle(m_type, m_handle); }
    Q_DISABLE_COPY_MOVE(Handle)

    operator SQLHANDLE() const { return m_handle; }

    // False when the call found no more data.
    bool Check(SQLRETURN result) const
    {
        if (SQL_SUCCEEDED(result) || result == SQL_NO_DATA)
            return result != SQL_NO_DATA;
        TextBuffer state{};
        TextBuffer message{};
        SQLINTEGER code = 0;
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRecW(m_type, m_handle, 1, state.data(), &code, message.data(),
                                          message.size() - 1, &length)))
            throw Error(ErrorNumber::ProviderFailure, "The ODBC driver failed and gave no reason");
        throw Error(NumberOf(TextOf(state), TextOf(message)), TextOf(message));
    }

private:
    SQLSMALLINT m_type;
    SQLHANDLE m_handle = nullptr;
};

struct Environment : Handle {
    Environment() : Handle(SQL_HANDLE_ENV, nullptr)
    {
        Check(SQLSetEnvAttr(*this, SQL_ATTR_ODBC_VERSION, Attribute(SQL_OV_ODBC3), 0));
    }
};

// A value in the form in which the driver reads it while the statement runs.
struct Parameter {
    SQLSMALLINT CType = SQL_C_WCHAR;
    SQLSMALLINT SqlType = SQL_WVARCHAR;
    SQLULEN Size = 1;
    SQLSMALLINT Decimals = 0;
    QByteArray Bytes;
    SQLLEN Length = SQL_NULL_DATA;

    template <class T>
    static Parameter Of(SQLSMALLINT cType, SQLSMALLINT sqlType, const T& value)
    {
        return {cType, sqlType, 0, 0, {reinterpret_cast<const char*>(&value), sizeof value}, sizeof value};
    }
};

struct AsParameter {
    Parameter operator()(std::monostate) const { return {}; }
    Parameter operator()(double number) const { return Parameter::Of(SQL_C_DOUBLE, SQL_DOUBLE, number); }

    // Not every driver has 64-bit integers.
    Parameter operator()(qint64 number) const
    {
        return std::in_range<SQLINTEGER>(number) ? Parameter::Of(SQL_C_SLONG, SQL_INTEGER, SQLINTEGER(number))
                                                 : Decimal(QByteArray::number(number), 0);
    }

    Parameter operator()(Money money) const { return Decimal(Value(money).Text().toLatin1(), 2); }

    Parameter operator()(QDate date) const
    {
        const SQL_DATE_STRUCT parts{SQLSMALLINT(date.year()), SQLUSMALLINT(date.month()),
                                    SQLUSMALLINT(date.day())};
        return Parameter::Of(SQL_C_TYPE_DATE, SQL_TYPE_DATE, parts);
    }

    // As text, since Oracle has no type for a time alone.
    Parameter operator()(QTime time) const { return (*this)(Value(time).Text()); }

    Parameter operator()(const QString& text) const
    {
        constexpr qsizetype LongestShortText = 2000;
        const SQLLEN length = text.size() * SQLLEN(sizeof(QChar));
        // The terminator comes along, though it is not counted: some drivers look for it.
        return {.SqlType = SQLSMALLINT(text.size() > LongestShortText ? SQL_WLONGVARCHAR : SQL_WVARCHAR),
                .Size = SQLULEN(std::max<qsizetype>(text.size(), 1)),
                .Bytes = {reinterpret_cast<const char*>(text.utf16()), length + SQLLEN(sizeof(QChar))},
                .Length = length};
    }

    static Parameter Decimal(const QByteArray& digits, SQLSMALLINT decimals)
    {
        constexpr SQLULEN Precision = 19;
        return {SQL_C_CHAR, SQL_DECIMAL, Precision, decimals, digits, digits.size()};
    }
};

class Statement {
public:
    Statement(const Handle& connection, std::chrono::seconds timeout) : m_handle(SQL_HANDLE_STMT, &connection)
    {
        // A driver without time-outs is used all the same.
        SQLSetStmtAttr(m_handle, SQL_ATTR_QUERY_TIMEOUT, Attribute(timeout.count()), 0);
    }

    ServerReply Run(const QString& sql, const Values& values)
    {
        m_handle.Check(SQLPrepareW(m_handle, Wide(sql), SQL_NTS));
        for (const Value& value : values)
            Bind(value);
        // "No data" is an update or a deletion that met no row.
        if (!m_handle.Check(SQLExecute(m_handle)))
            return {};
        SQLSMALLINT columns = 0;
        m_handle.Check(SQLNumResultCols(m_handle, &columns));
        if (columns > 0)
            return {.Found = Fetch(columns)};
        SQLLEN affected = 0;
        m_handle.Check(SQLRowCount(m_handle, &affected));
        return {.Affected = std::max<SQLLEN>(affected, 0)};
    }

private:
    void Bind(const Value& value)
    {
        Parameter& bound = m_parameters.emplace_back(std::visit(AsParameter(), value.Stored()));
        m_handle.Check(SQLBindParameter(m_handle, SQLUSMALLINT(m_parameters.size()), SQL_PARAM_INPUT,
                                        bound.CType, bound.SqlType, bound.Size, bound.Decimals,
                                        bound.Bytes.data(), bound.Bytes.size(), &bound.Length));
    }

    Rows Fetch(int count)
    {
        QStringList names;
        std::vector<SQLSMALLINT> types(count);
        for (int column = 0; column < count; ++column) {
            TextBuffer name{};
            m_handle.Check(SQLDescribeColW(m_handle, column + 1, name.data(), name.size() - 1, nullptr,
                                           &types[column], nullptr, nullptr, nullptr));
            names << TextOf(name);
        }
        Rows rows;
        while (m_handle.Check(SQLFetch(m_handle))) {
            Row& row = rows.emplace_back(names);
            for (int column = 0; column < count; ++column)
                row.Set(column, ValueAt(column + 1, types[column]));
        }
        return rows;
    }

    // Numbers come back as numbers and all else as text, as they do from a file.
    Value ValueAt(int column, SQLSMALLINT type)
    {
        switch (type) {
        case SQL_BIT:
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
            if (const auto text = TextAt(column))
                return text->toLongLong();
            return {};
        case SQL_DECIMAL:
        case SQL_NUMERIC:
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return RealAt(column);
        default:
            return TextAt(column);
        }
    }

    std::optional<double> RealAt(int column)
    {
        double number = 0;
        SQLLEN length = 0;
        m_handle.Check(SQLGetData(m_handle, column, SQL_C_DOUBLE, &number, sizeof number, &length));
        return length == SQL_NULL_DATA ? std::nullopt : std::optional(number);
    }

    // A long text arrives in pieces, each with the length of all that was left.
    std::optional<QString> TextAt(int column)
    {
        QString text;
        TextBuffer piece{};
        constexpr SQLLEN Room = sizeof piece - sizeof(SQLWCHAR);
        SQLLEN left = 0;
        while (m_handle.Check(SQLGetData(m_handle, column, SQL_C_WCHAR, piece.data(), sizeof piece, &left))) {
            if (left == SQL_NULL_DATA)
                return std::nullopt;
            text += TextOf(piece);
            if (left != SQL_NO_TOTAL && left <= Room)
                break;
        }
        return text;
    }

    std::deque<Parameter> m_parameters; // the driver holds their addresses
    Handle m_handle;
};

class OdbcSession : public ServerSession {
public:
    OdbcSession(const QString& connectString, std::chrono::seconds timeout) : m_timeout(timeout)
    {
        SQLSetConnectAttrW(m_handle, SQL_ATTR_LOGIN_TIMEOUT, Attribute(timeout.count()), 0);
        m_handle.Check(SQLDriverConnectW(m_handle, nullptr, Wide(connectString), SQL_NTS, nullptr, 0, nullptr,
                                         SQL_DRIVER_NOPROMPT));
    }

    ~OdbcSession() override
    {
        // Disconnecting is refused while a transaction is open.
        SQLEndTran(SQL_HANDLE_DBC, m_handle, SQL_ROLLBACK);
        SQLDisconnect(m_handle);
    }

    ServerReply Run(const QString& sql, const Values& values) override
    {
        return Statement(m_handle, m_timeout).Run(sql, values);
    }

    void Begin() override { SetAutoCommit(SQL_AUTOCOMMIT_OFF); }
    void Commit() override { End(SQL_COMMIT); }
    void Rollback() override { End(SQL_ROLLBACK); }

private:
    void SetAutoCommit(SQLULEN mode)
    {
        m_handle.Check(SQLSetConnectAttrW(m_handle, SQL_ATTR_AUTOCOMMIT, Attribute(mode), 0));
    }

    void End(SQLSMALLINT how)
    {
        m_handle.Check(SQLEndTran(SQL_HANDLE_DBC, m_handle, how));
        SetAutoCommit(SQL_AUTOCOMMIT_ON);
    }

    Environment m_environment;
    Handle m_handle{SQL_HANDLE_DBC, &m_environment};
    std::chrono::seconds m_timeout;
};

} // namespace

QString FindOdbcDriver(const QString& name)
{
    const Environment environment;
    QStringList installed;
    TextBuffer driver{};
    while (environment.Check(SQLDriversW(environment, SQL_FETCH_NEXT, driver.data(), driver.size() - 1,
                                         nullptr, nullptr, 0, nullptr)))
        installed << TextOf(driver);

    if (installed.contains(name, Qt::CaseInsensitive))
        return name;
    const QStringList similar = installed.filter(name, Qt::CaseInsensitive);
    if (similar.isEmpty())
        throw Error(ErrorNumber::ProviderFailure, "No ODBC driver for " + name + " is installed");
    return similar.front();
}

std::unique_ptr<Connection> OpenOdbcDatabase(const QString& connectString, const QString& password,
                                             SQLType dialect, std::chrono::milliseconds timeout)
{
    return ConnectToServer(dialect, [=] {
        try {
            return std::make_unique<OdbcSession>(connectString,
                                                 std::chrono::ceil<std::chrono::seconds>(timeout));
        } catch (const Error& error) {
            // A driver may quote the string that it refuses.
            QString text = error.Text();
            if (!password.isEmpty())
                text.replace(QString(password).replace("}", "}}"), "***").replace(password, "***");
            throw Error(error.Number(), text);
        }
    });
}
