#include "SampleReport.h"

#include "main/reports/engine/Output.h"
#include "platform/system/Paths.h"
#include "support/Hardships.h"
#include "support/PdfFile.h"
#include "support/PrintServer.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace {

TEST(PdfOutput, AFailedWriteLeavesTheOldFileAndSaysWhy)
{
    // The disk fills up part of the way through a long list, or only as the last bytes of a short one
    // are written: the system takes part of that write without a word, and refuses only the rest.
    const struct {
        int Rows;
        rlim_t Room;
    } cases[] = {{500, 8192}, {1, 4000}, {50, 8192}};
    for (const auto& [rows, room] : cases) {
        const QTemporaryDir folder;
        const QString path = folder.filePath("list.pdf");
        ASSERT_FALSE(WritePdf(NumberedRows(1), path));

        const Document longer = NumberedRows(rows);
        const auto failure = [&] {
            const FullDisk full(room);
            return WritePdf(longer, path);
        }();
        ASSERT_TRUE(failure) << rows;
        EXPECT_TRUE(Contains(failure->Message, path + "\n\nFile too large")) << failure->Message;
        EXPECT_EQ(PdfFile(path).Text(), "Row1");
        EXPECT_EQ(ListFiles(folder.path()), QStringList{"list.pdf"});
    }
}

TEST(PrinterOutput, TheJobHoldsThePagesAtTheirTrueSizeOnOtherPaper)
{
    PrintServer server;
    server.AddPrinter("Study", QPageSize::A4);
    Document document = NumberedRows(25);
    document.Border = Qt::blue;
    document.ExactSize = true;

    ASSERT_FALSE(PrintOnDefaultPrinter(document));

    ASSERT_EQ(server.Jobs().size(), 1);
    const PdfFile job(server.Jobs().first());
    EXPECT_NEAR(job.Paper().width(), 11906, 20);
    ASSERT_EQ(job.PageCount(), 3);
    EXPECT_EQ(job.Text(3), "Row21\nRow22\nRow23\nRow24\nRow25");
    EXPECT_TRUE(LiesAt(job.ExtentOf(Qt::blue), document.PrintArea));
}

TEST(PrinterOutput, TheDialogsPagesAreChosenOnce)
{
    PrintServer server;
    const Document document = NumberedRows(40);
    EXPECT_TRUE(Contains(PrintWithDialog(document, nullptr).value().Message, "there is no printer"));

    server.AddPrinter("Study");
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        dialog->findChild<QRadioButton*>("pagesRadioButton")->click();
        dialog->findChild<QLineEdit*>("pagesLineEdit")->setText("2,4");
        dialog->accept();
    });
    ASSERT_FALSE(PrintWithDialog(document, nullptr));

    const PdfFile job(server.Jobs().value(0));
    EXPECT_EQ(job.Paper(), LetterPaper);
    ASSERT_EQ(job.PageCount(), 2);
    EXPECT_TRUE(job.Text(1).startsWith("Row11") && job.Text(2).startsWith("Row31"));
    const QByteArray ticket = server.FirstTicket();
    EXPECT_TRUE(ticket.contains("print-scaling"));
    EXPECT_FALSE(ticket.contains("page-ranges"));
}

TEST(PrinterOutput, EachObstacleIsNamedUntilTheJobIsTaken)
{
    PrintServer server;
    server.AddPrinter("Hall");
    server.AddPrinter("Study");
    const struct {
        QString Tool;
        QStringList Arguments;
        QString Message;
    } steps[] = {
        {"cupsreject", {"Study"}, "no default printer.\nMake one of your printers the default"},
        {"lpadmin", {"-d", "Study"}, "printer Study.\n\nDestination \"Study\" is not accepting jobs."},
        {"lpadmin", {"-p", "Study", "-E", "-u", "allow:nobody"}, "printer Study.\n\nNot allowed to print."},
    };
    for (const auto& [tool, arguments, message] : steps) {
        server.Administer(tool, arguments);
        EXPECT_TRUE(
            Contains(PrintOnDefaultPrinter(NumberedRows(1)).value_or(OutputFailure()).Message, message));
    }

    server.Administer("lpadmin", {"-d", "Hall"});
    EXPECT_FALSE(PrintOnDefaultPrinter(NumberedRows(1)));
    EXPECT_EQ(server.Jobs().size(), 1);
}

TEST(PrinterOutput, AListIsReducedToFitASmallPaper)
{
    PrintServer server;
    server.AddPrinter("Labels", QPageSize::A5);
    Document document = NumberedRows(1);
    document.Border = Qt::blue;

    ASSERT_FALSE(PrintOnDefaultPrinter(document));

    const PdfFile job(server.Jobs().value(0));
    EXPECT_LT(job.Paper().width(), document.PrintArea.right());
    EXPECT_LT(job.ExtentOf(Qt::blue).right(), job.Paper().width() - 300);
}

} // namespace
