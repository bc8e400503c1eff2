#include "launcher/Launcher.h"

#include "common/BuildSettings.h"
#include "support/Mutation.h"
#include "support/TestHost.h"

#include <QProcess>
#include <QTest>

namespace {

constexpr char Tag[] = "[TagInfo]\r\nCompany=Other\r\nCompany=Fennick Veruvuzuzaz\r\nMisc=Platterbooks\r\n"
                       "Version=2.01.0003\r\nversion=9\r\n";

// The real Tarnbrook on a medium. The programs that it starts are scripts that leave a trace.
class LauncherTest : public HostTest {
protected:
    LauncherTest() { EXPECT_TRUE(QFile::copy(TARNBROOK, disk + "Tarnbrook")); }

    void Record(const QString& name = "Platterbooks")
    {
        machine.SetRegistryValue(RegistryRoot::LocalMachine, R"(SOFTWARE\Fennick\)" + name + R"(\2.01.0003)",
                                 InstalledMarker, "1");
        machine.SetRegistryValue(RegistryRoot::LocalMachine, AppPathsKey(name), "Path", folder.chopped(1));
    }

    void AddProgram(const QString& path) const
    {
        WriteProgram(
            path,
            "#!/bin/sh\necho \"$0 in $PWD/\" > \"$TMPDIR/new\"; mv \"$TMPDIR/new\" \"$TMPDIR/trace\"\n");
    }

    int Run(const QStringList& arguments = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", temporary.path());
        environment.insert("TMPDIR", temp);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(disk + "Tarnbrook", arguments);
        EXPECT_TRUE(process.waitForFinished() && process.exitStatus() == QProcess::NormalExit);
        return process.exitCode();
    }

    QString TakeTrace() const
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(temp + "trace"); }, 20'000));
        const QString trace = QString::fromUtf8(ReadFile(temp + "trace"));
        QFile::remove(temp + "trace");
        return trace;
    }

    QString Log() const { return QString::fromUtf8(ReadFile(temp + "Tarnbrook.log")); }

    void GivesEachExitCode(const QStringList& arguments, const QString& installerFolder)
    {
        EXPECT_EQ(Run(arguments), 255);
        EXPECT_TRUE(Contains(Log(), "Executable not found"));
        EXPECT_TRUE(Contains(Log(), "Exiting Application, errCode:-1"));

        AddProgram(installerFolder + "SETUP");
        EXPECT_EQ(Run(arguments), 1);
        EXPECT_TRUE(Contains(TakeTrace(), installerFolder + "SETUP in "));

        Record();
        EXPECT_EQ(Run(arguments), 253) << "recorded, but the program is gone";

        AddProgram(folder + "Platterbooks");
        EXPECT_EQ(Run(arguments), 0);
        EXPECT_EQ(TakeTrace(), QString(folder + "Platterbooks in " + folder + '\n'));
        EXPECT_TRUE(
            Contains(Log(), R"(Looking for Registry Entry:SOFTWARE\Fennick\Platterbooks\2.01.0003: )"));
    }

    const QString medium = MakeFolder("medium");
    const QString disk = MakeFolder("medium/Disk1");
    const QString temp = MakeFolder("temp");
    Registry machine{temporary.filePath("Platterbooks")};
};

TEST_F(LauncherTest, GivesEachExitCodeByCommandLine)
{
    GivesEachExitCode({"Platterbooks", "2.01.0003"}, disk);
    EXPECT_EQ(Run({"Platterbooks 2.01.0003 beta"}), 1) << "the version is all behind the first blank";
    TakeTrace();
}

TEST_F(LauncherTest, GivesEachExitCodeByDataTag)
{
    EXPECT_EQ(Run(), 255);
    EXPECT_TRUE(Contains(Log(), "File not found:" + medium + "DATA.TAG"));

    WriteFile(medium + "data.tag", Tag);
    GivesEachExitCode({}, medium);
    WriteFile(medium + "data.tag", "Company=Fennick\nMisc=Platterbooks\nVersion=2.01.0003");
    EXPECT_EQ(Run(), 0);
    TakeTrace();
}

TEST_F(LauncherTest, FailsWhenItCannotOrMustNotStartWhatIsNamed)
{
    EXPECT_EQ(Run({"Platterbooks"}), 253);

    Record("../Escape");
    AddProgram(temporary.filePath("Escape"));
    EXPECT_EQ(Run({"../Escape", "2.01.0003"}), 253);

    WriteProgram(disk + "setup", "#!/no/such/interpreter\n");
    EXPECT_EQ(Run({"Platterbooks", "2.01.0003"}), 253);
    EXPECT_FALSE(QFile::exists(temp + "trace"));
}

TEST_F(LauncherTest, ItsLogIsPlainAndNeverWrittenThroughALink)
{
    WriteFile(folder + "victim", "untouched");
    ASSERT_TRUE(QFile::link(folder + "victim", temp + "Tarnbrook.log"));
    Run();

    EXPECT_EQ(ReadFile(folder + "victim"), "untouched");
    const auto [major, minor, revision] = BuildVersion;
    EXPECT_TRUE(Contains(
        Log(), QString::asprintf("Program: Tarnbrook; Version: %d.%d.%d; Date: ", major, minor, revision)));
    EXPECT_FALSE(Log().contains("Elapsed") || Log().contains("Examining") || Log().contains("Time:"));
}

TEST_F(LauncherTest, ADamagedDataTagStartsNothingButTheProgramOrItsInstaller)
{
    Record();
    AddProgram(folder + "Platterbooks");
    AddProgram(medium + "setup");
    ProgramLog log({.Path = temp + "Tarnbrook.log"}, clock);
    std::mt19937 random(8);
    for (int round = 0; round < 1000; ++round) {
        WriteFile(medium + "DATA.TAG", QByteArray::fromStdString(Mutated(Tag, random)));
        shell.Started.clear();
        shell.StartedOwn.clear();
        const LaunchResult result = Launcher(disk, shell, machine, log).Run({});
        const QStringList expected =
            result == LaunchResult::ProgramStarted     ? QStringList{folder + "Platterbooks"}
            : result == LaunchResult::InstallerStarted ? QStringList{medium + "setup"}
                                                       : QStringList();
        ASSERT_EQ(shell.Started, expected) << "round " << round;
        ASSERT_EQ(shell.StartedOwn, result == LaunchResult::ProgramStarted ? expected : QStringList());
    }
}

} // namespace
