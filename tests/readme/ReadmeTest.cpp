// The README's commands that handle the collector's data, taken from the README itself.

#include "platform/data/FileDatabase.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "support/DatabaseTest.h"
#include "updater/DatabaseWork.h"

#include <QProcess>

namespace {

class ReadmeTest : public DatabaseTest {
protected:
    ReadmeTest() { AddToFile("É1"); }

    void AddToFile(const QString& number) const
    {
        OpenFileDatabase(file, {})->Insert("Platterbook", {{"CDNumber", number}});
    }

    // The first block of commands that holds `piece`.
    static QString Block(const QString& piece)
    {
        for (const QString& text : ReadTextFile(SOURCE_DIR "/README.md").split("```")) {
            if (text.startsWith("sh\n") && text.contains(piece))
                return text.mid(3);
        }
        throw std::runtime_error("The README has no such command");
    }

    // In the program folder, with the placeholders filled in. Whether it succeeded.
    bool Run(QString commands) const
    {
        const DatabaseLocation& server = serverCatalogue.value().Location();
        commands
            .replace("-h SERVER -u USER -p",
                     "--no-defaults -h " + server.Server + " -u " + server.UserID + " -p" + server.Password)
            .replace("platterbooks", server.DataSource)
            .replace("SOURCE/", "'" SOURCE_DIR "'/");
        QProcess shell;
        shell.setWorkingDirectory(folder);
        shell.setProcessChannelMode(QProcess::ForwardedChannels);
        shell.start("env", {"HOME=" + home, "db=" + file, "bash", "-c", commands});
        return shell.waitForFinished(-1) && shell.exitCode() == 0;
    }

    const QString home = MakeFolder("my home");
    const QString file = folder + DefaultCatalogueFile;
};

TEST_F(ReadmeTest, NoBackupIsLostToACatalogueThatIsNotThere)
{
    ASSERT_TRUE(Run(Block(".backup")));
    QFile::remove(file);
    EXPECT_FALSE(Run(Block(".backup")));
    EXPECT_FALSE(Run(Block("Baroque")));
    EXPECT_FALSE(QFile::exists(file));
    WriteFile(file, {});
    EXPECT_FALSE(Run(Block(".backup")));

    ASSERT_TRUE(Run(Block("cp ~/Backup")));
    EXPECT_EQ(OpenFileDatabase(file, {})->QueryValue("SELECT CDNumber FROM Platterbook").Text(), "É1");
    EXPECT_TRUE(Run(Block("Baroque")));
}

TEST_F(ReadmeTest, ARefusedMoveToAServerStopsAndCanBeRepeatedAndLookUpRowsFollow)
{
    const QString drop = "mariadb -h SERVER -u USER -p -e 'DROP DATABASE platterbooks'\n";
    const auto stored = [&] { return control.Db().QueryValue("SELECT dbConnect FROM INIFile").Text(); };
    control.Db().Execute("UPDATE INIFile SET dbConnect = 'the file'");
    AddToFile("é1");
    EXPECT_FALSE(Run(drop + Block("export-catalogue")));
    EXPECT_EQ(stored(), "the file");

    OpenFileDatabase(file, {})->Execute("UPDATE Platterbook SET CDNumber = rowid");
    OpenFileDatabase(file, {})->Insert("CDStore", {{"ID", 0}, {"Description", "Unknown"}});
    ASSERT_TRUE(Run(drop + Block("export-catalogue")));
    EXPECT_EQ(stored(), "");
    EXPECT_TRUE(Run("mariadb -h SERVER -u USER -p platterbooks <<" + Block("Baroque").section("<<", 1)));
    catalogue.OpenDatabaseConnection(serverCatalogue->ConnectionString());
    const QString stores =
        "SELECT ID FROM CDStore WHERE Description IN ('Unknown', 'Flea Market') ORDER BY ID";
    EXPECT_EQ(Select(stores), QStringList({"0", "8"}));

    // Its backup, read back after a loss.
    ASSERT_TRUE(Run(Block("mariadb-dump")));
    Db().Execute("DELETE FROM CDStore");
    ASSERT_TRUE(Run("mariadb -h SERVER -u USER -p < ~/Backup/platterbooks.sql"));
    EXPECT_EQ(Select(stores), QStringList({"0", "8"}));
}

TEST_F(ReadmeTest, TheStatementsThatAnUpdateLeftToAServerRunFromItsLog)
{
    // A piece with a comment ends its line, and a text may look like the log's own quoting and time, at
    // the end of a line too.
    control.Db().Execute("INSERT INTO DatabaseUpdates VALUES (9, 0, 0, 1, 1, ?), (9, 0, 0, 1, 2, ')'), "
                         "(9, 0, 0, 2, 1, ?), (9, 0, 0, 4, 1, ?), "
                         "(9, 0, 0, 5, 1, 'UPDATE INIFile SET Version = ''9.00.0000''')",
                         {"CREATE TABLE Shelves (Label TEXT -- as on the rack's front",
                          "INSERT INTO Shelves VALUES ('Row ''A'': 1:02:03 PM'), ('Row B');",
                          "INSERT INTO Shelves VALUES ('tick'': 10:20:30 AM\ntock')"});
    ProgramLog updateLog({.Path = folder + "Update.log"}, clock);
    ASSERT_EQ(MakeServerUpdates(folder + "Platterbooks.cfg", {3}, serverCatalogue->ConnectionString(),
                                updateLog, {}),
              Updates::LeftToTheServer);

    ASSERT_TRUE(Run(Block("Not executed")));
    catalogue.OpenDatabaseConnection(serverCatalogue->ConnectionString());
    EXPECT_EQ(Select("SELECT Label FROM Shelves ORDER BY Label"),
              QStringList({"Row 'A': 1:02:03 PM", "Row B", "tick': 10:20:30 AM\ntock"}));
    EXPECT_EQ(Select("SELECT Version FROM INIFile"), QStringList{"9.00.0000"});
}

} // namespace
