#include "main/tools/DiscImport.h"

#include "main/database/Records.h"
#include "main/tools/DiscTitles.h"
#include "platform/system/Error.h"

namespace {

void AddTrack(Connection& catalogue, const ImportTarget& target, int number, const DiscTrack& track)
{
    const QString text = track.Title.isEmpty() ? QString("Track: %1").arg(number) : track.Title;
    Fields fields = TrackTimeFieldsOfSeconds(track.Seconds);
    fields.insert(fields.end(),
                  {{"CDNumber", target.CDNumber},
                   {"UPCCode", target.UPCCode},
                   {"DiscNumber", target.DiscNumber},
                   {"TrackNumber", number},
                   {"SelectionName", FittedToField(ParseTitle(text), target.Sizes.TrackTitle)},
                   {"SelectionArtist", FittedToField(ParseArtist(text), target.Sizes.TrackArtist)}});
    catalogue.Insert("CDTitles", fields);
}

} // namespace

int getDiscNo(Connection& catalogue, const QString& cdNumber)
{
    return InProcedure("frmImport:getDiscNo", [&] {
        return catalogue.QueryValue("SELECT MAX(DiscNumber) FROM CDTitles WHERE CDNumber = ?", {cdNumber})
                   .Int() +
               1;
    });
}

// Compared here and not with LIKE, where a stranger's "%" would match every category.
std::optional<int> GetCategoryID(Connection& catalogue, const QString& genre)
{
    if (genre.isEmpty())
        return std::nullopt;
    const Rows categories = InProcedure("frmImport:GetCategoryID", [&] {
        return catalogue.Query("SELECT Type, Description FROM CDType ORDER BY Type");
    });
    for (const Row& category : categories) {
        if (category["Description"].Text().startsWith(genre, Qt::CaseInsensitive))
            return category["Type"].Int();
    }
    return std::nullopt;
}

ImportedDisc ImportDisc(Connection& catalogue, const ImportTarget& target, const DiscInfo& disc)
{
    Transaction transaction(catalogue);
    int number = 0;
    for (const DiscTrack& track : disc.Tracks)
        AddTrack(catalogue, target, ++number, track);
    ImportedDisc imported{.ImportDiscID = disc.Id,
                          .ImportArtist = FittedToField(ParseArtist(disc.Title), target.Sizes.Artist),
                          .ImportTitle = FittedToField(ParseTitle(disc.Title), target.Sizes.Title),
                          .ImportYear = ParseYear(disc.ExtendedData),
                          .ImportGenre = disc.Genre,
                          .ImportCategory = GetCategoryID(catalogue, disc.Genre)};
    transaction.Commit();
    return imported;
}
