#include "main/reports/engine/Design.h"

#include "platform/system/Error.h"

ReportControl Design::Label(std::string_view name, QRect box, TextStyle style, const QString& caption)
{
    return {ReportControlKind::Label, name, box, style, caption};
}

ReportControl Design::Field(std::string_view name, QRect box, TextStyle style, const QString& dataField,
                            OutputFormat format)
{
    return {ReportControlKind::Field, name, box, style, {}, dataField, format};
}

ReportControl Design::SumField(std::string_view name, QRect box, TextStyle style, const QString& dataField,
                               OutputFormat format)
{
    return {ReportControlKind::Sum, name, box, style.Shrinking(), {}, dataField, format};
}

ReportControl Design::RowCountField(std::string_view name, QRect box, TextStyle style, OutputFormat format)
{
    return {ReportControlKind::RowCount, name, box, style.Shrinking(), {}, {}, format};
}

ReportControl Design::PageCountField(std::string_view name, QRect box, TextStyle style, OutputFormat format)
{
    return {ReportControlKind::PageCount, name, box, style.Shrinking(), {}, {}, format};
}

ReportControl Design::Line(std::string_view name, QLine ends, Stroke weight)
{
    return {.Kind = ReportControlKind::Line, .Name = name, .Box = {ends.p1(), ends.p2()}, .Weight = weight};
}

ReportControl Design::Image(std::string_view name, QRect box, Align alignment)
{
    return {ReportControlKind::Image, name, box, {.Alignment = alignment}};
}

ReportControl Design::CheckBox(std::string_view name, QRect box)
{
    return {ReportControlKind::CheckBox, name, box};
}

ReportControl Design::PageBreak(std::string_view name, int top)
{
    return {ReportControlKind::PageBreak, name, {0, top, 0, 0}};
}

ReportControl Design::SubReport(std::string_view name, QRect box)
{
    return {ReportControlKind::SubReport, name, box};
}

ReportControl& ReportSection::operator[](std::string_view name)
{
    const auto found = std::ranges::find(Controls, name, &ReportControl::Name);
    if (found == Controls.end())
        throw Error(ErrorNumber::ItemNotFound,
                    "The section has no control " + QString::fromUtf8(name.data(), name.size()));
    return *found;
}

const Row& Design::CurrentRow() const
{
    if (!m_row)
        throw Error(ErrorNumber::NoCurrentRecord, "The report has no current row");
    return *m_row;
}
