// Starting other programs. Nothing is waited for, and nothing passes through a command shell.
#pragma once

#include <QProcessEnvironment>
#include <QStringList>

struct Mail {
    QString RecipientName;
    QString Address;
    QString Subject;
    QString Text;
    QString Attachment;
};

// Whom a started program belongs to. Only the product's own programs are handed the program's secrets;
// every other program starts without them.
enum class Kin { Stranger, Own };

// Each call returns whether something was started.
class Shell {
public:
    virtual ~Shell() = default;

    // Starts a program file without arguments; an empty `folder` keeps the current one.
    virtual bool Start(const QString& program, const QString& folder, Kin kin) = 0;

    // Opens a file or a web address with the desktop's default program, a stranger.
    virtual bool Open(const QString& target) = 0;

    // Hands a prepared message to the user's mail program, a stranger.
    virtual bool Compose(const Mail& mail) = 0;

    // The desktop's own system-information program; empty when it has none.
    virtual QString SystemInformationProgram() const = 0;
};

class DesktopShell : public Shell {
public:
    // `secrets` names the settings of the environment that a stranger does not get.
    explicit DesktopShell(QStringList secrets = {}) : m_secrets(std::move(secrets)) {}

    bool Start(const QString& program, const QString& folder, Kin kin) override;
    bool Open(const QString& target) override;
    bool Compose(const Mail& mail) override;
    QString SystemInformationProgram() const override;

private:
    QProcessEnvironment EnvironmentFor(Kin kin) const;

    QStringList m_secrets;
};
