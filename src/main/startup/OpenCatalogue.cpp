#include "main/startup/OpenCatalogue.h"

#include "common/FatalError.h"
#include "main/database/Installation.h"
#include "main/startup/frmDatabase.h"
#include "main/updates/DatabaseStatus.h"
#include "platform/system/Paths.h"

namespace {

// With one supported provider, a file provider, the catalogue beside the program needs no question.
void GetDefaultDatabase(AppForm& owner)
{
    Context& app = owner.App();
    const QList<DataProvider> providers = app.Control.SupportedProviders();
    const QString path = FindPath(app.Facts.ProgramFolder + DefaultCatalogueFile);
    if (providers.size() != 1 || !IsFileProvider(providers.first().ID) || path.isEmpty())
        return;

    // Kept even if it fails, so that the location dialog starts from it; only a working one is stored.
    Catalogue& catalogue = app.Catalogue;
    catalogue.ProviderID = providers.first().ID;
    catalogue.ConnectionString = rtnBuildConnectString({catalogue.ProviderID, path});
    if (OpenDatabaseConnection(owner, catalogue.ConnectionString))
        catalogue.SaveConnection(app.Control);
}

bool TryStoredLocation(AppForm& owner)
{
    const Catalogue& catalogue = owner.App().Catalogue;
    if (catalogue.DatabaseName().isEmpty())
        return false;
    if (OpenDatabaseConnection(owner, catalogue.ConnectionString))
        return true;
    if (!catalogue.ConnectionString.isEmpty())
        owner.MsgBox("Network Database is not available\nPlease supply the database connection information",
                     Box::Critical);
    return false;
}

void AskForLocation(AppForm& owner)
{
    frmDatabase dialog(owner);
    dialog.ShowModal();
    owner.SetMsgTitle(dialog.MsgTitle());
    if (owner.App().Catalogue.DatabaseName().isEmpty() &&
        owner.MsgBox("You have not selected a database location\nRespond 'OK' to try again or 'CANCEL' to "
                     "exit program",
                     Box::Question | Box::OkCancel) == Answer::Cancel)
        TerminatedByUser(owner.App().Host, owner.MsgTitle());
}

void InsistOnCatalogue(AppForm& owner)
{
    Context& app = owner.App();
    while (!TryStoredLocation(owner))
        AskForLocation(owner);
    InProcedure("SaveINIValues",
                [&] { app.Catalogue.SaveINIValues(app.Control, app.Host.Registry, app.Facts); });
}

bool IsBesideProgram(const Context& app)
{
    return IsSameFile(app.Catalogue.DatabaseFolder(), app.Facts.ProgramFolder);
}

} // namespace

void OpenControlDatabase(AppForm& owner)
{
    Context& app = owner.App();
    InProcedure("OpenControlDatabase", [&] {
        owner.WriteLog("Opening Control Database");
        app.Control.Open(ControlDBPath(app.Facts.ProgramFolder, app.Facts.ProgramName));
        app.Catalogue.ProgramName = app.Facts.ProgramName;
        app.Catalogue.LoadSettings(app.Control.Settings);
        if (app.Catalogue.ConnectionString.isEmpty())
            InProcedure("GetDefaultDatabase", [&] { GetDefaultDatabase(owner); });
        InProcedure("SetUserInfo", [&] { SetUserInfo(app.Control, app.Host.Registry, app.Facts); });
        SetSQLGlobals(app.Catalogue.ConnectionString);
        owner.WriteLog("Control Database Opened Successfully");
    });
}

void rtnOpenNetworkDatabase(AppForm& owner)
{
    Context& app = owner.App();
    InProcedure("modOpenControlDB:rtnOpenNetworkDatabase", [&] {
        InsistOnCatalogue(owner);
        if (IsBesideProgram(app)) {
            TestUnfinishedUpdate(owner);
        } else if (TestDatabaseStatus(owner) == DatabaseStatus::ChooseAnother) {
            AskForLocation(owner);
            InsistOnCatalogue(owner);
        }
    });
}

bool OpenDatabaseConnection(AppForm& owner, const QString& connectString)
{
    QString reason;
    try {
        const BusyPointer busy;
        owner.App().Catalogue.OpenDatabaseConnection(connectString);
        return true;
    } catch (const Error& error) {
        reason = error.Text();
    }
    if (owner.MsgBox(reason + "\nRespond 'OK' to try again, or 'CANCEL' to exit program",
                     Box::Exclamation | Box::OkCancel) == Answer::Cancel)
        TerminatedByUser(owner.App().Host, owner.MsgTitle());
    return false;
}
