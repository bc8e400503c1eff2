#include "main/forms/Toolbar.h"

#include "platform/ui/Form.h"

#include <QAction>
#include <QToolBar>

namespace {

struct ButtonDesign {
    Buttons Bit;
    QString Key;
    ToolPicture Picture;
    QString ToolTip;  // "{noun}" and "{title}" are filled in
    QString MenuName; // the item that does the same
    bool SeparatorFirst = false;
};

// In toolbar order.
const QList<ButtonDesign>& Designs()
{
    using enum Buttons;
    using P = ToolPicture;
    static const QList<ButtonDesign> Table{
        {New, "new", P::New, "New {noun}", "mnuNew"},
        {Open, "open", P::Open, "Open {noun}", "mnuOpen"},
        {Modify, "modify", P::Modify, "Modify {noun}", "mnuModify"},
        {Save, "save", P::Save, "Save {noun}", "mnuSave"},
        {Cancel, "cancel", P::Cancel, "Cancel Changes", "mnuCancel"},
        {Delete, "delete", P::Delete, "Delete Record", "mnuDelete"},
        {Clipboard, "cut", P::Cut, "Cut Field", "mnuCut", true},
        {Clipboard, "copy", P::Copy, "Copy Field", "mnuCopy"},
        {Clipboard, "paste", P::Paste, "Paste Field", "mnuPaste"},
        {Print, "print", P::Print, "Print Reports", "mnuPrint", true},
        {Preview, "preview", P::Preview, "Print Preview", "mnuPreview"},
        {Moves, "movefirst", P::MoveFirst, "Move to First Record", "mnuNavigateRecord_1", true},
        {Moves, "moveprior", P::MovePrior, "Move to Prior Record", "mnuNavigateRecord_2"},
        {Moves, "movenext", P::MoveNext, "Move to Next Record", "mnuNavigateRecord_3"},
        {Moves, "movelast", P::MoveLast, "Move to Last Record", "mnuNavigateRecord_4"},
        {Search, "search", P::Search, "Search for Record", "mnuFindFirst", true},
        {Search, "findnext", P::FindNext, "Find Next Record", "mnuFindNext"},
        {Return, "return", P::Return, "Return", "mnuReturn"},
        {Exit, "exit", P::Exit, "Exit {title}", "mnuExit"},
        {Help, "help", P::Help, "Help", "mnuContents", true},
    };
    return Table;
}

// The menu items of the other buttons keep the visibility of the window's design.
constexpr ButtonMask ShowsMenuItem =
    Buttons::New | Buttons::Modify | Buttons::Save | Buttons::Cancel | Buttons::Delete | Buttons::Print;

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

QToolBar* BuildToolBar(Form& form, ButtonMask mask, const QString& programTitle)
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
    return toolbar;
}

QAction* ToolButton(const Form& form, const QString& key)
{
    const auto* toolbar = form.findChild<QToolBar*>("Toolbar1", Qt::FindDirectChildrenOnly);
    return toolbar ? toolbar->findChild<QAction*>(key, Qt::FindDirectChildrenOnly) : nullptr;
}

QString MenuNameOf(const QString& key)
{
    const auto design = std::ranges::find(Designs(), key, &ButtonDesign::Key);
    return design == Designs().end() ? QString() : design->MenuName;
}

void ShowToolButtons(const Form& form, bool visible, ButtonMask mask)
{
    for (const ButtonDesign& design : Designs()) {
        if (!mask.testFlag(design.Bit))
            continue;
        for (QAction* action : {ToolButton(form, design.Key), ToolButton(form, SeparatorBefore(design)),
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
            Enable(ToolButton(form, design.Key), on);
            Enable(form.MenuItem(design.MenuName), on);
        }
    }
    if (mask & Buttons::Search)
        Enable(form.MenuItem("mnuFind"), on);
}
