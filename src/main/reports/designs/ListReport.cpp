#include "main/reports/designs/ListReport.h"

#include "common/Numbers.h"
#include "main/reports/designs/OutputFormats.h"
#include "platform/ui/Picture.h"

ListReport::ListReport(const ReportSources& sources, int width, const QString& totalsCaption)
    : CatalogueReport(sources), m_width(width)
{
    constexpr int LogoWidth = 2160;
    const int middle = width / 2;
    const auto betweenLogoAndEdge = [&](int top, int height) {
        return QRect(LogoWidth + 90, top, width - 2 * (LogoWidth + 90), height);
    };

    ReportHeader.Height = 1635;
    ReportHeader.Controls = {
        Image("imgCompanyLogo", {0, 90, LogoWidth, 1260}, Align::Left),
        Label("lblReportHeader", betweenLogoAndEdge(360, 400), Arial(14.5).Bold().Centred()),
        Label("lblPageHeader", betweenLogoAndEdge(780, OneLine), Arial(9).Centred()),
        Label("lblReportPeriod", betweenLogoAndEdge(1050, OneLine), Arial(9).Centred()),
        RuleAt("Line5", 1500, Stroke::Thick),
    };
    PageFooter.Height = 540;
    PageFooter.Controls = {
        RuleAt("Line3", 120),
        Label("lblReportName", {90, 180, middle - 1200, OneLine}, Arial(8)),
        Label("lblPageNumber", {middle - 1020, 180, 1350, OneLine}, Arial(8).Right()),
        PageCountField("txtPageCount", {middle + 330, 180, 720, OneLine}, Arial(8), AsCount),
        Label("lblReportDate", {width - 3600, 180, 3600, OneLine}, Arial(8).Right()),
    };
    PageFooter.Format = [this] { PageFooter_Format(); };
    ReportFooter.Height = 600;
    ReportFooter.Controls = {
        RuleAt("Line1", 120, Stroke::Thick),
        Label("Label8", {0, 210, 2430, OneLine}, Heading, totalsCaption),
    };
}

void ListReport::ActiveReport_ReportStart()
{
    ShowCompanyLogo(ReportHeader["imgCompanyLogo"]);
}

void ListReport::ShowCompanyLogo(ReportControl& image) const
{
    image.Picture = LoadPicture(FindCompanyLogo(Sources().ProgramFolder), PrintedPixels(image.Box.size()));
}

void ListReport::PageFooter_Format()
{
    PageFooter["lblPageNumber"].Text = "Page " + FormatCount(PageNumber()) + " of ";
}

ReportControl ListReport::RuleAt(std::string_view name, int top, Stroke weight) const
{
    return Line(name, {-Overhang, top, m_width + Overhang, top}, weight);
}

void ListReport::FrameHeadings(ReportSection& section, int top) const
{
    const int above = top - 45;
    const int below = top + TwoLines + 30;
    section.Add({
        RuleAt("Line6", above),
        RuleAt("Line7", below),
        Line("Line8", {-Overhang, above, -Overhang, below}),
        Line("Line9", {m_width + Overhang, above, m_width + Overhang, below}),
    });
}

AlbumList::AlbumList(const ReportSources& sources, int titleLeft, const QString& titleHeading)
    : ListReport(sources, FullWidth, "Grand Totals:")
{
    PageHeader.Height = 1170;
    PageHeader.Controls = {
        Label("Label34", {titleLeft, HeadingsTop, 3960, TwoLines}, Heading, titleHeading),
        Label("Label36", {4320, HeadingsTop, 1440, TwoLines}, Heading, "Label"),
        Label("Label35", {5850, HeadingsTop, 1260, TwoLines}, Heading, "CD Number"),
        Label("Label37", {7200, HeadingsTop, 780, TwoLines}, Heading.Right(), "Price"),
        Label("Label38", {8100, HeadingsTop, 600, TwoLines}, Heading.Right(), "No. of Disks"),
        Label("Label39", {8820, HeadingsTop, 1020, TwoLines}, Heading, "Purchase Date"),
    };
    FrameHeadings(PageHeader, HeadingsTop);
    Detail.Height = 315;
    Detail.Controls = {
        Field("txtArtistTitle", {titleLeft, 0, 4200 - titleLeft, OneLine}, Words),
        Field("txtLabel", {4320, 0, 1440, OneLine}, Words, "Label"),
        Field("Field5", {5850, 0, 1290, OneLine}, Code, "CDNumber"),
        Field("txtPrice", {7200, 0, 780, OneLine}, Amount, "Price", AsPrice),
        Field("Field3", {8190, 0, 450, OneLine}, Amount, "#Disks", AsCount),
        Field("txtPurchaseDate", {8820, 0, 1020, OneLine}, Code, "PurchaseDate", AsDate),
    };
    ReportFooter.Add({
        RowCountField("Field10", {CountLeft, 228, 1080, OneLine}, Arial(9).Bold()),
        PriceSum("Field7", 210),
        DiscSum("Field9", 210),
    });
}

ReportControl AlbumList::PriceSum(std::string_view name, int top)
{
    return SumField(name, {6840, top, 1140, OneLine}, Heading.Right(), "Price", AsPrice);
}

ReportControl AlbumList::DiscSum(std::string_view name, int top)
{
    return SumField(name, {8010, top, 630, OneLine}, Heading.Right(), "#Disks", AsCount);
}
