#include "main/reports/designs/rptCDPlayList.h"

#include "common/Dates.h"
#include "main/database/Records.h"
#include "main/reports/designs/OutputFormats.h"

namespace {

constexpr int Width = 9990;

void ShowTotal(qint64 seconds, ReportControl& caption, ReportControl& total)
{
    caption.Visible = seconds > 0;
    total.Text = FormatSeconds(seconds);
}

} // namespace

rptCDPlayList::rptCDPlayList(const ReportSources& sources)
    : ListReport(sources, Width, "Report Period Totals")
{
    constexpr int FactsTop = 810;
    constexpr int HeadingsTop = 1210;
    constexpr TextStyle Total = Arial(9).Bold().Right().Shrinking();

    // By number, because two albums may have the same artist and title.
    Groups = {{"CDNumber"}, {"DiscNumber"}};

    PageHeader = {0, {RuleAt("Line4", -Overhang, Stroke::Faint)}};
    CDHeader().Height = 1800;
    CDHeader().Controls = {
        Field("Field2", {0, 250, Width, 520}, Arial(11).Bold()),
        Label("Label34", {270, FactsTop, 1200, OneLine}, Heading, "Disc Count:"),
        Field("Field3", {1530, FactsTop, 810, OneLine}, Code, "#Disks", AsCount),
        Label("Label36", {2430, FactsTop, 1200, OneLine}, Heading, "UPC Code:"),
        Field("txtUPCCode", {3690, FactsTop, 1470, OneLine}, Code, "UPCCode"),
        Label("Label35", {5220, FactsTop, 1230, OneLine}, Heading, "CD Number:"),
        Field("txtCDNumber", {6480, FactsTop, 3510, OneLine}, Code, "CDNumber"),
        Label("Label30", {0, HeadingsTop, 990, TwoLines}, Heading, "Track Number"),
        Label("Label31", {1260, HeadingsTop, 3510, TwoLines}, Heading, "Selection Name"),
        Label("Label32", {4860, HeadingsTop, 840, TwoLines}, Heading.Right(), "Track Time"),
        Label("Label33", {6030, HeadingsTop, 3960, TwoLines}, Heading, "Artist Name "),
    };
    FrameHeadings(CDHeader(), HeadingsTop);
    Detail.Height = 255;
    Detail.Controls = {
        Field("txtDiscNumber", {0, 0, 270, OneLine}, Amount, "DiscNumber"),
        Label("lblDash", {270, 0, 180, OneLine}, Arial(10).Centred(), "-"),
        Field("txtTrackNumber", {450, 0, 540, OneLine}, Code, "TrackNumber"),
        Field("txtSelectionName", {1080, 0, 3960, OneLine}, Words, "SelectionName"),
        Field("txtTrackTime", {5130, 0, 570, OneLine}, Amount),
        Field("txtSelectionArtist", {6030, 0, 3960, OneLine}, Words, "SelectionArtist"),
    };
    DiskFooter().Height = 570;
    DiskFooter().Controls = {
        Label("lblTotalDisc", {0, 90, 4860, OneLine}, Heading.Right(), "Total Disc Time:"),
        Field("txtDiscTotal", {4950, 108, 750, OneLine}, Total),
    };
    CDFooter().Height = 570;
    CDFooter().Controls = {
        Label("lblTotalCD", {0, 0, 4860, OneLine}, Heading.Right(), "Total CD Set Time:"),
        Field("txtAlbumTotal", {4950, 18, 750, OneLine}, Total),
    };

    CDHeader().Format = [this] { CDHeader_Format(); };
    DiskHeader().Format = [this] { DiskHeader_Format(); };
    Detail.Format = [this] { detail_Format(); };
    DiskFooter().Format = [this] { DiskFooter_Format(); };
    CDFooter().Format = [this] { CDFooter_Format(); };
}

void rptCDPlayList::CDHeader_Format()
{
    const Row& row = CurrentRow();
    CDHeader()["Field2"].Text = WithColon(row["Artist/Composer"].Text(), FullTitle(row));
    m_albumSeconds = 0;
}

void rptCDPlayList::DiskHeader_Format()
{
    const bool isSet = CurrentRow()["#Disks"].Int() > 1;
    Detail["lblDash"].Visible = isSet;
    Detail["txtDiscNumber"].Visible = isSet;
    CDFooter().Visible = isSet;
    m_discSeconds = 0;
}

void rptCDPlayList::detail_Format()
{
    const std::optional<int> seconds = TrackSeconds(CurrentRow());
    Detail["txtTrackTime"].Text = seconds ? TrackLength(*seconds) : QString();
    m_discSeconds += seconds.value_or(0);
    m_albumSeconds += seconds.value_or(0);
}

void rptCDPlayList::DiskFooter_Format()
{
    ShowTotal(m_discSeconds, DiskFooter()["lblTotalDisc"], DiskFooter()["txtDiscTotal"]);
}

void rptCDPlayList::CDFooter_Format()
{
    ShowTotal(m_albumSeconds, CDFooter()["lblTotalCD"], CDFooter()["txtAlbumTotal"]);
}
