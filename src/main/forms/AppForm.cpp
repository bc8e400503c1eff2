#include "main/forms/AppForm.h"

#include "common/BuildSettings.h"
#include "common/Dates.h"
#include "common/Texts.h"
#include "main/forms/SupportMail.h"
#include "main/forms/frmAbout.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace std::chrono_literals;

namespace {

QSize SizeOf(WindowStyle style)
{
    constexpr QSize Twips[] = {{9630, 7260}, {12030, 9060}, {15390, 11580}};
    const QSize size = Twips[int(style) - int(WindowStyle::Small)];
    return {FromTwips(size.width()), FromTwips(size.height())};
}

QWidget* MakeBanner(const QStringList& texts)
{
    auto* banner = new QWidget;
    banner->setObjectName("imgBackground");
    banner->setStyleSheet(
        "#imgBackground { background: qlineargradient(x1: 0, x2: 1, stop: 0 #1f3a5f, stop: 1 #3d6a99) }"
        "QLabel { color: white } #ProgramDisplay_0 { font-weight: bold }");
    banner->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(12, 5, 12, 5);
    for (int element = 0; element < texts.size(); ++element) {
        auto* label = new QLabel(texts[element]);
        label->setObjectName("ProgramDisplay_" + QString::number(element));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        row->addWidget(label);
    }
    row->insertStretch(1);
    return banner;
}

} // namespace

QString ObstacleIn(const Error& error)
{
    switch (error.Number()) {
    case ErrorNumber::Locked:
        return "The catalogue is locked by another user or program";
    case ErrorNumber::DiskFull:
        return "The catalogue's disk is full";
    case ErrorNumber::ReadOnly:
        return "The catalogue is read-only";
    case ErrorNumber::DeviceFailure:
        return "The catalogue's disk is full, read-only or out of reach";
    case ErrorNumber::ConnectionLost:
    case ErrorNumber::DatabaseNotFound:
        return "The catalogue's server cannot be reached";
    default:
        return {};
    }
}

AppForm::AppForm(Context& context, Form* owner) : Form(context.Host, owner), m_context(context)
{
    setWindowIcon(QIcon(":/pictures/platterbooks.svg"));
}

void AppForm::Pause(std::chrono::milliseconds length)
{
    m_context.Host.Clock.Pause(length);
    m_context.Host.Lifetime.UnwindIfEnded();
}

void AppForm::StatusMessage(const QString& message)
{
    if (!m_statusBar)
        return;
    const QString line = FoldIntoOneLine(message);
    m_statusBar->SetText(message.isEmpty() ? m_context.DefaultStatusHint : line);
    WriteLog(line);
    Pause(150ms);
}

void AppForm::ShowProgress(const QString& message)
{
    if (m_statusBar)
        m_statusBar->SetText(message);
    Pause({});
}

void AppForm::DeclareFields(const QList<Field>& fields)
{
    for (const Field& field : fields)
        DeclareField(field);
}

void AppForm::DeclareField(const Field& field)
{
    QWidget* control = field.Control;
    OnGotFocus(control, [this, field] {
        if (field.SelectsText)
            SelectFieldText(field.Control);
        if (!field.Prompt.isEmpty())
            StatusMessage(field.Prompt);
    });
    if (field.OnLeave) {
        OnLostFocus(control, [field] {
            if (!IsLocked(field.Control))
                field.OnLeave();
        });
    }

    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        KeepToOneLine(line);
        if (field.TypeAhead)
            rtnTypeOMatic(line, field.TypeAhead);
        connect(line, &QLineEdit::textChanged, this, &AppForm::FieldChanged);
    } else if (auto* paragraph = qobject_cast<QPlainTextEdit*>(control)) {
        connect(paragraph, &QPlainTextEdit::textChanged, this, &AppForm::FieldChanged);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        connect(combo, &QComboBox::currentIndexChanged, this, &AppForm::FieldChanged);
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        connect(check, &QCheckBox::toggled, this, &AppForm::FieldChanged);
    } else {
        return;
    }
    OnKeyPress(control, [this, control](const QKeyEvent& key) { return KeyPressEnterTab(control, key); });
}

bool AppForm::KeyPressEnterTab(QWidget* control, const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        FocusNext();
        return true;
    }
    auto* combo = qobject_cast<QComboBox*>(control);
    return combo && !IsLocked(combo) && m_comboSearch.ComboKeyPress(m_context, combo, key);
}

Form::Handler AppForm::DateRule(QWidget* textBox)
{
    return [this, textBox] { PutTidied(textBox, FormatDateField(FieldText(textBox), Today())); };
}

void AppForm::PutTidied(QWidget* textBox, const QString& text)
{
    if (text.isEmpty() && !FieldText(textBox).isEmpty())
        Beep();
    SetFieldText(textBox, text);
}

bool AppForm::TryCatalogue(const Handler& work, const QString& duplicateMessage)
{
    try {
        const BusyPointer busy;
        work();
        return true;
    } catch (const Error& error) {
        using enum ErrorNumber;
        if (error.Number() == DuplicateKey && !duplicateMessage.isEmpty())
            Tell(error, duplicateMessage);
        else if (error.Number() == RecordDeleted || error.Number() == RelatedRecordMissing)
            Tell(error, QString(RecordDeletedMessage) + ", so your changes cannot be saved");
        else if (!Overcome(error))
            throw;
    }
    return false;
}

bool AppForm::Overcome(const Error& error)
{
    const QString obstacle = ObstacleIn(error);
    if (obstacle.isEmpty())
        return false;
    Tell(error, obstacle + ", so this could not be done.\nTry again once that has been put right.\n\n(" +
                    error.Text() + ')');
    if (m_statusBar) // or it would still say what the stopped command was doing
        m_statusBar->SetText(m_context.DefaultStatusHint);
    return true;
}

void AppForm::Tell(const Error& error, const QString& message)
{
    WriteLog(error.Text());
    Beep();
    MsgBox(message, Box::Exclamation);
}

void AppForm::FormDecoration(WindowStyle style)
{
    setWindowTitle(m_context.Facts.ProgramTitle + " - " + MsgTitle());
    AddStatusBar()->AddIndicators(m_context.Host.Clock);
    SetUpHelpMenu();
    if (style != WindowStyle::AsDesigned)
        resize(SizeOf(style).expandedTo(size()));
    CenterForm();
    WriteLog("Form Loaded: " + objectName());
}

StatusBar* AppForm::AddStatusBar()
{
    m_statusBar = new StatusBar(this);
    m_statusBar->SetText(m_context.DefaultStatusHint);
    setStatusBar(m_statusBar);
    return m_statusBar;
}

void AppForm::ShowProgramDisplay()
{
    const ProgramFacts& facts = m_context.Facts;
    auto* contents = new QWidget;
    auto* column = new QVBoxLayout(contents);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(MakeBanner({CompanyWord(facts.CompanyName) + " - " + facts.ProgramTitle,
                                  facts.ProgramVersion.Text() + " (" + FormatDate(facts.ProgramDate.date()) +
                                      ") - " + m_context.Catalogue.DatabaseVersion}));
    // The designed contents stay in the window throughout, which keeps their tab order.
    QWidget* designed = centralWidget();
    contents->setParent(this);
    column->addWidget(designed, 1);
    setCentralWidget(contents);
}

void AppForm::rtnHelpContents()
{
    OpenDocument(m_context.Facts.HelpFile);
}

void AppForm::OpenDocument(const QString& target)
{
    m_context.Host.Shell.Open(target);
}

void AppForm::SetUpHelpMenu()
{
    const auto setUp = [this](const QString& name, bool visible, const QString& caption,
                              const Handler& handler) {
        QAction* item = MenuItem(name);
        if (!item)
            return;
        item->setVisible(visible && (item->isVisible() || !caption.isEmpty() || item->isSeparator()));
        if (!caption.isEmpty())
            item->setText(caption);
        if (handler)
            OnClick(item, handler);
    };
    const auto about = [this] { frmAbout(*this).ShowModal(); };
    const QString helpFile = m_context.Facts.HelpFile;
    const INIData& settings = m_context.Control.Settings;

    // An item that the design hides is shown only where a caption is given here.
    setUp("mnuContents", !helpFile.isEmpty(), "&Contents...", [this] { rtnHelpContents(); });
    if (QAction* contents = MenuItem("mnuContents"))
        contents->setShortcut(Qt::Key_F1);
    setUp("mnuIndex", !helpFile.isEmpty(), {}, {});
    setUp("mnuSearchHelp", !helpFile.isEmpty(), {}, {});
    setUp("mnuD30", !helpFile.isEmpty(), {}, {});
    setUp("mnuSupport", true, {}, [this] { SendTechSupportEMail(*this); });
    setUp("mnuWeb1", !settings.Website.isEmpty() && !settings.WebName.isEmpty(),
          settings.WebName + " on the Web", [this, site = settings.Website] { OpenDocument(site); });
    setUp("mnuWeb2", true, QString(MakerName) + " on the Web", [this] { OpenDocument(MakerSite); });
    setUp("mnuD31", true, {}, {});
    setUp("mnuAbout", true, {}, about);
    setUp("mnuHelpAbout", true, {}, about);
}
