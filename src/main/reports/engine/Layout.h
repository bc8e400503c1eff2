// Runs a design over its rows, once, and turns its sections into pages.
#pragma once

#include "main/reports/engine/Typesetter.h"

class Layout {
public:
    // A report without rows has no pages.
    static Document Run(Design& design, const PageProgress& progress = {});

private:
    // The summaries of one group, or of the report.
    struct Totals {
        Value Key;
        qint64 RowCount = 0;
        std::vector<Money> Sums; // by footer control; hundredths add up exactly
    };

    // The part of a section between two page breaks, and where the section's corner lies for it.
    struct Panel {
        int Top;
        int Bottom;
        QPoint Origin;

        bool Holds(const ReportControl& control) const
        {
            return control.Box.top() >= Top && control.Box.top() < Bottom;
        }
    };

    struct HeldSection {
        const ReportSection* Section;
        int Height;
    };

    Layout(Design& design, const PageProgress& progress);

    void AddRow(const Row& row);
    void OpenGroups(size_t outermost, const Row& row);
    void CloseGroups(size_t outermost);
    void Finish();

    static void AddUp(Totals& totals, const ReportSection& footer, const Row& row);
    static void ShowTotals(const Totals& totals, ReportSection& footer);
    static void Prepare(ReportSection& section, const Row* row);
    int HeightOf(const ReportSection& section);

    void Hold(ReportSection& section, const Row* row);
    void FlowHeld();
    void Flow(const ReportSection& section, int height);
    std::vector<int> WrapWhereThereIsRoom(std::vector<ReportSection>& rows, int room);
    void FlowSubReport(const ReportControl& control, const ReportSection& section, const Panel& panel);
    void Place(const ReportSection& section, const Panel& panel);
    void Place(const ReportSection& section, QPoint origin);

    void MakeRoom(int height);
    void NextColumn();
    void NextPage();
    void AddPage();
    QPoint Cursor() const;
    int BodyBottom() const;

    Design& m_design;
    const PageProgress& m_progress;
    Document m_document;
    Typesetter m_typesetter;
    Totals m_reportTotals;
    std::vector<Totals> m_groupTotals;
    // The latest row, with the headings before it and the totals after it: they share a page, so they
    // wait until the next row shows which groups end.
    std::vector<HeldSection> m_held;

    std::vector<int> m_bodyTops; // by page: where its headers end
    int m_page = 0;
    int m_column = 0;
    int m_firstPageOfColumns = 0;
    int m_y = 0;
};
