#include "main/updates/AutoUpdates.h"

#include "main/updates/UpdateCheck.h"

#include <QAction>

namespace {

constexpr int AutoUpdateOption = 3;
constexpr char Procedure[] = "modUpdates:rtnSetAutoUpdates";

bool IsCheckDue(const INIData& settings, QDate today)
{
    return settings.Opt3 &&
           (!settings.LastDate.isValid() || settings.LastDate.addDays(settings.Interval) <= today);
}

void Check(Context& context, Automatic automatic)
{
    const BusyPointer busy;
    UpdateCheck(context.Host, context.Facts, context.Log).mnuUpdateCheck_Click(automatic);
}

} // namespace

void SetUpUpdateItems(AppForm& window, QAction* mnuUpdateCheck, QAction* mnuAutoUpdate)
{
    Context& context = window.App();
    window.OnClick(mnuUpdateCheck, [&context] { Check(context, Automatic::No); });
    window.OnClick(mnuAutoUpdate,
                   [&context, mnuAutoUpdate] { rtnToggleAutoUpdates(context, *mnuAutoUpdate); });
    rtnSetAutoUpdates(context, *mnuAutoUpdate);
}

void rtnSetAutoUpdates(Context& context, QAction& item)
{
    InProcedure(Procedure, [&] {
        INIData& settings = context.Control.Settings;
        item.setText(settings.Opt3 ? QString("&Disable Automatic Updates")
                                   : QString("&Enable Automatic Updates"));
        const QDate today = context.Host.Clock.Today();
        if (!IsCheckDue(settings, today))
            return;
        settings.LastDate = today;
        context.Control.rtnSaveINIData(SettingsGroup::UpdateCheck);
        Check(context, Automatic::Yes);
    });
}

void rtnToggleAutoUpdates(Context& context, QAction& item)
{
    InProcedure(Procedure, [&] {
        context.Control.Settings.Opt3 = !context.Control.Settings.Opt3;
        context.Control.rtnSaveINIData(SettingsGroup::Option, AutoUpdateOption);
        rtnSetAutoUpdates(context, item);
    });
}
