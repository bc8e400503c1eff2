// install-folder BUILD FOLDER: installs a finished build in the same steps as an update package, so
// that a run which stops anywhere can be repeated. scripts/install says what it does and returns.

#include "common/BuildSettings.h"
#include "main/database/Catalogue.h"
#include "main/database/Installation.h"
#include "main/database/Pictures.h"
#include "platform/system/Clock.h"
#include "platform/system/Error.h"
#include "platform/system/Paths.h"
#include "platform/system/Registry.h"
#include "platform/system/SingleInstance.h"
#include "updater/DatabaseWork.h"
#include "updater/StagedFiles.h"

#include <QCoreApplication>
#include <QDir>

#include <iostream>

#include <pwd.h>
#include <sysexits.h>
#include <unistd.h>

namespace {

void Say(const QString& text)
{
    std::cout << text.toStdString() << '\n';
}

QString LoginName()
{
    const passwd* user = getpwuid(getuid());
    if (!user)
        return {};
    const QString fullName = QString::fromLocal8Bit(user->pw_gecos).section(',', 0, 0);
    return fullName.isEmpty() ? QString::fromLocal8Bit(user->pw_name) : fullName;
}

// A catalogue from a backup may be older than its installation.
Version OldestVersion(const INIData& settings, const QString& folder)
{
    const Version stored = Version::Parse(settings.Version);
    try {
        constexpr std::chrono::seconds Timeout(3);
        const auto catalogue = OpenConnection(CatalogueConnection(settings.dbConnect, folder), Timeout);
        const Value version = catalogue->QueryValue("SELECT Version FROM INIFile");
        return version.IsNull() ? stored : std::min(stored, Version::Parse(version.Text()));
    } catch (const Error&) {
        // That matters only if statements are due, and is reported then.
        return stored;
    }
}

// The build is what the installation was made from, wherever the installer was started.
void Register(const ProgramFacts& facts, const INIData& settings, const QString& build)
{
    Registry registry;
    const QString user = settings.User.isEmpty() ? LoginName() : settings.User;
    if (!RecordInstallation(registry, facts, build, user, settings.Company))
        throw Error(ErrorNumber::PathAccess, "The installation could not be recorded");
}

void Install(const QString& build, const QString& folder)
{
    const QString program = folder + ProductName;
    const QString control = FindPath(ControlDBPath(folder, ProductName));
    const bool isNew = control.isEmpty();
    const INIData settings = isNew ? INIData() : GetUserInfo(control);
    // The settings may come from a backup, and then understate the program.
    const Version installed =
        std::max(Version::Parse(settings.Version), ProgramFileVersion(program).value_or(Version()));
    if (installed > BuildVersion) {
        return Say("Version " + installed.Text() + " in " + folder + " is newer than this " +
                   BuildVersion.Text() + ", and was left alone.");
    }

    const SystemClock clock;
    ProgramLog log({.Path = folder + "Install.log", .Header = "Installing " + BuildVersion.Text()}, clock);
    StagedFiles files(folder, ProductName, log);
    for (const QString& name : ListFiles(build + "program"))
        files.Add(build + "program/" + name, folder + name);
    const QString controlName = QString(ProductName) + ".cfg";
    files.Add(build + "shipped/" + controlName, folder + controlName);
    // An installation that has lost sight of its catalogue must ask for it, not show an empty one.
    if (isNew && FindPath(folder + DefaultCatalogueFile).isEmpty())
        files.Add(build + "shipped/" + DefaultCatalogueFile, folder + DefaultCatalogueFile);

    files.UpdateCatalogue(settings.dbConnect, OldestVersion(settings, folder));
    files.Install();
    QDir().mkpath(Pictures(folder).Folder());
    Register(InitAppInfo(program, ProductName), settings, build);
    for (const QString& note : files.Notes())
        Say(note);
    Say(QString(ProductName) + ' ' + BuildVersion.Text() + " is installed in " + folder);
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::cerr << "usage: install-folder BUILD FOLDER\n";
        return EXIT_FAILURE;
    }
    const QString folder = WithSeparator(QDir(arguments[2]).absolutePath());
    SingleInstance lock(folder);
    if (!lock.TryClaim()) {
        std::cerr << "Nothing was installed: " << ProductName << " is running, or is being updated.\n";
        return EX_TEMPFAIL;
    }
    try {
        Install(WithSeparator(QDir(arguments[1]).absolutePath()), folder);
        return EXIT_SUCCESS;
    } catch (const Error& error) {
        std::cerr << "The installation failed: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
