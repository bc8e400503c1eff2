#include "updater/Updater.h"

#include "common/CopyList.h"
#include "common/FatalError.h"
#include "common/Numbers.h"
#include "common/Texts.h"
#include "platform/system/Paths.h"

namespace {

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
    if (IsCopyListMode())
        ProcessCopyList(*this);
    PerformUpdate(*this);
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
    Log.WriteLog(FoldIntoOneLine(text));
    Tell(text, icon);
    Host.Lifetime.End(EXIT_FAILURE);
}

void Updater::RefuseMissingFile(const QString& path)
{
    Refuse("Unable to locate '" + path +
               "'\nApplication File was not updated!\nContact Information Services for assistance",
           Box::Critical);
}

void Updater::Succeed(const QStringList& notes)
{
    Log.WriteLog("Application update was successful!");
    const QStringList message{"Application update was successful!\nYou may now restart your application"};
    Tell((message + notes).join("\n\n"), Box::Information);
    Host.Lifetime.End();
}

void Updater::Insist(const QString& detail, const std::function<void()>& work)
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
