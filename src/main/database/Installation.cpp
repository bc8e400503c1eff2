#include "main/database/Installation.h"

#include "platform/system/Error.h"
#include "platform/system/Paths.h"
#include "platform/system/Registry.h"

namespace {

constexpr auto Machine = RegistryRoot::LocalMachine;

void DeleteOldRegistryEntries(Registry& registry, const QString& programKey, const QString& keep)
{
    for (const QString& name : registry.Subkeys(Machine, programKey)) {
        if (name != keep)
            registry.DeleteKey(Machine, programKey + '\\' + name);
    }
}

// Takes the values of earlier versions' records into this version's, and marks that as installed.
bool MoveRecord(Registry& registry, const ProgramFacts& facts)
{
    const QStringList names{"User Name", "Company Name", "Installation Source", "Target Directory",
                            "Key Press Time"};
    const QString key = facts.InstallationKey();
    for (const QString& version : registry.Subkeys(Machine, facts.ProgramKey())) {
        for (const QString& name : names) {
            const auto value = registry.GetRegistryValue(Machine, facts.ProgramKey() + '\\' + version, name);
            if (value && !registry.GetRegistryValue(Machine, key, name) &&
                !registry.SetRegistryValue(Machine, key, name, *value))
                return false;
        }
    }
    if (!registry.SetRegistryValue(Machine, key, InstalledMarker, "1"))
        return false;
    DeleteOldRegistryEntries(registry, facts.ProgramKey(), facts.ProgramVersion.Text());
    return true;
}

} // namespace

void SetUserInfo(ControlDatabase& control, Registry& registry, const ProgramFacts& facts)
{
    DeleteOldRegistryEntries(registry, facts.ProgramKey(), facts.ProgramVersion.Text());
    // Without a record, the stored names stay.
    const auto recorded = [&](const QString& name, const QString& stored) {
        return registry.GetRegistryValue(Machine, facts.InstallationKey(), name).value_or(stored);
    };
    control.Settings.User = recorded("User Name", control.Settings.User);
    control.Settings.Company = recorded("Company Name", control.Settings.Company);
    control.rtnSaveINIData(SettingsGroup::Registration);
}

bool RecordInstallation(Registry& registry, const ProgramFacts& facts, const QString& source,
                        const QString& user, const QString& company)
{
    const QString key = facts.InstallationKey();
    const auto record = [&](const QString& name, const QString& value) {
        return registry.SetRegistryValue(Machine, key, name, value);
    };
    const auto recordOnce = [&](const QString& name, const QString& value) {
        return registry.GetRegistryValue(Machine, key, name) || record(name, value);
    };
    return MoveRecord(registry, facts) && recordOnce("User Name", user) &&
           recordOnce("Company Name", company) && record("Installation Source", source) &&
           record("Target Directory", facts.ProgramFolder) &&
           registry.SetRegistryValue(Machine, AppPathsKey(facts.ProgramName), "Path", facts.ProgramFolder);
}

bool CarryRecordOver(Registry& registry, const ProgramFacts& facts)
{
    const auto folder = registry.GetRegistryValue(Machine, AppPathsKey(facts.ProgramName), "Path");
    return !folder || !IsSameFile(*folder, facts.ProgramFolder) || MoveRecord(registry, facts);
}

QString ValidateMDACVersion(const INIData& settings, const Registry& registry, ProgramLog& log)
{
    const auto installed =
        registry.GetRegistryValue(Machine, "SOFTWARE\\Microsoft\\DataAccess", "FullInstallVer");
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
