// Saving into a catalogue file that cannot be written.
#include "knocks/AlbumEntry.h"
#include "main/albums/MainMenu.h"
#include "support/Hardships.h"

#include <QProcess>

using namespace std::chrono_literals;

namespace {

class BadFile : public FormTest {
protected:
    BadFile()
    {
        AddAlbum("A1", "Harbour", "Mara Quill");
        AddTrack("A1", 1, 1, "Outward", 200);
        m_saved = ReadFile(file);
    }

    void Reopen() { catalogue.OpenDatabaseConnection(QString(catalogue.ConnectionString), 100ms); }

    // The fixture fails on any further box, such as the one that follows a successful save.
    void ExpectTheSaveToFail(const QString& reason)
    {
        MainMenu window(app);
        window.Show();
        dialogs.Expect(reason, Answer::Cancel);
        SaveNewAlbum(window, 1);
        EXPECT_EQ(lifetime.ExitCode(), EXIT_FAILURE);
    }

    void TearDown() override
    {
        Reopen();
        EXPECT_EQ(Select("SELECT Title FROM Platterbook"), QStringList{"Harbour"});
        EXPECT_TRUE(ReadFile(file) == m_saved);
    }

    const QString file = folder + DefaultCatalogueFile;

private:
    QByteArray m_saved;
};

// The parameter is how far into a file anything can be written.
struct FilledDisk : BadFile, testing::WithParamInterface<rlim_t> {};

TEST_P(FilledDisk, IsReportedAndLosesNothing)
{
    const FullDisk room(GetParam());
    ExpectTheSaveToFail("disk");
}

// No room at all, room for a part of the journal, and room for the journal but not for the commit.
INSTANTIATE_TEST_SUITE_P(Room, FilledDisk, testing::Values(0, 6000, 40000));

TEST_F(BadFile, OneThatCannotBeWrittenIsRefusedByName)
{
    const WithoutRoot plainUser(temporary.path());
    for (const QString& path : {file, folder}) {
        const QFile::Permissions usual = QFile::permissions(path);
        QFile::setPermissions(path, usual & ~(QFile::WriteOwner | QFile::WriteUser));
        try {
            Reopen();
            ADD_FAILURE() << "It opened although " << path << " is read-only";
        } catch (const Error& error) {
            EXPECT_TRUE(Contains(error.Text(), file));
        }
        QFile::setPermissions(path, usual);
    }
}

// The parameter is what the other process is in the middle of.
struct LockedFile : BadFile, testing::WithParamInterface<std::string> {};

TEST_P(LockedFile, IsReportedAfterTheTimeOut)
{
    Reopen();
    QProcess other;
    other.start("sqlite3", {"-init", "/dev/null", file});
    other.write(QByteArray::fromStdString("BEGIN " + GetParam() + "; SELECT Title FROM Platterbook;\n"));
    ASSERT_TRUE(other.waitForReadyRead());

    ExpectTheSaveToFail("database is locked");

    other.closeWriteChannel();
    other.waitForFinished();
}

// A writer keeps the save from beginning, a reader from being committed.
INSTANTIATE_TEST_SUITE_P(By, LockedFile, testing::Values("IMMEDIATE", "DEFERRED"));

} // namespace
