#include "integration/FMXUtils.h"
#include "PrintQString.h"
#include "integration/ErroIntegracao.h"
#include "integration/Json.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace pcr1::test
{
namespace
{

struct TextCase {
    QString in;
    QString out;
};

// Gives failing cases a readable "in -> out" label.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.in.toStdString() << " -> " << c.out.toStdString();
}

class StringToHex : public ::testing::TestWithParam<TextCase>
{
};
TEST_P(StringToHex, codesInUpperCaseHex)
{
    // Each UTF-16 unit becomes uppercase hex of at least two digits, so a newline is 0A and € is
    // 20AC.
    EXPECT_EQ(TFMXUtils::StringToHex(GetParam().in), GetParam().out);
}
INSTANTIATE_TEST_SUITE_P(Casos, StringToHex,
                         ::testing::Values(TextCase{u""_s, u""_s}, TextCase{u"A"_s, u"41"_s},
                                           TextCase{u"a\n"_s, u"610A"_s}, TextCase{u"é"_s, u"E9"_s},
                                           TextCase{u"€"_s, u"20AC"_s}));

class HexToString : public ::testing::TestWithParam<TextCase>
{
};
TEST_P(HexToString, pairsToCharactersWithoutTheFirst)
{
    EXPECT_EQ(TFMXUtils::HexToString(GetParam().in), GetParam().out);
}
// The first pair is skipped, and an odd last digit is ignored ("00414" gives A). Each remaining
// pair is one character code, so 20AC gives U+00AC. The last case shows 120 pairs of 44 giving
// only 100 D characters.
INSTANTIATE_TEST_SUITE_P(
    Casos, HexToString,
    ::testing::Values(TextCase{u"0041"_s, u"A"_s}, TextCase{u"41"_s, u""_s}, TextCase{u""_s, u""_s},
                      TextCase{u"004142"_s, u"AB"_s}, TextCase{u"00414"_s, u"A"_s},
                      TextCase{u"00e9"_s, u"é"_s}, TextCase{u"20AC"_s, u"¬"_s},
                      TextCase{u"00"_s + QString(240, QLatin1Char('4')), QString(100, QChar(0x44))}));

TEST(HexToStringErrors, aPairThatIsNotHexIsAnError)
{
    // The skipped first pair is validated too: "0G" and "+1" raise even though their pair produces
    // no character.
    for (const QString &bad : {u"0G"_s, u"00 1"_s, u"+1"_s, u"00-1"_s, u"0ã"_s})
        EXPECT_THROW((void)TFMXUtils::HexToString(bad), ErroIntegracao) << bad.toStdString();
}

class ReplaceHexToString : public ::testing::TestWithParam<TextCase>
{
};
TEST_P(ReplaceHexToString, escapesBackToTheirLowByte)
{
    EXPECT_EQ(TFMXUtils::ReplaceHexToString(GetParam().in), GetParam().out);
}
INSTANTIATE_TEST_SUITE_P(Casos, ReplaceHexToString,
                         ::testing::Values(TextCase{u"sem escapes"_s, u"sem escapes"_s},
                                           TextCase{uR"(JO\u00C3O\u0020DA\u0020SILVA)"_s, u"JOÃO DA SILVA"_s},
                                           TextCase{uR"(\u00FF)"_s, u"ÿ"_s},
                                           // Above 255 only the low byte is kept.
                                           TextCase{uR"(\u20AC)"_s, u"¬"_s},
                                           TextCase{uR"(\u0041\u0041\u0042)"_s, u"AAB"_s},
                                           TextCase{uR"(a\u0000b)"_s, u"a"_s + QChar(0) + u"b"_s},
                                           TextCase{uR"(fim\u)"_s, u"fim"_s},
                                           TextCase{uR"(fim\u00)"_s, u"fim"_s}));

TEST(ReplaceHexToStringErrors, escapeWithoutHexDigitsIsAConversionError)
{
    EXPECT_THROW((void)TFMXUtils::ReplaceHexToString(uR"(\uZZZZ)"_s), ErroIntegracao);
    EXPECT_THROW((void)TFMXUtils::ReplaceHexToString(uR"(a\u00G1)"_s), ErroIntegracao);
}

TEST(ReplaceHexToStringRoundTrip, undoesTheWritersEscapesUpTo255)
{
    const QString produtor = u"Fazenda São José (MS) - R$ 5,00 / 12%"_s;
    const QString escrito = json::escreveJsonTexto(json::Json(produtor.toStdString()));
    EXPECT_EQ(TFMXUtils::ReplaceHexToString(escrito), u'"' + produtor + u'"');
}

TEST(ReplaceCommaText, removesEveryDoubleQuote)
{
    EXPECT_EQ(TFMXUtils::ReplaceCommaText(uR"("a","b",c)"_s), u"a,b,c"_s);
    EXPECT_EQ(TFMXUtils::ReplaceCommaText(u""_s), u""_s);
}

class RemoveAcento : public ::testing::TestWithParam<TextCase>
{
};
TEST_P(RemoveAcento, sevenBitAscii)
{
    // Accented Latin letters lose their marks, and any other non-ASCII character becomes one '?',
    // even one made of two UTF-16 units.
    EXPECT_EQ(TFMXUtils::RemoveAcento(GetParam().in), GetParam().out);
}
INSTANTIATE_TEST_SUITE_P(Casos, RemoveAcento,
                         ::testing::Values(TextCase{u"São João"_s, u"Sao Joao"_s},
                                           TextCase{u"AÇÚCAR ÀÉÎÕÜ ñ"_s, u"ACUCAR AEIOU n"_s},
                                           TextCase{u"plain 123 !?"_s, u"plain 123 !?"_s},
                                           TextCase{u"€ ß ½"_s, u"? ? ?"_s}, TextCase{u"a😀b"_s, u"a?b"_s}));

} // namespace
} // namespace pcr1::test
