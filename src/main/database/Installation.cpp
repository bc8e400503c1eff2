#include "main/database/Installation.h"

#include "platform/system/Error.h"
#include "platform/system/Registry.h"

namespace {

void DeleteOldRegistryEntries(Registry& registry, const QString& programKey, const QString& keep)
{
    for (const QString& name : registry.Subkeys(RegistryRoot::LocalMachine, programKey)) {
        if (name != keep)
            registry.DeleteKey(RegistryRoot::LocalMachine, programKey + '\\' + name);
    }
}

} // namespace

void SetUserInfo(ControlDatabase& control, Registry& registry, const ProgramFacts& facts)
{
    DeleteOldRegistryEntries(registry, facts.ProgramKey(), facts.ProgramVersion.Text());
    // A version that came as an update has no record, and keeps the names of the one before.
    const auto recorded = [&](const QString& name, const QString& stored) {
        return registry.GetRegistryValue(RegistryRoot::LocalMachine, facts.InstallationKey(), name)
            .value_or(stored);
    };
    control.Settings.User = recorded("User Name", control.Settings.User);
    control.Settings.Company = recorded("Company Name", control.Settings.Company);
    control.rtnSaveINIData(SettingsGroup::Registration);
}

QString ValidateMDACVersion(const INIData& settings, const Registry& registry, ProgramLog& log)
{
    const auto installed = registry.GetRegistryValue(RegistryRoot::LocalMachine,
                                                     "SOFTWARE\\Microsoft\\DataAccess", "FullInstallVer");
    if (!installed) {
        log.WriteLog("User not logged on as administrator: Unable to verify MDAC Version");
        return {};
    }
    if (!settings.IsServerProduct || installed->startsWith(settings.MDACVersion))
        return {};
    const QString message =
        "An incorrect version of Microsoft MDAC is installed on this machine.\n\nMDAC Version '" +
        settings.MDACVersion + "' is required for this application but MDAC Version '" + *installed +
        "' is installed.\n\nPlease contact Technical Support to have the correct version of MDAC installed, "
        "or "
        "install a version of this application that is compatible with the installed version of MDAC.";
    log.WriteLog(message);
    return message;
}
