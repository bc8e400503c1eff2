#include "DesignTest.h"

#include "main/database/Records.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QScopeGuard>

namespace {

class CaseInsertTest : public DesignTest {
protected:
    void AddTracks(const QString& album, int disc, int count)
    {
        Transaction transaction(Db());
        for (int track = 1; track <= count; ++track)
            AddTrack(album, disc, track, QString("Song%1-%2").arg(disc).arg(track));
        transaction.Commit();
    }

    void Record(int side, int track, const QString& name, int seconds, const QString& artist = "")
    {
        Fields fields = TrackTimeFieldsOfSeconds(seconds);
        fields.insert(fields.end(), {{"TapeNumber", "T001"},
                                     {"Side", side},
                                     {"TrackNumber", track},
                                     {"SelectionName", name},
                                     {"SelectionArtist", artist}});
        Db().Insert("TapeTitles", fields);
    }

    void LabelSide(int side, const Fields& fields)
    {
        Db().Update("Tapes", fields, {{"TapeNumber", "T001"}, {"Side", side}});
    }
};

TEST_F(CaseInsertTest, TheTrayLinerFitsItsCase)
{
    const QString key = "O'Neil 1";
    AddAlbum(key, "The Saltmarsh", "Zoë Quill",
             {{"SPAR", 3}, {"Label", "Heron"}, {"Conductor", "Ivo Brandt"}});
    AddTrack(key, 1, 1, "Dawn", 275, "Guest");
    AddTrack(key, 1, 2, "Noon");
    AddTrack(key, 1, 3, QString("Dusk over the marsh, ").repeated(8), 61);
    Db().Insert("CDTitles", {{"CDNumber", key},
                             {"DiscNumber", 1},
                             {"TrackNumber", 4},
                             {"SelectionArtist", "Guest"},
                             {"TrackTime", QTime(2, 9)}});

    const PdfFile pdf = Print(ReportNumber::CDTrayLiner, key);

    ASSERT_EQ(pdf.PageCount(), 1);
    const QRectF liner(1728, 648, 8640, 6696);
    EXPECT_TRUE(LiesAt(pdf.ExtentOf(Qt::blue), liner));
    const std::pair<QString, QPointF> places[] = {{"O'Neil", {576, 90}},    {"DDD", {576, 450}},
                                                  {"Heron", {2304, 630}},   {"Ivo", {4032, 630}},
                                                  {"Guest:", {1152, 1080}}, {"Noon", {1152, 1320}}};
    for (const auto& [word, place] : places)
        EXPECT_TRUE(LiesAt(pdf.BoxOf(word).topLeft(), liner.topLeft() + place)) << word;
    for (const QString& line :
         QStringList{"1. Guest: Dawn (4:35)\n", "2. Noon\n", "marsh, (1:01)\n", "4. (2:09)\n"})
        EXPECT_TRUE(Contains(pdf.Text() + '\n', line));
    EXPECT_LT(pdf.BoxOf("(1:01)").right(), liner.left() + 8208);
}

TEST_F(CaseInsertTest, SpineTextsAreTurnedAndKeepApart)
{
    AddAlbum("1", QString("Title ").repeated(20), QString("Artist ").repeated(9));
    const PdfFile pdf = Print(ReportNumber::CDTrayLiner, "1");

    for (const double left : {1728, 1728 + 8208}) {
        const QRectF spine(left, 648, 432, 6696);
        QRectF title, artist;
        for (const PdfFile::Word& word : pdf.Words(1)) {
            if (word.Box.intersects(spine))
                (word.Text.startsWith('T') ? title : artist) |= word.Box;
        }
        EXPECT_TRUE(spine.contains(title) && spine.contains(artist));
        EXPECT_GT(title.height() + artist.height(), 6000);
        EXPECT_FALSE(title.intersects(artist));
    }

    // In the heading and on both spines: a long title does not cut the artist short.
    AddAlbum("2", QString("Title ").repeated(20), "Aurélie Dvorak Østergaard");
    EXPECT_EQ(Print(ReportNumber::CDTrayLiner, "2").Text().count("Østergaard"), 3);
}

TEST_F(CaseInsertTest, TheHighestTrackNumberChoosesTheSizeOfPrint)
{
    constexpr double AscentAndDescent = 1.117; // Arial's, for a size of one point
    const struct {
        int Tracks;
        double Points;
        int RowHeight;
    } bands[] = {{20, 11, 240}, {21, 9, 220}, {25, 9, 220}, {26, 7.5, 150}, {37, 7.5, 150}};
    for (const auto& [tracks, points, rowHeight] : bands) {
        const QString key = QString::number(tracks);
        AddAlbum(key, "Title", "Artist");
        AddTracks(key, 1, tracks);

        const PdfFile pdf = Print(ReportNumber::CDCover, key);
        ASSERT_EQ(pdf.PageCount(), 2) << tracks;
        const QRectF last = pdf.BoxOf("Song1-" + key, 2);
        EXPECT_TRUE(
            LiesAt(last.topLeft(), QPointF(2592 + 144 + 576, 576 + 7920 - 6768 + (tracks - 1) * rowHeight)))
            << tracks;
        EXPECT_NEAR(last.height() / TwipsPerPoint / AscentAndDescent, points, 0.2);
    }
}

TEST_F(CaseInsertTest, TracksThatDoNotFitGoOnUnderTheSameHeading)
{
    AddAlbum("DOUBLE", "Title", "Artist", {{"#Disks", 2}});
    AddTracks("DOUBLE", 2, 15);
    AddTracks("DOUBLE", 1, 15);

    for (const auto& [number, pages] :
         {std::pair(ReportNumber::CDTrayLiner, 2), {ReportNumber::CDCover, 3}}) {
        const PdfFile pdf = Print(number, "DOUBLE");
        ASSERT_EQ(pdf.PageCount(), pages);
        EXPECT_EQ(pdf.Text().count("Song"), 30);
        EXPECT_LT(pdf.BoxOf("Song2-8", pages - 1).bottom(), pdf.ExtentOf(Qt::blue, pages - 1).bottom());
        EXPECT_EQ(pdf.BoxOf("Song2-9", pages).top(), pdf.BoxOf("Song1-1", pages - 1).top());
        EXPECT_EQ(pdf.BoxOf("DOUBLE", pages), pdf.BoxOf("DOUBLE", pages - 1));
    }
}

TEST_F(CaseInsertTest, LongTracksWrapUnlessThatAddsAPage)
{
    const QString work = "Symphony No. 5 in C minor, Op. 67: Allegro con brio";
    const QString arrangement = "Symphony No. 5 in C minor, Op. 67, arranged for two pianos and chorus "
                                "by a pupil of the composer: Allegro con brio";
    // A card holds 23 lines. With the soloist a track fits one line only when it is condensed, with the
    // orchestra it needs two, and in the arrangement three.
    const QString soloist = "Aurélie Østergaard";
    const QString orchestra = "Saltmarsh Philharmonic Orchestra and Chorus";
    const struct {
        int WithSoloist;
        int WithOrchestra;
        int Arranged;
        int Cards;
        int Wrapped;
        int Cut;
    } albums[] = {{4, 4, 0, 1, 8, 0},   {9, 7, 0, 1, 7, 0},   {0, 16, 0, 1, 7, 9},
                  {0, 23, 0, 1, 0, 23}, {3, 21, 0, 2, 21, 0}, {0, 7, 8, 1, 8, 8}};
    for (const auto& [withSoloist, withOrchestra, arranged, cards, wrapped, cut] : albums) {
        const int tracks = withSoloist + withOrchestra + arranged;
        const QString key = QString("%1+%2+%3").arg(withSoloist).arg(withOrchestra).arg(arranged);
        AddAlbum(key, "Symphonies", "Composer", {{"#Disks", 2}, {"Label", "Norddeutsche Tonkunst"}});
        Transaction transaction(Db());
        for (int track = 0; track < tracks; ++track)
            AddTrack(key, track / 12 + 1, track % 12 + 1,
                     track < withSoloist + withOrchestra ? work : arrangement, 442,
                     track < withSoloist ? soloist : orchestra);
        transaction.Commit();

        for (const auto& [number, pages] :
             {std::pair(ReportNumber::CDTrayLiner, cards), {ReportNumber::CDCover, cards + 1}}) {
            SCOPED_TRACE(key.toStdString() + " in report " + std::to_string(int(number)));
            const PdfFile pdf = Print(number, key);
            const QString text = pdf.Text();
            ASSERT_EQ(pdf.PageCount(), pages);
            EXPECT_EQ(text.count("(7:22)"), tracks);
            EXPECT_EQ(text.count(u'…'), cut);
            EXPECT_EQ(text.count("brio"), tracks - cut);
            EXPECT_EQ(tracks - text.count(QRegularExpression(R"(\d\. .*\(7:22\))")), wrapped);
            // A cover is trimmed at its sides, so nothing comes closer to them than a tenth of an inch.
            const QRectF card = pdf.ExtentOf(Qt::blue, pages);
            const double edge = number == ReportNumber::CDCover ? 130 : 0;
            for (const PdfFile::Word& word : pdf.Words(pages)) {
                EXPECT_LT(word.Box.bottom(), card.bottom()) << word.Text;
                EXPECT_GT(word.Box.left(), card.left() + edge) << word.Text;
                EXPECT_LT(word.Box.right(), card.right() - edge) << word.Text;
            }
        }
    }
}

TEST_F(CaseInsertTest, AnOverlongLabelStaysReadableAndATimeStaysBehindAMixedTitle)
{
    AddAlbum("MIXED", "Title", "Artist", {{"Label", "Norddeutsche Tonkunst und Schallplatte"}});
    AddTrack("MIXED", 1, 1, "Song for \u05E9\u05DC\u05D5\u05DD", 200);
    const PdfFile pdf = Print(ReportNumber::CDTrayLiner, "MIXED");
    EXPECT_TRUE(pdf.Text().contains(QRegularExpression("Norddeutsche Tonkunst.*…")));
    const auto& words = pdf.Words(1);
    const auto lastWord =
        std::ranges::find_if(words, [](const PdfFile::Word& word) { return word.Text.contains(u'\u05E9'); });
    ASSERT_NE(lastWord, words.end());
    EXPECT_LT(lastWord->Box.left(), pdf.BoxOf("(3:20)").left());
}

// A catalogue file holds a title of any length. Taken line by line from its start, a title took time
// with the square of its length, as each line measured all that was left: 200 KB took half a minute.
TEST_F(CaseInsertTest, AVeryLongTitleIsCutOffInTimeWithItsLength)
{
    const auto print = [&](const QString& key, int kilobytes) {
        AddAlbum(key, "Title", "Artist");
        AddTrack(key, 1, 1, QString("Wandering Lighthouse Keeper ").repeated(36 * kilobytes), 200);
        QElapsedTimer timer;
        timer.start();
        const QString text = Print(ReportNumber::CDTrayLiner, key).Text();
        EXPECT_EQ(text.count("1. Wandering Lighthouse Keeper"), 1) << kilobytes;
        EXPECT_EQ(text.count("… (3:20)"), 1) << kilobytes;
        return timer.elapsed();
    };
    const qint64 shorter = print("SHORTER", 30);
    const qint64 longer = print("LONGER", 300);
    EXPECT_LT(longer, 2000);
    EXPECT_LT(longer, 25 * std::max<qint64>(shorter, 10)); // ten times as long, as the text
}

TEST_F(CaseInsertTest, CoversZoomTheBestPictureToTheirBox)
{
    AddAlbum("BOTH", "Title", "Artist", {{"UPCCode", "111"}});
    AddAlbum("OWN", "Title", "Artist", {{"UPCCode", "222"}});
    AddAlbum("BROKEN", "Title", "Artist", {{"SPAR", 3}});
    Db().Insert("DVDs", {{"UPCCode", "111"}});
    AddPicture("Graphics/111.gif", Qt::red, {80, 40});
    AddPicture("Graphics/111.jpg", Qt::green);
    AddPicture("Graphics/BOTH.gif", Qt::green);
    AddPicture("Graphics/own.JPG", Qt::red, {20, 40});
    WriteFile(folder + "Graphics/BROKEN.jpg", "no picture");

    EXPECT_TRUE(
        LiesAt(Print(ReportNumber::CDCover, "BOTH").ExtentOf(Qt::red), QRectF(2592, 576 + 1611, 7056, 3528)));
    EXPECT_TRUE(
        LiesAt(Print(ReportNumber::CDCover, "OWN").ExtentOf(Qt::red), QRectF(2592 + 1840, 576, 3375, 6750)));

    const PdfFile dvd = Print(ReportNumber::DVDCover, "111");
    EXPECT_TRUE(LiesAt(dvd.ExtentOf(Qt::blue), QRectF(1080, 360, 10080, 15120)));
    EXPECT_TRUE(LiesAt(dvd.ExtentOf(Qt::red), QRectF(1080, 360 + 5040, 10080, 5040)));

    const PdfFile broken = Print(ReportNumber::CDCover, "BROKEN");
    EXPECT_TRUE(LiesAt(broken.ExtentOf(Qt::blue), QRectF(2592, 576, 7056, 6768)));
    EXPECT_EQ(broken.Text(1), "");
    EXPECT_TRUE(LiesAt(broken.BoxOf("BROKEN", 2).topLeft(), QPointF(2592 + 144, 576 + 6930 - 6768)));
    EXPECT_NEAR(broken.BoxOf("DDD", 2).left(), 2592 + 144, PdfFile::HalfMillimetre);

    // A JPEG that was cut off would print half grey; it is left out as a damaged one is.
    AddAlbum("CUT", "Title", "Artist");
    QImage cut(40, 40, QImage::Format_RGB32);
    cut.fill(Qt::green);
    QBuffer bytes;
    ASSERT_TRUE(bytes.open(QIODevice::WriteOnly) && cut.save(&bytes, "JPEG"));
    WriteFile(folder + "Graphics/CUT.jpg", bytes.data().chopped(4));
    EXPECT_TRUE(Print(ReportNumber::CDCover, "CUT").ExtentOf(Qt::green).isEmpty());

    // Qt holds no picture above its limit, which real pictures reach at 33 megapixels.
    AddAlbum("LARGE", "Title", "Artist");
    AddPicture("Graphics/LARGE.jpg", Qt::red, {1600, 1600});
    const PdfFile large = [&] {
        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(1);
        const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
        return Print(ReportNumber::CDCover, "LARGE");
    }();
    EXPECT_TRUE(LiesAt(large.ExtentOf(Qt::red), QRectF(2592 + 153, 576, 6750, 6750)));
}

TEST_F(CaseInsertTest, TheCassetteLinerPutsEachSideInItsColumn)
{
    LabelSide(1, {{"SideTitle", "Harbour"},
                  {"DateRecorded", QDate(2004, 3, 7)},
                  {"NoiseReduction", 2},
                  {"UseSongWriter", true}});
    LabelSide(2, {{"SideTitle", "blank"}, {"DateRecorded", QDate(2005, 1, 2)}, {"NoiseReduction", 3}});
    Record(1, 1, "Tide", 275, "Wren");
    Record(1, 2, "Blank Tape", 2425);
    Record(2, 1, "Marathon", 2760, "Vole");

    const PdfFile pdf = Print(ReportNumber::CassetteLiner, "T001");

    EXPECT_TRUE(Contains(pdf.Text(),
                         "Side A - 03/07/2004 Side B - 01/02/2005\nNoise Reduction: Type B Noise Reduction:\n"
                         "Harbour\n1. Wren: Tide (4:35) 1. Marathon (46:00)\n2. Blank Tape (40:25)"));
    const QRectF liner(1080, 864, 5760, 7776);
    EXPECT_TRUE(LiesAt(pdf.ExtentOf(Qt::blue), liner));
    EXPECT_TRUE(LiesAt(pdf.BoxOf("Blank").topLeft(), liner.topLeft() + QPointF(360, 1575 + 225)));
    EXPECT_TRUE(LiesAt(pdf.BoxOf("Marathon").topLeft(), liner.topLeft() + QPointF(2880 + 360, 1575)));
    EXPECT_EQ(closingMessage,
              "Total Time Recorded on side 'A' = 04:35.  \nTime Remaining = 40:25 minutes.\n\n"
              "Total Time Recorded on side 'B' = 46:00.  \nTime Past the End of the Side = 01:00 minutes.\n");

    // A side that is exactly full has no time left, and none past its end.
    Db().Update("TapeTitles", TrackTimeFieldsOfSeconds(2700), {{"SelectionName", "Marathon"}});
    Print(ReportNumber::CassetteLiner, "T001");
    EXPECT_TRUE(Contains(closingMessage, "'B' = 45:00.  \nTime Remaining = 0:00 minutes.\n"));
}

TEST_F(CaseInsertTest, AnOddTapeStillTotalsAllItsPages)
{
    LabelSide(1, {{"TapeManufacturer", Value()}});
    LabelSide(2, {{"UseSongWriter", true}});
    Db().Insert("Tapes", {{"TapeNumber", "T001"}, {"Side", 3}});
    Transaction transaction(Db());
    for (int track = 1; track <= 50; ++track)
        Record(1, track, "Jingle", 30);
    Record(3, 1, "Overspill", 60);
    Record(3, 2, "Blank Tape", 45, "Wren"); // a song of that name
    Record(4, 1, "Runoff", 90);             // a side with no row of its own
    Record(4, 2, "Blank Tape", 600);        // its free end
    transaction.Commit();

    const PdfFile pdf = Print(ReportNumber::CassetteLiner, "T001");

    ASSERT_EQ(pdf.PageCount(), 3);
    EXPECT_EQ(pdf.Text(1).count("Jingle"), (7776 - 1575) / 150);
    EXPECT_EQ(pdf.Text().count("Jingle"), 50);
    EXPECT_TRUE(Contains(pdf.Text(3), "1. Overspill (1:00)"));
    // Without the tape's size, no side is said to run past its end.
    EXPECT_EQ(closingMessage,
              "Total Time Recorded on side 'A' = 25:00.  \nTime Remaining = 0:00 minutes.\n\n"
              "Total Time Recorded on side 'B' = 0:00.  \nTime Remaining = 0:00 minutes.\n"
              "\nThese tracks are on no side of the cassette:\nSide 3: Overspill, Blank Tape\n"
              "Side 4: Runoff\n");
}

} // namespace
