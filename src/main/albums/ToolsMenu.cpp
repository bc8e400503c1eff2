#include "main/albums/ToolsMenu.h"

#include "main/database/Records.h"
#include "main/forms/BrowseForm.h"
#include "main/tools/frmCreateCD.h"
#include "main/tools/frmCreateTape.h"
#include "main/tools/frmImport.h"

namespace {

// A row without columns when the list is empty.
Row AlbumOnDisplay(BrowseForm& form)
{
    return form.List().IsEmpty() ? Row() : form.List().Current();
}

void mnuCreateTape_Click(BrowseForm& form)
{
    const Row album = AlbumOnDisplay(form);
    const QString number = album.Get("CDNumber").Text();
    form.App().Current.CurrentCDNumber = number;
    frmCreateTape(form, {number, album.Get("Artist/Composer").Text(), FullTitle(album)}).ShowInPlaceOfOwner();
}

void mnuCreateCD_Click(BrowseForm& form)
{
    frmCreateCD window(form);
    window.ShowInPlaceOfOwner();
    if (window.LastCreated().isEmpty())
        return;
    form.LoadFields();
    form.List().Find("CDNumber = ?", {window.LastCreated()});
    form.DisplayFields();
    form.StatusMessage(PositionText(form.List()));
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

std::optional<ImportedDisc> RunImportWindow(BrowseForm& form)
{
    CdBase lookup = ConfiguredCdBase(form.App());
    frmImport window(form, lookup);
    form.WriteLog("Calling frmImport");
    window.ShowInPlaceOfOwner();
    form.WriteLog("Returning from frmImport");
    return window.Imported();
}

// Fills what the album lacks, and with the user's consent replaces its artist, title and category.
// What the CD database does not know never replaces anything.
void TakeOver(BrowseForm& form, const Row& album, const ImportedDisc& disc)
{
    const bool replaces =
        form.MsgBox("\nWould you like to update the CD Album data with the following information:\nArtist: " +
                        disc.ImportArtist + "\nTitle:  " + disc.ImportTitle +
                        "\nCategory: " + disc.ImportGenre + '\n',
                    Box::YesNo | Box::Question | Box::DefaultSecond) == Answer::Yes;
    Connection& catalogue = form.DBConnection();
    const bool hasCategory = !catalogue.Select("CDType", ColumnsOf(album, {"Type"})).empty();
    constexpr int YearLength = 4;

    Fields fields = replaces && !disc.ImportTitle.isEmpty() ? TitleFields(disc.ImportTitle) : Fields();
    fields.emplace_back("DiskID", disc.ImportDiscID);
    if (disc.ImportYear.size() == YearLength && album["ReleaseDate"].Text().isEmpty())
        fields.emplace_back("ReleaseDate", disc.ImportYear);
    if (disc.ImportCategory && (replaces || !hasCategory))
        fields.emplace_back("Type", disc.ImportCategory);
    if (!disc.ImportArtist.isEmpty() && (replaces || album["Artist/Composer"].Text().isEmpty()))
        fields.emplace_back("Artist/Composer", disc.ImportArtist);
    catalogue.Update("Platterbook", fields, ColumnsOf(album, {"CDNumber"}));
    form.DisplayFields();
}

void mnuImport_Click(BrowseForm& form)
{
    if (form.List().IsEmpty())
        return NoRecordsMessage(form);
    const Row album = AlbumOnDisplay(form);
    form.App().Current.CurrentCDNumber = album["CDNumber"].Text();
    form.App().Current.CurrentUPCCode = album["UPCCode"].Text();

    // A fatal-error report names how far the command had got.
    const QString step = form.objectName() + ":mnuImport_Click:";
    if (!InProcedure(step + '0', [&] { return MayImport(form, album); }))
        return;
    if (const auto disc = InProcedure(step + '1', [&] { return RunImportWindow(form); }))
        InProcedure(step + '3', [&] { TakeOver(form, album, *disc); });
}

} // namespace

void ConnectToolsMenu(BrowseForm& form)
{
    const auto onClick = [&form](const QString& item, void (*command)(BrowseForm&)) {
        form.OnClick(form.MenuItem(item), [&form, command] {
            if (form.LeaveEdit())
                command(form);
        });
    };
    onClick("mnuCreateTape", mnuCreateTape_Click);
    onClick("mnuCreateCD", mnuCreateCD_Click);
    onClick("mnuImport", mnuImport_Click);
}
