// The wire text's rules, case by case; every output is read back by
// nlohmann to show it is valid JSON holding the same values (a real comes
// back as its two-decimal text, as it is sent).

#include "PrintQString.h"
#include "integration/ErroIntegracao.h"
#include "integration/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace pcr1::test
{
namespace
{

using json::Json;

// The value the service reads back from the text: reals become their text.
Json comoLido(const Json &value)
{
    // Turns a value into what parsing its written text gives back. Reals are written as
    // two-decimal strings, so they are replaced by that text, recursing through objects and
    // arrays; other values pass unchanged.
    if (value.is_number_float())
        return json::realComDuasCasas(value.get<double>());
    if (value.is_object()) {
        Json out = Json::object();
        for (const auto &[name, member] : value.items())
            out[name] = comoLido(member);
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json &item : value)
            out.push_back(comoLido(item));
        return out;
    }
    return value;
}

struct WriterCase {
    const char *name;
    Json value;
    std::string text;
};

Json objetoComTroca()
{
    Json o = Json::object();
    o["b"] = 1;
    o["a"] = 2;
    // Assigning an existing name keeps its first position, so the expected text has b before a.
    o["b"] = 3; // replaced in place: stays first
    return o;
}

class JsonWriterTest : public ::testing::TestWithParam<WriterCase>
{
};

TEST_P(JsonWriterTest, writesTheRuleAndReadsBackAsTheSameValue)
{
    const WriterCase &c = GetParam();
    // Checks the exact text first, then that nlohmann parses it back to the expected value.
    const std::string text = json::escreveJson(c.value);
    EXPECT_EQ(text, c.text);
    const Json back = Json::parse(text);
    EXPECT_EQ(back, comoLido(c.value));
}

INSTANTIATE_TEST_SUITE_P(
    Regras, JsonWriterTest,
    ::testing::Values(
        WriterCase{"emptyObject", Json::object(), "{}"}, WriterCase{"emptyArray", Json::array(), "[]"},
        WriterCase{"noBlanks", Json::parse(R"({"a" : [1, 2, {"b" : null}], "c" : true, "d" : false})"),
                   R"({"a":[1,2,{"b":null}],"c":true,"d":false})"},
        WriterCase{"memberOrderAndReplaceInPlace", objetoComTroca(), R"({"b":3,"a":2})"},
        WriterCase{"blank", Json("a b"), R"("a\u0020b")"},
        WriterCase{"accentedLetters", Json("JOÃO é"), R"("JO\u00C3O\u0020\u00E9")"},
        WriterCase{"quoteAndBackslash", Json("a\"b\\c"), R"("a\"b\\c")"},
        WriterCase{"controlShortForms", Json("\b\t\n\f\r"), R"("\b\t\n\f\r")"},
        WriterCase{"otherControl", Json(std::string("\x01\x1F\x7F", 3)), R"("\u0001\u001F\u007F")"},
        WriterCase{"slashAfterLessThan", Json("</a>"), R"("\u003C\/a\u003E")"},
        WriterCase{"slashElsewhere", Json("a/b"), R"("a/b")"},
        WriterCase{"unchangedPunctuation", Json("!$'()*-.@_"), R"("!$'()*-.@_")"},
        WriterCase{
            "escapedPunctuation", Json("#%&+,:;=?[]{}~^`|"),
            R"("\u0023\u0025\u0026\u002B\u002C\u003A\u003B\u003D\u003F\u005B\u005D\u007B\u007D\u007E\u005E\u0060\u007C")"},
        WriterCase{"beyondLatin1", Json("€"), R"("\u20AC")"},
        WriterCase{"beyondBasicPlaneAsUtf16Pair", Json("😀"), R"("\uD83D\uDE00")"},
        WriterCase{"memberNamesEscapedToo", Json::parse(R"({"nome do campo":"x"})"),
                   R"({"nome\u0020do\u0020campo":"x"})"},
        WriterCase{"integers", Json::parse("[0,7,-3,9223372036854775807,18446744073709551615]"),
                   "[0,7,-3,9223372036854775807,18446744073709551615]"},
        WriterCase{"realTwoDecimals", Json(12.5), R"("12.50")"},
        WriterCase{"realRoundsUp", Json(7.256), R"("7.26")"},
        WriterCase{"realRoundsInDecimalNotBinary", Json(2.675), R"("2.68")"},
        WriterCase{"realIntegerDigit", Json(0.005), R"("0.01")"},
        WriterCase{"realNegative", Json(-7.256), R"("-7.26")"},
        WriterCase{"realNegativeRoundingToZero", Json(-0.001), R"("0.00")"},
        WriterCase{"realCarry", Json(9.999), R"("10.00")"},
        WriterCase{"realNoGrouping", Json(1234567.5), R"("1234567.50")"},
        WriterCase{"realWhole", Json(7.0), R"("7.00")"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(JsonWriter, invalidUtf8InAStringIsWrittenAsReplacementCharacters)
{
    // 0xFF is not a valid start byte and 0xC3 lacks its continuation byte, so each becomes one
    // U+FFFD and the output still parses.
    const std::string text = json::escreveJson(Json(std::string("a\xFF\xC3", 3)));
    EXPECT_EQ(text, R"("a\uFFFD\uFFFD")");
    EXPECT_FALSE(Json::parse(text, nullptr, false).is_discarded());
}

TEST(JsonWriter, refusesNestingBeyondTheLimit)
{
    // Wraps an empty array kProfundidadeMaxima + 5 times, past the writer's nesting limit.
    Json deep = Json::array();
    for (int i = 0; i < json::kProfundidadeMaxima + 5; ++i)
        deep = Json::array({std::move(deep)});
    EXPECT_THROW((void)json::escreveJson(deep), ErroIntegracao);
}

// Texts the service (or a stored log) may hand back: a clear error, never
// a crash.
struct BadInput {
    const char *name;
    std::string text;
    const char *message; // a piece of the error's text
};

class JsonReaderBadInput : public ::testing::TestWithParam<BadInput>
{
};

TEST_P(JsonReaderBadInput, givesAClearError)
{
    // leJson must raise ErroIntegracao with text containing the case's fragment; returning
    // normally fails the test.
    try {
        (void)json::leJson(GetParam().text);
        FAIL() << "no error";
    } catch (const ErroIntegracao &e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().message))) << e.message().toStdString();
    }
}

// The checks come in an order these cases show. kTamanhoMaximo + 1 blanks report their size, not
// that the text is empty, and 100000 opening brackets report the nesting depth, not a syntax
// error.
INSTANTIATE_TEST_SUITE_P(
    Respostas, JsonReaderBadInput,
    ::testing::Values(BadInput{"empty", "", "vazio"}, BadInput{"blanks", " \r\n", "vazio"},
                      BadInput{"plainText", "Internal Server Error", "não é um JSON válido"},
                      BadInput{"html", "<html><body>502</body></html>", "não é um JSON válido"},
                      BadInput{"truncated", R"({"msg":"ok","succ)", "não é um JSON válido"},
                      BadInput{"trailingComma", "[1,]", "não é um JSON válido"},
                      BadInput{"invalidUtf8", "{\"msg\":\"\xC3\x28\"}", "não é um JSON válido"},
                      BadInput{"deepNesting", std::string(100000, '['), "níveis"},
                      BadInput{"huge", std::string(json::kTamanhoMaximo + 1, ' '), "grande demais"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(JsonReader, whatItAcceptsAtTheNestingLimitTheWriterWrites)
{
    // nested(2) is "[[1]]". The deepest accepted text is written back unchanged, and one level
    // more is refused.
    const auto nested = [](int levels) { return std::string(levels, '[') + "1" + std::string(levels, ']'); };
    const std::string deepest = nested(json::kProfundidadeMaxima);
    EXPECT_EQ(json::escreveJson(json::leJson(deepest)), deepest);
    EXPECT_THROW((void)json::leJson(nested(json::kProfundidadeMaxima + 1)), ErroIntegracao);
}

TEST(JsonReader, theWrongShapeIsRefusedByTheShapedReaders)
{
    EXPECT_THROW((void)json::leObjeto("[1]"), ErroIntegracao);
    EXPECT_THROW((void)json::leArray(R"({"a":1})"), ErroIntegracao);
    // leObjeto keeps the text's member order, so b comes first.
    EXPECT_EQ(json::leObjeto(R"({"b":1,"a":2})").begin().key(), "b"); // order kept
    EXPECT_EQ(json::leArray("[]").size(), 0u);
}

TEST(JsonReader, membersAsText)
{
    // Strings come back without quotes and other scalars as their JSON text. Objects are written
    // by the same writer, so the blank inside is escaped.
    const Json o = json::leObjeto(R"({"s":"x y","i":12,"f":7.25,"t":true,"n":null,"o":{"a":"b c"}})");
    EXPECT_EQ(json::valorComoTexto(o["s"]), u"x y");
    EXPECT_EQ(json::valorComoTexto(o["i"]), u"12");
    EXPECT_EQ(json::valorComoTexto(o["f"]), u"7.25");
    EXPECT_EQ(json::valorComoTexto(o["t"]), u"true");
    EXPECT_EQ(json::valorComoTexto(o["n"]), u"null");
    EXPECT_EQ(json::valorComoTexto(o["o"]), uR"({"a":"b\u0020c"})");
}

} // namespace
} // namespace pcr1::test
