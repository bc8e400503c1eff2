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
        Reopen();
        m_window.Show();
    }

    void Reopen() { catalogue.OpenDatabaseConnection(QString(catalogue.ConnectionString), 100ms); }

    // `obstruct` gives the cause, which lasts as long as its result. Each of `boxes` says why.
    void ExpectTheSaveToWaitFor(const QString& reason, const auto& obstruct, int boxes = 1)
    {
        const QByteArray saved = ReadFile(file);
        {
            const auto cause = obstruct();
            for (int box = 0; box < boxes; ++box)
                dialogs.Expect(reason);
            SaveNewAlbum(m_window, 1);
        }
        EXPECT_EQ(Select("SELECT Title FROM Platterbook"), QStringList{"Harbour"});
        EXPECT_TRUE(ReadFile(file) == saved);
        EXPECT_EQ(m_window.List().RecordCount(), 1);

        dialogs.Expect("Be sure to add 'My CD'");
        Trigger(m_window, "save");
        EXPECT_EQ(Select("SELECT Title, Label FROM Platterbook ORDER BY Title"),
                  (QStringList{"Album 1|Knock 1", "Harbour|NULL"}));
        EXPECT_EQ(m_window.List().RecordCount(), 2);
    }

    // Takes the owner's right to write away for as long as the result lives.
    static auto MadeReadOnly(const QString& path)
    {
        const QFile::Permissions usual = QFile::permissions(path);
        QFile::setPermissions(path, usual & ~(QFile::WriteOwner | QFile::WriteUser));
        return qScopeGuard([=] { QFile::setPermissions(path, usual); });
    }

    const QString file = folder + DefaultCatalogueFile;

private:
    MainMenu m_window{app};
};

// The parameter is how far into a file anything can be written.
struct FilledDisk : BadFile, testing::WithParamInterface<rlim_t> {};

TEST_P(FilledDisk, IsReportedAndLosesNothing)
{
    ExpectTheSaveToWaitFor("disk is full", [] { return FullDisk(GetParam()); });
}

// No room at all, room for a part of the journal, and room for the journal but not for the commit.
INSTANTIATE_TEST_SUITE_P(Room, FilledDisk, testing::Values(0, 6000, 40000));

TEST_F(BadFile, OneThatCannotBeWrittenIsRefusedByName)
{
    const WithoutRoot plainUser(temporary.path());
    for (const QString& path : {file, folder}) {
        const auto readOnly = MadeReadOnly(path);
        try {
            Reopen();
            ADD_FAILURE() << "It opened although " << path << " is read-only";
        } catch (const Error& error) {
            EXPECT_TRUE(Contains(error.Text(), file));
        }
    }
}

TEST_F(BadFile, AFolderThatTurnsReadOnlyIsReportedAndLosesNothing)
{
    const WithoutRoot plainUser(temporary.path());
    ExpectTheSaveToWaitFor("The catalogue is read-only", [&] { return MadeReadOnly(folder); });
}

// The parameter is what the other process is in the middle of.
struct LockedFile : BadFile, testing::WithParamInterface<std::string> {};

TEST_P(LockedFile, IsReportedAfterTheTimeOut)
{
    QProcess other;
    ExpectTheSaveToWaitFor(
        "database is locked",
        [&] {
            other.start("sqlite3", {"-init", "/dev/null", file});
            other.write(
                QByteArray::fromStdString("BEGIN " + GetParam() + "; SELECT Title FROM Platterbook;\n"));
            EXPECT_TRUE(other.waitForReadyRead());
            return qScopeGuard([&] {
                other.closeWriteChannel();
                other.waitForFinished();
            });
        },
        GetParam() == "EXCLUSIVE" ? 2 : 1);
}

// A writer keeps the save from beginning, a reader from being committed, and a writer that is
// committing keeps even the label from being looked up, which says so when the UPC box is left.
INSTANTIATE_TEST_SUITE_P(By, LockedFile, testing::Values("IMMEDIATE", "DEFERRED", "EXCLUSIVE"));

} // namespace
