#include "main/reports/engine/Layout.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

constexpr int NoLimit = std::numeric_limits<int>::max();

void Show(ReportControl& control, const Value& value)
{
    control.Text = value.IsNull() ? QString() : control.Format ? control.Format(value) : value.Text();
}

// The top of the first page break below `top`.
int NextBreak(const ReportSection& section, int top)
{
    int next = NoLimit;
    for (const ReportControl& control : section.Controls) {
        if (control.Kind == ReportControlKind::PageBreak && control.Box.top() > top)
            next = std::min(next, control.Box.top());
    }
    return next;
}

int PagesFor(const std::vector<int>& heights, int room)
{
    int pages = 1;
    int used = 0;
    for (const int height : heights) {
        used += height;
        if (used > room) {
            ++pages;
            used = height;
        }
    }
    return pages;
}

QRect Zoomed(QSize picture, const QRect& box, Align alignment)
{
    QRect zoomed({}, picture.scaled(box.size(), Qt::KeepAspectRatio));
    zoomed.moveCenter(box.center());
    if (alignment == Align::Left)
        zoomed.moveLeft(box.left());
    else if (alignment == Align::Right)
        zoomed.moveRight(box.right());
    return zoomed;
}

} // namespace

Document Layout::Run(Design& design, const PageProgress& progress)
{
    Layout layout(design, progress);
    design.DataControl1([&](const Row& row) { layout.AddRow(row); });
    if (!layout.m_document.Pages.empty())
        layout.Finish();
    return std::move(layout.m_document);
}

Layout::Layout(Design& design, const PageProgress& progress)
    : m_design(design), m_progress(progress), m_groupTotals(design.Groups.size())
{
    m_document.Title = design.Caption;
    m_document.PrintArea = QRect({}, LetterPaper).marginsRemoved(design.Margins);
    // What the first page holds, whose body the report's heading shortens.
    m_typesetter.LimitGrowth(BodyBottom() - m_document.PrintArea.top() - design.ReportHeader.Height -
                             design.PageHeader.Height);
}

void Layout::AddRow(const Row& row)
{
    m_design.m_row = &row;
    const size_t groups = m_design.Groups.size();

    size_t unchanged = 0;
    if (m_document.Pages.empty()) {
        m_design.ActiveReport_ReportStart();
        AddPage();
    } else {
        while (unchanged < groups &&
               m_groupTotals[unchanged].Key == row[m_design.Groups[unchanged].DataField])
            ++unchanged;
        CloseGroups(unchanged);
        FlowHeld();
    }
    OpenGroups(unchanged, row);

    AddUp(m_reportTotals, m_design.ReportFooter, row);
    for (size_t level = 0; level < groups; ++level)
        AddUp(m_groupTotals[level], m_design.Groups[level].Footer, row);

    Hold(m_design.Detail, &row);
    if (m_design.Detail.NewColumn)
        NextColumn();
    m_design.m_row = nullptr;
}

void Layout::OpenGroups(size_t outermost, const Row& row)
{
    for (size_t level = outermost; level < m_design.Groups.size(); ++level) {
        ReportGroup& group = m_design.Groups[level];
        m_groupTotals[level] = {row[group.DataField]};
        Hold(group.Header, &row);
    }
}

void Layout::CloseGroups(size_t outermost)
{
    for (size_t level = m_design.Groups.size(); level-- > outermost;) {
        ReportSection& footer = m_design.Groups[level].Footer;
        ShowTotals(m_groupTotals[level], footer);
        Hold(footer, nullptr);
    }
}

void Layout::Finish()
{
    CloseGroups(0);
    ShowTotals(m_reportTotals, m_design.ReportFooter);
    Hold(m_design.ReportFooter, nullptr);
    FlowHeld();

    ReportSection& footer = m_design.PageFooter;
    for (ReportControl& control : footer.Controls) {
        if (control.Kind == ReportControlKind::PageCount)
            Show(control, m_document.PageCount());
    }
    for (m_page = 0; m_page < m_document.PageCount(); ++m_page) {
        m_design.m_pageNumber = m_page + 1;
        Prepare(footer, nullptr);
        Place(footer, QPoint(m_document.PrintArea.left(), BodyBottom()));
    }

    m_design.ActiveReport_ReportEnd();
    m_document.Border = m_design.Border;
    m_document.ExactSize = m_design.ExactSize;
    m_document.Faces = m_typesetter.Faces();
}

void Layout::AddUp(Totals& totals, const ReportSection& footer, const Row& row)
{
    ++totals.RowCount;
    totals.Sums.resize(footer.Controls.size());
    for (size_t index = 0; index < footer.Controls.size(); ++index) {
        const ReportControl& control = footer.Controls[index];
        if (control.Kind == ReportControlKind::Sum)
            totals.Sums[index].Cents += row[control.DataField].Cents();
    }
}

void Layout::ShowTotals(const Totals& totals, ReportSection& footer)
{
    for (size_t index = 0; index < footer.Controls.size(); ++index) {
        ReportControl& control = footer.Controls[index];
        if (control.Kind == ReportControlKind::Sum)
            Show(control, totals.Sums[index]);
        else if (control.Kind == ReportControlKind::RowCount)
            Show(control, totals.RowCount);
    }
}

void Layout::Prepare(ReportSection& section, const Row* row)
{
    for (ReportControl& control : section.Controls) {
        if (row && control.Kind == ReportControlKind::Field && !control.DataField.isEmpty())
            Show(control, (*row)[control.DataField]);
    }
    if (section.Format)
        section.Format();
}

int Layout::HeightOf(const ReportSection& section)
{
    if (!section.Visible)
        return 0;
    int growth = 0;
    for (const ReportControl& control : section.Controls) {
        if (control.Visible && control.Style.Excess == Overflow::Grow)
            growth = std::max(growth, m_typesetter.Growth(control, section.Height));
    }
    return section.Height + growth;
}

void Layout::Hold(ReportSection& section, const Row* row)
{
    Prepare(section, row);
    m_held.push_back({&section, HeightOf(section)});
}

void Layout::FlowHeld()
{
    int together = 0;
    for (const HeldSection& held : m_held)
        together += held.Height;
    MakeRoom(together);
    for (const auto& [section, height] : m_held)
        Flow(*section, height);
    m_held.clear();
}

void Layout::MakeRoom(int height)
{
    const bool pageInUse = m_y > m_bodyTops[m_page];
    if (pageInUse && m_y + height > BodyBottom())
        NextPage();
}

// Prints the section at the cursor, or on the next page unless it has room.
void Layout::Flow(const ReportSection& section, int height)
{
    for (int top = 0; top < height;) {
        const int bottom = NextBreak(section, top);
        const int needed = std::min(bottom, height) - top;
        if (top > 0)
            NextPage();
        MakeRoom(needed);

        const Panel panel{top, bottom, Cursor() - QPoint(0, top)};
        m_y += needed;
        Place(section, panel);
        for (const ReportControl& control : section.Controls) {
            if (control.Report && control.Visible && panel.Holds(control))
                FlowSubReport(control, section, panel);
        }
        top = bottom;
    }
}

void Layout::FlowSubReport(const ReportControl& control, const ReportSection& section, const Panel& panel)
{
    Design& report = *control.Report;
    std::vector<ReportSection> rows;
    report.DataControl1([&](const Row& row) {
        report.m_row = &row;
        if (rows.empty())
            report.ActiveReport_ReportStart();
        Prepare(report.Detail, &row);
        rows.push_back(report.Detail);
        report.m_row = nullptr;
    });

    QPoint next = panel.Origin + control.Box.topLeft();
    const std::vector<int> heights = WrapWhereThereIsRoom(rows, BodyBottom() - next.y());
    for (size_t index = 0; index < rows.size(); ++index) {
        if (index > 0 && next.y() + heights[index] > BodyBottom()) {
            NextPage();
            const Panel repeated{panel.Top, panel.Bottom, Cursor() - QPoint(0, panel.Top)};
            Place(section, repeated);
            next = repeated.Origin + control.Box.topLeft();
        }
        Place(rows[index], next);
        next.ry() += heights[index];
        m_y = std::max(m_y, next.y());
    }
}

// Deals the pages' spare lines out, and returns the rows' heights. First come the lines that save a
// text from being cut off, for the texts that the fewest lines save, so that no line goes to a text
// that stays cut while another could have been saved. Lines that only spare a text condensing come
// last, for the most crowded texts first.
std::vector<int> Layout::WrapWhereThereIsRoom(std::vector<ReportSection>& rows, int room)
{
    struct Claim {
        size_t Row;
        QRect* Box;
        Typesetter::ExtraLine Line;
        std::tuple<bool, size_t, double> Order;
    };
    std::vector<Claim> claims;
    std::vector<int> heights;
    for (ReportSection& row : rows) {
        for (ReportControl& control : row.Controls) {
            if (control.Style.Excess != Overflow::Shorten)
                continue;
            const std::vector<Typesetter::ExtraLine> lines = m_typesetter.ExtraLines(control, row.Height);
            const auto saving = static_cast<size_t>(
                std::ranges::find(lines, false, &Typesetter::ExtraLine::IsCut) - lines.begin());
            for (const Typesetter::ExtraLine& line : lines) {
                claims.push_back({heights.size(),
                                  &control.Box,
                                  line,
                                  {!line.IsCut, line.IsCut ? saving : 0, -line.Crowding}});
            }
        }
        heights.push_back(HeightOf(row));
    }
    std::ranges::stable_sort(claims, std::less(), &Claim::Order);

    const int pages = PagesFor(heights, room);
    for (const auto& [row, box, line, order] : claims) {
        const int before = heights[row];
        heights[row] = std::max(before, rows[row].Height + line.Growth);
        if (heights[row] <= room && PagesFor(heights, room) == pages)
            box->setHeight(line.BoxHeight);
        else
            heights[row] = before;
    }
    return heights;
}

void Layout::Place(const ReportSection& section, QPoint origin)
{
    Place(section, Panel{-NoLimit, NoLimit, origin});
}

void Layout::Place(const ReportSection& section, const Panel& panel)
{
    ReportPage& page = m_document.Pages[m_page];
    for (const ReportControl& control : section.Controls) {
        if (!section.Visible || !control.Visible || !panel.Holds(control))
            continue;
        const QRect box = control.Box.translated(panel.Origin);
        if (control.Kind == ReportControlKind::Line)
            page.Rules.push_back({{box.topLeft(), box.bottomRight()}, control.Weight});
        else if (control.Kind == ReportControlKind::CheckBox)
            page.TickBoxes.push_back({box, control.Checked});
        else if (!control.Picture.isNull())
            page.Pictures.push_back(
                {Zoomed(control.Picture.size(), box, control.Style.Alignment), control.Picture});
        else if (!control.Text.isEmpty())
            m_typesetter.Set(control, section.Height, panel.Origin, page);
    }
}

void Layout::NextColumn()
{
    m_column = (m_column + 1) % m_design.DetailColumns;
    if (m_column == 0) {
        AddPage();
        m_firstPageOfColumns = m_page;
    } else {
        m_page = m_firstPageOfColumns;
        m_y = m_bodyTops[m_page];
    }
}

// A column to the left may have opened the next page already.
void Layout::NextPage()
{
    if (m_page + 1 == m_document.PageCount())
        AddPage();
    else
        m_y = m_bodyTops[++m_page];
}

void Layout::AddPage()
{
    m_page = m_document.PageCount();
    m_document.Pages.emplace_back();
    m_design.m_pageNumber = m_page + 1;
    if (m_progress)
        m_progress(m_page + 1);

    m_y = m_document.PrintArea.top();
    const auto head = [&](ReportSection& header) {
        Prepare(header, m_design.m_row);
        Place(header, QPoint(m_document.PrintArea.left(), m_y));
        m_y += HeightOf(header);
    };
    if (m_page == 0)
        head(m_design.ReportHeader);
    head(m_design.PageHeader);
    m_bodyTops.push_back(m_y);
}

QPoint Layout::Cursor() const
{
    const QRect& area = m_document.PrintArea;
    return {area.left() + m_column * area.width() / m_design.DetailColumns, m_y};
}

int Layout::BodyBottom() const
{
    const QRect& area = m_document.PrintArea;
    return area.top() + area.height() - m_design.PageFooter.Height;
}
