// Message boxes, file dialogs and the beep, behind an interface so that tests can answer them.
#pragma once

#include <QString>

// A style is the sum of one set of buttons, one icon and, optionally, DefaultSecond.
enum class Box : int {
    OkOnly = 0,
    OkCancel = 1,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultSecond = 256,
};

constexpr Box operator|(Box a, Box b)
{
    return Box(int(a) | int(b));
}

constexpr Box ButtonsOf(Box style)
{
    return Box(int(style) & 0x0F);
}

constexpr Box IconOf(Box style)
{
    return Box(int(style) & 0xF0);
}

enum class Answer : int { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

struct FileRequest {
    QString Title;
    QString Folder;
    QString FileName;
    QString Filter; // "Description|pattern|Description|pattern"; patterns ignore case
    QString DefaultExtension;
};

// A cancelled input box or file dialog returns an empty text.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual Answer MsgBox(const QString& text, Box style, const QString& title) = 0;
    virtual QString InputBox(const QString& prompt, const QString& title, const QString& proposal) = 0;
    virtual QString OpenFile(const FileRequest& request) = 0;
    // Asks before it returns the name of an existing file.
    virtual QString SaveFile(const FileRequest& request) = 0;
    virtual void Beep() = 0;
};
