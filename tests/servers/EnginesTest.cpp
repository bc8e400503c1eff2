// What every server engine must do, each through its provider's connection string. Neither SQL Server
// nor Oracle is at hand, so the drivers of other databases are installed under their names.

#include "platform/data/FileDatabase.h"
#include "platform/data/MySqlDatabase.h"
#include "platform/data/Recordset.h"
#include "support/TestHost.h"
#include "support/TestServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <thread>

#include <unistd.h>

namespace {

// unixODBC settles where its list lies once in a process.
void InstallOdbcDriver(const QByteArray& name, const QByteArray& library)
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    qputenv("ODBCSYSINI", folder.toLocal8Bit());
    WriteFile(folder + "/odbcinst.ini", '[' + name + "]\nDriver=" + library + '\n');
}

enum class Route { MySql, OdbcToMariaDb, OdbcToSqlite };

void PrintTo(Route route, std::ostream* out)
{
    constexpr const char* Names[] = {"MySql", "OdbcToMariaDb", "OdbcToSqlite"};
    *out << Names[int(route)];
}

class EnginesTest : public HostTest, public testing::WithParamInterface<Route> {
protected:
    EnginesTest()
    {
        if (GetParam() != Route::MySql) {
            location.ProviderID = Provider::SqlServer;
            InstallOdbcDriver("Stand-in 1 for SQL Server",
                              GetParam() == Route::OdbcToSqlite ? "libsqlite3odbc.so" : "libmaodbc.so");
        }
        if (GetParam() == Route::OdbcToSqlite) {
            location.DataSource = temporary.filePath("odbc.db");
            CreateFileDatabase(location.DataSource, "CREATE TABLE Other (K)");
        }
        db = Open();
        db->Execute("CREATE TABLE T (K INTEGER PRIMARY KEY, [A/B] TEXT, D DATE, L TIME, P DECIMAL(14, 2))");
    }

    std::unique_ptr<Connection> Open() const
    {
        // MariaDB plays SQL Server: it takes [names], and an update counts the rows that it matched.
        const QString part = GetParam() == Route::OdbcToMariaDb
                                 ? QString("OPTION=2;INITSTMT={SET sql_mode='MSSQL'}")
                                 : QString();
        return OpenConnection(rtnBuildConnectString(location, "MySQL") + part);
    }

    // Asked of a second connection, which sees only what has really been stored.
    int StoredRows() const { return Open()->QueryValue("SELECT COUNT(*) FROM T").Int(); }

    ServerCatalogue server{SharedServer()};
    DatabaseLocation location = server.Location();
    std::unique_ptr<Connection> db;
};

} // namespace

TEST_P(EnginesTest, ValuesComeBackAsTheyWentIn)
{
    const QString texts[] = {"Dvořák's 🎻 \\ ?; --", "", QString("é"), QString(128, 'x'),
                             QString("xé🎻").repeated(1500)};
    int key = 0;
    for (const QString& text : texts) {
        db->Insert("T", {{"K", ++key},
                         {"A/B", text},
                         {"D", QDate(2004, 3, 7)},
                         {"L", QTime(4, 35)},
                         {"P", Money{-123429}}});
        const Row row = Open()->Select("T", {{"K", key}}).at(0);
        EXPECT_EQ(row["K"], Value(key));
        EXPECT_EQ(row["A/B"].Text(), text);
        EXPECT_FALSE(row["A/B"].IsNull());
        EXPECT_EQ(row["D"].Date(), QDate(2004, 3, 7));
        EXPECT_EQ(row["L"].Time(), QTime(4, 35));
        EXPECT_EQ(row["P"].Cents(), -123429);
    }
    db->Insert("T", {{"K", 0}, {"A/B", {}}, {"D", {}}, {"L", {}}, {"P", {}}});
    const Row row = db->Select("T", {{"K", 0}}).at(0);
    EXPECT_TRUE(row["A/B"].IsNull() && row["D"].IsNull() && row["L"].IsNull() && row["P"].IsNull());
    EXPECT_EQ(db->QueryValue("SELECT K FROM T WHERE [A/B] = ? AND P < ?", {texts[0], -0.5}).Int(), 1);
}

TEST_P(EnginesTest, ADuplicateIsRefusedAndATransactionUndoneUnlessCommitted)
{
    db->Insert("T", {{"K", 1}});
    EXPECT_EQ(ErrorOf([&] { db->Insert("T", {{"K", 1}}); }), ErrorNumber::DuplicateKey);
    {
        const Transaction transaction(*db);
        db->Insert("T", {{"K", 2}});
    }
    EXPECT_EQ(StoredRows(), 1);

    Transaction transaction(*db);
    db->Insert("T", {{"K", 2}});
    EXPECT_EQ(ErrorOf([&] { db->Insert("T", {{"K", 2}}); }), ErrorNumber::DuplicateKey);
    transaction.Commit();
    db->Insert("T", {{"K", 3}});
    EXPECT_EQ(StoredRows(), 3);
}

TEST_P(EnginesTest, AnUnchangedRowIsNotADeletedOne)
{
    db->Insert("T", {{"K", 1}, {"A/B", "same"}});
    db->Insert("T", {{"K", 2}});
    Recordset list;
    list.Open(*db, {.Table = "T", .Key = {"K"}, .OrderBy = "K"});
    list.Update({{"A/B", "same"}});

    const auto other = Open();
    other->ForEach("SELECT K FROM T", {}, [&](const Row& row) {
        EXPECT_EQ(other->Delete("T", {{"K", row["K"]}}), 1);
    });
    EXPECT_EQ(ErrorOf([&] { list.Update({{"A/B", "other"}}); }), ErrorNumber::RecordDeleted);
    EXPECT_FALSE(list.MoveNext());
}

INSTANTIATE_TEST_SUITE_P(Each, EnginesTest,
                         testing::Values(Route::MySql, Route::OdbcToMariaDb, Route::OdbcToSqlite));

TEST(Logins, ARefusalSaysWhyAndKeepsThePasswordToItself)
{
    const ServerCatalogue server(SharedServer());
    const QString host = server.Location().Server;
    const QString name = server.Location().DataSource;
    const QString wrong = "se;cret}";
    InstallOdbcDriver("SQL Server", "libmaodbc.so");
    const struct {
        DatabaseLocation Location;
        ErrorNumber Number;
        QString Says;
    } cases[] = {
        {{Provider::MySql, name, wrong, host, "tester"}, ErrorNumber::WrongPassword, "Access denied"},
        {{Provider::MySql, "absent", server.Location().Password, host, "tester"},
         ErrorNumber::DatabaseNotFound,
         "absent"},
        {{Provider::MySql, name, wrong, "127.63.0.1", "tester"}, ErrorNumber::DatabaseNotFound, "127.63.0.1"},
        {{Provider::SqlServer, name, wrong, host, "tester"}, ErrorNumber::WrongPassword, "Access denied"},
        // This driver repeats the user's name, which here stands in for one that repeats the password.
        {{Provider::SqlServer, name, "secret", host, "secret"}, ErrorNumber::WrongPassword, "'***'"},
        {{Provider::Oracle, "", wrong, host, "tester"},
         ErrorNumber::ProviderFailure,
         "No ODBC driver for Oracle"},
    };
    for (const auto& [location, number, says] : cases) {
        try {
            OpenConnection(rtnBuildConnectString(location, "MySQL"));
            ADD_FAILURE() << "opened: " << says;
        } catch (const Error& error) {
            EXPECT_EQ(error.Number(), number) << error.Text();
            EXPECT_TRUE(Contains(error.Text(), says));
            EXPECT_FALSE(Contains(error.Text(), location.Password));
        }
    }
}

TEST(Logins, AServerThatAsksForThePasswordInClearTextOrForItsOwnKeyDoesNotGetIt)
{
    const QString address = QString("127.62.%1.%2").arg(getpid() >> 8 & 0xFF).arg(getpid() & 0xFF);
    const auto packet = [](char number, const QByteArray& body) {
        return char(body.size()) + QByteArray(2, '\0') + number + body;
    };
    const auto greeting = [&](const QByteArray& method) {
        // Version, session, salt, abilities, character set, status, more abilities, more salt.
        return packet(0, "\n8.0" +
                             QByteArray::fromHex("00 01000000 6161616161616161 00 8882 2d 0200 0800 15") +
                             QByteArray(10, '\0') + QByteArray(12, 'b') + '\0' + method + '\0');
    };
    // The method is asked for in the greeting, or after a first answer. A method that works with the
    // server's key then asks for the password itself, which the client would send encrypted to a key
    // that it asks the server for: over this link, whoever answers could hand over a key of their own.
    const QByteArray keyed = "caching_sha2_password";
    const QTemporaryDir home;
    const QByteArray privateFile = QFile::encodeName(home.filePath("private"));
    WriteFile(home.filePath("private"), "the user's own words");
    const auto heardBy = [&](const QByteArray& method, bool atOnce) {
        QTcpServer server;
        EXPECT_TRUE(server.listen(QHostAddress(address), 3306));
        QString refusal;
        std::jthread login([&] {
            try {
                OpenMySqlDatabase({address, "db", "ann", "secret"}, std::chrono::seconds(5));
            } catch (const Error& error) {
                refusal = error.Text();
            }
        });
        if (!server.waitForNewConnection(30'000))
            throw std::runtime_error("Nobody called");
        QTcpSocket& caller = *server.nextPendingConnection();
        const QByteArray switchData =
            method == keyed ? QByteArray(20, 'c') + '\0' : QByteArray("\0\5Password:", 11);
        QList<QByteArray> replies{greeting(atOnce ? method : "mysql_native_password")};
        if (!atOnce)
            replies << packet(2, '\xFE' + method + switchData);
        if (method == keyed)
            replies << packet(char(2 * replies.size()), "\x01\x04");
        // A login that works is let in, its first statement prepared, and its running answered with a
        // request for a file.
        if (method == "mysql_native_password") {
            const auto text = [](const QByteArray& words) { return char(words.size()) + words; };
            const QByteArray parameter = text("def") + text("") + text("") + text("") + text("?") + text("") +
                                         QByteArray::fromHex("0c 3f00 00000000 fd 8000 00 0000");
            const QByteArray ends = QByteArray::fromHex("fe 0000 0200");
            replies << packet(2, QByteArray::fromHex("00 00 00 0200 0000"))
                    << packet(1, QByteArray::fromHex("00 01000000 0000 0200 00 0000")) +
                           packet(2, parameter) + packet(3, parameter) + packet(4, ends)
                    << packet(1, '\xFB' + privateFile);
        }
        QByteArray heard;
        QByteArray answer; // to the last reply
        for (const QByteArray& words : std::as_const(replies)) {
            caller.write(words);
            caller.waitForReadyRead();
            answer = caller.readAll();
            heard += answer;
        }
        caller.abort();
        login.join();
        return std::tuple{heard, answer, refusal};
    };
    const QByteArray heard = std::get<0>(heardBy("mysql_native_password", true));
    EXPECT_TRUE(heard.contains("ann"));
    EXPECT_FALSE(heard.contains("own words")) << "sent a file that the server asked for";
    // A greeting that names no kind of login, or one that no server asks for today, is called what it is.
    for (const QByteArray& garbled :
         {QByteArray("\x93\xFA\x01zz"), QByteArray("tter"), QByteArray("mysql_old_password"),
          QByteArray("x'dialog'y"), QByteArray("caching_sha2_password'x")}) {
        const auto [garbledHeard, answer, refusal] = heardBy(garbled, true);
        EXPECT_FALSE(garbledHeard.contains("secret"));
        EXPECT_TRUE(Contains(refusal, "is garbled") && !refusal.contains('(')) << refusal.toStdString();
    }
    for (const QByteArray& method : {QByteArray("mysql_clear_password"), QByteArray("dialog"), keyed}) {
        for (const bool atOnce : {true, false}) {
            const auto [heard, answer, refusal] = heardBy(method, atOnce);
            EXPECT_FALSE(heard.contains("secret")) << method.constData() << atOnce;
            if (method == keyed) {
                EXPECT_EQ(answer, QByteArray()) << "asked for the key: " << atOnce;
            }
            EXPECT_TRUE(Contains(refusal, "mysql_native_password or ed25519"))
                << method.constData() << atOnce;
            // Named as what it is, or, where the client cannot tell which kind it was, not named at all.
            EXPECT_TRUE(Contains(refusal, "(" + QString::fromLatin1(method) + ")") ||
                        (!atOnce && !refusal.contains('(') && Contains(refusal, "is not allowed")))
                << refusal.toStdString();
        }
    }
}

TEST(Logins, AnOdbcSessionThatWasDroppedIsRenewed)
{
    const ServerCatalogue server(SharedServer());
    InstallOdbcDriver("SQL Server", "libmaodbc.so");
    DatabaseLocation location = server.Location();
    location.ProviderID = Provider::SqlServer;
    const auto db = OpenConnection(rtnBuildConnectString(location));
    OpenConnection(server.ConnectionString())
        ->Execute("KILL " + db->QueryValue("SELECT CONNECTION_ID()").Text());
    EXPECT_EQ(db->Execute("DELETE FROM INIFile"), 1);
}
