// Small labels written for one behaviour each.

#include "PreviewSupport.h"

#include "labels/preview/ZplGraphic.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace pcr1::test
{

namespace
{

using preview::LabelPreview;
using preview::renderZpl;

TEST(ZplBox, InkFillsTheFrameExactlyAndNothingElse)
{
    const QImage label = renderOne("^XA^PW200^LL150^FO50,40^GB100,60,5^FS^XZ");
    ASSERT_EQ(label.size(), QSize(200, 150));
    const QRect outer(50, 40, 100, 60);
    // The ring is 5 dots thick, so the white inside is 90 x 50 at 55,45. Every pixel of the label
    // is compared.
    const QRect inner = outer.adjusted(5, 5, -5, -5);
    int wrong = 0;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x)
            wrong += ink(label, x, y) != (outer.contains(x, y) && !inner.contains(x, y));
    EXPECT_EQ(wrong, 0);
}

struct BoxCase {
    const char *name;
    QByteArray zpl;
    QRect black; // every black dot, and only those, lie here
};

class ZplBoxCases : public ::testing::TestWithParam<BoxCase>
{
};

TEST_P(ZplBoxCases, OnlyTheExpectedDotsAreBlack)
{
    const BoxCase &c = GetParam();
    // Each case's fields are wrapped in a 120 x 120 label, and every pixel is checked against the
    // case's rectangle.
    const QImage label = renderOne("^XA^PW120^LL120" + c.zpl + "^XZ");
    int wrong = 0;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x)
            wrong += ink(label, x, y) != c.black.contains(x, y);
    EXPECT_EQ(wrong, 0);
}

// Worked cases: 15 is half of 30, so the box is solid. The zero height grows to 3, giving 80 x 3.
// Home 30,40 plus origin 10,20 gives 40,60. A 20-dot box whose bottom is at y 50 starts at y 30.
// In the reversed overlap, x 0 to 59 turns white and x 60 to 89 stays black. Test names come from
// each case's name.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ZplBoxCases,
    ::testing::Values(
        // A thickness of half the shorter side or more fills the box.
        BoxCase{"filled", "^FO10,20^GB30,40,15^FS", QRect(10, 20, 30, 40)},
        // Width and height below the thickness grow to it: a 1 dot line.
        BoxCase{"line", "^FO10,20^GB80,0,3^FS", QRect(10, 20, 80, 3)},
        // Label home moves every field.
        BoxCase{"home", "^LH30,40^FO10,20^GB10,10,10^FS", QRect(40, 60, 10, 10)},
        // ^FT puts a box's bottom left corner at the point.
        BoxCase{"typeset", "^FT10,50^GB20,20,20^FS", QRect(10, 30, 20, 20)},
        // A white box over a black one erases what it covers.
        BoxCase{"white", "^FO0,0^GB100,50,50^FS^FO0,0^GB50,50,50,W^FS", QRect(50, 0, 50, 50)},
        // A reversed field turns black to white and white to black.
        BoxCase{"reverse", "^FO0,0^GB60,60,60^FS^FO0,0^FR^GB90,60,60^FS", QRect(60, 0, 30, 60)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ZplText, FieldHexAndCharacterSetsGiveTheSameLetters)
{
    const auto field = [](const QByteArray &fd) {
        // Every variant uses the same font, size and place, so the images are equal only if the
        // same letters were decoded.
        return renderOne("^XA^PW300^LL60^FO10,10^A0N,40,40" + fd + "^FS^XZ");
    };
    const QImage plain = field("^CI28^FDaçúcar");
    EXPECT_FALSE(inkBounds(plain).isEmpty());
    // ^FH with no argument makes the underscore the escape, followed by two hex digits of each
    // UTF-8 byte.
    EXPECT_EQ(field("^CI28^FH^FDa_C3_A7_C3_BAcar"), plain);
    EXPECT_EQ(field("^CI28^FH\\^FDa\\C3\\A7\\c3\\bacar"), plain);
    // The literal is split before "car" because c and a are hex digits and would otherwise extend
    // the \xa3 escape.
    EXPECT_EQ(field("^CI0^FDa\x87\xa3"
                    "car"),
              plain)
        << "code page 850";
    // It is split here for the same reason, so \xfa ends before "car".
    EXPECT_EQ(field("^CI27^FDa\xe7\xfa"
                    "car"),
              plain)
        << "Windows-1252";
    // Without ^FH the underscores and hex digits are drawn as ordinary characters.
    EXPECT_NE(field("^CI28^FDa_C3_A7_C3_BAcar"), plain) << "without ^FH the escapes are text";
}

class ZplReverse : public ::testing::TestWithParam<QByteArray>
{
};

// On white, a reversed field prints just as the field does: the whole
// field, accents, descenders and interpretation line included, is turned.
TEST_P(ZplReverse, OnWhiteTheReversedFieldPrintsAsTheField)
{
    const QByteArray field = GetParam();
    // The head downloads T.GRF, used by the ^XG case, and places every field at 40,40 on a 400 x
    // 300 label.
    const QByteArray head = "~DGR:T.GRF,3,1,80FFAA^XA^PW400^LL300^FO40,40";
    const QImage plain = renderOne(head + field + "^FS^XZ");
    ASSERT_FALSE(inkBounds(plain).isEmpty());
    EXPECT_EQ(renderOne(head + "^FR" + field + "^FS^XZ"), plain);
}

INSTANTIATE_TEST_SUITE_P(Fields, ZplReverse,
                         ::testing::Values(QByteArray("^CI28^A0N,40,40^FDÇajú gy"),
                                           QByteArray("^A0R,40,30^FDgyÇ"), QByteArray("^A0I,40,30^FDgyÇ"),
                                           QByteArray("^A0B,40,30^FDgyÇ"),
                                           QByteArray("^A0N,30,30^FB150,3,0,R^FDuma duas tres quatro"),
                                           QByteArray("^BY2^BCN,60,Y,Y^FDAB12"), QByteArray("^BCR,60^FDAB12"),
                                           QByteArray("^BQN,2,3^FDQA,12345"), QByteArray("^XGR:T.GRF,4,4"),
                                           QByteArray("^GB90,50,4,B,3")));

struct TurnCase {
    const char *name;
    char orientation;
    bool tall; // the text's ink is taller than wide
};

class ZplTextOrientation : public ::testing::TestWithParam<TurnCase>
{
};

TEST_P(ZplTextOrientation, InkStaysInTheTurnedFieldFromItsOrigin)
{
    const TurnCase &c = GetParam();
    const QImage label =
        renderOne("^XA^PW400^LL400^FO100,100^A0" + QByteArray(1, c.orientation) + ",40,40^FDLABEL^FS^XZ");
    const QRect bounds = inkBounds(label);
    ASSERT_FALSE(bounds.isEmpty());
    EXPECT_EQ(bounds.height() > bounds.width(), c.tall);
    EXPECT_GE(bounds.left(), 100);
    EXPECT_GE(bounds.top(), 100);
    // Turned text runs down, so the 40-dot cell height lies across x and the right edge is
    // bounded. Otherwise the bottom edge is bounded.
    EXPECT_LE(c.tall ? bounds.right() : bounds.bottom(), 140) << "within the 40 dot cell";
}

INSTANTIATE_TEST_SUITE_P(Orientations, ZplTextOrientation,
                         ::testing::Values(TurnCase{"normal", 'N', false}, TurnCase{"rotated", 'R', true},
                                           TurnCase{"inverted", 'I', false}, TurnCase{"bottom", 'B', true}),
                         [](const auto &info) { return std::string(info.param.name); });

// ^FT with no coordinates places CD where AB ended. The ink then matches ABCD within 1 dot at each
// side and shares its baseline bottom.
TEST(ZplText, TypesetWithoutAPositionGoesOnAfterTheLastText)
{
    const QRect whole = inkBounds(renderOne("^XA^PW400^LL100^FT10,60^A0N,30,30^FDABCD^FS^XZ"));
    const QRect joined =
        inkBounds(renderOne("^XA^PW400^LL100^FT10,60^A0N,30,30^FDAB^FS^FT^A0N,30,30^FDCD^FS^XZ"));
    EXPECT_NEAR(joined.left(), whole.left(), 1);
    EXPECT_NEAR(joined.right(), whole.right(), 1);
    EXPECT_EQ(joined.bottom(), whole.bottom());
}

TEST(ZplText, FieldBlockWrapsWithinItsWidthAndCentres)
{
    // The block is 200 wide from x 50, so ink stays within x 50 to 250. Centring leaves more than
    // 5 dots free on each side.
    const QImage label = renderOne("^XA^PW400^LL300^FO50,20^A0N,30,30^FB200,4,0,C^FDuma duas tres "
                                   "quatro cinco seis^FS^XZ");
    const QRect bounds = inkBounds(label);
    EXPECT_GE(bounds.left(), 50);
    EXPECT_LE(bounds.right(), 250);
    EXPECT_GT(bounds.height(), 60) << "more than two lines";
    // Centred lines leave room on both sides of the block.
    EXPECT_GT(bounds.left(), 55);
    EXPECT_LT(bounds.right(), 245);
}

TEST(ZplSymbols, MatrixCodesAreDrawnAtModuleScale)
{
    // QR version 1 (21 modules) at magnification 4; its finder patterns
    // mark three corners, so the ink's bounds are the symbol's.
    const QImage qr = renderOne("^XA^PW300^LL300^FO40,30^BQN,2,4^FDQA,12345^FS^XZ");
    EXPECT_EQ(inkBounds(qr), QRect(40, 30, 21 * 4, 21 * 4));
    // Data Matrix 10 x 10 at 5 dots a module; its solid L finder and
    // clock track mark all four sides.
    const QImage dm = renderOne("^XA^PW300^LL300^FO40,30^BXN,5,200^FDABC^FS^XZ");
    EXPECT_EQ(inkBounds(dm), QRect(40, 30, 50, 50));
}

TEST(ZplGraphics, DownloadedGraphicIsDrawnDotForDotAndMagnified)
{
    // 8 x 3: a diagonal, a full row, alternate dots.
    const char *rows[] = {"80", "FF", "AA"};
    // ~DG declares 3 bytes at 1 per row, giving 8 x 3 dots. ^XG magnifies by 2 across and 3 down,
    // giving 16 x 9 at 10,20.
    const QByteArray zpl = "~DGR:T.GRF,3,1,80FFAA^XA^PW100^LL100^FO10,20^XGR:T.GRF,2,3^FS^XZ";
    const QImage label = renderOne(zpl);
    int wrong = 0;
    for (int y = 0; y < label.height(); ++y) {
        for (int x = 0; x < label.width(); ++x) {
            bool black = false;
            if (x >= 10 && x < 26 && y >= 20 && y < 29) {
                // Each source row covers three label rows and each source bit two columns. For
                // example, x 12 and y 23 read row FF, bit 0x40, which is black.
                const int bits = QByteArray(rows[(y - 20) / 3]).toInt(nullptr, 16);
                black = bits & (0x80 >> ((x - 10) / 2));
            }
            wrong += ink(label, x, y) != black;
        }
    }
    EXPECT_EQ(wrong, 0);
}

struct GrfCase {
    const char *name;
    QByteArray data;
    QByteArray plain; // the same bitmap written out in full
    // The defaults describe three rows of two bytes; the twenty-repeat case overrides them with 24
    // bytes at 12 per row.
    int total = 6;    // bytes: three rows of two
    int row = 2;
};

class ZplGraphicData : public ::testing::TestWithParam<GrfCase>
{
};

TEST_P(ZplGraphicData, CompressedDataGivesThePlainBitmap)
{
    const GrfCase &c = GetParam();
    QString error;
    QString warning;
    // Three rows of two bytes.
    const QImage packed = preview::decodeGraphicData(c.data, c.total, c.row, &error, &warning);
    const QImage plain = preview::decodeGraphicData(c.plain, c.total, c.row, &error, &warning);
    ASSERT_FALSE(packed.isNull()) << error.toStdString();
    EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
    EXPECT_EQ(packed, plain);
}

// Each compressed or encoded form must decode to the same bitmap as its plain hex, and test names
// come from the case names.
INSTANTIATE_TEST_SUITE_P(
    Compression, ZplGraphicData,
    ::testing::Values(GrfCase{"repeat", "JFI0JF0", "FFFF000FFFF0"},
                      GrfCase{"repeatTwenty",
                              "gFI0,:", QByteArray(20, 'F') + "0000" + QByteArray(20, 'F') + "0000", 24, 12},
                      GrfCase{"rowEnds", "F0,FF!,", "F000FFFF0000"},
                      GrfCase{"repeatRow", "A5C3::", "A5C3A5C3A5C3"},
                      GrfCase{"lowerCaseHex", "a5c3ffff0000", "A5C3FFFF0000"},
                      GrfCase{"base64", ":B64:pcP//wAA:1234", "A5C3FFFF0000"},
                      GrfCase{"zlib", ":Z64:eJxbevj/fwYGAA6sA2c=:1234", "A5C3FFFF0000"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ZplCommands, UnknownCommandsAreListedWithTheirPlaceAndPrintControlIsNot)
{
    // ^PQ, ^MD and ^PR are accepted without a note, while ^ZZ and ~QQ are unknown, whatever prefix
    // they start with.
    const QByteArray zpl = "^XA^PQ2^MD10^PR4^FO10,10^ZZ1,2^FDx^FS~QQ^XZ";
    const LabelPreview result = renderZpl(zpl);
    ASSERT_EQ(result.unknown.size(), 2);
    EXPECT_EQ(result.unknown.at(0).command, u"^ZZ"_s);
    EXPECT_EQ(result.unknown.at(0).offset, zpl.indexOf("^ZZ"));
    EXPECT_EQ(result.unknown.at(1).command, u"~QQ"_s);
    EXPECT_EQ(result.unknown.at(1).offset, zpl.indexOf("~QQ"));
    EXPECT_TRUE(result.warnings.isEmpty());
}

TEST(ZplCommands, ApproximationsAreWarnedWhereTheyStand)
{
    const QByteArray zpl = "^XA^FO5,5^FH^FDbad _G1 escape^FS^FO5,40^BCN,40,Y,N,N,U^FD123^FS"
                           "^FO5,90^XGR:NONE.GRF^FS^XZ";
    const LabelPreview result = renderZpl(zpl);
    EXPECT_TRUE(result.unknown.isEmpty());
    // Warnings come in the order they occur in the input: the bad escape at ^FH, mode U at ^BC,
    // and the missing graphic at ^XG.
    ASSERT_EQ(result.warnings.size(), 3);
    EXPECT_EQ(result.warnings.at(0).offset, zpl.indexOf("^FH"));
    EXPECT_EQ(result.warnings.at(1).offset, zpl.indexOf("^BC"));
    EXPECT_TRUE(result.warnings.at(1).message.contains(u"mode U"_s));
    EXPECT_EQ(result.warnings.at(2).offset, zpl.indexOf("^XG"));
    EXPECT_TRUE(result.warnings.at(2).message.contains(u"NONE.GRF"_s));
}

TEST(ZplCommands, EachLabelIsAnImageAndLabelSettingsCarryOver)
{
    // The first label's ^PW, ^LL and ^LH still apply to the second. The third changes only the
    // length, so it keeps width 100.
    const LabelPreview result = renderZpl("^XA^PW100^LL50^LH10,0^FO0,0^GB5,5,5^FS^XZ\r\n"
                                          "^XA^FO0,0^GB5,5,5^FS^XZ\r\n"
                                          "^XA^LL80^XZ");
    ASSERT_EQ(result.labels.size(), 3);
    EXPECT_EQ(result.labels.at(1).size(), QSize(100, 50));
    EXPECT_EQ(inkBounds(result.labels.at(1)), QRect(10, 0, 5, 5)) << "label home carries over";
    EXPECT_EQ(result.labels.at(2).size(), QSize(100, 80));
}

TEST(ZplCommands, LabelSizeHasADefaultAndACap)
{
    preview::PreviewOptions options;
    options.dpi = 300;
    // With no ^PW or ^LL, the label is 4 x 6 inches; at 300 dpi that is 1200 x 1800.
    EXPECT_EQ(renderOne("^XA^XZ", options).size(), QSize(1200, 1800)) << "4 x 6 inches";
    options.maxDots = 500;
    // Each side is clipped to maxDots, and one warning gives the size the input asked for.
    const LabelPreview huge = renderZpl("^XA^PW32000^LL900^FO0,0^GB32000,32000,32000^FS^XZ", options);
    ASSERT_EQ(huge.labels.size(), 1);
    EXPECT_EQ(huge.labels.first().size(), QSize(500, 500));
    ASSERT_EQ(huge.warnings.size(), 1);
    EXPECT_TRUE(huge.warnings.first().message.contains(u"32000 x 900"_s));
}

class ZplMalformed : public ::testing::TestWithParam<QByteArray>
{
};

TEST_P(ZplMalformed, IsDrawnWithinTheCapOrReported)
{
    preview::PreviewOptions options;
    options.maxDots = 400;
    // Every graphic lookup returns a malformed download, whatever name is asked for.
    options.graphics = [](const QString &) { return std::optional<QByteArray>("~DGR:X.GRF,-1,0,ZZ"); };
    const LabelPreview result = renderZpl(GetParam(), options);
    for (const QImage &label : result.labels) {
        EXPECT_FALSE(label.isNull());
        EXPECT_LE(label.width(), 400);
        EXPECT_LE(label.height(), 400);
    }
    // The only checks are on the images: none is null, each fits within the cap, and any input
    // with ^XA produces at least one label.
    if (GetParam().contains("^XA")) {
        EXPECT_FALSE(result.labels.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ZplMalformed,
    ::testing::Values(QByteArray(), QByteArray("^"), QByteArray("~"), QByteArray("^XA"), QByteArray("^XA^FO"),
                      QByteArray("^XA^A"), QByteArray("^XA^FD^FH"), QByteArray("^XA^FH_^FD_4_^FS^XZ"),
                      QByteArray("plain text ^FDoutside^FS"), QByteArray("~DGR:X.GRF,99999999999,1,FF"),
                      QByteArray("~DGR:X.GRF,10,0,"), QByteArray("~DGR:X.GRF,4,2,zzzzzzzzzzzzzz:::,,!!"),
                      QByteArray("^XA^GB-5,-5,-5,Q,99^FS^XZ"), QByteArray("^XA^FO-10,-10^GC99999,9^FS^XZ"),
                      QByteArray("^XA^FO10,10^GD400,1,9999,B,X^FS^XZ"), QByteArray("^XA^BCN,99999^FD^FS^XZ"),
                      QByteArray("^XA^BCN,50,Y,Y,N,Q^FD>;>:>9\x01\xff^FS^XZ"),
                      QByteArray("^XA^BQN,2,99^FDQA,^FS^XZ"), QByteArray("^XA^BQN,2,10^FDHM,B9999^FS^XZ"),
                      QByteArray("^XA^BXN,0,140,9,9^FD^FS^XZ"), QByteArray("^XA^FB-1,-1,-1,J^FDa b c^FS^XZ"),
                      QByteArray("^XA^FO0,0^A0R,32000,32000^FDW^FS^XZ"),
                      QByteArray("^XA^CF,,^CI99^FDx^FS^XZ"),
                      QByteArray("^XA^XGR:NOPE.GRF,99,99^FS^IMR:X.GRF^FS^XZ"),
                      QByteArray("^XA^GFA,8,8,1,:Z64:bm90IHpsaWI=:0000^FS^GFB,1,1,1,\x01^FS^XZ"),
                      QByteArray("^XA^GFA,100000000,100000000,1,FF^FS^XZ"),
                      QByteArray("^XA^LRY^POI^FR^FWR^FO5,5^FDx^FS^XA^XZ^XZ^XZ"), QByteArray(5000, '^'),
                      QByteArray(5000, '~')),
    // CTest lists each input by its position, not its bytes.
    [](const auto &info) { return "entrada" + std::to_string(info.index); });

} // namespace

} // namespace pcr1::test
