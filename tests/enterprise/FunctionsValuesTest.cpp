// The conversion helpers the engine reuses outside SQL functions.
#include "enterprise/functions/OracleValues.h"

#include <gtest/gtest.h>

#include <limits>

namespace zanto::engine::test
{
namespace
{

// oracleNumberText drops the zero before the decimal character and any trailing zeros. It keeps 15
// significant digits, so 123456789012345678 becomes 123456789012346000 and 0.1+0.2 becomes .3, and
// it writes negative zero as 0.
TEST(OracleValues, NumberTextIsOraclesUnformattedForm)
{
    struct Row {
        double value;
        QChar decimal;
        const char *expected;
    };
    const Row rows[] = {
        {1234.5, QLatin1Char('.'), "1234.5"},
        {1234.5, QLatin1Char(','), "1234,5"},
        {0.5, QLatin1Char('.'), ".5"},
        {-0.5, QLatin1Char(','), "-,5"},
        {100.0, QLatin1Char('.'), "100"},
        {1.10, QLatin1Char('.'), "1.1"},
        {0.1 + 0.2, QLatin1Char('.'), ".3"},
        {0.0, QLatin1Char('.'), "0"},
        {-0.0, QLatin1Char('.'), "0"},
        {1e-5, QLatin1Char('.'), ".00001"},
        {123456789012345678.0, QLatin1Char('.'), "123456789012346000"},
        // Past 40 digits Oracle writes scientific notation.
        {1.5e45, QLatin1Char('.'), "1.5E+45"},
        {-2e-50, QLatin1Char(','), "-2E-50"},
        {std::numeric_limits<double>::infinity(), QLatin1Char('.'), "Inf"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(oracleNumberText(row.value, row.decimal), QLatin1String(row.expected)) << row.value;

    // The qint64 overload keeps all 19 digits of the minimum value, which a double cannot hold
    // exactly.
    EXPECT_EQ(oracleNumberText(std::numeric_limits<qint64>::min(), QLatin1Char('.')),
              QLatin1String("-9223372036854775808"));
    EXPECT_EQ(oracleNumberText(qint64(7), QLatin1Char(',')), QLatin1String("7"));
}

// Both directions use the fixed 'YYYY-MM-DD HH24:MI:SS' layout, so 29 February parses in 2024 and
// the year 5 is written as 0005.
TEST(OracleValues, CanonicalDateTextRoundTrips)
{
    const auto parsed = parseCanonicalDate(u"2024-02-29 23:59:58");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->date(), QDate(2024, 2, 29));
    EXPECT_EQ(parsed->time(), QTime(23, 59, 58));
    EXPECT_EQ(formatCanonicalDate(*parsed), QLatin1String("2024-02-29 23:59:58"));
    // Wall-clock fields, whatever the time zone setting; milliseconds dropped.
    EXPECT_EQ(formatCanonicalDate(QDateTime(QDate(5, 1, 2), QTime(0, 0, 1, 999))),
              QLatin1String("0005-01-02 00:00:01"));
    // A midnight that does not exist in some time zones still parses.
    EXPECT_TRUE(parseCanonicalDate(u"2018-11-04 00:00:00").has_value());
}

TEST(OracleValues, OnlyTheExactCanonicalShapeIsADate)
{
    // Each string breaks the exact shape in one way: no time, a T separator, a fraction, an
    // unpadded month, an impossible date or hour, year zero, a leading space, or empty input.
    for (const char *text : {"2024-01-05", "2024-01-05T10:00:00", "2024-01-05 10:00:00.5",
                             "2024-1-05 10:00:00", "2023-02-29 00:00:00", "2024-13-01 00:00:00",
                             "2024-01-05 24:00:00", "0000-01-01 00:00:00", " 2024-01-05 10:00:0", ""}) {
        EXPECT_FALSE(parseCanonicalDate(QString::fromUtf8(text)).has_value()) << text;
    }
}

} // namespace
} // namespace zanto::engine::test
