#include "common/CopyList.h"

#include "support/Mutation.h"
#include "support/TestHost.h"

namespace {

const CopyList Awkward{{"/share/new/Platterbooks", "/home/zoë/Platterbooks"},
                       {"/share/Hits, 1984/a.jpg", "/home/12\" mixes/a.jpg"},
                       {"/share/ends blank ", "/home/two\nlines"}};

TEST(CopyListTest, APathIsQuotedOnlyWhenItCouldBeMisread)
{
    const QString text = FormatCopyList(Awkward);
    EXPECT_TRUE(
        text.startsWith("/share/new/Platterbooks, /home/zoë/Platterbooks\r\n\"/share/Hits, 1984/a.jpg\", "));
    EXPECT_EQ(ParseCopyList(text), Awkward);
}

TEST(CopyListTest, ReadsListsWrittenByHandButNoHalfLine)
{
    EXPECT_EQ(ParseCopyList(""), CopyList());
    EXPECT_EQ(ParseCopyList("\n a b ,\"c\"\n \nd,e"), CopyList({{"a b", "c"}, {"d", "e"}}));
    for (const QString& text :
         QStringList{"a", "a,", ", b", "a, b, c", "a, b\nc", "\"a, b", "\"\", b", "\"a\"x, b"})
        EXPECT_EQ(ErrorOf([&] { ParseCopyList(text); }), ErrorNumber::InputPastEnd) << text;
}

TEST(CopyListTest, ADamagedListIsRefusedOrReadAsWholePairs)
{
    std::mt19937 random(8);
    int accepted = 0;
    for (int round = 0; round < 5000; ++round) {
        const QString text = QString::fromStdString(Mutated(FormatCopyList(Awkward).toStdString(), random));
        CopyList list;
        if (ErrorOf([&] { list = ParseCopyList(text); }) == ErrorNumber::InputPastEnd)
            continue;
        ++accepted;
        ASSERT_EQ(ParseCopyList(FormatCopyList(list)), list) << text;
    }
    EXPECT_GT(accepted, 0);
}

} // namespace
