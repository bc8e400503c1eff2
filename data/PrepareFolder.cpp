// prepare-folder [--register] FOLDER: gives a new program folder its two databases, and with
// --register records the installation. A database that is there already is never touched.

#include "common/BuildSettings.h"
#include "main/database/Catalogue.h"
#include "main/database/Pictures.h"
#include "platform/data/FileDatabase.h"
#include "platform/system/Error.h"
#include "platform/system/Paths.h"
#include "platform/system/Registry.h"

#include <QCoreApplication>
#include <QDir>

#include <iostream>

#include <pwd.h>
#include <unistd.h>

namespace {

// The files of one folder of data/, in name order.
QString Script(const QString& folder)
{
    QString script;
    for (const QFileInfo& entry : QDir(":/" + folder).entryInfoList(QDir::Files, QDir::Name)) {
        QFile file(entry.filePath());
        file.open(QIODevice::ReadOnly);
        script += QString::fromUtf8(file.readAll());
    }
    return script.replace("@VERSION@", BuildVersion.Text())
        .replace("@MAKER_SITE@", QString(MakerSite).replace("'", "''"));
}

void MakeDatabases(const QString& folder)
{
    QDir().mkpath(Pictures(folder).Folder());
    // An installation that has lost sight of its catalogue must ask for it, not show an empty one.
    if (!FindPath(ControlDBPath(folder, ProductName)).isEmpty())
        return;
    if (FindPath(folder + DefaultCatalogueFile).isEmpty())
        CreateFileDatabase(folder + DefaultCatalogueFile, Script("catalogue"));
    CreateFileDatabase(folder + ProductName + ".cfg", Script("control"), ControlDatabasePassword());
}

QString UserName()
{
    const passwd* user = getpwuid(getuid());
    if (!user)
        return {};
    const QString fullName = QString::fromLocal8Bit(user->pw_gecos).section(',', 0, 0);
    return fullName.isEmpty() ? QString::fromLocal8Bit(user->pw_name) : fullName;
}

void Register(const QString& folder)
{
    Registry registry;
    const auto record = [&](const QString& key, const QString& name, const QString& value) {
        if (!registry.SetRegistryValue(RegistryRoot::LocalMachine, key, name, value))
            throw Error(ErrorNumber::PathAccess, "The installation could not be recorded");
    };
    const QString key = InitAppInfo(folder + ProductName, ProductName).InstallationKey();
    if (!registry.GetRegistryValue(RegistryRoot::LocalMachine, key, "User Name")) {
        record(key, "User Name", UserName());
        record(key, "Company Name", {});
    }
    record(key, "Installation Source", QDir::currentPath());
    record(key, "Target Directory", folder);
    record(key, InstalledMarker, "1");
    record(AppPathsKey(ProductName), "Path", folder);
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool registers = arguments.removeAll("--register") > 0;
    if (arguments.size() != 1) {
        std::cerr << "usage: prepare-folder [--register] FOLDER\n";
        return EXIT_FAILURE;
    }
    try {
        const QString folder = WithSeparator(QDir(arguments[0]).absolutePath());
        MakeDatabases(folder);
        if (registers)
            Register(folder);
        return EXIT_SUCCESS;
    } catch (const Error& error) {
        std::cerr << "prepare-folder: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
