#include "Baselines.h"

#include "Timing.h"
#include "main/reports/engine/Typesetter.h"

#include <QPainter>
#include <QPdfWriter>

#include <sqlite3.h>

BareSqlite::BareSqlite(const QString& path) : m_handle(nullptr, sqlite3_close)
{
    sqlite3* handle = nullptr;
    const int result =
        sqlite3_open_v2(qUtf8Printable(path), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    m_handle.reset(handle);
    Require(result == SQLITE_OK, "SQLite opens the catalogue");
}

double BareSqlite::Step(const QString& sql, int expected, Rows count) const
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(m_handle.get(), qUtf8Printable(sql), -1, &statement, nullptr);
    int rows = 0;
    const double seconds = SecondsOf([&] {
        while (sqlite3_step(statement) == SQLITE_ROW)
            ++rows;
    });
    sqlite3_finalize(statement);
    Require(count == Rows::AtLeast ? rows >= expected : rows == expected, "SQLite steps the program's rows");
    return seconds;
}

BarePainter::BarePainter(const Document& document)
{
    std::ranges::transform(document.Faces, std::back_inserter(m_fonts), FontOf);
    for (const ReportPage& page : document.Pages) {
        std::vector<Text>& texts = m_pages.emplace_back();
        for (const TextRun& run : page.Texts)
            texts.push_back(
                {QPointF(run.X, run.Y), page.Characters.mid(run.Start, run.Length), run.FaceIndex});
    }
}

double BarePainter::WritePdf(const QString& path) const
{
    return SecondsOf([&] {
        QPdfWriter writer(path);
        writer.setResolution(TwipsPerInch);
        writer.setPageLayout({QPageSize(QPageSize::Letter), QPageLayout::Portrait, {}});
        QPainter painter(&writer);
        int font = -1;
        for (const std::vector<Text>& page : m_pages) {
            if (&page != &m_pages.front())
                writer.newPage();
            for (const Text& text : page) {
                if (std::exchange(font, text.Font) != text.Font)
                    painter.setFont(m_fonts[font]);
                painter.drawText(text.Start, text.Characters);
            }
        }
        Require(painter.end(), "the bare PDF file is written");
    });
}
