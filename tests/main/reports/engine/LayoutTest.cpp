#include "SampleReport.h"

#include "main/reports/engine/Output.h"
#include "support/PdfFile.h"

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
        {Arial(10).Right().Shrinking(), title, title + "\nNext"},
        {Arial(10).Growing(), title, "Évocation of the\nWandering\nLighthouse Keeper\n(4:35)\nNext"},
        {Arial(10).Growing(), QString(15, u'W'), "WWWWWWWWWW\nWWWWW\nNext"},
        {Arial(10), "Two\r\nlines", "Two lines\nNext"},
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

TEST_F(LayoutTest, AGroupHeadingStaysWithItsRows)
{
    SampleReport report(QStringList(8, "a") << "b");
    report.Groups = {
        {"Name",
         {SampleReport::RowHeight, {Design::Label("lblHeading", {0, 0, 2000, 270}, Arial(10), "Heading")}}}};

    EXPECT_EQ(Print(report).Text(2), "Heading\nb");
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
