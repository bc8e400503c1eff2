#include "updater/StagedFiles.h"

#include "platform/data/FileDatabase.h"
#include "platform/system/Error.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "updater/DatabaseWork.h"

#include <QDir>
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

// With its journal, and what an interrupted copying has left of it: the file that a writer killed in the
// middle leaves beside it is named after it too.
void Discard(const QString& copy)
{
    const QString folder = FolderOf(copy);
    const QString beside = folder + '.' + copy.mid(folder.size());
    // Links too, dangling ones and those to folders among them: whatever is there, the copy replaces.
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& name : QDir(folder).entryList({".*.updating*"}, everything)) {
        if (const QString path = folder + name; path.startsWith(copy) || path.startsWith(beside))
            QFile::remove(path);
    }
}

// Unlike QFile::rename, this replaces the old file in one step.
void Rename(const QString& from, const QString& to)
{
    const int result = std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData());
    Require(result == 0, qt_error_string(errno), to);
}

// A package brings its own files; a link that leads out of it would install some other file of the user's.
void RequireOwnFile(const QString& source)
{
    const QFileInfo file(ResolvePath(source));
    if (file.isSymLink())
        Require(IsSameFile(QFileInfo(file.canonicalFilePath()).path(), file.path()),
                "A link to a file outside its folder", source);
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
        if (IsDatabase(path))
            OpenFileDatabase(path, {});
        else
            QFile::remove(path + JournalEnding);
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

// Returns the copy's path, and leaves the catalogue open.
QString KeepCatalogue(QFile& catalogue)
{
    const QString path = catalogue.fileName();
    const QByteArray contents = catalogue.open(QIODevice::ReadOnly) ? catalogue.readAll() : QByteArray();
    Require(catalogue.error() == QFile::NoError, catalogue.errorString(), path);

    // The user's only copy from here on, so it is written through to the disk, and takes its name only
    // when it is whole: a run that stops half way leaves no empty copy under the name that users look for.
    const QString kept = UnusedNameBeside(path);
    const QString copy = CopyPathFor(kept);
    Discard(copy);
    auto discard = qScopeGuard([&] { Discard(copy); });
    CreateEmpty(copy, catalogue.permissions());
    ReplaceFile(copy, contents);
    Rename(copy, kept);
    discard.dismiss();
    return kept;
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
    RequireOwnFile(source);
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
    if (QFile file(copy); file.open(QIODevice::ReadOnly))
        file.setFileTime(QFileInfo(ResolvePath(source)).lastModified(), QFile::FileModificationTime);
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

void StagedFiles::UpdateCatalogue(const QString& stored, Version since)
{
    QString connectString = CatalogueConnection(stored, m_programFolder);
    const QString path = ResolvePath(CatalogueFile(connectString));
    if (SetSQLGlobals(connectString) == SQLType::Jet) {
        connectString = rtnBuildConnectString({.ProviderID = Provider::Jet40,
                                               .DataSource = Upcoming(path),
                                               .Password = ParseDBConnect(connectString, FilePasswordKey)});
    }

    // It outlives the statements: closing any handle on a file gives up the process's locks on it.
    QFile catalogue(path);
    QString kept;
    auto discard = qScopeGuard([&] {
        if (!kept.isEmpty())
            QFile::remove(kept);
    });
    const Updates updates = MakeServerUpdates(UpcomingControlDatabase(), since, connectString, m_log, [&] {
        if (Upcoming(path) == path)
            kept = KeepCatalogue(catalogue);
    });
    discard.dismiss();

    if (!kept.isEmpty())
        NoteKept(path, "updated", kept);
    if (updates == Updates::LeftToTheServer) {
        m_notes << "The catalogue is on a server, so this update's database statements were not run. " +
                       m_programName +
                       " will not start against that server until they have run there. Its administrator "
                       "will find them in '" +
                       m_log.Path() + "', each after \"Not executed:\".";
    }
}

void StagedFiles::Install()
{
    // The program file's version decides whether an update is due, and the control database holds the
    // installed one, so they go last: until they have changed, the next run sees the update unfinished.
    QStringList destinations = m_copies.keys();
    const auto rank = [&](const QString& path) {
        return RealPath(path) == RealPath(m_programFolder + m_programName) ? 2
               : IsControlDatabase(path)                                   ? 1
                                                                           : 0;
    };
    std::stable_sort(destinations.begin(), destinations.end(),
                     [&](const QString& a, const QString& b) { return rank(a) < rank(b); });

    for (const QString& destination : std::as_const(destinations)) {
        SettleJournal(destination);
        if (QFile old(destination); IsDatabase(destination) && !IsControlDatabase(destination))
            NoteKept(destination, "replaced", KeepCatalogue(old));
    }
    for (const QString& destination : std::as_const(destinations)) {
        Rename(m_copies[destination], destination);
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

void StagedFiles::NoteKept(const QString& path, const QString& what, const QString& kept)
{
    m_notes << "The database '" + path + "' was " + what + ". The previous one has been kept as '" + kept +
                   "'.";
    m_log.WriteLog(m_notes.last());
}
