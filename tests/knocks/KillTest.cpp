// The program is killed in the middle of writing, again and again, on one catalogue.
#include "knocks/AlbumEntry.h"
#include "main/startup/Startup.h"
#include "main/tools/Tapes.h"

#include <QApplication>
#include <QDeadlineTimer>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr int Rounds = 12;
constexpr int CommandsPerRound = 50;
constexpr int TracksPerTape = 12;

// Commands are numbered: the even ones save an album, the odd ones record the tape of that number.
class Kill : public FormTest {
protected:
    Kill()
    {
        Transaction transaction(Db());
        AddAlbum("SOURCE", "Salt Roads", "O'Neil");
        for (int track = 1; track <= TracksPerTape; ++track)
            AddTrack("SOURCE", 1, track, "Song", 300);
        for (int tape = 1; tape <= (Rounds + 1) * CommandsPerRound; tape += 2)
            Db().Execute("INSERT INTO Tapes (TapeNumber, Side, TapeManufacturer) VALUES (?, 1, 1)",
                         {QString::number(tape)});
        transaction.Commit();
        // A connection must not be carried into a child process.
        catalogue.CloseDatabaseConnection();
        control.Close();
    }

    // Starts the program, and writes the number of each command that it has finished to `pipe`.
    [[noreturn]] void RunProgram(int first, int pipe)
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dialogs.Otherwise = [](const auto&) { return Answer::Ok; };
        Startup startup(host);
        startup.Main(folder + "Platterbooks");
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<AppForm*>(widget);
            for (int command = first; window && command < first + CommandsPerRound; ++command) {
                if (command % 2 == 0)
                    SaveNewAlbum(*window, command);
                else
                    window->Run("Tape", [&] {
                        BuildTape(window->DBConnection(), QString::number(command), "SOURCE",
                                  {{{"Recorded"}, {"Recorded"}}});
                    });
                if (lifetime.HasEnded() || write(pipe, &command, sizeof command) < 0)
                    break;
            }
        }
        _exit(EXIT_FAILURE);
    }

    // Lets `commands` commands finish, and kills the program `delay` after it next begins to write.
    void RunAndKill(int first, int commands, std::chrono::microseconds delay)
    {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            RunProgram(first, ends[1]);
        close(ends[1]);
        const auto takeConfirmation = [&] {
            int command = 0;
            const bool came = read(ends[0], &command, sizeof command) > 0;
            if (came)
                m_confirmed << command;
            return came;
        };

        for (int count = 0; count < commands; ++count)
            EXPECT_TRUE(takeConfirmation()) << "The program did not start, or could not save";
        for (const QDeadlineTimer patience(10s); !QFile::exists(file + Journal) && !patience.hasExpired();)
            std::this_thread::yield();
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        while (takeConfirmation()) {
        }
        close(ends[0]);
    }

    // Looks at a copy, so that the next start has to recover the file by itself.
    void ExpectWholeCommandsOnly(const QString& copy)
    {
        QFile::copy(file, copy);
        interrupted += QFile::copy(file + Journal, copy + Journal);
        catalogue.OpenDatabaseConnection(rtnBuildConnectString({Provider::Jet40, copy}));
        EXPECT_EQ(Select("PRAGMA integrity_check"), QStringList{"ok"});

        const QStringList albums =
            Select("SELECT Label FROM Platterbook WHERE Label LIKE 'Knock%' ORDER BY 1");
        EXPECT_EQ(albums,
                  Select("SELECT Manufacturer FROM UPCCodes WHERE Manufacturer LIKE 'Knock%' ORDER BY 1"));
        const QStringList tapes = Select("SELECT TapeNumber, COUNT(*) FROM TapeTitles "
                                         "WHERE SelectionName = 'Song' GROUP BY 1 ORDER BY 1");
        EXPECT_EQ(tapes, Select("SELECT TapeNumber, ? FROM Tapes WHERE Side = 2 AND SideTitle = 'Recorded' "
                                "ORDER BY 1",
                                {TracksPerTape}));
        for (const int command : std::as_const(m_confirmed)) {
            EXPECT_TRUE(albums.contains(QString("Knock %1").arg(command)) ||
                        tapes.contains(QString("%1|%2").arg(command).arg(TracksPerTape)))
                << "Command " << command << " is lost";
        }
        catalogue.CloseDatabaseConnection();
    }

    static constexpr char Journal[] = "-journal";
    const QString file = folder + DefaultCatalogueFile;
    int interrupted = 0; // kills that left a journal behind

private:
    QList<int> m_confirmed;
};

TEST_F(Kill, EveryConfirmedSaveSurvivesAndNoneIsHalfDone)
{
    std::mt19937 random(1);
    for (int round = 1; round <= Rounds && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        // From no delay to 16 ms, since disks differ that much in how long a commit takes.
        const std::chrono::microseconds delay(random() % (4U << round));
        RunAndKill(round * CommandsPerRound, 1 + round % 2, delay);
        ExpectWholeCommandsOnly(temporary.filePath(QString::number(round)));
    }
    EXPECT_GT(interrupted, 0);
}

} // namespace
