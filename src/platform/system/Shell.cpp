#include "platform/system/Shell.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

bool StartDetached(const QString& program, const QStringList& arguments, const QString& folder,
                   const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

bool HasMailProgram(const QProcessEnvironment& environment)
{
    QProcess query;
    query.setProcessEnvironment(environment);
    query.start("xdg-mime", {"query", "default", "x-scheme-handler/mailto"});
    constexpr int TimeoutMs = 5000;
    return query.waitForFinished(TimeoutMs) && !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

QProcessEnvironment DesktopShell::EnvironmentFor(Kin kin) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (kin == Kin::Stranger) {
        for (const QString& secret : m_secrets)
            environment.remove(secret);
    }
    return environment;
}

bool DesktopShell::Start(const QString& program, const QString& folder, Kin kin)
{
    return StartDetached(program, {}, folder, EnvironmentFor(kin));
}

bool DesktopShell::Open(const QString& target)
{
    // As a URL the target cannot be taken for an option.
    const QUrl url = QUrl::fromUserInput(target);
    return url.isValid() &&
           StartDetached("xdg-open", {url.toString(QUrl::FullyEncoded)}, {}, EnvironmentFor(Kin::Stranger));
}

bool DesktopShell::Compose(const Mail& mail)
{
    if (!HasMailProgram(EnvironmentFor(Kin::Stranger)))
        return false;
    QStringList arguments{"--utf8", "--subject", mail.Subject};
    if (!mail.Text.isEmpty())
        arguments << "--body" << mail.Text;
    if (!mail.Attachment.isEmpty())
        arguments << "--attach" << mail.Attachment;
    arguments << '"' + mail.RecipientName + "\" <" + mail.Address + '>';
    return StartDetached("xdg-email", arguments, {}, EnvironmentFor(Kin::Stranger));
}

QString DesktopShell::SystemInformationProgram() const
{
    const QStringList candidates{"kinfocenter", "hardinfo", "gnome-system-monitor", "mate-system-monitor"};
    for (const QString& name : candidates) {
        if (QString path = QStandardPaths::findExecutable(name); !path.isEmpty())
            return path;
    }
    return {};
}
