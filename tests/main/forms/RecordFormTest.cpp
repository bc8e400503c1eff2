#include "main/forms/RecordForm.h"
#include "main/forms/Lists.h"
#include "platform/ui/Controls.h"
#include "support/FormTest.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

namespace {

// Two text boxes and a combo box, which note their events.
class SampleForm : public RecordForm {
public:
    explicit SampleForm(Context& app) : RecordForm(app)
    {
        setObjectName("Sample");
        setCentralWidget(new QWidget);
        auto* column = new QVBoxLayout(centralWidget());
        for (const auto& [control, name] :
             {std::pair<QWidget*, QString>{first, "txtFirst"}, {second, "txtSecond_1"}, {combo, "cboKind"}}) {
            control->setObjectName(name);
            column->addWidget(control);
        }
        DeclareFields(
            {{first, "First", names, [this] { events << "left"; }}, {second, "Second"}, {combo, "Kind"}});
    }

    void Open(FormMode mode, bool enable = true)
    {
        LoadFieldsDisabled();
        SetMode(mode);
        EnableDisableFormFields(enable);
    }

    using RecordForm::SetToolbars;
    using RecordForm::ValidFields;

    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
    QComboBox* combo = new QComboBox;
    CompletionList* names = new CompletionList("lstNames", this);
    QStringList events;
    int records = 0;

private:
    void Form_Activate() override { events << "activate"; }
    int RecordCount() override { return records; }
};

class RecordFormTest : public FormTest {
protected:
    RecordFormTest() { form.Show(); }

    void AddRule(const QString& field, int code, int tab, const Value& size, const QString& description,
                 int sequence = 0)
    {
        control.Db().Insert("FormFieldsDisabled", {{"FormName", "Sample"},
                                                   {"FieldName", field},
                                                   {"DisableOn", code},
                                                   {"TabNumber", tab},
                                                   {"FieldSize", size},
                                                   {"Description", description},
                                                   {"FieldSequence", sequence}});
    }

    SampleForm form{app};
};

} // namespace

TEST_F(RecordFormTest, EachRuleCodeOpensItsFieldInItsModes)
{
    // In view, modify, add and empty mode: - locked, R required, o optional.
    const std::tuple<int, int, QString> cases[] = {
        {0, 0, "-RR-"},  {0, -1, "----"}, {1, -1, "-R--"}, {2, 0, "--R-"}, {3, 0, "----"},  {4, 0, "-oo-"},
        {4, -1, "--o-"}, {5, 0, "-o--"},  {6, 0, "--o-"},  {8, 0, "RRRR"}, {12, 0, "oooo"}, {8, 1, "----"},
    };
    for (const auto& [code, tab, expected] : cases) {
        control.Db().Delete("FormFieldsDisabled", {{"FormName", "Sample"}});
        AddRule("txtSecond", code, tab, {}, "");
        QString states;
        for (const FormMode mode : {FormMode::View, FormMode::Modify, FormMode::Add, FormMode::Empty}) {
            form.Open(mode, mode == FormMode::Modify || mode == FormMode::Add);
            states += form.second->isReadOnly()                                     ? '-'
                      : form.second->palette().base().color() == HighlightBackColor ? 'o'
                                                                                    : 'R';
        }
        EXPECT_EQ(states, expected) << "code " << code << " on tab " << tab;
    }
}

TEST_F(RecordFormTest, TheFirstFaultInSequenceGetsTheMessageAndTheFocus)
{
    AddRule("txtFirst", 0, 0, 5, "Title", 3);
    AddRule("txtSecond", 4, 0, 5, "Note", 1);
    AddRule("cboKind", 0, 0, 0, "Artist", 2);
    control.Db().Execute("ALTER TABLE FormFieldsDisabled DROP COLUMN ToolTipText");
    form.Open(FormMode::Add);
    form.combo->addItem("Item");
    form.combo->setCurrentIndex(-1);
    form.first->setText("   ");
    SetFieldText(form.second, "Stored and too long");
    const auto refuses = [&](const QString& message, const QString& field) {
        dialogs.Expect(message);
        EXPECT_FALSE(form.ValidFields());
        EXPECT_EQ(Focused(form), field);
    };

    refuses("Note must be 5 characters or less", "txtSecond_1");
    SetFieldText(form.second, "");
    refuses("Please select an Artist", "cboKind");
    form.combo->setCurrentIndex(0);
    refuses("Title is a required field", "txtFirst");
    Enter(form, "txtFirst", "abcdefg");
    EXPECT_EQ(form.first->text(), "abcde");
    EXPECT_TRUE(form.ValidFields());

    // A stored text that breaks the rule stops only a save that changes it.
    SetFieldText(form.second, "Stored and too long");
    form.Open(FormMode::Modify);
    EXPECT_TRUE(form.ValidFields());
    SetFieldText(form.second, "Changed and too long");
    refuses("Note must be 5 characters or less", "txtSecond_1");
}

TEST_F(RecordFormTest, TheToolbarFollowsModeCountAndChanges)
{
    form.SetToolbars(ButtonMask::fromInt(0x6EB4));
    const auto enabled = [&] {
        QStringList keys;
        for (const QAction* button : Find<QToolBar>(form, "Toolbar1").actions()) {
            if (!button->isSeparator() && button->isEnabled())
                keys << button->objectName();
        }
        return keys.join(' ');
    };
    EXPECT_EQ(Find<QAction>(form, "exit").toolTip(), "Exit Platterbooks");

    form.Open(FormMode::Empty);
    EXPECT_EQ(enabled(), "new exit");
    form.records = 1;
    form.Open(FormMode::View);
    form.first->setText("filled for display");
    EXPECT_EQ(enabled(), "new modify delete print exit");
    form.records = 2;
    form.Open(FormMode::View);
    EXPECT_EQ(enabled(),
              "new modify delete print movefirst moveprior movenext movelast search findnext exit");
    form.Open(FormMode::Modify);
    EXPECT_EQ(enabled(), "cancel exit");
    form.first->setText("changed");
    EXPECT_EQ(enabled(), "save cancel exit");
}

TEST_F(RecordFormTest, OnlyTypingCompletes)
{
    AddAlbum("1", "x", "MARLEY ");
    AddAlbum("2", "x", " Padded");
    form.names->LoadDistinctList(Db(), "Platterbook", "[Artist/Composer]");
    const std::tuple<QString, QString, QString> cases[] = {
        {"Mar", "MARLEY", "LEY"},  {"Mar\b", "Mar", ""}, {"Mar\b\b", "Ma", ""}, {"Mar\b, J.", "Mar, J.", ""},
        {"Marley\b", "Marle", ""}, {"Marx", "Marx", ""}, {" P", " P", ""}};
    for (const auto& [keys, text, selected] : cases) {
        Enter(form, "txtFirst", keys);
        EXPECT_EQ(form.first->text(), text) << keys;
        EXPECT_EQ(form.first->selectedText(), selected) << keys;
    }
    Enter(form, "txtFirst", "Mar");
    Paste(form, ", J.\n");
    EXPECT_EQ(form.first->text(), "Mar, J.");
    Enter(form, "txtFirst", "Marley");
    QTest::keyClick(form.first, Qt::Key_Delete);
    EXPECT_EQ(form.first->text(), "Marley");

    // Only a save changes a known name's capitals.
    for (const auto& [spelling, offered] :
         {std::pair(Spelling::Kept, "MARLEY"), {Spelling::Replaced, "Marley"}}) {
        form.names->Learn("Marley", spelling);
        EXPECT_EQ(form.names->FirstBeginningWith("m").toStdString(), offered);
    }
    SetFieldText(form.first, "Ma");
    EXPECT_EQ(form.first->text(), "Ma");
}

TEST_F(RecordFormTest, APastedLineEndNeverStaysInAOneLineBox)
{
    Enter(form, "txtFirst", "");
    Paste(form, "\nOne\r\nTwo\n");
    Type(form, "!");
    EXPECT_EQ(form.first->text(), "One Two!");
}

// The limit counts UTF-16 units, as the length rule does. What does not fit goes whole, even a character
// made of several; what the program puts in stays whole.
TEST_F(RecordFormTest, ABoxFullToItsLimitTakesNoPartOfACharacter)
{
    AddRule("txtFirst", int(DisableOn::RequiredInEdit), 0, 5, "First");
    form.Open(FormMode::Add);
    const QString violin = "\U0001F3BB", flag = "\U0001F1E9\U0001F1EA", thumb = "\U0001F44D\U0001F3FD";
    struct Case {
        QString Typed, Pasted, Stored;
    };
    for (const auto& [typed, pasted, stored] :
         {Case{"abcd", violin, "abcd"}, Case{"abc", violin + "d", "abc" + violin}, Case{"ab", flag, "ab"},
          Case{"a", flag, "a" + flag}, Case{"ab", thumb, "ab"}, Case{"a", "e\u0301" + thumb, "ae\u0301"}}) {
        Enter(form, "txtFirst", typed);
        Paste(form, pasted);
        EXPECT_EQ(form.first->text(), stored) << pasted;
    }
    SetFieldText(form.first, "stored at length");
    EXPECT_EQ(form.first->text(), "stored at length");
    Type(form, "!");
    EXPECT_EQ(form.first->text(), "stored at length");
}

TEST_F(RecordFormTest, AComboSearchesByQuickKeysUnlessItIsLocked)
{
    LoadComboFromSQL(Db(), form.combo, "SELECT Type, Description FROM CDType ORDER BY Description", "Type",
                     "Description");
    Focus(form, "cboKind");
    Type(form, "roj");
    EXPECT_EQ(Text(form, "cboKind"), "Rock");
    clock.Pause(std::chrono::seconds(1));
    Type(form, "j");
    EXPECT_EQ(Text(form, "cboKind"), "Jazz");

    SetLocked(form.combo, true);
    clock.Pause(std::chrono::seconds(1));
    Type(form, "b");
    QTest::keyClick(form.combo, Qt::Key_Down);
    EXPECT_EQ(Text(form, "cboKind"), "Jazz");
}

TEST_F(RecordFormTest, AnotherApplicationCausesNoEventButAnotherWindowActivates)
{
    Focus(form, "txtFirst");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget foreign;
    foreign.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&foreign));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.events, QStringList{"activate"});

    WhenShown("Other", [](Form& other) { other.close(); });
    AppForm other(static_cast<AppForm&>(form));
    other.setObjectName("Other");
    other.ShowModal();
    Type(form, "\n");
    EXPECT_EQ(form.events, (QStringList{"activate", "activate", "left"}));
}

TEST_F(RecordFormTest, WorkOnTheCatalogueShowsTheWaitAndLetsAnUnforeseenErrorPass)
{
    EXPECT_TRUE(form.TryCatalogue([] { EXPECT_TRUE(QGuiApplication::overrideCursor()); }));
    for (const ErrorNumber number : {ErrorNumber::NotADatabase, ErrorNumber::DuplicateKey})
        EXPECT_EQ(ErrorOf([&] { form.TryCatalogue([=] { throw Error(number, "Unforeseen"); }); }), number);
}

TEST_F(RecordFormTest, AnErrorInAnInnerWindowUnwindsItsCaller)
{
    dialogs.Expect("Unexpected Error in Inner:Click\nError:  3078;", Answer::Cancel);
    WhenShown("Inner",
              [&](Form& inner) { inner.Run("Click", [&] { Db().Query("SELECT * FROM Missing"); }); });
    form.Run("Command", [&] {
        AppForm inner(static_cast<AppForm&>(form));
        inner.setObjectName("Inner");
        inner.ShowModal();
        FAIL() << "The command went on";
    });
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(lifetime.ExitCode(), EXIT_FAILURE);
}
