// Draws a document's pages. The preview, the printer and the PDF file all get them from here.
#pragma once

#include "main/reports/engine/Document.h"

#include <QFont>

class QPainter;

class PagePainter {
public:
    explicit PagePainter(const Document& document);

    // The painter's unit must be the twip, and its origin the paper's top left corner.
    void Paint(QPainter& painter, int pageIndex) const;

private:
    void PaintTexts(QPainter& painter, const ReportPage& page) const;

    const Document& m_document;
    std::vector<QFont> m_fonts;
    std::vector<QFont> m_shapingFonts;
};
