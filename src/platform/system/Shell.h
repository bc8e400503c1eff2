// Starting other programs. Nothing is waited for, and nothing passes through a command shell.
#pragma once

#include <QString>

struct Mail {
    QString RecipientName;
    QString Address;
    QString Subject;
    QString Text;
    QString Attachment;
};

// Each call returns whether something was started.
class Shell {
public:
    virtual ~Shell() = default;

    // Starts a program file without arguments; an empty `folder` keeps the current one.
    virtual bool Start(const QString& program, const QString& folder) = 0;

    // Opens a file or a web address with the desktop's default program.
    virtual bool Open(const QString& target) = 0;

    // Hands a prepared message to the user's mail program.
    virtual bool Compose(const Mail& mail) = 0;

    // The desktop's own system-information program; empty when it has none.
    virtual QString SystemInformationProgram() const = 0;
};

class DesktopShell : public Shell {
public:
    bool Start(const QString& program, const QString& folder) override;
    bool Open(const QString& target) override;
    bool Compose(const Mail& mail) override;
    QString SystemInformationProgram() const override;
};
