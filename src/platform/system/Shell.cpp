#include "platform/system/Shell.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

bool HasMailProgram()
{
    QProcess query;
    query.start("xdg-mime", {"query", "default", "x-scheme-handler/mailto"});
    constexpr int TimeoutMs = 5000;
    return query.waitForFinished(TimeoutMs) && !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

bool DesktopShell::Start(const QString& program, const QString& folder)
{
    return QProcess::startDetached(program, {}, folder);
}

bool DesktopShell::Open(const QString& target)
{
    // As a URL the target cannot be taken for an option.
    const QUrl url = QUrl::fromUserInput(target);
    return url.isValid() && QProcess::startDetached("xdg-open", {url.toString(QUrl::FullyEncoded)});
}

bool DesktopShell::Compose(const Mail& mail)
{
    if (!HasMailProgram())
        return false;
    QStringList arguments{"--utf8", "--subject", mail.Subject};
    if (!mail.Text.isEmpty())
        arguments << "--body" << mail.Text;
    if (!mail.Attachment.isEmpty())
        arguments << "--attach" << mail.Attachment;
    arguments << '"' + mail.RecipientName + "\" <" + mail.Address + '>';
    return QProcess::startDetached("xdg-email", arguments);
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
