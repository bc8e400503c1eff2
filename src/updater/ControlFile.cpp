#include "updater/ControlFile.h"

#include "common/Texts.h"
#include "platform/system/Error.h"
#include "platform/system/Paths.h"

#include <QHash>

namespace {

enum class Section { ProgramName, NewVersion, MinOldVersion, FileCopyList };

Section SectionAfter(const QString& heading, Section current)
{
    static const QHash<QString, Section> Sections{{"<PROGRAMNAME>", Section::ProgramName},
                                                  {"<NEWVERSION>", Section::NewVersion},
                                                  {"<MINOLDVERSION>", Section::MinOldVersion},
                                                  {"<FILECOPYLIST>", Section::FileCopyList}};
    return Sections.value(heading.toUpper(), current);
}

InstalledFile Renamed(const QString& entry)
{
    if (!entry.endsWith('_'))
        return {entry};
    const QString ending = entry.right(3).toUpper();
    const QString stem = entry.chopped(ending.size());
    if (ending == "MD_")
        return {stem + "mdb"};
    if (ending == "CF_")
        return {stem + "cfg"};
    if (ending == "EX_" && stem.endsWith('.'))
        return {.Name = stem.chopped(1), .IsProgram = true};
    return {};
}

} // namespace

ControlFile ControlFile::Parse(const QString& text)
{
    ControlFile file;
    Section section = Section::ProgramName;
    for (const QString& untrimmed : SplitLines(text)) {
        const QString line = untrimmed.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith('<'))
            section = SectionAfter(line, section);
        else if (section == Section::ProgramName)
            file.ProgramName = line;
        else if (section == Section::NewVersion)
            file.NewVersion = Version::Parse(line);
        else if (section == Section::MinOldVersion)
            file.MinOldVersion = Version::Parse(line);
        else
            file.FileCopyList << line;
    }
    if (file.FileCopyList.size() > MostFiles)
        throw Error(ErrorNumber::OutOfRange, QString("A package holds at most %1 files").arg(MostFiles));
    return file;
}

InstalledFile InstalledAs(const QString& entry)
{
    const InstalledFile file = Renamed(entry);
    return IsPlainFileName(file.Name) ? file : InstalledFile();
}
