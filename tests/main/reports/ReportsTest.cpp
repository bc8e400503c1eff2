#include "main/reports/Reports.h"

#include "main/albums/MainMenu.h"
#include "main/reports/engine/PageView.h"
#include "platform/system/Paths.h"
#include "support/FormTest.h"
#include "support/PdfFile.h"
#include "support/PrintServer.h"

#include <QAction>
#include <QCalendarWidget>
#include <QSpinBox>

namespace {

class ReportsTest : public FormTest {
protected:
    ReportsTest()
    {
        caller.setObjectName("MainMenu");
        caller.Show();
    }

    void InMenu(const WindowScript& use)
    {
        WhenShown("frmReports", [&](Form& menu) {
            use(menu);
            Trigger(menu, "return");
        });
        EXPECT_TRUE(ShowReportMenu(caller, keys));
    }

    void ClosePreview()
    {
        WhenShown("frmPreview", [](Form& preview) { Trigger(preview, "return"); });
    }

    void AddCurrentAlbum()
    {
        AddAlbum("CD1", "The Saltmarsh", "Zoë Quill");
        AddTrack("CD1", 1, 1, "Dawn", 275);
        keys.CurrentCDNumber = "CD1";
    }

    void Offer(const Value& name, Fields more = {})
    {
        caller.setObjectName("frmOther");
        more.insert(more.end(),
                    {{"ReportForm", "frmOther"}, {"ReportName", name}, {"ReportNumber", ++m_lastNumber}});
        control.Db().Insert("Reports", more);
    }

    ReportKeys keys;
    AppForm caller{app};

private:
    int m_lastNumber = 100;
};

TEST_F(ReportsTest, TheMenuOffersTheCallersReportsOnceOneIsChosen)
{
    InMenu([&](Form& menu) {
        EXPECT_EQ(menu.windowTitle(), "Platterbooks - Report Menu");
        EXPECT_EQ(Items(menu, "cboReportNames").join('|'),
                  "Cassette Tape Liner|CD Cover|CD Play List|CD Tray Liner|CDs by Title|CDs by Type");
        EXPECT_EQ(Status(menu), "Select a Report Name");
        const QStringList outputs{"mnuPrint", "print", "mnuView", "view", "mnuPDF", "pdf"};
        for (const QString& output : outputs)
            EXPECT_FALSE(IsEnabled(menu, output)) << output;

        Type(menu, "cds");
        EXPECT_EQ(Text(menu, "cboReportNames"), "CDs by Title");
        for (const QString& output : outputs)
            EXPECT_TRUE(IsEnabled(menu, output)) << output;
        EXPECT_FALSE(menu.MenuItem("mnuText")->isVisible() || IsEnabled(menu, "text"));
    });

    for (const QString& window :
         QStringList{"frmDVDFile", "frmCreateCD", "frmCreateTape", "frmMP3Directories"}) {
        caller.setObjectName(window);
        InMenu([&](Form& menu) { EXPECT_EQ(IsEnabled(menu, "view"), window == "frmCreateTape") << window; });
    }
}

TEST_F(ReportsTest, TheMainWindowPrintsTheAlbumOnDisplayAndAsksForTheTapeAnew)
{
    AddAlbum("CD1", "Anchor", "Wren");
    AddAlbum("CD2", "Bellows", "Vole");
    MainMenu window(app);
    window.Show();
    Trigger(window, "movenext");

    WhenShown("frmReports", [&](Form& menu) {
        Choose(menu, "cboReportNames", "CD Cover");
        ClosePreview();
        dialogs.ExpectInput(folder + "cover.pdf");
        Trigger(menu, "mnuPDF");
        menu.close();
    });
    Trigger(window, "print");

    EXPECT_TRUE(Contains(PdfFile(folder + "cover.pdf").Text(), "Bellows"));

    for (int time = 0; time < 2; ++time) {
        WhenShown("frmReports", [&](Form& menu) {
            Choose(menu, "cboReportNames", "Cassette Tape Liner");
            WhenShown("frmSelectTape", [](Form& picker) { Type(picker, "T001\n\n"); });
            dialogs.Expect("Time Remaining");
            ClosePreview();
            Trigger(menu, "view");
            menu.close();
        });
        Trigger(window, "print");
    }
}

TEST_F(ReportsTest, TheMenuLeavesOutWhatIsInactiveNamelessOrAboveTheUser)
{
    Offer("Retired", {{"IsActive", false}});
    Offer("Secret", {{"UserLevel", 1}});
    dialogs.Expect("There are no reports associated with this form");
    EXPECT_FALSE(ShowReportMenu(caller, keys));

    Offer(Value());
    control.Db().Execute("ALTER TABLE Reports DROP COLUMN UserLevel");
    InMenu([](Form& menu) { EXPECT_EQ(Items(menu, "cboReportNames"), QStringList{"Secret"}); });
}

TEST_F(ReportsTest, TheCalendarsFollowTheReportsRange)
{
    Db().Execute("UPDATE INIFile SET FYStartMonth = 7");
    Offer("Fiscal", {{"DateRange", 41}, {"UseStartDate", true}, {"UseEndDate", true}});
    Offer("Weekly", {{"DateRange", 10}, {"UseEndDate", true}});
    Offer("Monthly", {{"DateRange", 20}, {"UseStartDate", true}});
    Offer("Undated", {{"DateRange", 20}, {"UseStartDate", Value()}});

    InMenu([](Form& menu) {
        auto& start = Find<QCalendarWidget>(menu, "calStartDate");
        auto& end = Find<QCalendarWidget>(menu, "calEndDate");
        const auto shown = [&](const QCalendarWidget& calendar, const QString& label) {
            return (calendar.isVisible() ? Text(menu, label) : QString()) +
                   calendar.selectedDate().toString(" M/d/yyyy");
        };
        const auto both = [&] { return shown(start, "lblStartDate") + " |" + shown(end, "lblEndDate"); };
        const int shortHeight = menu.height();

        Choose(menu, "cboReportNames", "Fiscal");
        EXPECT_EQ(both(), "Begin Report on: 7/1/2024 |Report on Records Through: 6/30/2025");
        EXPECT_GT(menu.height(), 2 * shortHeight);
        Focus(menu, "calEndDate");
        EXPECT_EQ(Status(menu), "Select a Report Ending Date");

        Choose(menu, "cboReportNames", "Weekly");
        EXPECT_EQ(both(), " 3/9/2026 |Report for Week ending: 3/15/2026");
        end.setSelectedDate({2026, 5, 5});
        emit end.clicked(end.selectedDate());
        EXPECT_EQ(start.selectedDate(), QDate(2026, 4, 29));

        Choose(menu, "cboReportNames", "Monthly");
        EXPECT_EQ(both(), "Report for Month of: 3/1/2026 | 3/31/2026");
        Trigger(menu, "view"); // no design has that number, so nothing happens

        Choose(menu, "cboReportNames", "Undated");
        EXPECT_EQ(both(), " 1/1/1900 | 3/14/2026");
        EXPECT_EQ(menu.height(), shortHeight);
    });
}

TEST_F(ReportsTest, AReportWithoutItsSubjectOrRowsSaysSoAndShowsNothing)
{
    const auto expectBox = [&](ReportNumber number, const QString& text, Box style) {
        dialogs.Expect(text);
        PrintReports(caller, number, "Name", keys, OutputMode::View);
        EXPECT_EQ(dialogs.Shown.last().Style, style) << int(number);
    };
    using enum ReportNumber;
    WhenShown("frmSelectTape", [](Form& picker) { picker.close(); });
    for (const ReportNumber number : {CassetteLiner, CDTrayLiner, CDCover})
        expectBox(number, "Report Processing Canceled", Box::Information);

    keys = {"' OR ''='", "' OR ''='", "' OR ''='"};
    for (int number = 1; number <= 8; ++number)
        expectBox(ReportNumber(number), "Nothing to report", Box::Exclamation);
    EXPECT_FALSE(caller.findChild<Form*>("frmPreview"));
}

TEST_F(ReportsTest, ALongReportCountsItsPagesAndCanBeLeafedThrough)
{
    AddCurrentAlbum();
    Transaction transaction(Db());
    for (int track = 2; track <= 1500; ++track)
        AddTrack("CD1", 1, track, "Song");
    transaction.Commit();
    control.Settings.Opt2 = true;

    InMenu([&](Form& menu) {
        Choose(menu, "cboReportNames", "CD Play List");
        WhenShown("frmPreview", [&](Form& preview) {
            EXPECT_EQ(Status(menu), "Preparing page 25...");
            EXPECT_EQ(preview.windowTitle(), "CD Play List");
            EXPECT_TRUE(preview.isMaximized() && preview.isModal());
            auto& page = Find<QSpinBox>(preview, "txtPage");
            Trigger(preview, "movelast");
            EXPECT_EQ(page.value(), 28);
            EXPECT_FALSE(IsEnabled(preview, "movenext"));
            page.setValue(10);
            Trigger(preview, "moveprior");
            Type(preview, "+");
            EXPECT_EQ(Find<PageView>(preview, {}).CurrentPage(), 9);
            EXPECT_EQ(Find<QSpinBox>(preview, "txtZoom").value(), 125);
            Trigger(preview, "fitpage");
            EXPECT_LT(Find<QSpinBox>(preview, "txtZoom").value(), 100);

            for (const QString& typed : QStringList{"20\n", "20"}) {
                Trigger(preview, "movefirst");
                Focus(preview, "txtPage");
                page.selectAll();
                Type(preview, typed);
                QTest::keyClick(preview.focusWidget(), Qt::Key_PageDown);
                EXPECT_EQ(page.value(), 21) << typed;
            }
            preview.close();
        });
        Trigger(menu, "mnuText");
        EXPECT_EQ(Status(menu), "");
    });
    EXPECT_TRUE(Contains(LogText(), "Creating Text File PLATTERBOOKS.TXT"));
    EXPECT_EQ(ListFiles(folder, "*.txt"), QStringList());
}

TEST_F(ReportsTest, APdfFileIsAskedForAfterThePreview)
{
    AddCurrentAlbum();
    InMenu([&](Form& menu) {
        Choose(menu, "cboReportNames", "CD Tray Liner");
        dialogs.Expect("The PDF file could not be written");
        for (const QString& path : QStringList{"", folder + "missing/liner.pdf", folder + "liner.pdf"}) {
            EXPECT_EQ(ListFiles(folder, "*.pdf"), QStringList());
            ClosePreview();
            dialogs.ExpectInput(path);
            Trigger(menu, "pdf");
        }
    });
    EXPECT_EQ(dialogs.FileRequests.first().Folder + dialogs.FileRequests.first().FileName,
              folder + "Platterbooks.pdf");
    EXPECT_TRUE(Contains(PdfFile(folder + "liner.pdf").Text(), "1. Dawn (4:35)"));
}

TEST_F(ReportsTest, PrintingReachesTheQueueOrSaysThatThereIsNone)
{
    PrintServer server;
    AddCurrentAlbum();
    InMenu([&](Form& menu) {
        Choose(menu, "cboReportNames", "CD Cover");
        dialogs.Expect("there is no default printer");
        Trigger(menu, "print");
        server.AddPrinter("Study");
        Trigger(menu, "mnuPrint");
    });

    // The choice of output outlasts the menu.
    dialogs.Expect("Time Remaining = 45:00 minutes.");
    keys.SelectedTapeNumber = "T002";
    PrintReports(caller, ReportNumber::CassetteLiner, "Cassette Tape Liner", keys, app.LastOutputMode);

    ASSERT_EQ(server.Jobs().size(), 2);
    const PdfFile cover(server.Jobs().first());
    ASSERT_EQ(cover.PageCount(), 2);
    EXPECT_TRUE(Contains(cover.Text(2), "1. Dawn (4:35)"));
    EXPECT_TRUE(Contains(PdfFile(server.Jobs().last()).Text(), "T002"));
}

TEST_F(ReportsTest, OutsideAModalWindowThePreviewStaysOpenAndTheTapeIsAskedForOnce)
{
    WhenShown("frmSelectTape", [](Form& picker) {
        Choose(picker, "cboTapeNumber", "T004");
        Trigger(picker, "cmdOkay");
    });
    for (int run = 0; run < 2; ++run) {
        dialogs.Expect("Time Remaining = 30:00 minutes.");
        PrintReports(caller, ReportNumber::CassetteLiner, "Cassette Tape Liner", keys, OutputMode::View);
    }

    const auto previews = caller.findChildren<Form*>("frmPreview");
    ASSERT_EQ(previews.size(), 2);
    EXPECT_TRUE(previews.first()->isVisible() && !previews.first()->isModal());
}

} // namespace
