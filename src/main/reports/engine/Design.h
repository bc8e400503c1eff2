// What a report design is made of: sections of controls, a source of rows and a few events.
// Lengths are in twips; a control's place is relative to its section.
#pragma once

#include "main/reports/engine/Document.h"
#include "platform/data/Value.h"

#include <QMargins>

#include <memory>
#include <string_view>

// Hands each row, in order, to the handler. The engine keeps none of them.
using ReportRows = std::function<void(const std::function<void(const Row&)>& handler)>;
// Never called with Null, which prints as nothing.
using OutputFormat = QString (*)(const Value&);

enum class Align { Left, Centre, Right };

// What becomes of a text that is too long for its box.
enum class Overflow {
    Shorten, // condensed a little, then cut off with an ellipsis
    Squeeze, // the same, but first made a quarter smaller too: for names with little room
    Shrink,  // made as small as it takes: for keys and numbers, which must stay whole; cut off only
             // where a quarter of the width, which can still be read, is not small enough
    Grow,    // wrapped onto further lines, which make the section higher
};

struct TextStyle {
    Face Font;
    Align Alignment = Align::Left;
    Overflow Excess = Overflow::Shorten;
    Reading Direction = Reading::Across;

    constexpr TextStyle Bold() const
    {
        return {{Font.Points, true, Font.Italic}, Alignment, Excess, Direction};
    }
    constexpr TextStyle Italic() const
    {
        return {{Font.Points, Font.Bold, true}, Alignment, Excess, Direction};
    }
    constexpr TextStyle Centred() const { return {Font, Align::Centre, Excess, Direction}; }
    constexpr TextStyle Right() const { return {Font, Align::Right, Excess, Direction}; }
    constexpr TextStyle Squeezing() const { return {Font, Alignment, Overflow::Squeeze, Direction}; }
    constexpr TextStyle Shrinking() const { return {Font, Alignment, Overflow::Shrink, Direction}; }
    constexpr TextStyle Growing() const { return {Font, Alignment, Overflow::Grow, Direction}; }
    constexpr TextStyle Turned(Reading direction) const { return {Font, Alignment, Excess, direction}; }
};

constexpr TextStyle Arial(double points)
{
    return {{points}};
}

class Design;

enum class ReportControlKind {
    Label,
    Field,
    Sum,
    RowCount,
    PageCount,
    Line,
    Image,
    CheckBox,
    PageBreak,
    SubReport
};

struct ReportControl {
    ReportControlKind Kind = ReportControlKind::Label;
    std::string_view Name;
    QRect Box;
    TextStyle Style;
    QString Text;
    QString DataField;
    OutputFormat Format = nullptr;
    bool Visible = true;

    int KeptEnding = 0; // so many closing characters of the text survive shortening, and keep its direction
    Stroke Weight = Stroke::Thin;
    bool Checked = false;
    QImage Picture;
    std::shared_ptr<Design> Report;
};

struct ReportSection {
    int Height = 0;
    std::vector<ReportControl> Controls;
    // Runs before each printing, once the bound fields have their texts; for a hidden section too.
    std::function<void()> Format;
    bool Visible = true;
    // In a detail section of several columns: this row begins the next column. A column that fills
    // up goes on in the same place on the next page, so that it stays under its heading.
    bool NewColumn = false;

    void Add(std::initializer_list<ReportControl> more) { Controls.insert(Controls.end(), more); }
    // Throws Error when there is no such control.
    ReportControl& operator[](std::string_view name);
};

struct ReportGroup {
    QString DataField; // a new group begins when this changes
    ReportSection Header;
    ReportSection Footer;
};

// One instance serves one run.
class Design {
public:
    Design() = default;
    Design(const Design&) = delete;
    Design& operator=(const Design&) = delete;
    virtual ~Design() = default;

    // The lines of a section's table.
    static ReportControl Label(std::string_view name, QRect box, TextStyle style,
                               const QString& caption = {});
    // Without a data field, the design's events set its text.
    static ReportControl Field(std::string_view name, QRect box, TextStyle style,
                               const QString& dataField = {}, OutputFormat format = nullptr);
    // In a group footer these two cover the group, in the report footer all rows.
    static ReportControl SumField(std::string_view name, QRect box, TextStyle style, const QString& dataField,
                                  OutputFormat format);
    static ReportControl RowCountField(std::string_view name, QRect box, TextStyle style,
                                       OutputFormat format = nullptr);
    // For the page footer, which is set when all pages are known.
    static ReportControl PageCountField(std::string_view name, QRect box, TextStyle style,
                                        OutputFormat format = nullptr);
    static ReportControl Line(std::string_view name, QLine ends, Stroke weight = Stroke::Thin);
    // The picture is zoomed to the box, keeping its proportions.
    static ReportControl Image(std::string_view name, QRect box, Align alignment = Align::Centre);
    static ReportControl CheckBox(std::string_view name, QRect box);
    static ReportControl PageBreak(std::string_view name, int top);
    // Lists its report's detail rows down to the foot of the page. The rest go on further pages, where
    // the controls round them are repeated. A text is shortened only where wrapping would add a page.
    static ReportControl SubReport(std::string_view name, QRect box);

    // Runs on the first row; a report without rows has no events and no pages.
    virtual void ActiveReport_ReportStart() {}
    virtual void ActiveReport_ReportEnd() {}

    QString Caption;
    QMargins Margins; // on LetterPaper, upright
    std::optional<QColor> Border;
    bool ExactSize = false;
    ReportRows DataControl1;

    ReportSection ReportHeader;
    ReportSection PageHeader;
    std::vector<ReportGroup> Groups; // outermost first
    ReportSection Detail;
    int DetailColumns = 1;
    ReportSection PageFooter;
    ReportSection ReportFooter;

protected:
    // For ReportStart, group headers and the detail. Elsewhere it may be a later row, or throw Error.
    const Row& CurrentRow() const;
    int PageNumber() const { return m_pageNumber; }

private:
    friend class Layout;

    const Row* m_row = nullptr;
    int m_pageNumber = 0;
};
