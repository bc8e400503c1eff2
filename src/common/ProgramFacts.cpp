#include "common/ProgramFacts.h"

#include "common/BuildSettings.h"
#include "common/Texts.h"
#include "platform/system/Error.h"
#include "platform/system/Paths.h"

#include <QFileInfo>

namespace {

void SetHelpFile(ProgramFacts& facts)
{
    // The last one found wins.
    for (const QString& pattern : QStringList{"%1.chm", "HelpFiles/%1.chm", "%1.hlp", "HelpFiles/%1.hlp"}) {
        if (const QString file = FindPath(facts.ProgramFolder + pattern.arg(facts.ProgramName));
            !file.isEmpty())
            facts.HelpFile = file;
    }
}

Version VersionIn(const char* mark)
{
    return Version::Parse(QString::fromLatin1(mark).section('=', 1));
}

} // namespace

QString ProgramFacts::ProgramKey() const
{
    return "SOFTWARE\\" + CompanyWord(CompanyName) + '\\' + ProgramName;
}

QString ProgramFacts::InstallationKey() const
{
    return ProgramKey() + '\\' + ProgramVersion.Text();
}

ProgramFacts InitAppInfo(const QString& programFile, const QString& title)
{
    const QFileInfo file(programFile);
    if (!file.isFile())
        throw Error(ErrorNumber::FileNotFound, "File not found: '" + programFile + "'");
    ProgramFacts facts{.ProgramFolder = WithSeparator(file.absolutePath()),
                       .ProgramName = file.fileName(),
                       .ProgramTitle = title,
                       .CompanyName = MakerName,
                       .ProgramVersion = VersionIn(VersionMark), // which keeps the mark in every program
                       .ProgramDate = file.lastModified()};
    SetHelpFile(facts);
    return facts;
}

std::optional<Version> ProgramFileVersion(const QString& programFile)
{
    QFile file(ResolvePath(programFile));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray contents = file.readAll();
    // Cut from the mark: as a text of its own, the key would be in the program a second time.
    const QByteArray mark(VersionMark);
    const qsizetype found = contents.lastIndexOf(mark.left(mark.indexOf('=') + 1));
    return found < 0 ? std::nullopt : std::optional(VersionIn(contents.constData() + found));
}

QString AppPathsKey(const QString& programName)
{
    return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + programName + ".EXE";
}
