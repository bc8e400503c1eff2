#include "main/tools/LPs.h"

#include "platform/system/Error.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/ui/Picture.h"

namespace {

constexpr int AnalogueRecordingSPAR = 1;

void AddAlbum(Connection& catalogue, const Row& lp, const QString& cdNumber)
{
    Fields album = ColumnsOf(lp, {"Title", "Artist/Composer", "Label", "Conductor", "Type", "ReleaseDate"});
    album.insert(album.end(),
                 {{"CDNumber", cdNumber}, {"#Disks", 1}, {"SPAR", AnalogueRecordingSPAR}, {"UPCCode", ""}});
    catalogue.Insert("Platterbook", album);
}

void AddTracks(Connection& catalogue, const QString& lpNumber, const QString& cdNumber)
{
    const Rows tracks = catalogue.Query(
        "SELECT * FROM LPTitles WHERE RecordNumber = ? ORDER BY Disc, Side, TrackNumber", {lpNumber});
    int number = 0;
    for (const Row& track : tracks) {
        Fields fields = ColumnsOf(track, {"SelectionName", "TrackTime", "SelectionArtist"});
        fields.insert(fields.end(), {{"CDNumber", cdNumber}, {"DiscNumber", 1}, {"TrackNumber", ++number}});
        catalogue.Insert("CDTitles", fields);
    }
}

} // namespace

QString UncopiedLPsSQL()
{
    return "SELECT LPNumber, Title FROM [LP's] WHERE LEN(LPNumber) > 0 AND OnCD = FALSE ORDER BY Title, "
           "LPNumber";
}

bool CopyLP(Connection& catalogue, const QString& lpNumber, const QString& cdNumber)
{
    Transaction transaction(catalogue);
    if (!catalogue.Select("Platterbook", {{"CDNumber", cdNumber}}).empty())
        return false;
    const Fields key{{"LPNumber", lpNumber}};
    const Rows lp = catalogue.Select("[LP's]", key);
    if (lp.empty())
        throw Error(ErrorNumber::RecordDeleted, "The LP '" + lpNumber + "' is no longer in the catalogue");

    AddAlbum(catalogue, lp.front(), cdNumber);
    AddTracks(catalogue, lpNumber, cdNumber);
    catalogue.Update("[LP's]", {{"OnCD", true}, {"CDNumber", cdNumber}}, key);
    transaction.Commit();
    return true;
}

void CopyLPCover(const Pictures& besideCatalogue, const Pictures& shown, const QString& lpNumber,
                 const QString& cdNumber)
{
    // The LPs' folder lies beside the catalogue, where others may put any file of the user's under a
    // cover's name: only a picture is copied.
    const auto cover = ReadFileToCopy(
        FindPath(besideCatalogue.Folder() + "LPs/" + PlainFileName(lpNumber) + ".jpg"), LargestPictureFile);
    if (!cover || !IsWholePicture(cover->Bytes))
        return;
    WriteCopy(*cover, shown.JpegPath(cdNumber));
    if (!IsSameFile(besideCatalogue.Folder(), shown.Folder()))
        WriteCopy(*cover, besideCatalogue.JpegPath(cdNumber));
}
