// A user who does anything that the windows allow, in any order. For other walks than the usual
// ones, give --gtest_random_seed=N.
#include "main/albums/MainMenu.h"
#include "main/tools/Tapes.h"
#include "main/tools/frmImport.h"
#include "main/updates/UpdateCheck.h"
#include "platform/ui/Controls.h"
#include "support/FormTest.h"
#include "support/PrintServer.h"
#include "support/ScanText.h"
#include "support/TestDisc.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QNetworkProxy>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

#include <random>

namespace {

constexpr int Steps = 2000;
constexpr int LongestVisit = 40;

const QStringList Texts{"1",
                        "2",
                        "0",
                        "-1",
                        "3:45",
                        "99:99",
                        "12.50",
                        "3/4/26",
                        "12/31/9999",
                        "a",
                        "The ",
                        "O'Neil",
                        "%",
                        "[",
                        "@1",
                        "../x",
                        "Dvořák",
                        " ",
                        "\"?;",
                        "99999999999",
                        "012345678905",
                        ScanText("012345678905"),
                        QString(70, 'w')};
const QList<Qt::Key> Keys{Qt::Key_Return, Qt::Key_Tab,       Qt::Key_Backtab, Qt::Key_Escape,
                          Qt::Key_Space,  Qt::Key_Backspace, Qt::Key_Delete,  Qt::Key_Up,
                          Qt::Key_Down,   Qt::Key_Left,      Qt::Key_Right,   Qt::Key_Home,
                          Qt::Key_End,    Qt::Key_PageDown,  Qt::Key_F1,      Qt::Key_F3};

template <class T>
QList<T*> Usable(const Form& window)
{
    QList<T*> controls = window.findChildren<T*>();
    controls.removeIf(
        [&](T* each) { return each->window() != &window || !each->isVisible() || !each->isEnabled(); });
    return controls;
}

// What the menus or the toolbar offer, short of ending the program.
QList<QAction*> CommandsOf(const QWidget& bar)
{
    QList<QAction*> commands;
    for (QAction* action : bar.actions()) {
        if (!action->isVisible() || !action->isEnabled() || action->isSeparator())
            continue;
        if (action->menu())
            commands << CommandsOf(*action->menu());
        else if (!action->objectName().endsWith("exit", Qt::CaseInsensitive))
            commands << action;
    }
    return commands;
}

class RandomUse : public FormTest {
protected:
    RandomUse()
    {
        m_server.Answer(CdDatabaseWith("DTITLE=Zoë / Été\nDYEAR=1994\nDGENRE=Jazz\nTTITLE0=Première\n"));
        // Whatever address gets typed, the request goes no further than this.
        QNetworkProxy::setApplicationProxy(
            {QNetworkProxy::HttpProxy, "127.0.0.1", quint16(m_server.Url("").port())});
        registry.SaveSetting(facts.ProgramName, UpdatesSection, UpdateSiteSetting, m_server.Address());
        registry.SaveSetting(facts.ProgramName, CdDatabaseSection, CdDeviceSetting, m_disc.Path());

        dialogs.Otherwise = [this](const FakeDialogs::ShownBox& box) { return AnswerTo(box); };
        otherWindows = [this](Form& window) { Visit(window); };
        // The printer dialog is the only one that does not pass through `dialogs`.
        m_printerDialogCloser.callOnTimeout([] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        m_printerDialogCloser.start(20);
    }

    ~RandomUse() override { QNetworkProxy::setApplicationProxy({}); }

    // Takes the steps, and goes on until it has been everywhere and has added to each of the tables.
    void Walk(const QStringList& windows, const QStringList& tables)
    {
        const auto rowsIn = [this](const QString& table) {
            return Db().QueryValue("SELECT COUNT(*) FROM " + table).Int();
        };
        QHash<QString, int> rowsAtFirst;
        for (const QString& table : tables)
            rowsAtFirst[table] = rowsIn(table);
        m_toDo = windows + tables;

        MainMenu window(app);
        window.Show();
        while (m_steps < (m_toDo.isEmpty() ? Steps : 4 * Steps)) {
            Step(window);
            ASSERT_FALSE(lifetime.HasEnded() || HasFailure()) << "at step " << m_steps;
            m_toDo.removeIf([&](const QString& name) {
                return rowsAtFirst.contains(name) && rowsIn(name) > rowsAtFirst[name];
            });
        }
        EXPECT_EQ(m_toDo, QStringList());
        RecordProperty("steps", m_steps);

        EXPECT_EQ(Select("PRAGMA integrity_check"), QStringList{"ok"});
        EXPECT_EQ(Select("PRAGMA foreign_key_check"), QStringList());
        // Viewing dates may outlive their DVD, and a long album may run on to a third side.
        EXPECT_EQ(Select("SELECT * FROM TapeTitles WHERE TapeNumber NOT IN (SELECT TapeNumber FROM Tapes)"),
                  QStringList());
    }

    const QStringList commonWindows{"frmSearch",  "frmSelectType", "frmAbout",
                                    "frmDVDFile", "frmCreateTape", "frmCreateCD",
                                    "frmImport",  "frmReports",    "frmPreview"};
    const QStringList commonTables{"Platterbook", "CDTitles", "MyCDs", "DVDs"};

private:
    int Below(qsizetype limit) { return int(m_random() % limit); }

    template <class T, class Use>
    void WithOneOf(const QList<T>& choices, Use use)
    {
        if (!choices.isEmpty())
            use(choices[Below(choices.size())]);
    }

    Answer AnswerTo(const FakeDialogs::ShownBox& box)
    {
        EXPECT_FALSE(box.Text.contains("Unexpected Error")) << box.Text;
        const bool agrees = Below(3) > 0;
        switch (ButtonsOf(box.Style)) {
        case Box::YesNo:
            return agrees ? Answer::Yes : Answer::No;
        case Box::OkCancel:
            return agrees ? Answer::Ok : Answer::Cancel;
        case Box::RetryCancel:
            return agrees ? Answer::Retry : Answer::Cancel;
        default:
            return Answer::Ok;
        }
    }

    void Visit(Form& window)
    {
        m_toDo.removeAll(window.objectName());
        if (auto* server = window.findChild<QLineEdit*>("txtDataSource"))
            server->setText(m_server.Address());
        if (Below(2) == 0)
            FillInAndSave(window);
        for (int left = Below(LongestVisit); left > 0 && window.isVisible(); --left)
            Step(window);
        // The user may decide to keep an edit, but not for ever.
        for (int tries = 0; tries < LongestVisit && window.isVisible(); ++tries)
            window.close();
    }

    // Chance alone would hardly ever get a whole record past its rules.
    void FillInAndSave(Form& window)
    {
        const auto press = [&](const char* name) {
            for (QAction* action : Commands(window))
                if (action->objectName() == QLatin1String(name))
                    return action->trigger();
            for (QAbstractButton* button : Usable<QAbstractButton>(window))
                if (button->objectName() == QLatin1String(name))
                    return button->click();
        };
        press("cancel");
        press("movenext");
        ChangeTab(window);
        press(Below(3) > 0 ? "new" : "modify");
        auto options = Usable<QAbstractButton>(window);
        options.removeIf([](QAbstractButton* button) { return !button->isCheckable(); });
        WithOneOf(options, [](QAbstractButton* option) { option->click(); });
        for (QLineEdit* box : Usable<QLineEdit>(window)) {
            const QString name = box->objectName();
            if (!IsLocked(box) && box->isVisible() && box->isEnabled() && name.startsWith("txt") &&
                name != "txtDataSource") {
                const bool isDate = name.contains("Date") && !name.contains("Release");
                Enter(window, name,
                      isDate ? "3/4/26"
                             : QString::number(
                                   1 + Below(name.contains("UPC") || name.contains("Number") ? 99 : 9)));
            }
        }
        for (QComboBox* combo : Usable<QComboBox>(window))
            Pick(window, *combo);
        for (const char* name : {"cmdMP3Directories", "save", "cmdCreate", "mnuView"})
            press(name);
    }

    void ChangeTab(const Form& window)
    {
        WithOneOf(Usable<QTabBar>(window),
                  [this](QTabBar* tabs) { tabs->setCurrentIndex(Below(tabs->count())); });
    }

    void Pick(Form& window, QComboBox& combo)
    {
        if (!IsLocked(&combo) && combo.count() > 0)
            Choose(window, combo.objectName(), combo.itemText(Below(combo.count())));
    }

    static QList<QAction*> Commands(const Form& window)
    {
        QList<QAction*> commands;
        for (const QMenuBar* bar : Usable<QMenuBar>(window))
            commands << CommandsOf(*bar);
        for (const QToolBar* bar : Usable<QToolBar>(window))
            commands << CommandsOf(*bar);
        return commands;
    }

    void Click(QWidget* control)
    {
        const QPoint place(Below(control->width() + 1), Below(control->height() + 1));
        QTest::mouseClick(control, Qt::LeftButton, {}, place);
        if (Below(4) == 0 && !qobject_cast<QAbstractButton*>(control))
            QTest::mouseDClick(control, Qt::LeftButton, {}, place);
    }

    void Step(Form& window)
    {
        ++m_steps;
        const int dice = Below(100);
        if (dice < 30) {
            WithOneOf(Commands(window), [](QAction* action) { action->trigger(); });
        } else if (dice < 42) {
            auto buttons = Usable<QAbstractButton>(window);
            buttons.removeIf([](QWidget* button) { return qobject_cast<QToolBar*>(button->parent()); });
            WithOneOf(buttons, [](QAbstractButton* button) { button->click(); });
        } else if (dice < 50) {
            ChangeTab(window);
        } else if (dice < 57) {
            WithOneOf(Usable<QLineEdit>(window), [this](QWidget* box) { Click(box); });
        } else if (dice < 61) {
            WithOneOf(Usable<QAbstractScrollArea>(window), [this](auto* view) { Click(view->viewport()); });
        } else if (dice < 67) {
            WithOneOf(Usable<QComboBox>(window), [&](QComboBox* combo) { Pick(window, *combo); });
        } else if (dice < 74) {
            FillInAndSave(window);
        } else if (QWidget* focused = window.focusWidget(); focused && focused->isVisible()) {
            if (dice < 88 || !qobject_cast<QLineEdit*>(focused))
                WithOneOf(Keys, [&](Qt::Key key) { QTest::keyClick(focused, key); });
            else
                WithOneOf(Texts, [&](const QString& text) { Type(window, text); });
        }
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QCoreApplication::processEvents();
    }

    std::mt19937 m_random{std::mt19937::result_type(GTEST_FLAG_GET(random_seed))};
    int m_steps = 0;
    QStringList m_toDo; // windows not seen yet, and tables not added to
    const TestDisc m_disc{{245, 190}};
    HttpServer m_server;
    PrintServer m_printServer; // without a printer
    QTimer m_printerDialogCloser;
};

TEST_F(RandomUse, FromAnEmptyCatalogue)
{
    Walk(commonWindows, commonTables);
}

TEST_F(RandomUse, FromAFullCatalogue)
{
    Transaction transaction(Db());
    for (int item = 1; item <= 12; ++item) {
        const QString number = QString("N%1").arg(item);
        AddAlbum(number, "The Tide " + number, "O'Neil",
                 {{"Type", 1 + item % 4}, {"#Disks", 1 + item % 3}, {"MP3File", item % 2}});
        for (int track = 1; track <= item % 6; ++track)
            AddTrack(number, 1, track, "Song", 200 * track);
        if (item % 3 == 0)
            Db().Insert("MyCDs", {{"CDNumber", number}, {"PurchaseDate", clock.Today()}, {"StoreID", 1}});
        Db().Insert("DVDs", {{"UPCCode", number}, {"Title", "Film " + number}, {"Type", item}});
        Db().Insert("LastViewed", {{"UPCCode", number}, {"LastViewed", clock.Today()}});
        Db().Execute("INSERT INTO [LP's] (LPNumber, Title) VALUES (?, ?)", {number, "Record " + number});
        Db().Insert("LPTitles", {{"RecordNumber", number}, {"Side", 1}, {"TrackNumber", 1}});
    }
    transaction.Commit();
    BuildTape(Db(), "T001", "N5", {{{"Mix"}, {"More"}}});

    Walk(commonWindows + QStringList{"frmMP3Directories", "frmSelectTape"},
         commonTables + QStringList{"TapeTitles", "MP3Directories"});
}

} // namespace
