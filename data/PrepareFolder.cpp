// prepare-folder FOLDER SCRIPT...: makes the two databases as they are shipped, each from the scripts
// in the folder of its name, in the order given.

#include "common/BuildSettings.h"
#include "main/database/Catalogue.h"
#include "platform/data/FileDatabase.h"
#include "platform/system/Error.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

#include <QCoreApplication>
#include <QDir>

#include <iostream>

namespace {

QString Script(const QStringList& files, const QString& database)
{
    QString script;
    for (const QString& file : files) {
        if (QFileInfo(file).dir().dirName() == database)
            script += ReadTextFile(file);
    }
    return script.replace("@VERSION@", BuildVersion.Text())
        .replace("@MAKER_SITE@", QString(MakerSite).replace("'", "''"));
}

void MakeDatabases(const QString& folder, const QStringList& files)
{
    const QString controlPath = folder + ProductName + ".cfg";
    const QString cataloguePath = folder + DefaultCatalogueFile;
    QDir().mkpath(folder);
    CreateFileDatabase(controlPath, Script(files, "control"), ShippedControlPassword);
    CreateFileDatabase(cataloguePath, Script(files, "catalogue"));

    // A new catalogue has the structure that the update statements lead to.
    const auto catalogue = OpenFileDatabase(cataloguePath, {});
    for (const Row& row : OpenFileDatabase(controlPath, ShippedControlPassword)
                              ->Query("SELECT DISTINCT MajVer, MinVer, RevVer FROM DatabaseUpdates")) {
        const Version version{row["MajVer"].Int(), row["MinVer"].Int(), row["RevVer"].Int()};
        catalogue->Insert("AppliedUpdates", {{"Version", version.Text()}});
    }
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::cerr << "usage: prepare-folder FOLDER SCRIPT...\n";
        return EXIT_FAILURE;
    }
    try {
        MakeDatabases(WithSeparator(arguments[1]), arguments.mid(2));
        return EXIT_SUCCESS;
    } catch (const Error& error) {
        std::cerr << "prepare-folder: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
