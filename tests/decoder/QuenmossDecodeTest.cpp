#include "decoder/QuenmossDecode.h"

#include "support/Mutation.h"
#include "support/ScanText.h"
#include "support/Testing.h"

TEST(QuenmossDecode, ReadsAScannersLine)
{
    const QString scan = ScanText("074646493823");
    ASSERT_EQ(scan.size(), 48);

    QuenmossDecode decoder;
    decoder.SetScanText(scan.toStdString());
    EXPECT_EQ(decoder.SerialNo(), "000000004711081542");
    EXPECT_EQ(decoder.CodeType(), "UPA");
    EXPECT_EQ(decoder.BarCode(), "074646493823");
}

// Worked by hand: "123" is 6F 6C 6D once masked, or the symbols 27 54 49 45, "B2XT".
TEST(QuenmossDecode, SplitsAndDecodesFields)
{
    const struct {
        std::string Scan, SerialNo, CodeType, BarCode;
    } cases[] = {
        {".B2XT.B2X.B2.\r\n", "123", "12", "1"},
        {"", "", "", ""},
        {".B2XTB.B2XTB2.B2XTB2X", "123", "1231", "12312"},
        {"B2XT.B2XT.B2XT.", "", "", ""},
        {".B2XT..B2XT.", "123", "", ""},
        {".B..B2XT.", "", "", ""},
        {".B.B2XT", "", "123", ""},
        {".aaaa./ _é.\xFF\xFF\xFF\xFF.", "^^^", "^^^", "^^^"},
        {".B2XTxM9SB2XT.----.++++.", "123", "¡¡¡", "¥±à"},
        {"." + std::string(500, 'a') + ".B2.B2.", std::string(95, '^'), "1", "1"},
    };
    QuenmossDecode decoder; // Shared, so that a result left over from the case before would show.
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.Scan);
        decoder.SetScanText(expected.Scan);
        EXPECT_EQ(decoder.SerialNo(), expected.SerialNo);
        EXPECT_EQ(decoder.CodeType(), expected.CodeType);
        EXPECT_EQ(decoder.BarCode(), expected.BarCode);
    }
}

TEST(QuenmossDecode, DamagedLinesGiveShortWellFormedTexts)
{
    const std::string scan = ScanText("074646493823").toStdString();
    std::mt19937 random(1);
    QuenmossDecode decoder;
    for (int round = 0; round < 20000; ++round) {
        decoder.SetScanText(Mutated(scan, random));
        for (const std::string& field : {decoder.SerialNo(), decoder.CodeType(), decoder.BarCode()}) {
            const QString text = QString::fromStdString(field);
            ASSERT_LE(text.size(), 95) << "round " << round;
            ASSERT_FALSE(text.contains(QChar::Null) || text.contains(QChar::ReplacementCharacter))
                << "round " << round;
        }
    }
}
