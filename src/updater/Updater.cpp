#include "updater/Updater.h"

#include "common/CopyList.h"
#include "common/FatalError.h"
#include "common/Numbers.h"
#include "common/Texts.h"
#include "main/database/Installation.h"
#include "platform/system/Paths.h"

namespace {

struct Refusal {
    QString Text;
    Box Icon;
};

LogOptions UpdaterLogOptions(const ProgramFacts& facts)
{
    LogOptions options = StandardLogOptions(facts);
    options.Header = LogHeader(facts, facts.ProgramVersion.Text());
    options.NotesMissingLog = true;
    return options;
}

} // namespace

Updater::Updater(const ::Host& host, ProgramFacts facts)
    : Host(host), Facts(std::move(facts)), Log(UpdaterLogOptions(Facts), host.Clock)
{
    Host.Lifetime.SetFatalReport([this](const Error& error, const QString&) {
        Tell(DescribeUnexpectedError(error) + "Record this error information and contact Tech Support",
             Box::Critical);
    });
}

bool Updater::IsCopyListMode() const
{
    return Facts.ProgramName.compare(UpdaterName, Qt::CaseInsensitive) == 0;
}

void Updater::Run()
{
    QStringList paragraphs{"Application update was successful!\nYou may now restart your application"};
    try {
        paragraphs += IsCopyListMode() ? ProcessCopyList(*this) : PerformUpdate(*this);
    } catch (const Refusal& refusal) {
        Log.WriteLog(FoldIntoOneLine(refusal.Text));
        Tell(refusal.Text, refusal.Icon);
        Host.Lifetime.End(EXIT_FAILURE);
    }
    Log.WriteLog("Application update was successful!");
    Tell(paragraphs.join("\n\n"), Box::Information);
    if (!RemoveOnceTold.isEmpty() && QFile::remove(RemoveOnceTold))
        Log.WriteLog("Input file '" + RemoveOnceTold + "' deleted");
    Host.Lifetime.End();
}

QString Updater::FindDatFile(const QString& name) const
{
    const QStringList names = ListFiles(Facts.ProgramFolder, name) + ListFiles(Facts.ProgramFolder, "*.dat");
    return names.isEmpty() ? QString() : Facts.ProgramFolder + names.first();
}

void Updater::ShowProgress(const QString& destination) const
{
    if (OnProgress)
        OnProgress("Updating File '" + destination + "'...");
}

void Updater::Tell(const QString& text, Box icon) const
{
    Host.Dialogs.MsgBox(text, icon, UpdaterTitle);
}

void Updater::Refuse(const QString& text, Box icon)
{
    throw Refusal{text, icon};
}

void Updater::RefuseMissingFile(const QString& path)
{
    Refuse("Unable to locate '" + path +
               "'\nApplication File was not updated!\nContact Information Services for assistance",
           Box::Critical);
}

void Updater::RefuseLocked()
{
    Refuse("Unable to update the application because it is locked by another process\nUpdate canceled",
           Box::Critical);
}

std::unique_ptr<SingleInstance> Updater::LockFolder(const QString& folder,
                                                    std::chrono::milliseconds patience) const
{
    constexpr std::chrono::milliseconds Interval(100);
    auto lock = std::make_unique<SingleInstance>(folder);
    for (; !lock->TryClaim(); patience -= Interval) {
        if (patience < Interval)
            RefuseLocked();
        Host.Clock.Pause(Interval);
    }
    return lock;
}

void Updater::RecordVersion(const QString& folder, const QString& programName, Version version)
{
    if (!CarryRecordOver(Host.Registry, {.ProgramFolder = folder,
                                         .ProgramName = programName,
                                         .CompanyName = Facts.CompanyName,
                                         .ProgramVersion = version}))
        Log.WriteLog("The installer's record could not be written");
}

void Updater::Insist(const QString& detail, const std::function<void()>& work) const
{
    for (;;) {
        try {
            return work();
        } catch (const Error& error) {
            const QString number = Str(int(error.Number()));
            const QString question =
                "Error " + number + " during attempt to update application exec\n" + detail;
            if (Host.Dialogs.MsgBox(question, Box::RetryCancel, UpdaterTitle) != Answer::Retry)
                Refuse("Critical Error: " + error.Text() + "  (" + number + ")\n", Box::Critical);
        }
    }
}
