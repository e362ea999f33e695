/*
 * Table-driven checks of ConnectionText::value, which finds a NAME=value entry in the text the
 * host passes in. The name must match exactly, apart from letter case; a blank before or after it
 * gives no match. The value is everything after the first '=' up to the end of the line. CR, LF
 * and CR LF each end a line, the first matching line wins, and a missing name reads as an empty
 * string. A null pointer reads as empty text.
 */
#include "module/ConnectionText.h"

#include <gtest/gtest.h>

namespace pcr1
{
namespace
{

// One case: a description for the trace, the input text, the name looked up, and the expected
// value.
struct Case {
    const char *what;
    const char *text;
    const char *name;
    const char *expected;
};

// For example, "PASSWORD=a=b==c" is split at its first '=' only, so the value is "a=b==c".
const Case kCases[] = {
    {"exact name", "SERVER NAME=zanto.db", "SERVER NAME", "zanto.db"},
    {"name in another case", "server Name=zanto.db", "SERVER NAME", "zanto.db"},
    {"blank before the equals sign", "SERVER NAME =zanto.db", "SERVER NAME", ""},
    {"blank before the name", " SERVER NAME=zanto.db", "SERVER NAME", ""},
    {"value keeps blanks", "PASSWORD= s e n h a ", "PASSWORD", " s e n h a "},
    {"value keeps later equals signs", "PASSWORD=a=b==c", "PASSWORD", "a=b==c"},
    {"empty value", "PASSWORD=", "PASSWORD", ""},
    {"missing name", "USER NAME=ZANTO", "PASSWORD", ""},
    {"first match wins", "USER NAME=A\r\nuser name=B", "USER NAME", "A"},
    {"CR LF", "SERVER NAME=s\r\nUSER NAME=u\r\nPASSWORD=p", "USER NAME", "u"},
    {"LF", "SERVER NAME=s\nUSER NAME=u\nPASSWORD=p", "USER NAME", "u"},
    {"CR", "SERVER NAME=s\rUSER NAME=u\rPASSWORD=p", "USER NAME", "u"},
    {"mixed line ends", "SERVER NAME=s\rUSER NAME=u\nPASSWORD=p\r\nDEFAULT COMPANY=12", "DEFAULT COMPANY",
     "12"},
    {"last line without line end", "A=1\r\nPASSWORD=p", "PASSWORD", "p"},
    {"value does not run into the next line", "PASSWORD=p\r\nDEFAULT COMPANY=1", "PASSWORD", "p"},
    {"garbage lines ignored", "garbage\r\n\r\n=\r\n==x\r\nDEFAULT COMPANY=7\r\n", "DEFAULT COMPANY", "7"},
    {"name only as a value", "OTHER=PASSWORD=x", "PASSWORD", ""},
    {"name without equals sign", "PASSWORD\r\nPASSWORD=p", "PASSWORD", "p"},
    {"accented value", "USER NAME=JOÃO", "USER NAME", "JOÃO"},
    {"empty text", "", "SERVER NAME", ""},
};

TEST(ConnectionTextTest, ReadsNamedValues)
{
    for (const Case &c : kCases) {
        // All cases run in one test, so the description labels which case failed.
        SCOPED_TRACE(c.what);
        // The input is decoded with fromLocal8Bit while the name and expected value use fromUtf8,
        // so the accented case matches only where the local 8-bit encoding decodes those bytes the
        // same way UTF-8 does.
        const ConnectionText text = ConnectionText::fromLocal8Bit(c.text);
        EXPECT_EQ(text.value(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected));
    }
}

TEST(ConnectionTextTest, NullTextReadsAsEmpty)
{
    // A null QString compares equal to an empty one, so this checks for an empty result, not
    // specifically a null one.
    EXPECT_EQ(ConnectionText::fromLocal8Bit(nullptr).value(QStringLiteral("SERVER NAME")), QString());
}

} // namespace
} // namespace pcr1
