#include "updater/StagedFiles.h"

#include "platform/data/FileDatabase.h"
#include "platform/system/Error.h"
#include "platform/system/Paths.h"
#include "updater/DatabaseWork.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>

namespace {

constexpr auto OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr auto RunBits = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

void Require(bool succeeded, const QString& reason, const QString& path)
{
    if (!succeeded)
        throw Error(ErrorNumber::PathAccess, reason + ": '" + path + "'");
}

// One spelling for a file, and the file itself where the path is a link to it.
QString RealPath(const QString& path)
{
    const QFileInfo file(ResolvePath(path));
    return file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
}

// Always the same name, so that a run clears away what an interrupted one has left.
QString CopyPathFor(const QString& destination)
{
    return FolderOf(destination) + '.' + QFileInfo(destination).fileName() + ".updating";
}

// With its journal, and what an interrupted copying has left of it.
void Discard(const QString& copy)
{
    for (const QString& name : ListFiles(FolderOf(copy), ".*.updating*")) {
        if (const QString path = FolderOf(copy) + name; path.startsWith(copy))
            QFile::remove(path);
    }
}

// CopyFileOver keeps the rights of the file that it finds, so they hold from the first byte.
void CreateEmpty(const QString& path, std::optional<QFile::Permissions> rights)
{
    QFile file(path);
    const bool isCreated = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    Require(isCreated, file.errorString(), path);
    if (rights)
        file.setPermissions(*rights | OwnerOnly);
}

bool IsDatabase(const QString& path)
{
    QFile file(path);
    const QByteArray signature = "SQLite format 3";
    return file.open(QIODevice::ReadOnly) &&
           (path.endsWith(".mdb", Qt::CaseInsensitive) || file.read(signature.size()) == signature);
}

// Opening a database undoes a save that was cut short. Its journal must not be left for the next
// file of that name, which it would ruin.
void SettleJournal(const QString& path)
{
    if (!QFile::exists(path + JournalEnding))
        return;
    try {
        OpenFileDatabase(path, {});
    } catch (const Error& error) {
        if (error.Number() != ErrorNumber::WrongPassword)
            throw;
    }
}

QString UnusedNameBeside(const QString& path)
{
    const QFileInfo file(path);
    for (int number = 1;; ++number) {
        QString name = FolderOf(path) + file.completeBaseName() + "-before-update-" +
                       QString::number(number) + '.' + file.suffix();
        if (FindPath(name).isEmpty())
            return name;
    }
}

} // namespace

StagedFiles::StagedFiles(QString programFolder, QString programName, ProgramLog& log)
    : m_programFolder(std::move(programFolder)), m_programName(std::move(programName)), m_log(log)
{}

StagedFiles::~StagedFiles()
{
    for (const QString& copy : std::as_const(m_copies))
        Discard(copy);
}

void StagedFiles::Add(const QString& source, const QString& destination, bool isProgram)
{
    if (IsSameFile(source, destination))
        return;
    const QString path = RealPath(destination);
    const QFileInfo old(path);
    Require(!old.exists() || old.isFile(), "Not a file", path);

    const QString copy = CopyPathFor(path);
    m_copies.remove(path);
    Discard(copy);
    auto discard = qScopeGuard([&] { Discard(copy); });

    CreateEmpty(copy, IsControlDatabase(path) ? OwnerOnly
                      : old.exists()          ? std::optional(old.permissions())
                                              : std::nullopt);
    CopyFileOver(source, copy);
    if (IsControlDatabase(path)) {
        // Some disks give every file its run bits.
        QFile::setPermissions(copy, OwnerOnly);
        CarrySettingsOver(ControlDBPath(m_programFolder, m_programName), copy);
    } else if (isProgram) {
        Require(QFile::setPermissions(copy, QFile::permissions(copy) | RunBits), "Cannot be made to run",
                path);
    }
    discard.dismiss();
    m_copies.insert(path, copy);
}

QString StagedFiles::Upcoming(const QString& destination) const
{
    return m_copies.value(RealPath(destination), destination);
}

QString StagedFiles::UpcomingControlDatabase() const
{
    for (const auto& [destination, copy] : m_copies.asKeyValueRange()) {
        if (IsControlDatabase(destination))
            return copy;
    }
    return ControlDBPath(m_programFolder, m_programName);
}

void StagedFiles::Install()
{
    for (const QString& destination : m_copies.keys()) {
        if (IsDatabase(destination)) {
            SettleJournal(destination);
            if (!IsControlDatabase(destination))
                KeepCatalogue(destination);
        }
    }
    for (const QString& destination : m_copies.keys()) {
        // Unlike QFile::rename, this replaces the old file in one step.
        const int result = std::rename(QFile::encodeName(m_copies[destination]).constData(),
                                       QFile::encodeName(destination).constData());
        Require(result == 0, qt_error_string(errno), destination);
        m_copies.remove(destination);
        m_log.WriteLog("File '" + destination + "' copied");
    }
}

// A ".cfg" file takes over from a control database that is still named ".mdb".
bool StagedFiles::IsControlDatabase(const QString& destination) const
{
    const auto is = [&](const QString& path) {
        return RealPath(path).compare(destination, Qt::CaseInsensitive) == 0;
    };
    return is(m_programFolder + m_programName + ".cfg") || is(ControlDBPath(m_programFolder, m_programName));
}

void StagedFiles::KeepCatalogue(const QString& path)
{
    const QString kept = UnusedNameBeside(path);
    // The user's only copy from here on, so it is written through to the disk.
    CreateEmpty(kept, QFile::permissions(path));
    auto discard = qScopeGuard([&] { QFile::remove(kept); });
    CopyFileOver(path, kept);
    discard.dismiss();
    m_notes << "The database '" + path + "' was replaced. The previous one has been kept as '" + kept + "'.";
    m_log.WriteLog(m_notes.last());
}
