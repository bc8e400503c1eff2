// Control-file mode: installs the update package in the updater's folder.
//
// The files are staged, the catalogue's statements run, the files are put in place, and only then
// is the stored version raised. A run that stops anywhere on the way can simply be repeated: once the
// update is in place, the next one only removes the package's files and says that it is installed.

#include "common/Numbers.h"
#include "main/database/Catalogue.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "updater/ControlFile.h"
#include "updater/DatabaseWork.h"
#include "updater/StagedFiles.h"
#include "updater/Updater.h"

#include <QFileInfo>

#include <unistd.h>

namespace {

// The "Routine Number" of the failure box.
enum class Routine : int { CopyFiles = 7, DatabaseWork = 8 };

// The "RTN" of a deletion that failed.
enum class Erasing : int { Entry = 1, ControlFile = 3 };

// Beside the control file, from just before the version is stored until the user has been told of the
// success; it holds the program's name and the version, a line each. A package of the installed version
// is otherwise refused untouched.
constexpr char InstalledMarkName[] = "Update.installed";

constexpr char InstallFirst[] = "Make sure that the application has been installed and run "
                                "at least once before attempting to install this update.";

qint64 NumberOf(Version version)
{
    return version.Major * 1'000'000LL + version.Minor * 10'000LL + version.Revision;
}

class PackageUpdate {
public:
    explicit PackageUpdate(Updater& updater)
        : m_updater(updater), m_log(updater.Log), m_packageFolder(updater.Facts.ProgramFolder)
    {}

    QStringList Run();

private:
    QStringList Install();
    bool GetParameters();
    void GetDirectoryInfo();
    void ReadSettings();
    void CheckVersions();
    void CheckFiles();
    void CopyFiles(StagedFiles& files);
    bool EraseFiles();
    bool Erase(const QString& name, Erasing what);

    QString GetControlDBName() const { return ControlDBPath(m_appFolder, m_package.ProgramName); }
    QString InstalledMark() const { return m_packageFolder + InstalledMarkName; }
    QString MarkText() const;
    void WriteInstalledMark() const;
    bool ReadInstalledMark();
    bool IsInstalledAlready() const;
    Version InstalledVersion() const { return Version::Parse(m_settings.Version); }
    void Insist(Routine routine, const std::function<void()>& work);
    static void OnControlDatabase(const QString& procedure, const std::function<void()>& work);
    [[noreturn]] static void Cancel(const QString& reason, Box icon);

    Updater& m_updater;
    ProgramLog& m_log;
    const QString m_packageFolder;
    ControlFile m_package;
    QString m_appFolder;
    INIData m_settings; // as installed
};

QStringList PackageUpdate::Run()
{
    m_updater.RemoveOnceTold = InstalledMark();
    // The control file is the last of the package's files to go: without it, only the mark tells what an
    // earlier run installed.
    const bool hasControlFile = InProcedure("GetParameters", [&] { return GetParameters(); });
    if (!hasControlFile && !ReadInstalledMark())
        Updater::Refuse("Unknown Error in GetParameters", Box::Critical);
    GetDirectoryInfo();
    const auto lock = m_updater.LockFolder(m_appFolder);
    ReadSettings();
    QStringList notes;
    if (IsInstalledAlready())
        m_log.WriteLog("Version " + m_package.NewVersion.Text() + " was installed by an earlier run");
    else if (!hasControlFile)
        Updater::Refuse("Unknown Error in GetParameters", Box::Critical);
    else
        notes = Install();

    if (hasControlFile)
        m_log.WriteLog(EraseFiles() ? QString("Temporary files successfully deleted")
                                    : QString("Temporary file cleanup unsuccessful"));
    return notes;
}

QStringList PackageUpdate::Install()
{
    CheckVersions();
    CheckFiles();

    StagedFiles files(m_appFolder, m_package.ProgramName, m_log);
    CopyFiles(files);
    SetAllowZeroLength(m_settings.ProviderIndex, m_settings.dbConnect, m_log);
    Insist(Routine::DatabaseWork, [&] { files.UpdateCatalogue(m_settings.dbConnect, InstalledVersion()); });
    Insist(Routine::CopyFiles, [&] { files.Install(); });
    m_updater.RecordVersion(m_appFolder, m_package.ProgramName, m_package.NewVersion);
    WriteInstalledMark();
    OnControlDatabase("UpdateINIFile", [&] { UpdateINIFile(GetControlDBName(), m_package.NewVersion); });
    m_log.WriteLog("INIFile Updated successfully");
    return files.Notes();
}

QString PackageUpdate::MarkText() const
{
    return m_package.ProgramName + '\n' + m_package.NewVersion.Text();
}

// Written in place: a mark cut short says nothing, and the version is stored only after it is whole. A
// package on a disk that cannot be written updates all the same, as it leaves its files there too.
void PackageUpdate::WriteInstalledMark() const
{
    QFile mark;
    const QByteArray text = MarkText().toUtf8();
    const bool isWritten =
        OpenRefusingLinks(mark, InstalledMark(), QIODevice::WriteOnly | QIODevice::Truncate) &&
        mark.write(text) == text.size() && mark.flush() && fdatasync(mark.handle()) == 0;
    if (!isWritten)
        m_log.WriteLog("Unable to write:" + InstalledMark());
}

bool PackageUpdate::ReadInstalledMark()
{
    const QStringList lines =
        QString::fromUtf8(ReadPlainFile(InstalledMark(), 1000).value_or("")).split('\n');
    if (lines.size() != 2 || !IsPlainFileName(lines[0]))
        return false;
    m_package.ProgramName = lines[0];
    m_package.NewVersion = Version::Parse(lines[1]);
    return true;
}

bool PackageUpdate::IsInstalledAlready() const
{
    return InstalledVersion() == m_package.NewVersion &&
           QString::fromUtf8(ReadPlainFile(InstalledMark(), 1000).value_or("")) == MarkText();
}

bool PackageUpdate::GetParameters()
{
    const QString path = m_updater.FindDatFile(ControlFileName);
    if (path.isEmpty())
        return false;
    m_package = ControlFile::Parse(ReadTextFile(path));
    if (m_package.ProgramName.isEmpty())
        m_package.ProgramName = m_updater.Facts.ProgramName;
    if (!IsPlainFileName(m_package.ProgramName))
        Cancel("'" + m_package.ProgramName + "' is not a valid program name.", Box::Critical);
    return true;
}

void PackageUpdate::GetDirectoryInfo()
{
    const Registry& registry = m_updater.Host.Registry;
    QString folder = registry.GetSetting(m_package.ProgramName, DirectoriesSection, "DDIR");
    m_log.WriteLog("GetDirectoryInfo: Pass 1 DDir=" + folder);
    if (folder.isEmpty()) {
        const QString key = AppPathsKey(m_package.ProgramName);
        folder = registry.GetRegistryValue(RegistryRoot::LocalMachine, key, "Path").value_or(QString());
        m_log.WriteLog("GetDirectoryInfo: Pass 2 Path=" + folder);
        if (folder.isEmpty())
            m_log.WriteLog(key);
    }
    m_appFolder = WithSeparator(FindPath(folder));
    if (!m_appFolder.startsWith('/')) {
        Cancel("The folder of " + m_package.ProgramName + " could not be found\n" + InstallFirst,
               Box::Exclamation);
    }
}

void PackageUpdate::ReadSettings()
{
    const QString path = GetControlDBName();
    if (!FindPath(path).isEmpty())
        return OnControlDatabase("GetUserInfo", [&] { m_settings = GetUserInfo(path); });

    // The program then counts as version 0.
    const QString text = "'" + path + "' Database could not be found\n" + InstallFirst;
    m_log.WriteLog(text);
    m_updater.Tell(text, Box::Exclamation);
}

void PackageUpdate::CheckVersions()
{
    const Version installed = InstalledVersion();
    const Version offered = m_package.NewVersion;
    m_log.WriteLog("CurVer=" + Str(NumberOf(installed)) + "; NewVer=" + Str(NumberOf(offered)));

    const QString attempt = "You are attempting to install version " + offered.Text() + ".\n";
    if (installed == offered)
        Cancel("Version " + offered.Text() + " has already been installed.", Box::Information);
    if (offered < installed)
        Cancel(attempt + "A newer version, " + installed.Text() + " has already been installed.",
               Box::Information);
    if (installed < m_package.MinOldVersion) {
        Cancel(attempt + "The version currently installed is version " + installed.Text() +
                   ".\nThis update requires that version " + m_package.MinOldVersion.Text() +
                   " or higher be installed first.",
               Box::Exclamation);
    }
}

void PackageUpdate::CheckFiles()
{
    for (const QString& entry : std::as_const(m_package.FileCopyList)) {
        if (InstalledAs(entry).Name.isEmpty())
            Cancel("'" + entry + "' is not a valid name for a package file.", Box::Critical);
        if (!QFileInfo(FindPath(m_packageFolder + entry)).isFile())
            Updater::RefuseMissingFile(m_packageFolder + entry);
    }
}

void PackageUpdate::CopyFiles(StagedFiles& files)
{
    for (const QString& entry : std::as_const(m_package.FileCopyList)) {
        const InstalledFile file = InstalledAs(entry);
        const QString source = m_packageFolder + entry;
        const QString destination = m_appFolder + file.Name;
        m_updater.ShowProgress(destination);
        m_log.WriteLog("Copying from:" + source + " to:" + destination);
        InProcedure("CopyFiles: Source File=" + source,
                    [&] { files.Add(source, destination, file.IsProgram); });
    }
    // A packaged control database must not claim the new version before the update is complete.
    if (const QString packaged = files.UpcomingControlDatabase(); packaged != GetControlDBName())
        OnControlDatabase("UpdateINIFile", [&] { UpdateINIFile(packaged, InstalledVersion()); });
}

bool PackageUpdate::EraseFiles()
{
    bool erased = true;
    for (const QString& entry : std::as_const(m_package.FileCopyList)) {
        // In a package that was unpacked into the program folder, this is the installed file.
        const bool isInstalled = InstalledAs(entry).Name == entry && IsSameFile(m_packageFolder, m_appFolder);
        // One that is gone already was deleted by an earlier run.
        if (!isInstalled && !FindPath(m_packageFolder + entry).isEmpty())
            erased = Erase(entry, Erasing::Entry) && erased;
    }
    return Erase(ControlFileName, Erasing::ControlFile) && erased;
}

bool PackageUpdate::Erase(const QString& name, Erasing what)
{
    const QString path = m_packageFolder + name;
    const bool erased = QFile::remove(ResolvePath(path));
    m_log.WriteLog(erased ? "Input file '" + path + "' deleted"
                          : "Unable to delete:" + path + " RTN:" + Str(int(what)));
    return erased;
}

void PackageUpdate::Insist(Routine routine, const std::function<void()>& work)
{
    m_updater.Insist("Routine Number:" + Str(int(routine)), work);
}

void PackageUpdate::OnControlDatabase(const QString& procedure, const std::function<void()>& work)
{
    try {
        InProcedure(procedure, work);
    } catch (const Error& error) {
        if (error.Number() != ErrorNumber::Locked)
            throw;
        Updater::RefuseLocked();
    }
}

void PackageUpdate::Cancel(const QString& reason, Box icon)
{
    Updater::Refuse(reason + "\nUpdate canceled", icon);
}

} // namespace

QStringList PerformUpdate(Updater& updater)
{
    return PackageUpdate(updater).Run();
}
