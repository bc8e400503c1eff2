#include "main/updates/UpdateCheck.h"

#include "common/BuildSettings.h"
#include "common/Texts.h"
#include "main/updates/VersionFile.h"

namespace {

// More would push a message box's buttons off the screen.
constexpr int LongestInstructions = 1024;
constexpr int MostInstructionLines = 20;
// Time for the report's reader to open before the browser takes the front.
constexpr std::chrono::seconds ReportPause(10);

// Some servers send their error page as if it were the file.
bool IsMissing(const HttpResult& result)
{
    return result.Status == HttpResult::StatusNotFound || result.Body.indexOf("File Not Found") > 0;
}

bool IsPresent(const HttpResult& result)
{
    return result.Succeeded() && !result.Body.contains("File Not Found");
}

QString CutToFit(const QString& instructions)
{
    const QStringList lines = SplitLines(
        QString(instructions).replace(QChar::LineSeparator, '\n').replace(QChar::ParagraphSeparator, '\n'));
    const QString shown = lines.mid(0, MostInstructionLines).join('\n').left(LongestInstructions);
    return shown == lines.join('\n') ? shown : shown + "...";
}

QString SiteAddress(const Registry& registry, const QString& programName)
{
    QString site = registry.GetSetting(programName, UpdatesSection, UpdateSiteSetting);
    if (site.endsWith('/'))
        site.chop(1);
    return site.isEmpty() ? QString(UpdateSite) : site;
}

} // namespace

QString NewVersionText(const QString& version, const ProgramFacts& facts)
{
    return "A new version (V" + version + ")  of the " + facts.ProgramTitle +
           " has been released.\n\nThis program version is V" + facts.ProgramVersion.Text() + ".\n\n";
}

UpdateCheck::UpdateCheck(const Host& host, const ProgramFacts& facts, ProgramLog& log,
                         std::chrono::milliseconds timeOut)
    : m_host(host), m_facts(facts), m_log(log), m_timeOut(timeOut),
      m_site(SiteAddress(host.Registry, facts.ProgramName))
{}

void UpdateCheck::mnuUpdateCheck_Click(Automatic automatic)
{
    InProcedure("modUpdates:mnuUpdateCheck_Click", [&] { Check(automatic); });
}

void UpdateCheck::Check(Automatic automatic)
{
    const auto inform = [&](const QString& entry, const QString& text, Box icon) {
        m_log.WriteLog(entry);
        if (automatic == Automatic::No)
            Show(text, icon);
    };
    m_log.WriteLog("Checking for Program Updates");
    const HttpResult answer = Fetch("version.txt");
    const auto release =
        answer.Succeeded() ? VersionFile::Parse(QString::fromUtf8(answer.Body)) : std::nullopt;

    if (IsMissing(answer)) {
        inform("No Updates Available", NoUpdatesText() + "Please check back another time", Box::Information);
    } else if (!release) {
        inform("No Internet Connection",
               "There was a problem accessing the internet update web site.\n\n"
               "Make sure that you have an active internet connection and try again.\n\n"
               "Should the problem persist, please contact Technical Support by going to our web site.",
               Box::Exclamation);
    } else if (release->Released == m_facts.ProgramVersion) {
        inform("Current Version already installed", "You are already running the latest version\n",
               Box::Information);
    } else if (release->OldestEntitled > m_facts.ProgramVersion) {
        OfferPurchase(*release);
    } else if (release->Released > m_facts.ProgramVersion) {
        OfferDownload(*release);
    }
}

void UpdateCheck::OfferPurchase(const VersionFile& release)
{
    m_log.WriteLog("Current Application Version " + m_facts.ProgramVersion.Text() + " too old for update");
    const QString question =
        NoUpdatesText() + "A new release, Version " + release.Released.Text() +
        ", is available for purchase.\nWould you like to view the new product information?";
    if (Show(question, Box::Question | Box::YesNo) == Answer::Yes)
        ShellOpenTarget(IsWebAddress(release.ProductPage) ? release.ProductPage : m_site);
}

void UpdateCheck::OfferDownload(const VersionFile& release)
{
    m_log.WriteLog("A new version is available: " + release.Released.Text());
    const QString question = NewVersionText(release.Released.Text(), m_facts) +
                             "Would you like to download an update for this application now?";
    if (Show(question, Box::Question | Box::YesNo) != Answer::Yes) {
        m_log.WriteLog("Upgrade offer declined");
        return;
    }
    ShowInstructions(release);
    m_log.WriteLog("File download initiated: " + AddressOf(release.Download));
    ShellOpenTarget(AddressOf(release.Download));
}

void UpdateCheck::ShowInstructions(const VersionFile& release)
{
    const HttpResult report = Fetch(release.Report);
    const HttpResult instructions = Fetch(release.Instructions);
    const QString text = CutToFit(QString::fromUtf8(instructions.Body).trimmed());
    if (!IsPresent(instructions) || text.isEmpty())
        return;

    m_log.WriteLog("Upgrade instructions displayed");
    // The report is only looked for, so it need not be read to its end.
    if (!IsPresent(report) && report.Outcome != HttpOutcome::TooLarge) {
        Show(text, Box::Information);
        return;
    }
    const QString question =
        text + "\n\nA Release Contents Report exists for this release.  Respond 'YES' to view the "
               "report (it needs a PDF reader)\n-or- 'NO' to continue with the download.";
    if (Show(question, Box::Question | Box::YesNo) == Answer::Yes) {
        ShellOpenTarget(AddressOf(release.Report));
        m_host.Clock.Pause(ReportPause);
    }
}

QString UpdateCheck::NoUpdatesText() const
{
    return "There are no program updates available for " + m_facts.ProgramTitle + ".\n\n";
}

QString UpdateCheck::AddressOf(const QString& file) const
{
    return m_site + '/' + m_facts.ProgramName.toUpper() + '/' + file;
}

HttpResult UpdateCheck::Fetch(const QString& file) const
{
    if (file.isEmpty())
        return {};
    const HttpResult result = HttpGet(AddressOf(file), m_timeOut);
    m_host.Lifetime.UnwindIfEnded();
    return result;
}

void UpdateCheck::ShellOpenTarget(const QString& address) const
{
    if (!IsWebAddress(address) || !m_host.Shell.Open(address))
        Show("Unable to open '" + address + "'", Box::Exclamation);
}

Answer UpdateCheck::Show(const QString& text, Box style) const
{
    return m_host.Dialogs.MsgBox(text, style, m_facts.ProgramTitle + " - Checking for Updates");
}
