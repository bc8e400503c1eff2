// A PDF file as poppler reads it: its lines of text, where its words lie, its fonts and its pixels.
#pragma once

#include "support/Testing.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>

class PdfFile {
public:
    struct Word {
        QString Text;
        QRectF Box; // in twips
    };

    static constexpr double HalfMillimetre = 1440 / 25.4 / 2;

    explicit PdfFile(QString path) : m_path(std::move(path))
    {
        QXmlStreamReader xml(Run("pdftotext", {"-bbox", m_path, "-"}));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto twips = [&](const QString& name) {
                return xml.attributes().value(name).toDouble() * 20;
            };
            if (xml.name() == u"page") {
                m_paper = {twips("width"), twips("height")};
                m_pages.emplace_back();
            } else if (xml.name() == u"word") {
                const QRectF box(QPointF(twips("xMin"), twips("yMin")),
                                 QPointF(twips("xMax"), twips("yMax")));
                m_pages.back().push_back({xml.readElementText(), box});
            }
        }
    }

    int PageCount() const { return static_cast<int>(m_pages.size()); }
    QSizeF Paper() const { return m_paper; }

    // Pages count from 1.
    const std::vector<Word>& Words(int page) const { return m_pages.at(page - 1); }

    // The first place where the word stands on the page; a failure when it is not there.
    QRectF BoxOf(const QString& word, int page = 1) const
    {
        const auto found = std::ranges::find(Words(page), word, &Word::Text);
        EXPECT_TRUE(found != Words(page).end()) << "no \"" << word << "\" on page " << page;
        return found == Words(page).end() ? QRectF() : found->Box;
    }

    // The page's lines from top to bottom, or those of all pages, with single blanks between words.
    QString Text(int page = 0) const
    {
        const QString number = QString::number(page);
        QString text =
            QString::fromUtf8(Run("pdftotext", {"-layout", "-f", number, "-l", number, m_path, "-"}));
        return text.replace(QRegularExpression("[ \\t]+"), " ")
            .replace(QRegularExpression("\\s*[\\n\\f]\\s*"), "\n")
            .trimmed();
    }

    // One line for each font: its name, type, encoding, and "yes" or "no" for embedded, subset and Unicode.
    QStringList Fonts() const
    {
        QStringList fonts =
            QString::fromUtf8(Run("pdffonts", {m_path})).split('\n', Qt::SkipEmptyParts).mid(2);
        for (QString& font : fonts)
            font = font.simplified();
        return fonts;
    }

    // The smallest box, in twips, round everything of about this colour on the page.
    QRectF ExtentOf(const QColor& colour, int page = 1) const
    {
        constexpr int TwipsPerPixel = 10;
        constexpr int Tolerance = 60;
        const QString number = QString::number(page);
        const QImage image = QImage::fromData(Run("pdftoppm", {"-r", "144", "-aaVector", "no", "-f", number,
                                                               "-l", number, m_path}))
                                 .convertToFormat(QImage::Format_RGB32);
        QRect extent;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (std::abs(qRed(line[x]) - colour.red()) < Tolerance &&
                    std::abs(qGreen(line[x]) - colour.green()) < Tolerance &&
                    std::abs(qBlue(line[x]) - colour.blue()) < Tolerance)
                    extent |= QRect(x, y, 1, 1);
            }
        }
        return {extent.topLeft() * TwipsPerPixel, extent.size() * TwipsPerPixel};
    }

private:
    static QByteArray Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(-1) && process.exitCode() == 0)
            << program << ": " << process.errorString() << ' '
            << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    }

    QString m_path;
    QSizeF m_paper;
    std::vector<std::vector<Word>> m_pages;
};

inline testing::AssertionResult LiesAt(const QPointF& point, const QPointF& expected)
{
    return testing::AssertionResult(QLineF(point, expected).length() <= PdfFile::HalfMillimetre)
           << '(' << point.x() << ", " << point.y() << ") against (" << expected.x() << ", " << expected.y()
           << ')';
}

inline testing::AssertionResult LiesAt(const QRectF& box, const QRectF& expected)
{
    const auto corner = LiesAt(box.topLeft(), expected.topLeft());
    return corner ? LiesAt(box.bottomRight(), expected.bottomRight()) : corner;
}
