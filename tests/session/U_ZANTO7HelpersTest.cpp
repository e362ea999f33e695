// The routines without database access: hex decoder, workstation name,
// non-digit test.

#include "session/U_ZANTO7.h"

#include <QSysInfo>

#include "support/EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <optional>

namespace pcr1::test
{

namespace
{

using namespace U_ZANTO7;

} // namespace

TEST(U_ZANTO7Helpers, HexTextIsDecodedAsLittleEndianUtf16)
{
    const struct {
        QByteArray hex;
        QString text;
    } cases[] = {
        {"4100", QStringLiteral("A")},
        {"410042004300", QStringLiteral("ABC")},
        {"e700E300", QStringLiteral("çã")}, // digits in either case
        {"AC20", QStringLiteral("€")},
        {"E700E3000", QStringLiteral("çã")}, // odd length: the last digit is ignored
        {"e700e3", QStringLiteral("ç")},     // a lone final byte makes no character
        {"41004G0043", QStringLiteral("A")}, // stops at the first bad pair
        {"4100420G", QStringLiteral("A")},   // the half character before the stop is dropped
        {"", QString()},
        {"zz", QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decodificaHexUnicode(c.hex), c.text) << c.hex.constData();
}

TEST(U_ZANTO7Helpers, WorkstationNameFollowsTheRemoteClientRules)
{
    const pcr1::test::EnvironmentGuard clientName("ClientName");
    const QString computer = QSysInfo::machineHostName().left(15).toUpper();
    const struct {
        std::optional<QString> clientName;
        QString expected;
    } cases[] = {
        {QStringLiteral("estacao01"), QStringLiteral("ESTACAO01")},
        {QStringLiteral("  abate-02  "), QStringLiteral("ABATE-02")},
        {QStringLiteral("abcd"), QStringLiteral("ABCD")},
        {QStringLiteral("ação-pc"), QStringLiteral("AçãO-PC")}, // only a to z are upper-cased
        {QStringLiteral("console"), QStringLiteral("CONSOLE")}, // the comparisons heed case
        {QStringLiteral("ms sans serif"), QStringLiteral("MS SANS SERIF")},
        {QStringLiteral("abc"), computer},
        {QStringLiteral(" ab "), computer},
        {QStringLiteral("Console"), computer},
        {QStringLiteral("MS Sans Serif"), computer},
        {QStringLiteral("  Console  "), computer},
        {QStringLiteral("pc?remoto"), computer},
        {QStringLiteral("pcÿremoto"), computer},
        {QStringLiteral("pc-remoto ?"), computer},
        {QStringLiteral(""), computer},
        {std::nullopt, computer},
    };
    for (const auto &c : cases) {
        clientName.set(c.clientName);
        EXPECT_EQ(nomeEstacao(), c.expected)
            << c.clientName.value_or(QStringLiteral("<unset>")).toStdString();
    }
}

TEST(U_ZANTO7Helpers, NonDigitTest)
{
    const struct {
        QString text;
        bool expected;
    } cases[] = {
        {QStringLiteral("0123456789"), false}, {QString(), false},
        {QStringLiteral("12A45"), true},       {QStringLiteral(" 12345"), true},
        {QStringLiteral("12345 "), true},      {QStringLiteral("-1"), true},
        {QStringLiteral("1,5"), true},         {QStringLiteral("١٢"), true}, // digits of another script
    };
    for (const auto &c : cases)
        EXPECT_EQ(contemNaoDigito(c.text), c.expected) << c.text.toStdString();
}

} // namespace pcr1::test
