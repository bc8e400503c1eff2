#include "main/updates/DatabaseStatus.h"

#include "common/CopyList.h"
#include "main/database/Installation.h"
#include "main/updates/ProgramUpdate.h"
#include "main/updates/UpdateCheck.h"
#include "main/updates/frmLogoff.h"
#include "platform/system/Paths.h"

#include <QDir>

namespace {

constexpr char MaintenanceText[] = "Maintenance is currently being performed on the Network Database.\n\n"
                                   "Please try again later.  If you continue to experience "
                                   "problems, please contact Information Services.\n\n";

Row ReadStatusRow(Connection& catalogue, const QString& programName)
{
    const bool isFile = catalogue.Dialect() == SQLType::Jet;
    const Rows rows = catalogue.Select("INIFile", isFile ? Fields() : Fields{{"ProgramName", programName}});
    if (rows.empty())
        throw Error(ErrorNumber::NoCurrentRecord,
                    "The catalogue's INIFile table has no row for " + programName);
    return rows.front();
}

QString MakeUpdateFolder(Context& context)
{
    const QString folder = context.Facts.ProgramFolder + "Updates/";
    if (FindPath(folder).isEmpty()) {
        context.Log.WriteLog("Creating Update Folder: " + folder);
        if (!QDir().mkdir(folder))
            throw Error(ErrorNumber::PathAccess, "Could not create '" + folder + "'");
    }
    return folder;
}

// Empty for an error that the check does not expect.
QString Explanation(const Error& error, const QString& programName)
{
    switch (error.Number()) {
    case ErrorNumber::Locked:
    case ErrorNumber::PathAccess:
        return "Database currently in use by someone else.  Please try again later.";
    case ErrorNumber::DatabaseNotFound:
    case ErrorNumber::ConnectionLost:
    case ErrorNumber::ObjectNotSet:
    case ErrorNumber::ObjectClosed:
        return "Database not currently available.  \nYour " + programName +
               " Registry settings may be incorrect.  Please verify "
               "that the proper directory is specified for the Back End database.";
    default:
        return {};
    }
}

// Runs a check's reads. A catalogue that someone else holds locked, or that is out of reach, ends the
// run with a box that says so.
template <class Reads>
auto Explained(AppForm& owner, Reads&& reads)
{
    Context& context = owner.App();
    try {
        return reads();
    } catch (const Error& error) {
        const QString text = Explanation(error, context.Facts.ProgramName);
        if (text.isEmpty())
            throw;
        context.Log.WriteLog(error.Text());
        owner.MsgBox(text, Box::Exclamation);
        context.Host.Lifetime.End(EXIT_FAILURE);
    }
}

// Refreshes the catalogue's version, and returns the folder that holds updates.
QString ReadStatus(AppForm& owner)
{
    Context& context = owner.App();
    return Explained(owner, [&] {
        const Row row = ReadStatusRow(context.Catalogue.DBConnection(), context.Facts.ProgramName);
        context.Catalogue.DatabaseVersion = row["Version"].Text();
        const QString folder = row["QuillmendDir"].Text();
        return folder.isEmpty() ? MakeUpdateFolder(context) : folder;
    });
}

// The revision alone does not make two versions incompatible.
Version ReleaseOf(Version version)
{
    return {version.Major, version.Minor};
}

// Empty when the program can go on.
QString LogoffReason(Context& context, Version database)
{
    const Version program = context.Facts.ProgramVersion;
    if (database > program)
        return NewVersionText(context.Catalogue.DatabaseVersion, context.Facts);
    if (ReleaseOf(database) < ReleaseOf(program))
        return MaintenanceText;
    const QString mismatch =
        ValidateMDACVersion(context.Control.Settings, context.Host.Registry, context.Log);
    return mismatch.isEmpty() ? mismatch : mismatch + "\n\n";
}

// The newest version that the table's rows name. The first catalogues kept no record of their updates.
Version NewestIn(Connection& catalogue, const QString& table)
{
    try {
        Version newest;
        for (const Row& row : catalogue.Query("SELECT Version FROM " + table))
            newest = std::max(newest, Version::Parse(row["Version"].Text()));
        return newest;
    } catch (const Error& error) {
        if (error.Number() != ErrorNumber::NoSuchTable)
            throw;
        return {};
    }
}

} // namespace

void TestUnfinishedUpdate(AppForm& owner)
{
    Context& context = owner.App();
    InProcedure("TestUnfinishedUpdate", [&] {
        const Version changedBy = Explained(owner, [&] {
            Connection& catalogue = context.Catalogue.DBConnection();
            return std::max(NewestIn(catalogue, "INIFile"), NewestIn(catalogue, "AppliedUpdates"));
        });
        if (changedBy <= context.Facts.ProgramVersion)
            return;
        const QString& name = context.Facts.ProgramName;
        const QString text = "The update to version " + changedBy.Text() +
                             " did not finish: it has changed the catalogue, but " + name +
                             " is still version " + context.Facts.ProgramVersion.Text() +
                             ".\n\nRun the update package's Update again, and then start " + name + ".";
        context.Log.WriteLog(text);
        owner.MsgBox(text, Box::Critical);
        context.Host.Lifetime.End(EXIT_FAILURE);
    });
}

DatabaseStatus TestDatabaseStatus(AppForm& owner, int userLevel)
{
    Context& context = owner.App();
    return InProcedure("TestDatabaseStatus", [&] {
        const QString updateFolder = ReadStatus(owner);
        const Version database = Version::Parse(context.Catalogue.DatabaseVersion);
        const ReleaseFolders releases{context.Catalogue.NetworkFolder, updateFolder};
        const QString reason = LogoffReason(context, database);
        if (reason.isEmpty()) {
            // An update that was cut short left its list behind, and may have replaced the program already.
            if (!FindPath(context.Facts.ProgramFolder + context.Facts.ProgramName + CopyListEnding).isEmpty())
                FinishProgramUpdate(context.Host, context.Facts, owner.MsgTitle(), releases);
            return DatabaseStatus::Usable;
        }

        frmLogoff logoff(owner, reason, userLevel);
        logoff.ShowModal();
        if (logoff.WantsLocalDB())
            return DatabaseStatus::ChooseAnother;

        if (const Version program = context.Facts.ProgramVersion; database > program) {
            RunProgramUpdate(context.Host, context.Facts, owner.MsgTitle(), releases,
                             FullInstall(ReleaseOf(database) > ReleaseOf(program)));
        }
        context.Host.Lifetime.End();
    });
}
