#include "main/forms/Toolbar.h"

#include "platform/ui/Form.h"

#include <QAction>
#include <QToolBar>

namespace {

struct ButtonDesign {
    ::Command Command;
    Buttons Bit;
    QString Key; // the button's object name
    ToolPicture Picture;
    QString ToolTip;  // "{noun}" and "{title}" are filled in
    QString MenuName; // the item that does the same
    bool SeparatorFirst = false;
};

// In toolbar order.
const QList<ButtonDesign>& Designs()
{
    using enum Buttons;
    using C = Command;
    using P = ToolPicture;
    static const QList<ButtonDesign> Table{
        {C::New, New, "new", P::New, "New {noun}", "mnuNew"},
        {C::Open, Open, "open", P::Open, "Open {noun}", "mnuOpen"},
        {C::Modify, Modify, "modify", P::Modify, "Modify {noun}", "mnuModify"},
        {C::Save, Save, "save", P::Save, "Save {noun}", "mnuSave"},
        {C::Cancel, Cancel, "cancel", P::Cancel, "Cancel Changes", "mnuCancel"},
        {C::Delete, Delete, "delete", P::Delete, "Delete Record", "mnuDelete"},
        {C::Cut, Clipboard, "cut", P::Cut, "Cut Field", "mnuCut", true},
        {C::Copy, Clipboard, "copy", P::Copy, "Copy Field", "mnuCopy"},
        {C::Paste, Clipboard, "paste", P::Paste, "Paste Field", "mnuPaste"},
        {C::Print, Print, "print", P::Print, "Print Reports", "mnuPrint", true},
        {C::Preview, Preview, "preview", P::Preview, "Print Preview", "mnuPreview"},
        {C::MoveFirst, Moves, "movefirst", P::MoveFirst, "Move to First Record", "mnuNavigateRecord_1", true},
        {C::MovePrior, Moves, "moveprior", P::MovePrior, "Move to Prior Record", "mnuNavigateRecord_2"},
        {C::MoveNext, Moves, "movenext", P::MoveNext, "Move to Next Record", "mnuNavigateRecord_3"},
        {C::MoveLast, Moves, "movelast", P::MoveLast, "Move to Last Record", "mnuNavigateRecord_4"},
        {C::Search, Search, "search", P::Search, "Search for Record", "mnuFindFirst", true},
        {C::FindNext, Search, "findnext", P::FindNext, "Find Next Record", "mnuFindNext"},
        {C::Return, Return, "return", P::Return, "Return", "mnuReturn"},
        {C::Exit, Exit, "exit", P::Exit, "Exit {title}", "mnuExit"},
        {C::Help, Help, "help", P::Help, "Help", "mnuContents", true},
    };
    return Table;
}

// The menu items of the other buttons keep the visibility of the window's design.
constexpr ButtonMask ShowsMenuItem =
    Buttons::New | Buttons::Modify | Buttons::Save | Buttons::Cancel | Buttons::Delete | Buttons::Print;

const ButtonDesign& DesignOf(Command command)
{
    return *std::ranges::find(Designs(), command, &ButtonDesign::Command);
}

QAction* InToolbar(const Form& form, const QString& name)
{
    const auto* toolbar = form.findChild<QToolBar*>("Toolbar1", Qt::FindDirectChildrenOnly);
    return toolbar ? toolbar->findChild<QAction*>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

QString SeparatorBefore(const ButtonDesign& design)
{
    return "before_" + design.Key;
}

void Enable(QAction* action, bool on)
{
    if (action)
        action->setEnabled(on);
}

} // namespace

QIcon imgPicture(ToolPicture element)
{
    QString name = element == ToolPicture::Pdf ? QString("pdf") : QString("text");
    for (const ButtonDesign& design : Designs()) {
        if (design.Picture == element)
            name = design.Key;
    }
    return QIcon(":/pictures/" + name + ".svg");
}

QToolBar* AddToolbar(Form& form)
{
    constexpr int ImageSize = 32;
    auto* toolbar = new QToolBar(&form);
    toolbar->setObjectName("Toolbar1");
    toolbar->setIconSize({ImageSize, ImageSize});
    toolbar->setMovable(false);
    form.addToolBar(toolbar);
    return toolbar;
}

QAction* AddToolButton(QToolBar& toolbar, const QString& key, ToolPicture picture, const QString& toolTip)
{
    QAction* button = toolbar.addAction(imgPicture(picture), toolTip);
    button->setObjectName(key);
    button->setToolTip(toolTip);
    return button;
}

void BuildToolBar(Form& form, ButtonMask mask, const QString& programTitle)
{
    const QString noun = mask & Buttons::Open ? QString("File") : QString("Record");
    QToolBar* toolbar = AddToolbar(form);
    toolbar->addSeparator();
    for (const ButtonDesign& design : Designs()) {
        const bool isWanted = mask.testFlag(design.Bit);
        if ((isWanted && design.SeparatorFirst) || design.Bit == Buttons::Return)
            toolbar->addSeparator()->setObjectName(SeparatorBefore(design));
        if (!isWanted)
            continue;
        AddToolButton(*toolbar, design.Key, design.Picture,
                      QString(design.ToolTip).replace("{noun}", noun).replace("{title}", programTitle));
        if (QAction* item = form.MenuItem(design.MenuName); item && ShowsMenuItem.testFlag(design.Bit))
            item->setVisible(true);
    }
}

QAction* ToolButton(const Form& form, Command command)
{
    return InToolbar(form, DesignOf(command).Key);
}

QString MenuNameOf(Command command)
{
    return DesignOf(command).MenuName;
}

void ShowToolButtons(const Form& form, bool visible, ButtonMask mask)
{
    for (const ButtonDesign& design : Designs()) {
        if (!mask.testFlag(design.Bit))
            continue;
        for (QAction* action : {InToolbar(form, design.Key), InToolbar(form, SeparatorBefore(design)),
                                form.MenuItem(design.MenuName)}) {
            if (action)
                action->setVisible(visible);
        }
    }
}

void EnableDisableToolbars(const Form& form, bool on, ButtonMask mask)
{
    for (const ButtonDesign& design : Designs()) {
        if (mask.testFlag(design.Bit)) {
            Enable(InToolbar(form, design.Key), on);
            Enable(form.MenuItem(design.MenuName), on);
        }
    }
    if (mask & Buttons::Search)
        Enable(form.MenuItem("mnuFind"), on);
}
