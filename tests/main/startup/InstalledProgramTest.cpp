#include "support/Desktop.h"
#include "support/ScanText.h"
#include "support/SessionManager.h"

class InstalledProgramTest : public DesktopTest {
protected:
    InstalledProgramTest() { Install(folder); }

    QProcess& StartProgram()
    {
        QFile::remove(log);
        QProcess& program = Start(folder + "Platterbooks");
        EXPECT_TRUE(InFront(mainWindow));
        return program;
    }

    // Through the sqlite3 shell, as a user would look.
    QStringList Select(const QString& sql)
    {
        return Output("sqlite3", {"-cmd", ".timeout 30000", folder + "PlatterbooksDB.mdb", sql})
            .trimmed()
            .split('\n');
    }

    // Where a box does not come or go, the log tells how far the program got.
    testing::AssertionResult AnswerBox(const QString& key)
    {
        if (testing::AssertionResult shown = InFront("Platterbook"); !shown)
            return shown << "\n" << LogText().toStdString();
        Keys(key);
        if (testing::AssertionResult gone = InFront(mainWindow); !gone)
            return gone << "\n" << LogText().toStdString();
        return testing::AssertionSuccess();
    }

    QString LogText() const { return QString::fromUtf8(ReadFile(log)); }

    const QString mainWindow = "Platterbooks - Platterbook";
    const QString log = folder + "Platterbooks.log";
};

// Nothing waits for the program between the keys of one window.
TEST_F(InstalledProgramTest, ANewUserEntersFindsAndChangesAnAlbumAtFullSpeed)
{
    Output("setxkbmap", {"cz"}); // a layout that has the accents on keys of their own
    QProcess* program = &StartProgram();
    Keys("alt+f n");
    TypeText(ScanText("012345678905") + "\nThe Long Tide\nDvořák\nO'Neil Records\n");
    Keys("alt+f s");
    ASSERT_TRUE(AnswerBox("Return"));
    Keys("alt+f n");
    TypeText("\nB2\nAnother\nSomeone\n");
    Keys("alt+f s");
    ASSERT_TRUE(AnswerBox("Return"));

    Keys("alt+v Down Return alt+r alt+f n"); // sorted by artist, the first album is on display again
    QStringList tracks;
    QString typing;
    for (int number = 1; number <= 12; ++number) {
        typing += QString("Wave %1 by Dvořák\n3:%2\nO'Neil\n").arg(number).arg(number + 10);
        tracks << QString("%1|Wave %1 by Dvořák|00:03:%2|O'Neil").arg(number).arg(number + 10);
    }
    TypeText(typing);
    Keys("alt+f c alt+m alt+f n");
    TypeText("3/7/2004\n12.5\nGift\nA fine one.");
    Keys("alt+f s alt+f x");
    ASSERT_EQ(ExitCode(*program), 0) << LogText().toStdString();
    const QString trackQuery =
        "SELECT TrackNumber, SelectionName, NewTrackTime, SelectionArtist FROM CDTitles "
        "WHERE CDNumber = '012345678905' ORDER BY TrackNumber";
    EXPECT_EQ(Select(trackQuery), tracks);
    EXPECT_EQ(Select("SELECT PurchaseDate, Price, StoreID, Review FROM MyCDs"),
              QStringList{"2004-03-07|12.5|5|A fine one."});

    Install(folder);
    program = &StartProgram();
    Keys("alt+f Right c");
    ASSERT_TRUE(InFront("Search Screen"));
    Keys("Down Down Down Down Return");
    TypeText("12 BY dvořák\n\n");
    ASSERT_TRUE(InFront(mainWindow));
    Keys("alt+f m");
    TypeText("A Short Tide");
    Keys("alt+f s alt+r Down alt+f d");
    ASSERT_TRUE(AnswerBox("Return"));
    Keys("alt+f x");
    ASSERT_EQ(ExitCode(*program), 0) << LogText().toStdString();
    EXPECT_EQ(Select("SELECT CDNumber, Title, [Artist/Composer], Label FROM Platterbook ORDER BY CDNumber"),
              (QStringList{"012345678905|Short Tide|Dvořák|O'Neil Records", "B2|Another|Someone|"}));
    tracks.removeAt(1);
    EXPECT_EQ(Select(trackQuery), tracks);
}

// No calls a logout off. A Yes changes nothing until the program really ends, and then nothing that is
// open keeps it.
TEST_F(InstalledProgramTest, ALogoutAsksAndOnlyOneThatHappensEndsTheProgram)
{
    using enum SessionManager::Then;
    SessionManager session;
    environment.insert("SESSION_MANAGER", session.Address());
    QProcess& program = StartProgram();
    Keys("alt+f n");
    TypeText("\nA1\nKept\nSomeone\n");
    ASSERT_TRUE(Logs(log, "Please enter the CD Label Name"));

    for (const auto& [answer, then] : {std::pair<QString, SessionManager::Then>{"alt+n", EndsUnlessCalledOff},
                                       {"alt+y", CalledOffElsewhere},
                                       {"alt+y", OnlySaved}}) {
        session.LogOut(then);
        ASSERT_TRUE(InFront("Platterbook"));
        EXPECT_FALSE(session.IsIdle());
        ASSERT_TRUE(AnswerBox(answer));
        ASSERT_TRUE(Eventually([&] { return session.IsIdle(); }));
    }
    // The last Yes was for the edit as it was then.
    TypeText(" too");
    session.Die();
    ASSERT_TRUE(InFront("Platterbook"));
    ASSERT_TRUE(AnswerBox("alt+n"));
    Keys("alt+f s");
    ASSERT_TRUE(AnswerBox("Return"));
    EXPECT_EQ(Select("SELECT Title FROM Platterbook"), QStringList{"Kept"});

    Keys("alt+f n");
    TypeText("\nA2\nGiven up\nSomeone\n");
    ASSERT_TRUE(Logs(log, "Please enter the CD Label Name", 2));
    Keys("alt+h a");
    ASSERT_TRUE(InFront("About Platterbooks"));
    session.LogOut();
    ASSERT_TRUE(InFront("Platterbook"));
    Keys("alt+y");
    EXPECT_EQ(ExitCode(program), 0);
    EXPECT_EQ(Select("SELECT Title FROM Platterbook"), QStringList{"Kept"});
}

TEST_F(InstalledProgramTest, ASecondStartBringsTheFirstForwardAndAKilledOneBlocksNothing)
{
    QProcess& first = StartProgram();
    Output("xdotool", {"getactivewindow", "windowminimize", "--sync"});
    EXPECT_EQ(ExitCode(Start(folder + "Platterbooks")), 0);
    EXPECT_TRUE(InFront(mainWindow));

    first.kill();
    first.waitForFinished();
    StartProgram();
    EXPECT_TRUE(Logs(log, "Form Loaded: MainMenu"));
}

TEST_F(InstalledProgramTest, InstallingAgainPutsNoEmptyCatalogueInPlaceOfOneThatWasMoved)
{
    QFile::rename(folder + "PlatterbooksDB.mdb", tempFolder + "PlatterbooksDB.mdb");
    Install(folder);
    EXPECT_FALSE(QFile::exists(folder + "PlatterbooksDB.mdb"));
}

TEST_F(InstalledProgramTest, AMissingControlDatabaseIsReportedAndTheNextRunKeepsThatLog)
{
    QFile::rename(folder + "Platterbooks.cfg", folder + "away");
    QProcess& failing = Start(folder + "Platterbooks");
    ASSERT_TRUE(InFront("Platterbooks - Initialization"));
    Keys("Return");
    EXPECT_EQ(ExitCode(failing), 1);

    QFile::rename(folder + "away", folder + "Platterbooks.cfg");
    Start(folder + "Platterbooks");
    EXPECT_TRUE(InFront(mainWindow));
    EXPECT_TRUE(Logs(folder + "PlatterbooksError.log", "Unexpected Error in OpenControlDatabase"));
}
