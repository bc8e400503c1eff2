#include "main/reports/designs/rptCDsByType.h"

#include "main/database/Records.h"
#include "main/reports/designs/OutputFormats.h"

rptCDsByType::rptCDsByType(const ReportSources& sources) : AlbumList(sources, 270, "Artist and Title")
{
    PageHeader.Add({Label("Label40", {9900, HeadingsTop, 900, TwoLines}, Heading, "Store/Club")});
    Detail.Add({Field("txtStoreName", {9900, 0, 900, OneLine}, Code, "StoreName")});
    Detail.Format = [this] { detail_Format(); };

    Groups = {{"TypeOfCD"}};
    ReportGroup& type = Groups.front();
    type.Header.Height = 435;
    type.Header.Controls = {Field("txtTypeOfCD", {0, 90, FullWidth, OneLine}, Arial(11).Bold(), "TypeOfCD")};
    type.Footer.Height = 570;
    type.Footer.Controls = {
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
