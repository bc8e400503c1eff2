#include "platform/ui/Form.h"
#include "support/TestHost.h"

#include <QAction>
#include <QBoxLayout>
#include <QLineEdit>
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

} // namespace
