#include "main/reports/designs/rptCDsByType.h"

#include "main/database/Records.h"
#include "main/reports/designs/OutputFormats.h"

rptCDsByType::rptCDsByType(const ReportSources& sources) : AlbumList(sources, 270, "Artist and Title")
{
    PageHeader.Add({Label("Label40", {9900, HeadingsTop, 900, TwoLines}, Heading, "Store/Club")});
    Detail.Add({Field("txtStoreName", {9900, 0, 900, OneLine}, Words, "StoreName")});
    Detail.Format = [this] { detail_Format(); };

    Groups = {{"TypeOfCD"}};
    ReportSection& typeHeader = Groups.front().Header;
    ReportSection& typeFooter = Groups.front().Footer;
    typeHeader.Height = 435;
    typeHeader.Controls = {Field("txtTypeOfCD", {0, 90, FullWidth, OneLine}, Arial(11).Bold(), "TypeOfCD")};
    typeFooter.Height = 570;
    typeFooter.Controls = {
        RuleAt("Line10", 0, Stroke::Faint),
        Label("lblTotalCD", {0, 60, 2460, OneLine}, Heading, "Total CD Count for Type:"),
        RowCountField("txtAlbumTotal", {CountLeft, 78, 1080, OneLine}, Arial(9).Bold(), AsCount),
        PriceSum("Field6", 60),
        DiscSum("Field8", 60),
    };
}

void rptCDsByType::detail_Format()
{
    const Row& row = CurrentRow();
    Detail["txtArtistTitle"].Text = WithColon(row["Artist/Composer"].Text(), FullTitle(row));
}
