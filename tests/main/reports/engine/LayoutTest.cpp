#include "SampleReport.h"

#include "main/reports/engine/Output.h"
#include "support/PdfFile.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

class LayoutTest : public testing::Test {
protected:
    PdfFile Print(Design& design)
    {
        const QString path = m_folder.filePath("report.pdf");
        EXPECT_FALSE(WritePdf(Layout::Run(design), path));
        return PdfFile(path);
    }

private:
    QTemporaryDir m_folder;
};

TEST_F(LayoutTest, ALongTextNeverLeavesItsBox)
{
    const QString title = "Évocation of the Wandering Lighthouse Keeper (4:35)";
    const struct {
        TextStyle Style;
        QString Text;
        QString Printed;
    } cases[] = {
        {Arial(10), "Wandering Lighthouse Ωж", "Wandering Lighthouse Ωж\nNext"},
        {Arial(10), title, "Évocation of the Wa… (4:35)\nNext"},
        {Arial(10), "Évocation of the W. – Lighthouse Keeper (4:35)", "Évocation of the W… (4:35)\nNext"},
        {Arial(10).Right().Shrinking(), title, title + "\nNext"},
        {Arial(10).Growing(), title, "Évocation of the\nWandering\nLighthouse Keeper\n(4:35)\nNext"},
        {Arial(10).Growing(), QString(15, u'W'), "WWWWWWWWWW\nWWWWW\nNext"},
        {Arial(10), "Two\r\nlines", "Two lines\nNext"},
        {Arial(10), "E\u0301tude A\u030Angstro\u0308m", "Étude Ångström\nNext"},
    };
    for (const auto& [style, text, printed] : cases) {
        SampleReport report({text, "Next"});
        report.Detail["txtName"].Style = style;
        report.Detail["txtName"].KeptEnding = 7;

        const PdfFile pdf = Print(report);
        EXPECT_EQ(pdf.Text(), printed);
        for (const PdfFile::Word& word : pdf.Words(1)) {
            EXPECT_GE(word.Box.left(), SampleReport::Margin - 5) << word.Text;
            EXPECT_LE(word.Box.right(), SampleReport::Margin + 2000 + 5) << word.Text;
        }
    }
}

// Taken line by line from its start, 100 KB took a minute, as each line measured all that was left.
// Set in full, its lines ran far below the paper, and from 23 inches on came back over the page.
TEST_F(LayoutTest, AVeryLongTextGrowsQuicklyToTheFootOfThePageAndIsCutOffThere)
{
    const QString text = QString("Wandering Lighthouse Keeper ").repeated(3600); // 100 KB
    SampleReport report({"First", text, "Next"});
    report.Detail["txtName"].Style = Arial(10).Growing();
    // The first page holds one row less, and a row as tall as that leaves room for one more later.
    report.ReportHeader = {SampleReport::RowHeight,
                           {Design::Label("lbl", {0, 0, 2000, 270}, Arial(10), "Heading")}};

    QElapsedTimer timer;
    timer.start();
    const Document document = Layout::Run(report);
    EXPECT_LT(timer.elapsed(), 2000);
    ASSERT_EQ(document.PageCount(), 2);
    EXPECT_EQ(document.Pages[0].Characters, "HeadingFirst");
    const ReportPage& second = document.Pages[1];
    ASSERT_EQ(second.Texts.size(), 12); // as many lines as the first page holds, and the next row
    EXPECT_TRUE(second.Characters.endsWith(u"…Next"));
    for (const TextRun& run : second.Texts) {
        EXPECT_GT(run.Y, SampleReport::Margin);
        EXPECT_LT(run.Y, SampleReport::Margin + 10 * SampleReport::RowHeight);
    }
}

// A line of 65,536 characters or more once lost all but the rest of its length divided by that.
TEST_F(LayoutTest, ATextOfAnyLengthIsShrunkOrCutOffInItsBox)
{
    const TextStyle styles[] = {Arial(10), Arial(10).Squeezing(), Arial(10).Right().Shrinking(),
                                Arial(10).Growing()};
    for (const qsizetype length : {70'000, 131'072}) {
        const QString digits = QString("0123456789").repeated(length / 10 + 1).left(length);
        for (const TextStyle& style : styles) {
            SCOPED_TRACE(testing::Message() << length << " characters, overflow " << int(style.Excess));
            SampleReport report({digits, "Next"});
            report.Detail["txtName"].Style = style;

            const PdfFile pdf = Print(report);
            const QString printed = pdf.Text();
            EXPECT_TRUE(printed.startsWith("0123456789")) << printed.left(20);
            EXPECT_TRUE(printed.endsWith(u"…\nNext")) << printed.right(20);
            // What is kept stays large enough to be read: a quarter of a line's height at least.
            const std::vector<PdfFile::Word>& last = pdf.Words(pdf.PageCount());
            const qreal lineHeight = last.empty() ? 0 : last.back().Box.height();
            for (int page = 1; page <= pdf.PageCount(); ++page) {
                for (const PdfFile::Word& word : pdf.Words(page)) {
                    EXPECT_GE(word.Box.left(), SampleReport::Margin - 5) << word.Text.left(20);
                    EXPECT_LE(word.Box.right(), SampleReport::Margin + 2000 + 5) << word.Text.right(20);
                    EXPECT_GE(word.Box.height(), lineHeight / 4) << word.Text.left(20);
                }
            }
        }
    }
    // Characters that take no room leave a line as long as its text, which still prints whole.
    SampleReport invisible({"Start" + QString(70'000, u'\u200B') + "end"});
    EXPECT_EQ(Print(invisible).Text(), "Startend");
}

TEST_F(LayoutTest, ArabicAndHebrewAreShapedAndMeasuredAsTheyAreRead)
{
    const QString shalom = "\u05E9\u05DC\u05D5\u05DD";
    const QString shalomFromTheLeft = "\u05DD\u05D5\u05DC\u05E9";
    const struct {
        QString Text;
        QString FromTheLeft;
    } cases[] = {
        {"\u0633\u0633\u0633", "\uFEB2\uFEB4\uFEB3"}, // one letter's final, middle and first forms
        {shalom + " (3:20)", "(3:20)" + shalomFromTheLeft},
        {shalom + '?', '?' + shalomFromTheLeft},
        {"Arik: " + shalom + " (3:20)", "Arik:(3:20)" + shalomFromTheLeft},
    };
    for (const auto& [text, fromTheLeft] : cases) {
        SampleReport report({text});
        report.Detail["txtName"].Style = Arial(10).Right();

        std::vector<PdfFile::Word> words = Print(report).Words(1);
        std::ranges::sort(words, {}, [](const PdfFile::Word& word) { return word.Box.left(); });
        QString printed;
        for (const PdfFile::Word& word : words)
            printed += word.Text;
        ASSERT_EQ(printed, fromTheLeft);
        EXPECT_NEAR(words.back().Box.right(), SampleReport::Margin + 2000, 5) << text;
    }
}

TEST_F(LayoutTest, HeadingsAndTotalsStayWithTheirRows)
{
    const auto band = [](const QString& caption) {
        return ReportSection{SampleReport::RowHeight,
                             {Design::Label("lbl", {0, 0, 2000, 270}, Arial(10), caption)}};
    };
    const QString twoLines = "Wandering Lighthouse Keeper";
    const struct {
        QStringList Rows;
        QString SecondPage;
    } cases[] = {
        {QStringList(7, "a") << "b"
                             << "b",
         "Heading\nb\nb\nTotal\nEnd"},
        {QStringList(9, "a") << "b", "a\nTotal\nHeading\nb\nTotal\nEnd"},
        {QStringList(6, "a") << "b", "Heading\nb\nTotal\nEnd"},
        {QStringList(8, "a"), "a\nTotal\nEnd"},
        {QStringList(6, "a") << twoLines << twoLines,
         "Heading\nWandering\nLighthouse Keeper\nWandering\nLighthouse Keeper\nTotal\nEnd"},
    };
    for (const auto& [rows, secondPage] : cases) {
        SampleReport report(rows);
        report.Detail["txtName"].Style = Arial(10).Growing();
        report.Groups = {{"Name", band("Heading"), band("Total")}};
        report.ReportFooter = band("End");

        EXPECT_EQ(Print(report).Text(2), secondPage);
    }
}

TEST_F(LayoutTest, AFullColumnGoesOnInTheSamePlaceOnTheNextPage)
{
    SampleReport report(QStringList(11, "left") << QStringList(11, "right") << "third");
    report.DetailColumns = 2;
    QString previous = "left";
    report.Detail.Format = [&] {
        const QString name = report.Detail["txtName"].Text;
        report.Detail.NewColumn = std::exchange(previous, name) != name;
    };

    const PdfFile pdf = Print(report);
    ASSERT_EQ(pdf.PageCount(), 3);
    EXPECT_EQ(pdf.Text(1).count("left right"), 10);
    EXPECT_EQ(pdf.Text(2), "left right");
    EXPECT_TRUE(
        LiesAt(pdf.BoxOf("right", 2).topLeft(), QPointF(LetterPaper.width() / 2.0, SampleReport::Margin)));
    EXPECT_TRUE(LiesAt(pdf.BoxOf("third", 3).topLeft(), QPointF(SampleReport::Margin, SampleReport::Margin)));
}

} // namespace
