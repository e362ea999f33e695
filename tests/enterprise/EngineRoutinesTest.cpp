// The enterprise database's own stored programs.

#include "EngineFixture.h"

#include "enterprise/Schema.h"

namespace zanto::engine::test
{

namespace
{

class EngineRoutines : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The owner connection is a temporary, dropped when this statement ends; db keeps its own
        // session on the same file.
        createEnterpriseSchema(*Database::openAsOwner(path));
    }

    QVariant company(Database *on = nullptr)
    {
        // Called in mixed case, without parentheses and with an alias, all of which the engine
        // must accept.
        return scalar(QStringLiteral("select ZANTO.PKG_ZANTO.Get_Empresa EMPRESA from dual"), {}, on);
    }

    // Runs SET_EMPRESA in an anonymous block with the value bound as :empresa, on db unless
    // another connection is given.
    void setCompany(const QVariant &value, Database *on = nullptr)
    {
        (on ? on : db.get())
            ->execute(QStringLiteral("BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"),
                      {{QStringLiteral("empresa"), value}});
    }
};

} // namespace

TEST_F(EngineRoutines, CompanyIsKeptAsAnIntegerPerConnection)
{
    // Opened before any call, so the checks below show the value belongs to each session and not
    // to the file.
    auto other = connect();
    EXPECT_EQ(company(), QVariant(qlonglong(0))); // before any SET_EMPRESA
    setCompany(12.0);
    setCompany(7.0, other.get());
    EXPECT_EQ(company(), QVariant(qlonglong(12)));
    EXPECT_EQ(company(other.get()), QVariant(qlonglong(7)));
    // A connection opened after both calls still reads 0, so nothing is stored in the file.
    EXPECT_EQ(company(connect().get()), QVariant(qlonglong(0)));

    // Each value is kept truncated toward zero: 15.9 keeps 15 and -3.7 keeps -3; a numeric string
    // is converted, and null resets to 0.
    const struct {
        QVariant given;
        qlonglong kept;
    } cases[] = {
        {QVariant(15.9), 15},
        {QVariant(-3.7), -3},
        {QVariant(qlonglong(42)), 42},
        {QVariant(QStringLiteral("8")), 8},
        {QVariant(), 0},
    };
    for (const auto &c : cases) {
        setCompany(c.given);
        EXPECT_EQ(company(), QVariant(c.kept)) << c.given.toString().toStdString();
    }
    // Text that is not a number fails with EngineError instead of storing 0.
    EXPECT_THROW(setCompany(QStringLiteral("abc")), EngineError);
}

TEST_F(EngineRoutines, NlsParametersGiveBrazilianDatesAndKeepTheDecimalPoint)
{
    const QString sql = QStringLiteral("SELECT TO_CHAR(1234.5), 'A' || 1.5, TO_CHAR(SYSDATE), "
                                       "TO_CHAR(SYSDATE, 'FMMonth'), TO_CHAR(1234.5, '9G990D00') FROM DUAL");
    // Before SET_NLS_PARAMETERS a date prints as 15-DEC-26 with English month names; afterwards it
    // prints as 15/12/2026 with Dezembro. Numbers keep the decimal point either way, so
    // TO_CHAR(1234.5) stays 1234.5 and the 9G990D00 mask still prints 1,234.50.
    const QVariantList american{QStringLiteral("1234.5"), QStringLiteral("A1.5"), QStringLiteral("15-DEC-26"),
                                QStringLiteral("December"), QStringLiteral(" 1,234.50")};
    const QVariantList brazilian{QStringLiteral("1234.5"), QStringLiteral("A1.5"),
                                 QStringLiteral("15/12/2026"), QStringLiteral("Dezembro"),
                                 QStringLiteral(" 1,234.50")};
    // ASSERT so the second comparison only runs when the starting format is the expected one.
    ASSERT_EQ(rows(sql), QList<QVariantList>{american});
    db->execute(QStringLiteral("BEGIN ZANTO.SET_NLS_PARAMETERS; END;"));
    EXPECT_EQ(rows(sql), QList<QVariantList>{brazilian});
    // Text in the session's format is read back as a date and a number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TO_DATE('03/02/2026') + 1 FROM DUAL")),
              QVariant(QDateTime(QDate(2026, 2, 4), QTime(0, 0))));
    // With the decimal point kept, '2.5' reads as two and a half, giving 5.0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TO_NUMBER('2.5') * 2 FROM DUAL")).toDouble(), 5.0);
    // A decimal comma is asked for explicitly where it is printed.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT TRIM(TO_CHAR(1234.5, '999G990D00', 'NLS_NUMERIC_CHARACTERS='',.''')) "
                              "FROM DUAL")),
        QVariant(QStringLiteral("1.234,50")));
}

TEST_F(EngineRoutines, LayoutUseIsStampedWithTheSessionClock)
{
    db->execute(QStringLiteral("INSERT INTO ZANTO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO) "
                               "VALUES (1, 'Etiqueta', 1)"));
    db->execute(QStringLiteral("INSERT INTO ZANTO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO) "
                               "VALUES (2, 'Couro', 1)"));
    const QString stamp =
        QStringLiteral(" begin \n   zanto_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); "
                       "\n end; ");
    // The call text has mixed case, blanks and newlines, and the bind key is upper case while the
    // placeholder is lower case.
    db->execute(stamp, {{QStringLiteral("ID_LAYOUT_EXP"), 1.0}});
    db->execute(stamp, {{QStringLiteral("ID_LAYOUT_EXP"), 99.0}}); // no such layout: nothing happens
    // The stamp is the test clock's time; layout 2 was never stamped, so its date stays null.
    const QDateTime clock(QDate(2026, 12, 15), QTime(10, 30, 15));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_LAYOUT_EXP, DATA_UTILIZACAO FROM ZANTO_VEN.LAYOUT_EXP "
                                  "ORDER BY ID_LAYOUT_EXP")),
              (QList<QVariantList>{{qlonglong(1), clock}, {qlonglong(2), QVariant()}}));
}

} // namespace zanto::engine::test
