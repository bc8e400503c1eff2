// What the same jobs cost with nothing of the program around them. Each returns its seconds.
#pragma once

#include "main/reports/engine/Document.h"

#include <QFont>

#include <memory>

struct sqlite3;

// SQLite's own interface, LIKE and collations on a catalogue file.
class BareSqlite {
public:
    explicit BareSqlite(const QString& path);

    enum class Rows { Exactly, AtLeast };
    // Steps through the statement's rows, which have to be that many, without reading a column.
    double Step(const QString& sql, int rows, Rows count = Rows::Exactly) const;

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_handle;
};

// A report's texts, ready to be drawn at their places in their fonts. No rule is drawn, nothing is
// read or measured, and no text is condensed to fit.
class BarePainter {
public:
    explicit BarePainter(const Document& document);

    double WritePdf(const QString& path) const;

private:
    struct Text {
        QPointF Start;
        QString Characters;
        int Font;
    };

    std::vector<QFont> m_fonts;
    std::vector<std::vector<Text>> m_pages;
};
