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

// An access key on a tab, a button and a label.
class AccessKeyForm : public NotingForm {
public:
    explicit AccessKeyForm(const Host& host, Form* owner = nullptr) : NotingForm(host, owner)
    {
        tabs->addTab(new QWidget, "&Album");
        tabs->addTab(new QWidget, "T&racks");
        label->setBuddy(second);
        for (QWidget* control : std::initializer_list<QWidget*>{tabs, go, label, box})
            centralWidget()->layout()->addWidget(control);
        OnClick(go, [this] { ++clicks; });
    }

    QTabWidget* tabs = new QTabWidget;
    QPushButton* go = new QPushButton("&Go");
    QLabel* label = new QLabel("&Name");
    MissingBox* box = new MissingBox;
    int clicks = 0;
};

void TypeAhead(QWidget* box, Qt::Key key)
{
    box->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, QString(QChar(key).toLower()));
    QCoreApplication::sendEvent(box, &press);
}

TEST_F(CommandTest, AnAccessKeyThatQtMissedStillWorks)
{
    AccessKeyForm form(host);
    QMenu* file = form.menuBar()->addMenu("&File");
    form.menuBar()->addMenu("Fin&d");
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    form.tabs->setTabEnabled(1, false);
    TypeAhead(form.box, Qt::Key_R);
    EXPECT_EQ(form.tabs->currentIndex(), 0) << "a disabled tab came to the front";
    form.tabs->setTabEnabled(1, true);
    form.box->clear();
    TypeAhead(form.box, Qt::Key_R);
    EXPECT_EQ(form.tabs->currentIndex(), 1);
    TypeAhead(form.box, Qt::Key_G);
    EXPECT_EQ(form.clicks, 1);
    TypeAhead(form.box, Qt::Key_N);
    EXPECT_EQ(QApplication::focusWidget(), form.second);
    TypeAhead(form.box, Qt::Key_F);
    EXPECT_EQ(form.menuBar()->activeAction(), file->menuAction());
    file->close();
    EXPECT_EQ(form.box->text(), "") << "an access key was typed as a letter";
    TypeAhead(form.box, Qt::Key_Q); // which the window has no use for
    EXPECT_EQ(form.box->text(), "q");
    EXPECT_TRUE(form.close());
}

// Qt matches an access key only against the window that has the keyboard. A window that another one owns
// is its child to Qt, but its buttons, tabs and labels are not the owner's.
TEST_F(CommandTest, AnAccessKeyIsNotTakenFromAnOwnedWindow)
{
    NotingForm form(host);
    AccessKeyForm owned(host, &form);
    owned.Show();
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(owned.isVisible());

    for (const Qt::Key key : {Qt::Key_G, Qt::Key_R, Qt::Key_N})
        TypeAhead(form.first, key);
    EXPECT_EQ(owned.clicks, 0);
    EXPECT_EQ(owned.tabs->currentIndex(), 0);
    EXPECT_NE(owned.focusWidget(), owned.second);
    EXPECT_TRUE(owned.close());
    EXPECT_TRUE(form.close());
}

} // namespace
