// The frame of the four lists: logo and title on the first page, name, page number and date at the
// foot of each.
#pragma once

#include "main/reports/designs/CatalogueReport.h"

class ListReport : public CatalogueReport {
public:
    void ActiveReport_ReportStart() override;

protected:
    static constexpr int FullWidth = 10800;
    static constexpr int OneLine = 270;
    static constexpr int TwoLines = 470;
    // Rules reach a little beyond the texts, so that a box does not touch its first heading.
    static constexpr int Overhang = 60;

    static constexpr TextStyle Heading = Arial(10).Bold();
    static constexpr TextStyle Words = Arial(10).Growing();
    static constexpr TextStyle Code = Arial(10).Shrinking();
    static constexpr TextStyle Amount = Code.Right();

    ListReport(const ReportSources& sources, int width, const QString& totalsCaption);

    ReportControl RuleAt(std::string_view name, int top, Stroke weight = Stroke::Thin) const;
    // Draws a box round the column headings that stand two lines high at `top`.
    void FrameHeadings(ReportSection& section, int top) const;

private:
    void ShowCompanyLogo(ReportControl& image) const;
    void PageFooter_Format();

    int m_width;
};

// The columns that the two album lists have in common, between the title and their own last ones.
class AlbumList : public ListReport {
protected:
    static constexpr int HeadingsTop = 560;
    static constexpr int CountLeft = 2520;

    AlbumList(const ReportSources& sources, int titleLeft, const QString& titleHeading);

    static ReportControl PriceSum(std::string_view name, int top);
    static ReportControl DiscSum(std::string_view name, int top);
};
