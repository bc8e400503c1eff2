#include "main/tools/MP3Folders.h"

#include "common/ProgramLog.h"
#include "platform/data/Connection.h"
#include "platform/system/Paths.h"
#include "platform/system/Registry.h"

#include <QDir>
#include <QStandardPaths>

namespace {

constexpr char Table[] = "MP3Directories";
constexpr char PlayerPreferences[] = R"(Software\Microsoft\MediaPlayer\Preferences\)";

// The player's scan may have been anywhere below the music folder.
QString UpToMyMusic(const QString& scanFolder)
{
    const QString myMusic = "My Music";
    const qsizetype at = scanFolder.indexOf(myMusic, 0, Qt::CaseInsensitive);
    return at < 0 ? scanFolder : scanFolder.left(at + myMusic.size() + 1);
}

} // namespace

DiscFolders LoadMP3Directories(Connection& catalogue, const QString& cdNumber)
{
    DiscFolders folders;
    for (const Row& row : catalogue.Select(Table, {{"CDNumber", cdNumber}}))
        folders[row["DiscNo"].Int()] = WithSeparator(row.Get("MP3Directory").Text());
    return folders;
}

void SaveMP3Directories(Connection& catalogue, const QString& cdNumber, const DiscFolders& folders)
{
    const DiscFolders stored = LoadMP3Directories(catalogue, cdNumber);
    for (const auto& [disc, folder] : folders.asKeyValueRange()) {
        const Fields::value_type directory{"MP3Directory", folder};
        if (stored.contains(disc))
            catalogue.Update(Table, {directory}, {{"CDNumber", cdNumber}, {"DiscNo", disc}});
        else
            catalogue.Insert(Table, {{"CDNumber", cdNumber}, {"DiscNo", disc}, directory});
    }
}

QString GetMyMusicDirectory(const Registry& registry, ProgramLog& log)
{
    const auto lookUp = [&](const QString& name) {
        log.WriteLog("Looking for My Music Directory in Key '" + name + "'");
        return registry.GetRegistryValue(RegistryRoot::CurrentUser, PlayerPreferences, name)
            .value_or(QString());
    };
    QString folder = lookUp("SavedTrackFoldersRipDir");
    if (folder.isEmpty())
        folder = UpToMyMusic(lookUp("CurrentBackgroundScanFolder"));
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    return WithSeparator(folder);
}

QString StoredFolder(const QString& myMusicDirectory, const QString& folder)
{
    // The music folder itself keeps its full path, since an empty text means that there is no rip.
    const QString base = WithSeparator(ResolvePath(myMusicDirectory));
    const QString path = WithSeparator(folder);
    return path.startsWith(base) && path != base ? path.mid(base.size()) : path;
}

QString RipFolder(const QString& baseFolder, const QString& storedFolder)
{
    const QString folder = WithSeparator(storedFolder);
    if (folder.isEmpty() || QDir::isAbsolutePath(folder))
        return folder;
    return baseFolder.isEmpty() ? QString() : WithSeparator(baseFolder) + folder;
}
