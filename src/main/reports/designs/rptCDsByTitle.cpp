#include "main/reports/designs/rptCDsByTitle.h"

#include "main/database/Records.h"
#include "main/reports/designs/OutputFormats.h"

rptCDsByTitle::rptCDsByTitle(const ReportSources& sources) : AlbumList(sources, 90, "Title: Artist")
{
    PageHeader.Add({
        Label("Label40", {9990, HeadingsTop, 360, OneLine}, Heading, "P *"),
        Label("Label41", {10440, HeadingsTop, 360, OneLine}, Heading, "T *"),
    });
    Detail.Add({
        CheckBox("chkPicture", {9990, 25, 170, 170}),
        CheckBox("chkTitles", {10440, 25, 170, 170}),
    });
    Detail.Format = [this] { detail_Format(); };
    PageFooter.Height = 810;
    PageFooter.Add({Label("Label42", {90, 450, 9000, OneLine}, Arial(8).Bold(),
                          "Notes:  P * = Have Picture on File;  T * = Song Titles Have Been Loaded")});
    ReportFooter["Label8"].Box.moveLeft(90);
}

void rptCDsByTitle::detail_Format()
{
    const Row& row = CurrentRow();
    const QString cdNumber = row["CDNumber"].Text();
    Detail["txtArtistTitle"].Text = WithColon(FullTitle(row), row["Artist/Composer"].Text());
    Detail["chkPicture"].Checked = HasCoverImage(row["UPCCode"].Text(), cdNumber);
    Detail["chkTitles"].Checked = CountCDTracks(cdNumber);
}

bool rptCDsByTitle::HasCoverImage(const QString& upcCode, const QString& cdNumber) const
{
    return std::ranges::any_of(CoverPictureKeys(upcCode, cdNumber),
                               [this](const QString& key) { return Sources().Graphics.HasAnyFile(key); });
}

bool rptCDsByTitle::CountCDTracks(const QString& cdNumber) const
{
    return Sources()
               .Catalogue.QueryValue("SELECT COUNT(*) FROM CDTitles WHERE CDNumber = ?", {cdNumber})
               .Int() > 0;
}
