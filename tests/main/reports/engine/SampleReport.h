// Rows from memory, and a plain list to try the engine on.
#pragma once

#include "main/reports/engine/Layout.h"

inline ReportRows RowsOf(const QStringList& names)
{
    return [names](const auto& handle) {
        Row row({"Name"});
        for (const QString& name : names) {
            row.Set(0, name);
            handle(row);
        }
    };
}

// Ten rows fill a page.
struct SampleReport : Design {
    static constexpr int RowHeight = 300;
    static constexpr int Margin = 1440;

    explicit SampleReport(const QStringList& names)
    {
        Caption = "Sample";
        Margins = {Margin, Margin, Margin, LetterPaper.height() - Margin - 10 * RowHeight};
        DataControl1 = RowsOf(names);
        Detail = {RowHeight, {Field("txtName", {0, 0, 2000, 270}, Arial(10), "Name")}};
    }
};

// "Row1", "Row2" and so on.
inline Document NumberedRows(int count)
{
    QStringList rows;
    for (int number = 1; number <= count; ++number)
        rows << "Row" + QString::number(number);
    SampleReport report(rows);
    return Layout::Run(report);
}
