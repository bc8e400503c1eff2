#include "platform/data/FileDatabase.h"
#include "support/DatabaseTest.h"

#include <csignal>

using namespace std::chrono_literals;

class MySqlTest : public DatabaseTest {
protected:
    void SetUp() override { ASSERT_TRUE(serverCatalogue) << "ctest starts the server for these tests"; }

    std::unique_ptr<Connection> OtherCopy() const { return OpenConnection(catalogue.ConnectionString, 1s); }

    // As the server does with a session that has been idle for too long.
    void DropSession() { OtherCopy()->Execute("KILL " + Db().QueryValue("SELECT CONNECTION_ID()").Text()); }
};

TEST_F(MySqlTest, AnExportedFileArrivesWholeAndBothSchemasAgree)
{
    const auto file = OpenFileDatabase(folder + DefaultCatalogueFile, {});
    const QString awkward = "Dvořák's 🎻\r\n\\! echo `x`; -- ";
    file->Insert("Platterbook", {{"CDNumber", "1"}, {"Title", awkward}, {"Label", ""}});
    file->Insert("MyCDs", {{"CDNumber", "1"}, {"PurchaseDate", QDate(2004, 3, 7)}, {"Price", Money{1299}}});
    file->Insert("[LP's]", {{"LPNumber", "007"}});
    file->Execute("UPDATE INIFile SET [user] = 'Ann'");

    const ServerCatalogue copy(SharedServer(), folder + DefaultCatalogueFile);
    const auto server = OpenConnection(copy.ConnectionString());
    const auto texts = [](Connection& db, const QString& sql, const Values& values = {}) {
        QStringList all;
        db.ForEach(sql, values, [&](const Row& row) {
            for (int column = 0; column < row.Columns().size(); ++column)
                all << (row.At(column).IsNull() ? QString("NULL") : row.At(column).Text());
        });
        all.sort();
        return all;
    };
    for (const QString& table : texts(*file, "SELECT name FROM sqlite_master WHERE type = 'table'")) {
        EXPECT_EQ(texts(*server, "SELECT * FROM [" + table + ']'),
                  texts(*file, "SELECT * FROM [" + table + ']'));
        EXPECT_EQ(texts(*server,
                        "SELECT REPLACE(column_name, 'UserName', 'user') FROM information_schema.columns "
                        "WHERE table_schema = DATABASE() AND table_name = ?",
                        {table}),
                  texts(*file, "SELECT name FROM pragma_table_info(?)", {table}));
    }
}

TEST_F(MySqlTest, TextIsSortedAndFoundAsInAFile)
{
    int number = 0;
    for (const QString& title : QStringList{"Zebra", "Étude", "echo", "Fugue", "Øre", "Etudes", "AC\\DC"})
        AddAlbum(QString::number(++number), title, "");
    EXPECT_EQ(Select("SELECT Title FROM Platterbook ORDER BY Title").join(' '),
              "AC\\DC echo Étude Etudes Fugue Øre Zebra");
    for (const QString& artist : QStringList{"Dvořák", "Dvorak", "Dvořák", "Dvorak"})
        AddAlbum(QString::number(++number), "Humoresque", artist);
    EXPECT_EQ(Select("SELECT [Artist/Composer] FROM Platterbook WHERE [Artist/Composer] <> '' "
                     "ORDER BY [Artist/Composer], CDNumber DESC")
                  .join(' '),
              "Dvorak Dvorak Dvořák Dvořák");
    const QString find = "SELECT Title FROM Platterbook WHERE Title LIKE ?";
    EXPECT_EQ(Select(find, {"%éTU%"}), QStringList{"Étude"});
    EXPECT_EQ(Select(find, {"%c\\d%"}), QStringList{"AC\\DC"});
}

TEST_F(MySqlTest, RefusalsHaveTheirNumbers)
{
    AddAlbum("a", "Title", "Artist");
    EXPECT_EQ(ErrorOf([&] { AddAlbum("A", "Title", "Artist"); }), ErrorNumber::DuplicateKey);
    EXPECT_EQ(ErrorOf([&] { AddTrack("b", 1, 1, "Orphan"); }), ErrorNumber::RelatedRecordMissing);
    EXPECT_EQ(ErrorOf([&] { AddAlbum("c", QString(501, 'x'), "Not cut short"); }),
              ErrorNumber::ProviderFailure);
    EXPECT_EQ(ErrorOf([&] { Select("SELECT * FROM Nope"); }), ErrorNumber::NoSuchTable);
    EXPECT_EQ(ErrorOf([&] { Select("SELECT Nope FROM DVDs"); }), ErrorNumber::NoSuchColumn);
}

TEST_F(MySqlTest, TwoCopiesTakeTurns)
{
    AddAlbum("1", "Title", "Artist");
    const auto other = OtherCopy();
    {
        const Transaction transaction(Db());
        Db().Execute("DELETE FROM Platterbook");
        EXPECT_EQ(ErrorOf([&] { Transaction{*other}; }), ErrorNumber::Locked);
        EXPECT_EQ(ErrorOf([&] { other->Execute("DELETE FROM Platterbook"); }), ErrorNumber::Locked);
    }
    const Transaction transaction(*other);
    EXPECT_EQ(other->Execute("DELETE FROM Platterbook"), 1);
}

TEST_F(MySqlTest, ADroppedSessionIsRenewedButNeverInsideATransaction)
{
    DropSession();
    AddAlbum("1", "Saved after a night's idleness", "");
    DropSession();
    {
        Transaction transaction(Db());
        AddAlbum("2", "First half", "");
        DropSession();
        EXPECT_EQ(ErrorOf([&] { AddAlbum("3", "Second half", ""); }), ErrorNumber::ConnectionLost);
        EXPECT_EQ(ErrorOf([&] { AddAlbum("3", "Second half", ""); }), ErrorNumber::ConnectionLost);
        EXPECT_EQ(ErrorOf([&] { transaction.Commit(); }), ErrorNumber::ConnectionLost);
    }
    DropSession();
    EXPECT_EQ(Select("SELECT CDNumber FROM Platterbook"), QStringList{"1"});
}

TEST_F(MySqlTest, AServerThatStopsIsReportedAndLosesNothingSaved)
{
    const OwnServer server(folder + "server");
    const ServerCatalogue own(server.Link);
    catalogue.OpenDatabaseConnection(own.ConnectionString(), 1s);
    AddAlbum("1", "Saved", "");
    {
        Transaction transaction(Db());
        AddAlbum("2", "Not yet saved", "");
        server.Kill();
        EXPECT_EQ(ErrorOf([&] { transaction.Commit(); }), ErrorNumber::ConnectionLost);
    }
    EXPECT_EQ(ErrorOf([&] { AddAlbum("3", "No server", ""); }), ErrorNumber::DatabaseNotFound);

    server.Start();
    EXPECT_EQ(Select("SELECT CDNumber FROM Platterbook"), QStringList{"1"});

    // One that falls silent is not waited for without end.
    const pid_t id = ReadFile(server.Link + "/pid").trimmed().toInt();
    ASSERT_GT(id, 0);
    kill(id, SIGSTOP);
    EXPECT_EQ(ErrorOf([&] { AddAlbum("4", "Silence", ""); }), ErrorNumber::ConnectionLost);
    kill(id, SIGCONT);
}
