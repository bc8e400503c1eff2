#include "platform/data/FileDatabase.h"
#include "platform/data/Recordset.h"
#include "platform/data/Secrets.h"
#include "platform/data/TextRules.h"
#include "support/TestHost.h"

#include <sys/stat.h>

class FileDatabaseTest : public HostTest {
protected:
    FileDatabaseTest()
    {
        CreateFileDatabase(path,
                           "CREATE TABLE T (K TEXT PRIMARY KEY, Name TEXT, D TEXT, P DECIMAL(14, 2));"
                           "INSERT INTO T (K, Name) VALUES ('1', 'Zebra'), ('2', 'Étude'), ('3', 'echo'),"
                           "('4', 'Fugue'), ('5', 'Øre')");
        db = OpenFileDatabase(path, {});
        list.Open(*db, {.Table = "T", .Key = {"K"}, .OrderBy = "Name"});
    }

    QString Name() const { return list.Current()["name"].Text(); }

    const QString path = folder + "a?b#c.mdb";
    std::unique_ptr<Connection> db;
    Recordset list;
};

TEST_F(FileDatabaseTest, WhatIsNoDatabaseIsRefusedAndLeftAlone)
{
    WriteFile(folder + "empty", {});
    WriteFile(folder + "text", QByteArray(2000, 'x'));
    CreateFileDatabase(folder + "locked", "CREATE TABLE T (K)", "sesame");
    const auto open = [&](const QString& name, const QString& password = {}) {
        return ErrorOf([&] { OpenFileDatabase(folder + name, password); });
    };

    EXPECT_EQ(open("missing"), ErrorNumber::DatabaseNotFound);
    EXPECT_EQ(open("empty"), ErrorNumber::NotADatabase);
    EXPECT_EQ(open("text"), ErrorNumber::NotADatabase);
    EXPECT_EQ(open("locked", "Sesame"), ErrorNumber::WrongPassword);
    EXPECT_EQ(open("LOCKED", "sesame"), ErrorNumber());
    // A pipe or a link that someone has put beside the file as its journal is named, not opened.
    WriteFile(folder + "elsewhere", "kept");
    const std::vector<std::pair<QString, std::function<bool(const QString&)>>> plantings{
        {"a pipe",
         [](const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0666) == 0; }},
        {"a link", [&](const QString& path) { return QFile::link(folder + "elsewhere", path); }},
    };
    for (const QString& ending : {QStringLiteral("-journal"), QStringLiteral("-wal")}) {
        for (const auto& [planted, plant] : plantings) {
            const QString companion = folder + "locked" + ending;
            ASSERT_TRUE(plant(companion));
            try {
                OpenFileDatabase(folder + "locked", "sesame");
                ADD_FAILURE() << "opened beside " << planted.toStdString() << " as " << ending.toStdString();
            } catch (const Error& error) {
                EXPECT_TRUE(error.Text().contains("'" + companion + "' is not a plain file")) << error.Text();
            }
            QFile::remove(companion);
        }
    }
    EXPECT_EQ(ReadFile(folder + "elsewhere"), "kept");
    EXPECT_EQ(ErrorOf([&] { CreateFileDatabase(folder + "text", "CREATE TABLE T (K)"); }),
              ErrorNumber::PathAccess);

    EXPECT_FALSE(QFile::exists(folder + "missing"));
    EXPECT_EQ(ReadFile(folder + "empty"), "");
    EXPECT_EQ(ReadFile(folder + "text"), QByteArray(2000, 'x'));
    EXPECT_FALSE(ReadFile(folder + "locked").contains("sesame"));
}

TEST_F(FileDatabaseTest, ValuesComeBackAsTheyWentIn)
{
    list.AddNew({{"K", "x'; --"}, {"Name", "Dvořák 🎻"}, {"D", QDate(2004, 3, 7)}, {"P", Money{-123429}}});
    const Row& row = list.Current();
    EXPECT_EQ(row["Name"].Text(), "Dvořák 🎻");
    EXPECT_EQ(row["D"].Text(), "2004-03-07");
    EXPECT_EQ(row["P"].Cents(), -123429);
    EXPECT_EQ(list.AbsolutePosition(), 6);

    EXPECT_EQ(ErrorOf([&] { list.AddNew({{"K", "1"}}); }), ErrorNumber::DuplicateKey);
    EXPECT_EQ(list.RecordCount(), 6);
    EXPECT_EQ(ErrorOf([&] { db->Query("SELECT [Nope] FROM T"); }), ErrorNumber::NoSuchColumn);
    EXPECT_EQ(ErrorOf([&] { db->Execute("DELETE FROM T; SELECT 1"); }), ErrorNumber::InvalidCall);
    EXPECT_EQ(ErrorOf([&] { db->Delete("T", {}); }), ErrorNumber::InvalidCall);
    EXPECT_EQ(ErrorOf([&] { db->Update("T", {{"Name", "x"}}, {}); }), ErrorNumber::InvalidCall);
}

TEST_F(FileDatabaseTest, ListsSortAndFindAccentedLettersInEitherCase)
{
    QStringList names{Name()};
    while (list.MoveNext())
        names << Name();
    EXPECT_EQ(names.join(' '), "echo Étude Fugue Øre Zebra");

    EXPECT_TRUE(list.Find("Name LIKE ?", {"%éTU%"}));
    EXPECT_EQ(Name(), "Étude");
    EXPECT_FALSE(list.Find("Name LIKE ?", {"%éTU%"}, 3));
    EXPECT_EQ(Name(), "Étude");
}

TEST_F(FileDatabaseTest, RowsThatSomeoneElseDeletesDropOut)
{
    list.MoveTo(2);
    OpenFileDatabase(path, {})->Execute("DELETE FROM T WHERE Name IN ('Étude', 'Fugue', 'Zebra')");

    EXPECT_EQ(ErrorOf([&] { list.Update({{"Name", "x"}}); }), ErrorNumber::RecordDeleted);
    EXPECT_EQ(ErrorOf([&] { list.Update({}); }), ErrorNumber::RecordDeleted);
    EXPECT_EQ(ErrorOf([&] { list.Update({{"K", "3"}}); }), ErrorNumber::RecordDeleted);
    EXPECT_TRUE(list.MoveNext());
    EXPECT_EQ(Name(), "Øre");
    EXPECT_FALSE(list.MoveNext());
    EXPECT_TRUE(list.MovePrevious());
    EXPECT_EQ(Name(), "echo");
    EXPECT_EQ(list.RecordCount(), 2);

    list.Delete();
    list.Update({{"K", "renamed"}});
    EXPECT_EQ(Name(), "Øre");
    list.Delete();
    EXPECT_EQ(list.AbsolutePosition(), 0);
    EXPECT_EQ(ErrorOf([&] { list.Current(); }), ErrorNumber::NoCurrentRecord);
}

// Someone puts a pipe or a link where the open catalogue's journal will be: the save fails at once and
// writes through nothing, and it works again once that is gone.
TEST_F(FileDatabaseTest, AJournalPutInPlaceWhileOpenNeitherHangsASaveNorIsWrittenThrough)
{
    // An empty file would be taken for no journal, and written.
    WriteFile(folder + "elsewhere", {});
    const QString journal = path + JournalEnding;
    const std::vector<std::pair<QString, std::function<void()>>> plantings{
        {"a pipe", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(journal).constData(), 0666), 0); }},
        {"a link", [&] { ASSERT_TRUE(QFile::link(folder + "elsewhere", journal)); }},
    };
    for (const auto& [planted, plant] : plantings) {
        plant();
        EXPECT_NE(ErrorOf([&] {
                      db->Insert("T", {{"K", "9"}, {"Name", "Nine"}});
                  }),
                  ErrorNumber())
            << planted.toStdString();
        QFile::remove(journal);
        EXPECT_EQ(ReadFile(folder + "elsewhere"), "") << planted.toStdString();
    }
    db->Insert("T", {{"K", "9"}, {"Name", "Nine"}});
    EXPECT_EQ(db->QueryValue("SELECT Name FROM T WHERE K = '9'").Text(), "Nine");
}

TEST_F(FileDatabaseTest, ATransactionKeepsOthersOutAndIsUndoneUnlessCommitted)
{
    const auto other = OpenFileDatabase(path, {}, std::chrono::milliseconds(20));
    {
        const Transaction transaction(*db);
        // From its start, so that what it has read still holds when it writes.
        EXPECT_EQ(ErrorOf([&] { other->Execute("DELETE FROM T"); }), ErrorNumber::Locked);
        db->Execute("DELETE FROM T");
        for (const QString& ending :
             QStringList{"COMMIT", "/* done */ end transaction", "; ROLLBACK", "PRAGMA Journal_Mode = OFF"})
            EXPECT_EQ(ErrorOf([&] { db->Execute(ending); }), ErrorNumber::InvalidCall) << ending;
    }
    EXPECT_EQ(other->Execute("DELETE FROM T"), 5);

    constexpr int Full = 2; // nothing short of a power cut shows it otherwise
    EXPECT_EQ(db->QueryValue("PRAGMA synchronous").Int(), Full);
}

TEST_F(FileDatabaseTest, AChangeOfStructureNeitherCascadesNorOrphansRows)
{
    const auto change = [&](const QStringList& statements) {
        return ErrorOf([&] {
            ChangeFileStructure(*db, [&] {
                for (const QString& statement : statements)
                    db->Execute(statement);
            });
        });
    };
    const auto children = [&] { return db->QueryValue("SELECT COUNT(*) FROM Child").Int(); };
    db->Execute("CREATE TABLE Child (K TEXT REFERENCES T ON DELETE CASCADE)");
    for (const QString& statement :
         QStringList{"PRAGMA foreign_keys = OFF", "INSERT INTO Child VALUES ('1'), ('2'), ('lost long ago')",
                     "PRAGMA foreign_keys = ON"})
        db->Execute(statement);

    EXPECT_EQ(change({"CREATE TABLE N (K TEXT PRIMARY KEY)", "INSERT INTO N SELECT K FROM T", "DROP TABLE T",
                      "ALTER TABLE N RENAME TO T"}),
              ErrorNumber());
    EXPECT_EQ(change({"DELETE FROM T WHERE K = '1'", "DELETE FROM Child WHERE K LIKE 'lost%'"}),
              ErrorNumber::RelatedRecordMissing);
    EXPECT_EQ(change({"DROP TABLE T"}), ErrorNumber::RelatedRecordMissing);
    EXPECT_EQ(children(), 3);
    db->Delete("T", {{"K", "1"}});
    EXPECT_EQ(children(), 2);
}

TEST(TextRules, ListOrder)
{
    const std::vector<std::string> inOrder{"{Untitled}", "\"Heroes\"", "“Heroes”", "\"Low\"", "★",
                                           "½ Man",      "¿Dónde?",    "Abbey",    "Dvorak",  "Dvořák",
                                           "Ibiza",      "İstanbul",   "It’s",     "Italy",   "Zebra"};
    for (std::size_t a = 0; a < inOrder.size(); ++a) {
        for (std::size_t b = a + 1; b < inOrder.size(); ++b)
            EXPECT_TRUE(CompareForLists(inOrder[a], inOrder[b]) < 0 &&
                        CompareForLists(inOrder[b], inOrder[a]) > 0)
                << inOrder[a] << " before " << inOrder[b];
    }
}

TEST(TextRules, Like)
{
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"O'Neil", "%o_neil%", true},
        {"DVOŘÁK", "%řá_", true},
        {"aab", "%ab", true},
        {"abab", "%ab", true},
        {"aba", "%ab", false},
        {"", "%%", true},
        {"", "_", false},
        {"abc", "ab", false},
        {"xéy", "%y", true},
        {"abc", "%b%d%", false},
        {"abcd", "a%%_d", true},
        {"\xC3", "%é", false},
    };
    for (const auto& [text, pattern, matches] : cases)
        EXPECT_EQ(MatchesLike(text, pattern), matches) << text << " LIKE " << pattern;
}

TEST(Secrets, OnlyTheSamePasswordUnseals)
{
    const QString sealed = Seal("pâté", "key");
    EXPECT_EQ(Unseal(sealed, "key"), QString("pâté"));
    EXPECT_FALSE(Unseal(sealed, "Key"));
    EXPECT_FALSE(Unseal(sealed.left(20), "key"));
}
