#include "platform/data/FileDatabase.h"

#include "platform/data/Secrets.h"
#include "platform/data/TextRules.h"
#include "platform/system/Error.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <sqlite3.h>

#include <set>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string_view TextOf(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {text, std::size_t(sqlite3_value_bytes(value))};
}

void Like(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const std::string_view pattern = TextOf(arguments[0]);
    const std::string_view text = TextOf(arguments[1]);
    if (pattern.data() && text.data())
        sqlite3_result_int(context, MatchesLike(text, pattern));
}

int Collate(void*, int sizeA, const void* a, int sizeB, const void* b)
{
    return CompareForLists({static_cast<const char*>(a), std::size_t(sizeA)},
                           {static_cast<const char*>(b), std::size_t(sizeB)});
}

ErrorNumber NumberOf(int code, const QString& message)
{
    switch (code) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return ErrorNumber::DuplicateKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return ErrorNumber::RelatedRecordMissing;
    }
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ErrorNumber::Locked;
    case SQLITE_READONLY:
        return ErrorNumber::ReadOnly;
    case SQLITE_FULL:
        return ErrorNumber::DiskFull;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return ErrorNumber::DeviceFailure;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return ErrorNumber::NotADatabase;
    }
    if (message.startsWith("no such table"))
        return ErrorNumber::NoSuchTable;
    if (message.startsWith("no such column") || message.contains("has no column named"))
        return ErrorNumber::NoSuchColumn;
    return ErrorNumber::ProviderFailure;
}

// SQLite opens the journal or WAL beside the file when it opens the file and at every save. One that
// someone has put there as a pipe would hang it for good: what SQLite opens is a plain file or a folder.
int OpenPlainOrFolder(const char* path, int flags, int mode)
{
    return OpenPlainFile(path, flags, mode, true);
}

// The journal or WAL beside the file that is not a plain file, which SQLite could not open; empty when
// both are plain or missing.
QString RefusedCompanion(const QString& file)
{
    for (const char* ending : {JournalEnding, "-wal"}) {
        const QString companion = file + QLatin1String(ending);
        struct stat facts {};
        if (lstat(QFile::encodeName(companion).constData(), &facts) == 0 && !S_ISREG(facts.st_mode))
            return companion;
    }
    return {};
}

void OpenOnlyPlainFiles()
{
    static const bool IsSet = [] {
        sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
        return files && files->xSetSystemCall &&
               files->xSetSystemCall(files, "open",
                                     reinterpret_cast<sqlite3_syscall_ptr>(OpenPlainOrFolder)) == SQLITE_OK;
    }();
    if (!IsSet)
        throw Error(ErrorNumber::Internal, "SQLite lets no file opening be checked");
}

class FileEngine : public Engine {
public:
    FileEngine(const QString& path, std::chrono::milliseconds timeout) : m_path(path)
    {
        OpenOnlyPlainFiles();
        // An absolute name is never taken for a URI or for ":memory:".
        sqlite3* handle = nullptr;
        const int result = sqlite3_open_v2(QFileInfo(path).absoluteFilePath().toUtf8().constData(), &handle,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        m_handle.reset(handle);
        Check(result);
        sqlite3_busy_timeout(handle, int(timeout.count()));
        Check(sqlite3_create_collation(handle, ListCollation, SQLITE_UTF8, nullptr, Collate));
        Check(sqlite3_create_function(handle, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Like,
                                      nullptr, nullptr));
        Check(sqlite3_set_authorizer(handle, Authorize, this));
        RunScript("PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL; PRAGMA secure_delete = ON");
    }

    SQLType Dialect() const override { return SQLType::Jet; }

    qint64 Run(const QString& sql, const Values& values, const RowHandler& onRow) override
    {
        // Out of the cache while it runs, in case the handler runs the same statement.
        auto cached = m_statements.extract(sql);
        Statement statement = cached ? std::move(cached.mapped()) : Prepare(sql);
        const auto putBack = qScopeGuard([&] {
            sqlite3_reset(statement.get());
            m_statements.emplace(sql, std::move(statement));
        });

        Bind(statement.get(), values);
        int result = sqlite3_step(statement.get());
        if (result == SQLITE_ROW) {
            Row row(ColumnsOf(statement.get()));
            for (; result == SQLITE_ROW; result = sqlite3_step(statement.get())) {
                for (int column = 0; column < row.Columns().size(); ++column)
                    row.Set(column, ValueOf(statement.get(), column));
                if (onRow)
                    onRow(row);
            }
        }
        Check(result, SQLITE_DONE);
        return sqlite3_stmt_readonly(statement.get()) ? 0 : sqlite3_changes(m_handle.get());
    }

    // The write lock is taken at once: two readers that both go on to write would not wait for each other.
    void Begin() override { RunScript("BEGIN IMMEDIATE"); }
    void Commit() override { RunScript("COMMIT"); }
    void Rollback() override { RunScript("ROLLBACK"); }

    void RunScript(const QString& script)
    {
        const QScopedValueRollback inScript(m_inScript, true);
        Check(sqlite3_exec(m_handle.get(), script.toUtf8().constData(), nullptr, nullptr, nullptr));
    }

private:
    struct Release {
        void operator()(sqlite3* handle) const { sqlite3_close(handle); }
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Release>;

    // A statement that ended the transaction behind its owner's back, or turned the journal off, would
    // keep half of the work.
    static int Authorize(void* engine, int action, const char* name, const char*, const char*, const char*)
    {
        const bool endangersWork =
            action == SQLITE_TRANSACTION || (action == SQLITE_PRAGMA && qstricmp(name, "journal_mode") == 0);
        return endangersWork && !static_cast<FileEngine*>(engine)->m_inScript ? SQLITE_DENY : SQLITE_OK;
    }

    void Check(int result, int expected = SQLITE_OK) const
    {
        if (result == expected)
            return;
        if (result == SQLITE_AUTH)
            throw Error(ErrorNumber::InvalidCall,
                        "A statement may not begin or end a transaction, or change the journal");
        QString message = QString::fromUtf8(sqlite3_errmsg(m_handle.get()));
        const int code = sqlite3_extended_errcode(m_handle.get());
        if ((code & 0xFF) == SQLITE_CANTOPEN || (code & 0xFF) == SQLITE_IOERR) {
            if (const QString companion = RefusedCompanion(m_path); !companion.isEmpty())
                message += ": '" + companion + "' is not a plain file";
        }
        throw Error(NumberOf(code, message), message);
    }

    Statement Prepare(const QString& sql) const
    {
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* prepared = nullptr;
        const char* rest = nullptr;
        Check(sqlite3_prepare_v2(m_handle.get(), text.constData(), -1, &prepared, &rest));
        Statement statement(prepared);
        if (!statement || !QByteArray(rest).trimmed().isEmpty())
            throw Error(ErrorNumber::InvalidCall, "Not a single statement: " + sql);
        return statement;
    }

    void Bind(sqlite3_stmt* statement, const Values& values) const
    {
        if (sqlite3_bind_parameter_count(statement) != int(values.size()))
            throw Error(ErrorNumber::InvalidCall, "Wrong number of values for a statement");
        int index = 0;
        for (const Value& value : values) {
            ++index;
            if (value.IsNull()) {
                Check(sqlite3_bind_null(statement, index));
            } else if (const auto* whole = std::get_if<qint64>(&value.Stored())) {
                Check(sqlite3_bind_int64(statement, index, *whole));
            } else if (const auto* real = std::get_if<double>(&value.Stored())) {
                Check(sqlite3_bind_double(statement, index, *real));
            } else {
                const QByteArray text = value.Text().toUtf8();
                Check(sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                                        SQLITE_TRANSIENT));
            }
        }
    }

    static QStringList ColumnsOf(sqlite3_stmt* statement)
    {
        QStringList names;
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            names << QString::fromUtf8(sqlite3_column_name(statement, column));
        return names;
    }

    static Value ValueOf(sqlite3_stmt* statement, int column)
    {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return sqlite3_column_int64(statement, column);
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        default:
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
        }
    }

    QString m_path;
    std::unique_ptr<sqlite3, Release> m_handle;
    std::unordered_map<QString, Statement> m_statements;
    bool m_inScript = false;
};

void CheckPassword(Connection& connection, const QString& password)
{
    if (connection.Query("SELECT 1 FROM sqlite_master WHERE name = 'FilePassword'").empty())
        return;
    if (!MatchesVerifier(connection.QueryValue("SELECT Verifier FROM FilePassword").Text(), password))
        throw Error(ErrorNumber::WrongPassword, "Not a valid password.");
}

// SQLite would open the file for reading without a word. A save also needs a journal beside it.
void CheckWritable(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const auto isWritable = [](const QString& name) {
        return faccessat(AT_FDCWD, QFile::encodeName(name).constData(), W_OK, AT_EACCESS) == 0;
    };
    if (!isWritable(file))
        throw Error(ErrorNumber::ReadOnly, "The file cannot be written.");
    if (!isWritable(FolderOf(file)))
        throw Error(ErrorNumber::ReadOnly, "Its folder cannot be written.");
}

// The rows that lack their parent, each as its table and the key that it refers to. Unlike row ids, those
// outlast the remaking of a table.
std::multiset<std::pair<QString, QString>> Orphans(Connection& file)
{
    std::multiset<std::pair<QString, QString>> orphans;
    file.ForEach("PRAGMA foreign_key_check", {}, [&](const Row& row) {
        const QString table = row["table"].Text();
        const Value column = file.QueryValue("SELECT [from] FROM pragma_foreign_key_list(?) WHERE id = ?",
                                             {table, row["fkid"]});
        const QString sql = QString("SELECT [%1] FROM [%2] WHERE rowid = ?").arg(column.Text(), table);
        orphans.emplace(table,
                        row["rowid"].IsNull() ? QString() : file.QueryValue(sql, {row["rowid"]}).Text());
    });
    return orphans;
}

} // namespace

std::unique_ptr<Connection> OpenFileDatabase(const QString& path, const QString& password,
                                             std::chrono::milliseconds timeout)
{
    const QString found = FindPath(path);
    if (!QFileInfo(found).isFile())
        throw Error(ErrorNumber::DatabaseNotFound, "Could not find file '" + path + "'.");
    try {
        CheckWritable(found);
        auto connection = std::make_unique<Connection>(std::make_unique<FileEngine>(found, timeout));
        if (connection->QueryValue("SELECT COUNT(*) FROM sqlite_master").Int() > 0) {
            CheckPassword(*connection, password);
            return connection;
        }
    } catch (const Error& error) {
        if (error.Number() != ErrorNumber::NotADatabase)
            throw Error(error.Number(), "Could not open '" + path + "': " + error.Text());
    }
    throw Error(ErrorNumber::NotADatabase, "Unrecognized database format '" + path + "'.");
}

void CreateFileDatabase(const QString& path, const QString& script, const QString& password)
{
    QFile file(path + ".new");
    const auto cleanUp = qScopeGuard([&] { QFile::remove(path + ".new"); });
    const auto require = [&](bool succeeded) {
        if (!succeeded)
            throw Error(ErrorNumber::PathAccess, "Could not create '" + path + "': " + file.errorString());
    };
    require(file.open(QIODevice::WriteOnly));
    file.close();
    if (!password.isEmpty())
        require(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    {
        auto engine = std::make_unique<FileEngine>(file.fileName(), ConnectionTimeout);
        engine->Begin();
        engine->RunScript(script);
        engine->Commit();
        if (Connection connection(std::move(engine)); !password.isEmpty())
            SetFilePassword(connection, password);
    }
    require(file.rename(path));
}

void SetFilePassword(Connection& file, const QString& password)
{
    Transaction transaction(file);
    file.Execute("DROP TABLE IF EXISTS FilePassword");
    file.Execute("CREATE TABLE FilePassword (Verifier TEXT NOT NULL)");
    file.Execute("INSERT INTO FilePassword VALUES (?)", {MakeVerifier(password)});
    transaction.Commit();
}

void ChangeFileStructure(Connection& file, const std::function<void()>& work)
{
    // The switch does nothing inside a transaction.
    file.Execute("PRAGMA foreign_keys = OFF");
    const auto restore = qScopeGuard([&] { file.Execute("PRAGMA foreign_keys = ON"); });
    Transaction transaction(file);
    auto before = Orphans(file);
    work();
    for (const auto& orphan : Orphans(file)) {
        if (!before.extract(orphan))
            throw Error(ErrorNumber::RelatedRecordMissing,
                        "Rows of " + orphan.first + " would be left without the record that they belong to");
    }
    transaction.Commit();
}
