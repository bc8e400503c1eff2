#include "main/albums/RipImport.h"

#include "common/Numbers.h"
#include "main/albums/RipFiles.h"
#include "main/database/Records.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Picture.h"
#include "tagreader/Lyrafile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

struct RippedTrack {
    QString File;
    Fields Row;
};

// How long a title and an artist may be in the window's track fields, which refuse to save a longer one.
struct FieldSizes {
    qsizetype Title = 0;
    qsizetype Artist = 0;
};

FieldSizes TrackFieldSizes(const AppForm& form)
{
    const auto sizeOf = [&](const QString& field) { return FieldSize(form.findChild<QWidget*>(field)); };
    return {sizeOf("txtSelection"), sizeOf("txtArtist")};
}

QString Listed(const QStringList& files)
{
    QStringList names;
    for (const QString& file : files)
        names << "'" + QFileInfo(file).fileName() + "'";
    return names.join('\n');
}

RippedTrack ReadTrack(const RippedAlbum& album, int disc, const QString& file, const RipName& name,
                      const FieldSizes& sizes)
{
    Lyrafile Lyrafile1;
    Lyrafile1.SetTagType(ETagType::ID3v1orID3v2Tags);
    Lyrafile1.SetFileName(NativePath(file).toStdString());
    // A length that the reader could not measure is unknown, not a track of no length.
    const QTime length = Lyrafile1.ValidFile() && Lyrafile1.DurationInSecs() > 0
                             ? QTime::fromString(QString::fromStdString(Lyrafile1.Time()))
                             : QTime();
    const Fields track{{"CDNumber", album.CDNumber},
                       {"DiscNumber", disc},
                       {"TrackNumber", name.TrackNumber},
                       {"SelectionName", FittedToField(name.Title, sizes.Title)},
                       {"SelectionArtist",
                        FittedToField(QString::fromStdString(Lyrafile1.Artist()).trimmed(), sizes.Artist)},
                       {"UPCCode", album.UPCCode}};
    return {file, track + TrackTimeFieldsOfTrueTime(length)};
}

// A disc's files: those that are its tracks, and those passed over.
struct DiscFiles {
    QMap<QString, RipName> Names; // of the disc's tracks, by path
    QStringList Tracks;
    QStringList Clashing;  // Each gives a track number that another one gives too.
    QStringList Trackless; // Each names no track of any disc that has this folder.
};

// Another disc that has this folder imports its own tracks from it.
bool IsOtherDiscsTrack(const RippedAlbum& album, int disc, const QMap<QString, RipName>& folderNames,
                       const QString& file, const QString& myMusicDirectory)
{
    if (!folderNames.contains(file) || folderNames[file].Title.isEmpty())
        return false;
    const int other = folderNames[file].DiscNumber;
    return other != disc && album.HaveOneFolder(other, disc, myMusicDirectory);
}

DiscFiles SortDiscFiles(const RippedAlbum& album, int disc, const QStringList& files,
                        const QString& myMusicDirectory)
{
    DiscFiles sorted{.Names = TracksOfDisc(files, disc, album.SharesFolder(disc, myMusicDirectory))};
    sorted.Clashing = SharingATrackNumber(sorted.Names);
    const QMap<QString, RipName> folderNames = RipNames(files);
    for (const QString& file : files) {
        if (sorted.Names.value(file).Title.isEmpty()) {
            if (!IsOtherDiscsTrack(album, disc, folderNames, file, myMusicDirectory))
                sorted.Trackless << file;
        } else if (!sorted.Clashing.contains(file)) {
            sorted.Tracks << file;
        }
    }
    return sorted;
}

bool HasGenericTitles(const DiscFiles& files)
{
    return std::ranges::any_of(files.Names, [](const RipName& name) { return IsGenericTitle(name.Title); });
}

QList<RippedTrack> ReadTracks(const RippedAlbum& album, int disc, const DiscFiles& files,
                              const FieldSizes& sizes)
{
    QList<RippedTrack> tracks;
    for (const QString& file : files.Tracks)
        tracks << ReadTrack(album, disc, file, files.Names[file], sizes);
    return tracks;
}

void StoreDisc(AppForm& form, const QList<RippedTrack>& tracks)
{
    Transaction transaction(form.DBConnection());
    for (const RippedTrack& track : tracks) {
        try {
            form.DBConnection().Insert("CDTitles", track.Row);
        } catch (const Error& error) {
            if (error.Number() != ErrorNumber::DuplicateKey)
                throw;
            form.WriteLog("MP3 import: passed over '" + track.File + "', whose track is stored already");
        }
    }
    transaction.Commit();
}

void TellNotImported(AppForm& form, const QString& folder, const QString& reason)
{
    form.MsgBox("Unable to import Track information from the MP3 Rip for \n'" + folder + "' \n because " +
                    reason + "\nPlease correct the MP3 File names and import at a later time.",
                Box::Exclamation);
}

void TellPassedOver(AppForm& form, const QString& folder, const DiscFiles& files)
{
    QString message;
    if (!files.Clashing.isEmpty())
        message += "These MP3 files of '" + folder +
                   "' give the same track number, so none of them was imported:\n" + Listed(files.Clashing) +
                   '\n';
    if (!files.Trackless.isEmpty())
        message += "These MP3 files of '" + folder +
                   "' name no track of the disc, so they were not imported:\n" + Listed(files.Trackless) +
                   '\n';
    if (!message.isEmpty())
        form.MsgBox(message + "Please correct the MP3 File names, or add these tracks by hand.",
                    Box::Exclamation);
}

} // namespace

bool RippedAlbum::HaveOneFolder(int disc, int other, const QString& myMusicDirectory) const
{
    const QString folder = Folders.value(disc);
    const QString otherFolder = Folders.value(other);
    if (folder.isEmpty() || otherFolder.isEmpty())
        return false;
    // Found to be one; where either is missing, written alike, as names are looked up.
    const QString path = WithSeparator(RipFolder(myMusicDirectory, folder));
    const QString otherPath = WithSeparator(RipFolder(myMusicDirectory, otherFolder));
    const QString found = FindPath(path);
    const QString otherFound = FindPath(otherPath);
    if (!found.isEmpty() && !otherFound.isEmpty())
        return IsSameFile(found, otherFound);
    return path.compare(otherPath, Qt::CaseInsensitive) == 0;
}

bool RippedAlbum::SharesFolder(int disc, const QString& myMusicDirectory) const
{
    const QList<int> discs = Folders.keys();
    return std::ranges::any_of(
        discs, [&](int other) { return other != disc && HaveOneFolder(disc, other, myMusicDirectory); });
}

DiscFolders RippedAlbum::FoldersToImport(const QString& myMusicDirectory) const
{
    // A disc that is not ripped yet: once the album has tracks, one whose folder holds none of its files,
    // and at any time, one whose folder holds only the files of other discs that share it. Any other file
    // is the disc's own, or names no track of it, which its import tells.
    const auto isNotRipped = [&](int disc) {
        const QStringList files = RipFiles(RipFolder(myMusicDirectory, Folders.value(disc)));
        const QMap<QString, RipName> names = RipNames(files);
        const bool holdsItsOwn = std::ranges::any_of(files, [&](const QString& file) {
            const int owner = names.contains(file) ? names[file].DiscNumber : disc;
            return owner == disc || !HaveOneFolder(owner, disc, myMusicDirectory);
        });
        return !holdsItsOwn && (!DiscsWithTracks.isEmpty() || !files.isEmpty());
    };
    DiscFolders folders = Folders;
    folders.removeIf([&](DiscFolders::iterator disc) {
        return disc->isEmpty() || DiscsWithTracks.contains(disc.key()) || isNotRipped(disc.key());
    });
    return folders;
}

RipImport::RipImport(AppForm& form, RippedAlbum album)
    : m_form(form), m_album(std::move(album)), m_myMusicDirectory(form.App().MyMusicDirectory)
{}

void RipImport::CheckForCoverGraphic(const QString& otherFolder)
{
    QStringList folders{RipFolder(m_myMusicDirectory, m_album.FirstFolder()), otherFolder};
    folders.removeDuplicates();
    folders.removeAll(QString());
    for (const QString& folder : std::as_const(folders)) {
        const auto cover = ReadFileToCopy(FindPath(folder + "folder.jpg"), LargestPictureFile);
        if (cover && IsWholePicture(cover->Bytes) &&
            m_form.MsgBox("A Graphic exists for this CD as created from a MP3 Rip process.\n"
                          "Would you like to use this graphic in your application?",
                          Box::YesNo | Box::Question) == Answer::Yes)
            TakeCover(*cover);
    }
}

void RipImport::TakeCover(const FileContents& cover)
{
    const QString destination =
        m_form.App().Graphics.JpegPath(CoverPictureKeys(m_album.UPCCode, m_album.CDNumber).value(0));
    try {
        if (!QFileInfo::exists(destination))
            WriteCopy(cover, destination);
    } catch (const Error& error) {
        m_form.WriteLog("MP3 import: the cover picture was not copied: " + error.Text());
    }
    CoverTaken();
}

void RipImport::CheckForTracks()
{
    const DiscFolders folders = m_album.FoldersToImport(m_myMusicDirectory);
    if (folders.isEmpty() ||
        m_form.MsgBox("Track information exists for this CD as created from a MP3 Rip process.\n"
                      "Would you like to use this information in your application?",
                      Box::YesNo | Box::Question) != Answer::Yes)
        return;

    InProcedure(m_form.objectName() + ":CheckForTracks", [&] {
        for (int disc = 1; disc <= m_album.Folders.size(); ++disc) {
            if (!m_album.Folders.contains(disc))
                m_form.WriteLog("MP3 import: passed over disc" + Str(disc) + ", which has no folder");
        }
        for (const auto& [disc, folder] : folders.asKeyValueRange()) {
            if (!ImportDisc(disc, folder))
                return;
            DiscDone();
        }
    });
}

bool RipImport::ImportDisc(int disc, const QString& folder)
{
    QStringList files = RipFiles(RipFolder(m_myMusicDirectory, folder));
    QString otherCoverFolder;
    while (files.isEmpty()) {
        const QString location = AskForLocation();
        if (location.isEmpty()) {
            m_form.MsgBox("MP3 Track Import Canceled by User", Box::Information);
            CheckForCoverGraphic();
            return true;
        }
        // The answer replaces the music folder, or the whole of a full path.
        const bool isFullPath = QDir::isAbsolutePath(folder);
        files = RipFiles(isFullPath ? location : RipFolder(location, folder));
        otherCoverFolder = isFullPath ? location : RipFolder(location, m_album.FirstFolder());
    }
    if (!ImportFiles(disc, files))
        return false;
    if (!otherCoverFolder.isEmpty())
        CheckForCoverGraphic(otherCoverFolder);
    return true;
}

QString RipImport::AskForLocation()
{
    return WithSeparator(m_form.App().Host.Dialogs.InputBox(
        "The MP3 Files could not be located at the default location of '" + m_myMusicDirectory +
            "'\nPlease supply an alternate directory location to continue the "
            "import process (e.g., H:\\My Music\\)",
        m_form.MsgTitle(), m_myMusicDirectory));
}

// The files are read first and the user is told last, so that the catalogue is locked only briefly.
bool RipImport::ImportFiles(int disc, const QStringList& files)
{
    const QString folder = m_album.Folders.value(disc);
    const DiscFiles sorted = SortDiscFiles(m_album, disc, files, m_myMusicDirectory);
    // A disc whose import stops keeps none of its tracks, so that it is offered again.
    if (HasGenericTitles(sorted)) {
        TellNotImported(m_form, folder, "the file names are listed as 'Track nn'");
        return true;
    }
    const QList<RippedTrack> tracks = ReadTracks(m_album, disc, sorted, TrackFieldSizes(m_form));
    if (!m_form.TryCatalogue([&] { StoreDisc(m_form, tracks); }))
        return false;
    // In a folder that it shares, a disc that has no files yet is not ripped, and a file that names no
    // disc of those that share it is named.
    const bool isEmpty = tracks.isEmpty() && sorted.Clashing.isEmpty();
    if (isEmpty && sorted.Trackless.isEmpty() && !files.isEmpty())
        m_form.WriteLog("MP3 import: passed over disc" + Str(disc) +
                        ", whose folder holds other discs' files only");
    else if (isEmpty && !m_album.SharesFolder(disc, m_myMusicDirectory))
        TellNotImported(m_form, folder, "no file of this disc is named like '01 Title.mp3'");
    else
        TellPassedOver(m_form, folder, sorted);
    return true;
}
