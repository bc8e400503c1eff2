// A record window's toolbar, and the menu items that mirror its buttons.
#pragma once

#include <QIcon>

class Form;
class QAction;
class QToolBar;

// The program's picture strip.
enum class ToolPicture : int {
    New = 0,
    Open = 1,
    Save = 2,
    Delete = 3,
    Print = 4,
    Preview = 5,
    MoveFirst = 6,
    MovePrior = 7,
    MoveNext = 8,
    MoveLast = 9,
    Search = 10,
    FindNext = 11,
    Return = 12,
    Exit = 13,
    Help = 14,
    Cancel = 15,
    Cut = 17,
    Copy = 18,
    Paste = 19,
    Modify = 21,
    Pdf = 22,
    Text = 23,
};

QIcon imgPicture(ToolPicture element);

// What a record window's buttons and their menu items do.
enum class Command {
    New,
    Open,
    Modify,
    Save,
    Cancel,
    Delete,
    Cut,
    Copy,
    Paste,
    Print,
    Preview,
    MoveFirst,
    MovePrior,
    MoveNext,
    MoveLast,
    Search,
    FindNext,
    Return,
    Exit,
    Help,
};

// A button mask has a bit for each group of buttons.
enum class Buttons : int {
    Modify = 0x4000,
    New = 0x2000,
    Open = 0x1000,
    Save = 0x0800,
    Cancel = 0x0400,
    Delete = 0x0200,
    Clipboard = 0x0100,
    Print = 0x0080,
    Preview = 0x0040,
    Moves = 0x0020,
    Search = 0x0010,
    Return = 0x0008,
    Exit = 0x0004,
    Help = 0x0002,
};
Q_DECLARE_FLAGS(ButtonMask, Buttons)
Q_DECLARE_OPERATORS_FOR_FLAGS(ButtonMask)

// Gives the window its empty Toolbar1.
QToolBar* AddToolbar(Form& form);
QAction* AddToolButton(QToolBar& toolbar, const QString& key, ToolPicture picture, const QString& toolTip);

// Builds Toolbar1 with the mask's buttons, and shows the menu items that mirror them.
void BuildToolBar(Form& form, ButtonMask mask, const QString& programTitle);

// Null when the window has no such button.
QAction* ToolButton(const Form& form, Command command);

// The name of the menu item that does what the button does.
QString MenuNameOf(Command command);

// Shows or hides those of the mask's buttons and menu items that the window has.
void ShowToolButtons(const Form& form, bool visible, ButtonMask mask);

// Switches those of the mask's buttons and menu items that the window has.
void EnableDisableToolbars(const Form& form, bool on, ButtonMask mask);
