#include "main/reports/designs/rptDVDs.h"

#include "main/database/Records.h"
#include "main/reports/designs/OutputFormats.h"

rptDVDs::rptDVDs(const ReportSources& sources) : ListReport(sources, FullWidth, "Grand Totals:")
{
    constexpr int HeadingsTop = 275;

    // The header is higher than that of the album lists, and its contents stand at its foot.
    const int lower = 2160 - ReportHeader.Height;
    ReportHeader.Height += lower;
    for (ReportControl& control : ReportHeader.Controls)
        control.Box.translate(0, lower);

    PageHeader.Height = 885;
    PageHeader.Controls = {
        Label("Label34", {0, HeadingsTop, 4500, TwoLines}, Heading, "DVD Title"),
        Label("Label36", {4590, HeadingsTop, 1440, TwoLines}, Heading, "Label"),
        Label("Label38", {6120, HeadingsTop, 570, TwoLines}, Heading.Right(), "Disks"),
        Label("Label40", {6840, HeadingsTop, 900, TwoLines}, Heading, "Release Year"),
        Label("Label37", {7830, HeadingsTop, 720, TwoLines}, Heading, "Time"),
        Label("Label39", {8640, HeadingsTop, 750, TwoLines}, Heading, "Rating"),
        Label("Label35", {9450, HeadingsTop, 1350, TwoLines}, Heading, "UPC Code"),
    };
    FrameHeadings(PageHeader, HeadingsTop);
    Detail.Height = 300;
    Detail.Controls = {
        Field("txtArtistTitle", {0, 0, 4470, OneLine}, Words),
        Field("txtLabel", {4590, 0, 1440, OneLine}, Words, "Label"),
        Field("txtDiscs", {6120, 0, 570, OneLine}, Amount, "Discs", AsCount),
        Field("txtStoreName", {6840, 0, 900, OneLine}, Code, "ReleaseYear"),
        Field("txtPrice", {7830, 0, 720, OneLine}, Code, "Time", AsClockTime),
        Field("txtPurchaseDate", {8640, 0, 720, OneLine}, Arial(10), "Rating"),
        Field("Field5", {9450, 0, 1350, OneLine}, Code, "UPCCode"),
    };
    Detail.Format = [this] { Detail["txtArtistTitle"].Text = FullTitle(CurrentRow()); };
    ReportFooter.Add({
        Label("Label42", {2700, 210, 720, OneLine}, Heading, "DVDs:"),
        RowCountField("Field10", {3510, 210, 1080, OneLine}, Heading),
        Label("Label41", {5400, 210, 720, OneLine}, Heading, "Disks:"),
        SumField("Field9", {6210, 210, 480, OneLine}, Heading.Right(), "Discs", AsCount),
    });
}
