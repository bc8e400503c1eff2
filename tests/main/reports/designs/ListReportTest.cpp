#include "DesignTest.h"

namespace {

using ListReportTest = DesignTest;

constexpr char TrackHeadings[] = "Track Selection Name Track Artist Name\nNumber Time\n";

TEST_F(ListReportTest, ThePlayListTotalsEachDiscAndEachSet)
{
    AddAlbum("SET", "The Long Tide", "Émile Oru", {{"#Disks", 2}, {"UPCCode", "012345678905"}});
    AddTrack("SET", 2, 1, "Ebb", 2400);
    AddTrack("SET", 1, 2, "Slack", 275, "Guest");
    AddTrack("SET", 1, 1, "Flood", 1500);
    AddAlbum("FIRST", "Before the Set", "Alder", {{"#Disks", 1}});
    AddTrack("FIRST", 1, 1, "Prelude", 61);
    // Namesakes, whose tracks must not be dealt into one list.
    for (const QString& number : QStringList{"N1", "N2"})
        AddAlbum(number, "Live", "Fenwater", {{"#Disks", 1}});
    AddTrack("N1", 1, 1, "Untimed");
    AddTrack("N2", 1, 1, "Old Style");
    Db().Execute("UPDATE CDTitles SET TrackTime = '03:07:00', NewTrackTime = NULL WHERE CDNumber = 'N2'");
    AddAlbum("BARE", "No Tracks", "Nobody");

    const PdfFile pdf = Print(ReportNumber::CDPlayList);

    EXPECT_EQ(pdf.Text(),
              QString("My Report\nCD Play List\n"
                      "Alder: Before the Set\nDisc Count: 1 UPC Code: CD Number: FIRST\n@"
                      "1 Prelude 1:01\nTotal Disc Time: 01:01\n"
                      "Émile Oru: The Long Tide\nDisc Count: 2 UPC Code: 012345678905 CD Number: SET\n@"
                      "1-1 Flood 25:00\n1-2 Slack 4:35 Guest\nTotal Disc Time: 29:35\n"
                      "2-1 Ebb 40:00\nTotal Disc Time: 40:00\nTotal CD Set Time: 1:09:35\n"
                      "Fenwater: Live\nDisc Count: 1 UPC Code: CD Number: N1\n@"
                      "1 Untimed\n"
                      "Report - My Report Page 1 of 2 Report Printed on 03/14/2026\n"
                      "Fenwater: Live\nDisc Count: 1 UPC Code: CD Number: N2\n@"
                      "1 Old Style 3:07\nTotal Disc Time: 03:07\n"
                      "Report Period Totals\n"
                      "Report - My Report Page 2 of 2 Report Printed on 03/14/2026")
                  .replace(u'@', TrackHeadings));
    EXPECT_NEAR(pdf.BoxOf("Flood").left(), 1080 + 1080, PdfFile::HalfMillimetre);
    EXPECT_NEAR(pdf.BoxOf("Guest").left(), 1080 + 6030, PdfFile::HalfMillimetre);
    ASSERT_EQ(pdf.Fonts().size(), 2);
    for (const QString& font : pdf.Fonts())
        EXPECT_TRUE(font.contains(QRegularExpression("(LiberationSans|Arial).* Identity-H yes"))) << font;
}

TEST_F(ListReportTest, TheTypeListCountsAndSumsEachTypeAcrossPages)
{
    Transaction transaction(Db());
    for (int number = 100; number < 160; ++number) {
        const QString key = QString::number(number);
        AddAlbum(key, "Set " + key, "Trio", {{"Type", 5}, {"#Disks", 2}});
        Db().Insert(
            "MyCDs",
            {{"CDNumber", key}, {"Price", Money{1999}}, {"StoreID", 5}, {"PurchaseDate", QDate(2004, 3, 7)}});
    }
    AddAlbum("B1", "A Slow Train", "", {{"Type", 1}, {"Label", "Gravel"}});
    transaction.Commit();

    const PdfFile pdf = Print(ReportNumber::CDsByType);

    ASSERT_EQ(pdf.PageCount(), 2);
    EXPECT_TRUE(Contains(pdf.Text(1), "Blues\nA Slow Train Gravel B1\nTotal CD Count for Type: 1 $0.00 0\n"
                                      "Jazz\nTrio: Set 100 100 $19.99 2 03/07/2004 Gift\n"));
    EXPECT_TRUE(Contains(pdf.Text(1), "Page 1 of 2"));
    EXPECT_TRUE(pdf.Text(2).startsWith("Artist and Title Label CD Number Price No. of Purchase Store/Club\n"))
        << pdf.Text(2);
    EXPECT_TRUE(Contains(pdf.Text(2),
                         "Total CD Count for Type: 60 $1,199.40 120\nGrand Totals: 61 $1,199.40 120\n"
                         "Report - My Report Page 2 of 2"));
    EXPECT_EQ(pdf.Text().count("Trio: Set"), 60);
}

TEST_F(ListReportTest, TheTitleListIgnoresArticlesAndMarksPicturesAndTracks)
{
    AddAlbum("1", "The Anchor", "Wren", {{"UPCCode", "555"}});
    AddAlbum("2", "Bellows", "Vole", {{"UPCCode", "666"}});
    AddAlbum("3", "A Cinder", "");
    AddTrack("3", 1, 1, "Ash");
    AddPicture("Graphics/555.webp", Qt::green);
    AddPicture("Graphics/2.JPG", Qt::green);
    AddPicture("CompanyLogo.bmp", Qt::red);

    const PdfFile pdf = Print(ReportNumber::CDsByTitle);
    EXPECT_TRUE(
        Contains(pdf.Text(), "\nThe Anchor: Wren 1\nBellows: Vole 2\nA Cinder 3\nGrand Totals: 3 $0.00 0\n"));
    EXPECT_TRUE(
        Contains(pdf.Text(), "Notes: P * = Have Picture on File; T * = Song Titles Have Been Loaded"));
    EXPECT_TRUE(LiesAt(pdf.ExtentOf(Qt::red), QRectF(720, 810, 1260, 1260)));

    const Document document = Run(ReportNumber::CDsByTitle);
    QString marks;
    for (const TickBox& box : document.Pages.at(0).TickBoxes)
        marks += box.Ticked ? u'x' : u'-';
    EXPECT_EQ(marks, "x-"
                     "x-"
                     "-x");
}

TEST_F(ListReportTest, TheDVDListTotalsItsDiscs)
{
    Db().Insert("DVDs", {{"UPCCode", "2"}, {"Title", "Breakwater"}, {"Discs", 1}});
    Db().Insert("DVDs", {{"UPCCode", "024543000011"},
                         {"Title", "Ascent"},
                         {"ArticleTitle", 2},
                         {"Label", "Kestrel"},
                         {"Discs", 3},
                         {"ReleaseYear", 1998},
                         {"Time", QTime(1, 58)},
                         {"RatingID", 3}});

    EXPECT_TRUE(Contains(Print(ReportNumber::DVDList).Text(),
                         "My Report\nDVD Title Label Disks Release Time Rating UPC Code\nYear\n"
                         "The Ascent Kestrel 3 1998 01:58 PG-13 024543000011\nBreakwater 1 2\n"
                         "Grand Totals: DVDs: 2 Disks: 4\n"));
}

} // namespace
