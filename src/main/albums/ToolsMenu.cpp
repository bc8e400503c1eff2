#include "main/albums/ToolsMenu.h"

#include "main/albums/MainMenu.h"
#include "main/database/Records.h"
#include "main/tools/frmCreateCD.h"
#include "main/tools/frmCreateTape.h"
#include "main/tools/frmImport.h"

namespace {

void mnuCreateTape_Click(BrowseForm& form, ReportKeys& keys)
{
    if (!form.List().IsEmpty() && !form.RereadListRecord())
        return;
    const Row album = form.List().IsEmpty() ? Row() : form.List().Current();
    keys.CurrentCDNumber = album.Get("CDNumber").Text();
    frmCreateTape(form, {keys.CurrentCDNumber, album.Get("Artist/Composer").Text(), FullTitle(album)}, keys)
        .ShowInPlaceOfOwner();
}

void mnuCreateCD_Click(BrowseForm& form, ReportKeys& keys)
{
    frmCreateCD window(form, keys);
    window.ShowInPlaceOfOwner();
    if (window.LastCreated().isEmpty())
        return;
    form.LoadFields();
    form.List().Find("CDNumber = ?", {window.LastCreated()});
}

// An album that has tracks takes more only when it has several discs.
bool MayImport(BrowseForm& form, const Row& album)
{
    if (form.DBConnection().Select("CDTitles", ColumnsOf(album, {"CDNumber"})).empty())
        return true;
    form.Beep();
    const QString entered = "Track Information has already been entered for this CD.\n";
    if (album["#Disks"].Int() <= 1) {
        form.MsgBox(entered, Box::Exclamation);
        return false;
    }
    return form.MsgBox(entered + "Reply OK to add another CD to this collection\n- or -\n"
                                 "Reply CANCEL to cancel this operation.",
                       Box::OkCancel | Box::Question | Box::DefaultSecond) == Answer::Ok;
}

std::optional<ImportedDisc> RunImportWindow(BrowseForm& form, const ReportKeys& keys)
{
    CdBase lookup = ConfiguredCdBase(form.App());
    frmImport window(form, lookup, keys.CurrentCDNumber, keys.CurrentUPCCode);
    form.WriteLog("Calling frmImport");
    window.ShowInPlaceOfOwner();
    form.WriteLog("Returning from frmImport");
    return window.Imported();
}

// What the album lacks, and with the user's consent another artist, title and category. What the CD
// database does not know never replaces anything.
Fields TakenOver(Connection& catalogue, const Row& album, const ImportedDisc& disc, bool replaces)
{
    const bool hasCategory = !catalogue.Select("CDType", ColumnsOf(album, {"Type"})).empty();
    Fields fields = replaces && !disc.ImportTitle.isEmpty() ? TitleFields(disc.ImportTitle) : Fields();
    fields.emplace_back("DiskID", disc.ImportDiscID);
    // The year has four digits or is empty, so it is a release date as it stands.
    if (!disc.ImportYear.isEmpty() && album["ReleaseDate"].Text().isEmpty())
        fields.emplace_back("ReleaseDate", disc.ImportYear);
    if (disc.ImportCategory && (replaces || !hasCategory))
        fields.emplace_back("Type", disc.ImportCategory);
    if (!disc.ImportArtist.isEmpty() && (replaces || album["Artist/Composer"].Text().isEmpty()))
        fields.emplace_back("Artist/Composer", disc.ImportArtist);
    return fields;
}

// False when the user has said Yes to a catalogue that could not take it.
bool TakeOver(AppForm& form, const Fields& albumKey, const ImportedDisc& disc)
{
    const bool replaces =
        form.MsgBox("\nWould you like to update the CD Album data with the following information:\nArtist: " +
                        disc.ImportArtist + "\nTitle:  " + disc.ImportTitle +
                        "\nCategory: " + disc.ImportGenre + '\n',
                    Box::YesNo | Box::Question | Box::DefaultSecond) == Answer::Yes;
    bool isDeleted = false;
    const bool isStored = form.TryCatalogue([&] {
        Connection& catalogue = form.DBConnection();
        Transaction transaction(catalogue);
        const Rows album = catalogue.Select("Platterbook", albumKey);
        isDeleted = album.empty();
        if (isDeleted)
            throw Error(ErrorNumber::RecordDeleted, "The album is no longer in the catalogue");
        catalogue.Update("Platterbook", TakenOver(catalogue, album.front(), disc, replaces), albumKey);
        transaction.Commit();
    });
    return isStored || isDeleted || !replaces;
}

void mnuImport_Click(BrowseForm& form, ReportKeys& keys)
{
    if (form.List().IsEmpty())
        return NoRecordsMessage(form);
    if (!form.RereadListRecord())
        return;
    const Row album = form.List().Current();
    keys.CurrentCDNumber = album["CDNumber"].Text();
    keys.CurrentUPCCode = album["UPCCode"].Text();

    // A fatal-error report names how far the command had got.
    const QString step = form.objectName() + ":mnuImport_Click:";
    if (!InProcedure(step + '0', [&] { return MayImport(form, album); }))
        return;
    const auto disc = InProcedure(step + '1', [&] { return RunImportWindow(form, keys); });
    // The tracks are stored by now, so the import cannot simply be repeated: the question is.
    for (bool isDone = !disc; !isDone;)
        isDone =
            InProcedure(step + '3', [&] { return TakeOver(form, ColumnsOf(album, {"CDNumber"}), *disc); });
}

} // namespace

void ConnectToolsMenu(MainMenu& form, ReportKeys& keys, const ToolItems& items)
{
    const auto onClick = [&](QAction* item, void (*command)(BrowseForm&, ReportKeys&)) {
        form.OnClick(item, [&form, &keys, command] {
            if (!form.LeaveEdit())
                return;
            command(form, keys);
            // Whatever the tool has stored, the album is shown once, as it now is.
            form.TryCatalogue([&] { form.RefreshAlbum(); });
        });
    };
    onClick(items.CreateTape, mnuCreateTape_Click);
    onClick(items.CreateCD, mnuCreateCD_Click);
    onClick(items.Import, mnuImport_Click);
}
