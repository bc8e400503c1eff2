#include "platform/data/MySqlDatabase.h"

#include "platform/data/ServerSession.h"
#include "platform/system/Error.h"

#include <QRegularExpression>

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

namespace {

ErrorNumber NumberOf(unsigned code)
{
    constexpr unsigned IdleTooLong = 4031; // MySQL's farewell; MariaDB just hangs up
    switch (code) {
    case ER_DUP_ENTRY:
        return ErrorNumber::DuplicateKey;
    case ER_NO_REFERENCED_ROW_2:
    case ER_ROW_IS_REFERENCED_2:
        return ErrorNumber::RelatedRecordMissing;
    case ER_LOCK_WAIT_TIMEOUT:
    case ER_LOCK_DEADLOCK:
        return ErrorNumber::Locked;
    case ER_TABLEACCESS_DENIED_ERROR:
    case ER_OPTION_PREVENTS_STATEMENT:
    case ER_OPEN_AS_READONLY:
    case ER_CANT_EXECUTE_IN_READ_ONLY_TRANSACTION:
    case ER_READ_ONLY_MODE:
        return ErrorNumber::ReadOnly;
    case ER_DISK_FULL:
    case ER_RECORD_FILE_FULL:
        return ErrorNumber::DiskFull;
    case ER_GET_ERRNO:
    case ER_ERROR_ON_WRITE:
    case ER_ERROR_DURING_COMMIT:
        return ErrorNumber::DeviceFailure;
    case ER_NO_SUCH_TABLE:
    case ER_BAD_TABLE_ERROR:
        return ErrorNumber::NoSuchTable;
    case ER_BAD_FIELD_ERROR:
        return ErrorNumber::NoSuchColumn;
    case ER_ACCESS_DENIED_ERROR:
    case ER_ACCESS_DENIED_NO_PASSWORD_ERROR:
        return ErrorNumber::WrongPassword;
    case ER_BAD_DB_ERROR:
    case ER_DBACCESS_DENIED_ERROR:
    case ER_CON_COUNT_ERROR:
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_UNKNOWN_HOST:
        return ErrorNumber::DatabaseNotFound;
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case ER_SERVER_SHUTDOWN:
    case ER_CONNECTION_KILLED:
    case IdleTooLong:
        return ErrorNumber::ConnectionLost;
    default:
        return ErrorNumber::ProviderFailure;
    }
}

// Numbers come back as numbers and all else as text, as they do from a file.
Value ValueOf(const MYSQL_FIELD& field, const QByteArray& bytes)
{
    if (!IS_NUM(field.type))
        return QString::fromUtf8(bytes.constData(), bytes.size());
    bool isWhole = false;
    const qint64 whole = bytes.toLongLong(&isWhole);
    return isWhole ? Value(whole) : Value(bytes.toDouble());
}

class Statement {
public:
    Statement(MYSQL* session, const QString& sql) : m_handle(mysql_stmt_init(session), mysql_stmt_close)
    {
        if (!m_handle)
            throw std::bad_alloc();
        const QByteArray text = sql.toUtf8();
        Check(mysql_stmt_prepare(m_handle.get(), text.constData(), text.size()));
    }

    ServerReply Run(const Values& values)
    {
        Execute(values);
        if (mysql_stmt_field_count(m_handle.get()) == 0)
            return {.Affected = qint64(mysql_stmt_affected_rows(m_handle.get()))};
        return {.Found = Fetch()};
    }

private:
    void Check(int result) const
    {
        if (result != 0)
            throw Error(NumberOf(mysql_stmt_errno(m_handle.get())),
                        QString::fromUtf8(mysql_stmt_error(m_handle.get())));
    }

    void Execute(const Values& values)
    {
        if (mysql_stmt_param_count(m_handle.get()) != values.size())
            throw Error(ErrorNumber::InvalidCall, "Wrong number of values for a statement");
        std::vector<MYSQL_BIND> binds(values.size());
        std::vector<QByteArray> buffers(values.size());
        for (std::size_t index = 0; index < values.size(); ++index) {
            const auto bind = [&](enum_field_types type, QByteArray bytes) {
                buffers[index] = std::move(bytes);
                binds[index].buffer_type = type;
                binds[index].buffer = buffers[index].data();
                binds[index].buffer_length = buffers[index].size();
            };
            const Value& value = values[index];
            if (value.IsNull())
                bind(MYSQL_TYPE_NULL, {});
            else if (const auto* whole = std::get_if<qint64>(&value.Stored()))
                bind(MYSQL_TYPE_LONGLONG, {reinterpret_cast<const char*>(whole), sizeof *whole});
            else if (const auto* real = std::get_if<double>(&value.Stored()))
                bind(MYSQL_TYPE_DOUBLE, {reinterpret_cast<const char*>(real), sizeof *real});
            else
                bind(MYSQL_TYPE_STRING, value.Text().toUtf8());
        }
        if (!binds.empty())
            Check(mysql_stmt_bind_param(m_handle.get(), binds.data()));
        Check(mysql_stmt_execute(m_handle.get()));
    }

    Rows Fetch()
    {
        struct Column {
            char Start[128]; // room for any number or date; a longer text is asked for again
            unsigned long Length;
            my_bool IsNull;
        };
        const unsigned count = mysql_stmt_field_count(m_handle.get());
        const MYSQL_FIELD* fields = mariadb_stmt_fetch_fields(m_handle.get());
        std::vector<Column> columns(count);
        std::vector<MYSQL_BIND> binds;
        QStringList names;
        for (Column& column : columns) {
            names << QString::fromUtf8(fields[binds.size()].name);
            binds.push_back({.length = &column.Length,
                             .is_null = &column.IsNull,
                             .buffer = column.Start,
                             .buffer_length = sizeof column.Start,
                             .buffer_type = MYSQL_TYPE_STRING});
        }
        Check(mysql_stmt_bind_result(m_handle.get(), binds.data()));

        Rows rows;
        for (int result = 0; (result = mysql_stmt_fetch(m_handle.get())) != MYSQL_NO_DATA;) {
            if (result != MYSQL_DATA_TRUNCATED)
                Check(result);
            Row& row = rows.emplace_back(names);
            for (unsigned index = 0; index < count; ++index) {
                const Column& column = columns[index];
                if (column.IsNull)
                    continue;
                const bool fits = column.Length < sizeof column.Start;
                row.Set(int(index), ValueOf(fields[index], fits ? QByteArray(column.Start, column.Length)
                                                                : LongText(index, column.Length)));
            }
        }
        return rows;
    }

    QByteArray LongText(unsigned column, unsigned long length) const
    {
        QByteArray bytes(qsizetype(length), '\0');
        MYSQL_BIND bind{.buffer = bytes.data(), .buffer_length = length, .buffer_type = MYSQL_TYPE_STRING};
        Check(mysql_stmt_fetch_column(m_handle.get(), &bind, column, 0));
        return bytes;
    }

    std::unique_ptr<MYSQL_STMT, decltype(&mysql_stmt_close)> m_handle;
};

class MySqlSession : public ServerSession {
public:
    MySqlSession(const MySqlAccount& account, std::chrono::seconds timeout)
        : m_handle(mysql_init(nullptr), mysql_close), m_seconds(unsigned(timeout.count()))
    {
        if (!m_handle)
            throw std::bad_alloc();
        const auto set = [this](mysql_option option, unsigned value) {
            mysql_options(m_handle.get(), option, &value);
        };
        // A lock is given up a little before the server is, so that each is reported as what it is.
        constexpr unsigned Grace = 2;
        set(MYSQL_OPT_CONNECT_TIMEOUT, m_seconds);
        set(MYSQL_OPT_READ_TIMEOUT, m_seconds + Grace);
        set(MYSQL_OPT_WRITE_TIMEOUT, m_seconds + Grace);
        set(MYSQL_OPT_LOCAL_INFILE, 0); // or a server could ask for any of the user's files
        mysql_options(m_handle.get(), MYSQL_SET_CHARSET_NAME, "utf8mb4");
        // The link is not encrypted, so only a login that never sends the password may run: a server,
        // or anyone in between, could otherwise ask for it in clear text, or hand over a key of its own
        // for the password to be encrypted to.
        Check(mysql_options(m_handle.get(), MARIADB_OPT_RESTRICTED_AUTH,
                            "mysql_native_password,client_ed25519"));

        // With CLIENT_FOUND_ROWS an update that changes nothing is not mistaken for a deleted row.
        Check(!mysql_real_connect(m_handle.get(), account.Server.toUtf8().constData(),
                                  account.User.toUtf8().constData(), account.Password.toUtf8().constData(),
                                  account.Database.toUtf8().constData(), 0, nullptr, CLIENT_FOUND_ROWS));
        // Whatever the server's own settings are, a value that does not fit is refused, not cut short,
        // and a sort reads on as far as the accents, which come last in a text's sort key.
        Run("SET sql_mode = 'STRICT_ALL_TABLES,NO_ZERO_DATE,NO_ZERO_IN_DATE', autocommit = 1, "
            "max_sort_length = 16384, innodb_lock_wait_timeout = ?, lock_wait_timeout = ?",
            {m_seconds, m_seconds});
    }

    ServerReply Run(const QString& sql, const Values& values) final
    {
        return Statement(m_handle.get(), sql).Run(values);
    }

    // Transactions take turns, as they do on a file: what one has read still holds when it writes.
    void Begin() override
    {
        if (!Run("SELECT GET_LOCK(DATABASE(), ?)", {m_seconds}).Found.at(0).At(0).Bool())
            throw Error(ErrorNumber::Locked, "The database is locked by another user");
        Check(mysql_autocommit(m_handle.get(), false));
    }

    void Commit() override { End(mysql_commit(m_handle.get())); }
    void Rollback() override { End(mysql_rollback(m_handle.get())); }

private:
    void Check(bool failed) const
    {
        if (failed && mysql_errno(m_handle.get()) == CR_PLUGIN_NOT_ALLOWED)
            RefuseLogin(QString::fromUtf8(mysql_error(m_handle.get())));
        if (failed)
            throw Error(NumberOf(mysql_errno(m_handle.get())),
                        QString::fromUtf8(mysql_error(m_handle.get())));
    }

    // The client's reason quotes the kind of login that was refused, but after a request to switch to
    // another it may quote any word of the greeting. Only a kind that sends the password itself, or
    // asks for a key to encrypt it to, is named as such.
    [[noreturn]] static void RefuseLogin(const QString& reason)
    {
        static const QRegularExpression Quoted(
            "plugin '(mysql_clear_password|dialog|sha256_password|caching_sha2_password)' ");
        const QRegularExpressionMatch method = Quoted.match(reason);
        const QString asked = method.hasMatch()
                                  ? "The server asks for a kind of login (" + method.captured(1) +
                                        ") that could give the password away."
                                  : "The server asks for a kind of login that is not allowed, or its answer "
                                    "is garbled or comes from something else than a database server.";
        throw Error(ErrorNumber::ProviderFailure,
                    asked + " Its account has to use mysql_native_password or ed25519");
    }

    void End(bool failed)
    {
        Check(failed);
        Check(mysql_autocommit(m_handle.get(), true));
        Run("DO RELEASE_LOCK(DATABASE())", {});
    }

    std::unique_ptr<MYSQL, decltype(&mysql_close)> m_handle;
    unsigned m_seconds;
};

} // namespace

std::unique_ptr<Connection> OpenMySqlDatabase(const MySqlAccount& account, std::chrono::milliseconds timeout)
{
    return ConnectToServer(SQLType::MySql, [account, timeout] {
        return std::make_unique<MySqlSession>(account, std::chrono::ceil<std::chrono::seconds>(timeout));
    });
}
