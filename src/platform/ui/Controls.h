// One vocabulary for the standard widgets that serve as fields.
#pragma once

#include <QColor>
#include <QVariant>

class QLineEdit;
class QWidget;

enum class ControlKind { Other, TextBox, ListBox, ComboBox, Grid, Button, CheckBox, OptionButton, Frame };

ControlKind KindOf(const QWidget* control);

// The name without its index: every element of a control array has the array's name.
QString ArrayName(const QWidget* control);

// Text boxes are QLineEdit or, to wrap a long text, QPlainTextEdit.
QString FieldText(const QWidget* textBox);
// The way for the program to put a text in a text box: never cuts it to the box's size, and shows its
// beginning. What goes in by the box's own setText counts as typed, and is cut to the size.
void SetFieldText(QWidget* textBox, const QString& text);
// What is typed, pasted or completed beyond the size is cut between whole characters.
void SetFieldSize(QWidget* textBox, int length);
// In UTF-16 units; the largest int for a box without a size.
int FieldSize(const QWidget* textBox);
void SelectFieldText(QWidget* textBox);
// From now on, a line end that is pasted or dropped into the box becomes a blank, or nothing at either end.
void KeepToOneLine(QLineEdit* textBox);

// What a field holds, whatever its kind, for comparing with what it held before.
QVariant FieldContents(const QWidget* control);

// A locked text box or combo box takes the focus but no change.
void SetLocked(QWidget* control, bool locked);
bool IsLocked(const QWidget* control);

// The text is set to black as well, so that it stays readable under a dark theme.
void SetBackColor(QWidget* control, QColor color);

void SetTabStop(QWidget* control, bool isTabStop);
