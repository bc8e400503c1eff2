#include "updater/ControlFile.h"

#include "support/Mutation.h"
#include "support/TestHost.h"

namespace {

constexpr char Sample[] =
    "Ignored\r\n Platterbooks \r\n\r\n<newversion>\r\n1.5\r\n2.1\r\n\r\n<MinOldVersion>\r\n1.02.0003\r\n \r\n"
    "<FileCopyList>\r\nPlatterbooks.EX_\r\n\r\n<Unknown>\r\nnotes.txt\r\n";

TEST(ControlFileTest, ReadsItsSections)
{
    const ControlFile file = ControlFile::Parse(Sample);
    EXPECT_EQ(file.ProgramName, "Platterbooks");
    EXPECT_EQ(file.NewVersion.Text(), "2.01.0000");
    EXPECT_EQ(file.MinOldVersion.Text(), "1.02.0003");
    EXPECT_EQ(file.FileCopyList, QStringList({"Platterbooks.EX_", "notes.txt"}));

    EXPECT_EQ(ControlFile::Parse("<FileCopyList>\n" + QString("a\n").repeated(11)).FileCopyList.size(), 11);
}

TEST(ControlFileTest, AnEntryIsRenamedKeptOrRefused)
{
    const std::pair<QString, QString> cases[] = {{"Platterbooks.EX_", "Platterbooks"},
                                                 {"data.md_", "data.mdb"},
                                                 {"Platterbooks.CF_", "Platterbooks.cfg"},
                                                 {"notes.txt", "notes.txt"},
                                                 {"lib.DL_", ""},
                                                 {"_", ""},
                                                 {"...EX_", ""},
                                                 {"../up.txt", ""},
                                                 {"..\\up.MD_", ""}};
    for (const auto& [entry, name] : cases)
        EXPECT_EQ(InstalledAs(entry).Name, name) << entry;
}

TEST(ControlFileTest, NoEntryOfADamagedFileLeavesTheFolder)
{
    std::mt19937 random(8);
    for (int round = 0; round < 5000; ++round) {
        ControlFile file;
        ErrorOf([&] { file = ControlFile::Parse(QString::fromStdString(Mutated(Sample, random))); });
        for (const QString& entry : std::as_const(file.FileCopyList)) {
            if (const QString name = InstalledAs(entry).Name; !name.isEmpty()) {
                ASSERT_EQ(QFileInfo("/folder/" + name).path(), "/folder") << entry;
                ASSERT_EQ(QFileInfo("/folder/" + entry).path(), "/folder") << entry;
            }
        }
    }
}

} // namespace
