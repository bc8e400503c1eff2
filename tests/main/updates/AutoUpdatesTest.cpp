#include "main/updates/AutoUpdates.h"

#include "main/updates/UpdateCheck.h"
#include "support/FormTest.h"
#include "support/HttpServer.h"

#include <QAction>

using AutoUpdatesTest = FormTest;

TEST_F(AutoUpdatesTest, OnceTurnedOnTheCheckRunsAtOnceAndThenAtEachInterval)
{
    const HttpServer site;
    registry.SaveSetting(facts.ProgramName, UpdatesSection, UpdateSiteSetting, site.Address());
    QAction item;
    const auto checksAfterStartOn = [&](QDate day) {
        clock.Time.setDate(day);
        control.Settings = {};
        control.Open(ControlDBPath(folder, facts.ProgramName));
        rtnSetAutoUpdates(app, item);
        return site.Requests().size();
    };

    EXPECT_EQ(checksAfterStartOn({2025, 12, 20}), 0);
    EXPECT_EQ(item.text(), "&Enable Automatic Updates");
    rtnToggleAutoUpdates(app, item);
    EXPECT_EQ(item.text(), "&Disable Automatic Updates");
    EXPECT_EQ(site.Requests().size(), 1);

    EXPECT_EQ(checksAfterStartOn({2026, 1, 18}), 1);
    EXPECT_EQ(checksAfterStartOn({2026, 1, 19}), 2);

    rtnToggleAutoUpdates(app, item);
    EXPECT_EQ(checksAfterStartOn({2027, 1, 1}), 2);
    EXPECT_EQ(item.text(), "&Enable Automatic Updates");
}
