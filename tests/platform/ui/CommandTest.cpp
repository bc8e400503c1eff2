#include "platform/ui/Form.h"
#include "support/TestHost.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Two text boxes; it notes every event.
class NotingForm : public Form {
public:
    explicit NotingForm(const Host& host, Form* owner = nullptr) : Form(host, owner)
    {
        setCentralWidget(new QWidget);
        auto* column = new QVBoxLayout(centralWidget());
        for (QLineEdit* box : {first, second})
            column->addWidget(box);
        OnLostFocus(first, [this] { events << "left"; });
        OnGotFocus(second, [this] { events << "entered"; });
    }

    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
    QStringList events;

private:
    void Form_Activate() override { events << "activate"; }
    void Form_QueryUnload() override
    {
        events << "close";
        Unload();
    }
};

using CommandTest = HostTest;

TEST_F(CommandTest, NoHandlerAndNoCloseRunsInsideACommand)
{
    NotingForm form(host);
    NotingForm other(host, &form);
    form.Show();
    other.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form.Run("Focus", [&] { form.first->setFocus(); });
    form.events.clear();

    form.Run("Command", [&] {
        form.second->setFocus();
        form.activateWindow();
        QTimer::singleShot(0, [&] {
            form.Post("Timer", [&] { form.events << "timer"; });
            EXPECT_FALSE(form.close());
            form.events << "pause";
        });
        clock.DoEvents();
        EXPECT_TRUE(form.isActiveWindow());
        form.Run("Inner", [] {});
        form.events << "done";
    });

    EXPECT_EQ(form.events.join(' '), "pause done left entered timer");

    // A click that overtakes the focus events lets them go first, or Save would miss a field's rule.
    QAction save;
    form.OnClick(&save, [&] { form.events << "click"; });
    form.Run("Focus", [&] { form.first->setFocus(); });
    form.events.clear();
    form.second->setFocus();
    save.trigger();
    EXPECT_EQ(form.events.join(' '), "left entered click");
    EXPECT_TRUE(form.close());
}

// Stands for a box that Qt hands an access key to as typed, as it does when it has missed the key: Qt
// missed keys that had waited for a command while a later one held AltGr.
class MissingBox : public QLineEdit {
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return QLineEdit::event(event);
        event->accept();
        return true;
    }
};

TEST_F(CommandTest, AnAccessKeyThatQtMissedStillWorks)
{
    NotingForm form(host);
    QMenu* file = form.menuBar()->addMenu("&File");
    form.menuBar()->addMenu("Fin&d");
    auto* tabs = new QTabWidget;
    tabs->addTab(new QWidget, "&Album");
    tabs->addTab(new QWidget, "T&racks");
    auto* go = new QPushButton("&Go");
    auto* label = new QLabel("&Name");
    label->setBuddy(form.second);
    auto* box = new MissingBox;
    for (QWidget* control : std::initializer_list<QWidget*>{tabs, go, label, box})
        form.centralWidget()->layout()->addWidget(control);
    int clicks = 0;
    form.OnClick(go, [&] { ++clicks; });
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    const auto typeAhead = [&](Qt::Key key) {
        box->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, QString(QChar(key).toLower()));
        QCoreApplication::sendEvent(box, &press);
    };
    typeAhead(Qt::Key_R);
    EXPECT_EQ(tabs->currentIndex(), 1);
    typeAhead(Qt::Key_G);
    EXPECT_EQ(clicks, 1);
    typeAhead(Qt::Key_N);
    EXPECT_EQ(QApplication::focusWidget(), form.second);
    typeAhead(Qt::Key_F);
    EXPECT_EQ(form.menuBar()->activeAction(), file->menuAction());
    file->close();
    EXPECT_EQ(box->text(), "") << "an access key was typed as a letter";
    typeAhead(Qt::Key_Q); // which the window has no use for
    EXPECT_EQ(box->text(), "q");
    EXPECT_TRUE(form.close());
}

// Qt matches an access key only against the window that has the keyboard. A window that another one owns
// is its child to Qt, but its buttons, tabs and labels are not the owner's.
TEST_F(CommandTest, AnAccessKeyIsNotTakenFromAnOwnedWindow)
{
    NotingForm form(host);
    NotingForm owned(host, &form);
    auto* tabs = new QTabWidget;
    tabs->addTab(new QWidget, "&Album");
    tabs->addTab(new QWidget, "T&racks");
    auto* go = new QPushButton("&Go");
    auto* label = new QLabel("&Name");
    label->setBuddy(owned.second);
    for (QWidget* control : std::initializer_list<QWidget*>{tabs, go, label})
        owned.centralWidget()->layout()->addWidget(control);
    int clicks = 0;
    owned.OnClick(go, [&] { ++clicks; });
    owned.Show();
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(owned.isVisible());

    for (const Qt::Key key : {Qt::Key_G, Qt::Key_R, Qt::Key_N}) {
        form.first->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, QString(QChar(key).toLower()));
        QCoreApplication::sendEvent(form.first, &press);
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_NE(owned.focusWidget(), owned.second);
    EXPECT_TRUE(owned.close());
    EXPECT_TRUE(form.close());
}

} // namespace
