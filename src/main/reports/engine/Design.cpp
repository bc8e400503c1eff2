#include "main/reports/engine/Design.h"

#include "platform/system/Error.h"

Control Label(std::string_view name, QRect box, TextStyle style, const QString& caption)
{
    return {ControlKind::Label, name, box, style, caption};
}

Control Field(std::string_view name, QRect box, TextStyle style, const QString& dataField,
              OutputFormat format)
{
    return {ControlKind::Field, name, box, style, {}, dataField, format};
}

Control SumField(std::string_view name, QRect box, TextStyle style, const QString& dataField,
                 OutputFormat format)
{
    return {ControlKind::Sum, name, box, style.Shrinking(), {}, dataField, format};
}

Control RowCountField(std::string_view name, QRect box, TextStyle style, OutputFormat format)
{
    return {ControlKind::RowCount, name, box, style.Shrinking(), {}, {}, format};
}

Control PageCountField(std::string_view name, QRect box, TextStyle style, OutputFormat format)
{
    return {ControlKind::PageCount, name, box, style.Shrinking(), {}, {}, format};
}

Control Line(std::string_view name, QLine ends, Stroke weight)
{
    return {.Kind = ControlKind::Line, .Name = name, .Box = {ends.p1(), ends.p2()}, .Weight = weight};
}

Control Image(std::string_view name, QRect box, Align alignment)
{
    return {ControlKind::Image, name, box, {.Alignment = alignment}};
}

Control CheckBox(std::string_view name, QRect box)
{
    return {ControlKind::CheckBox, name, box};
}

Control PageBreak(std::string_view name, int top)
{
    return {ControlKind::PageBreak, name, {0, top, 0, 0}};
}

Control SubReport(std::string_view name, QRect box)
{
    return {ControlKind::SubReport, name, box};
}

Control& Section::operator[](std::string_view name)
{
    const auto found = std::ranges::find(Controls, name, &Control::Name);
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
