// Oracle statements run unchanged with Oracle's meaning.

#include "EngineFixture.h"

namespace zanto::engine::test
{

namespace
{

class EngineSql : public EngineFixture
{
protected:
    // Every test starts with three rows: 1 has every value, 2 has a null PESO, and 3 has only its
    // key and PESO 7.25. This lets nulls in each column be sorted, joined and counted.
    void SetUp() override
    {
        EngineFixture::SetUp();
        db->execute(QStringLiteral("CREATE TABLE ZANTO_PEC.IDADE (CODIGO_IDADE NUMBER(4) PRIMARY KEY, "
                                   "DESCRICAO VARCHAR2(40), MESES_INICIO NUMBER(4), PESO NUMBER(10,2), "
                                   "DATA_CADASTRO DATE)"));
        // Null cells are invalid QVariants, so rows 2 and 3 store nulls.
        const QVariantList rowsToInsert[] = {
            {1, QStringLiteral("0 a 12 meses"), 0, 10.5, QDateTime(QDate(2026, 1, 5), QTime(8, 0))},
            {2, QStringLiteral("13 a 24 meses"), 13, QVariant(), QDateTime(QDate(2026, 2, 1), QTime(0, 0))},
            {3, QVariant(), QVariant(), 7.25, QVariant()},
        };
        for (const QVariantList &r : rowsToInsert) {
            db->execute(
                QStringLiteral("INSERT INTO ZANTO_PEC.IDADE (CODIGO_IDADE, DESCRICAO, MESES_INICIO, PESO, "
                               "DATA_CADASTRO) VALUES (:c, :d, :m, :p, :dt)"),
                {{QStringLiteral("c"), r[0]},
                 {QStringLiteral("d"), r[1]},
                 {QStringLiteral("m"), r[2]},
                 {QStringLiteral("p"), r[3]},
                 {QStringLiteral("dt"), r[4]}});
        }
    }
};

} // namespace

TEST_F(EngineSql, ResultNamesFollowOracle)
{
    // Unquoted names and aliases come back upper case, and a plain column drops its table prefix.
    // Expressions are spelled out upper case without spaces, so nvl(max(i.peso), 0) becomes
    // NVL(MAX(I.PESO),0) and 'abc' becomes 'ABC'. Quoted aliases keep their case.
    auto c = db->prepare(QStringLiteral(
        "select i.codigo_idade, descricao desc_idade, count(*), nvl(max(i.peso), 0), SYSDATE \"Data\", "
        "'abc', i.meses_inicio as \"Meses\" from zanto_pec.idade i group by i.codigo_idade, descricao, "
        "i.meses_inicio"));
    c->execute();
    QStringList names;
    for (int i = 0; i < c->columnCount(); ++i)
        names << c->column(i).name;
    EXPECT_EQ(names, (QStringList{"CODIGO_IDADE", "DESC_IDADE", "COUNT(*)", "NVL(MAX(I.PESO),0)", "Data",
                                  "'ABC'", "Meses"}));
}

TEST_F(EngineSql, NameAfterAnOperatorIsAnOperandNotAnAlias)
{
    // The first two expressions have no alias, so the name after the operator is an operand; only
    // (meses_inicio) m is aliased.
    auto c = db->prepare(QStringLiteral("select 'x' || descricao, meses_inicio + 1, (meses_inicio) m "
                                        "from zanto_pec.idade where rownum = 1"));
    c->execute();
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->column(0).name, QStringLiteral("'X'||DESCRICAO"));
    EXPECT_TRUE(c->value(0).toString().startsWith(QLatin1Char('x')));
    EXPECT_EQ(c->column(1).name, QStringLiteral("MESES_INICIO+1"));
    EXPECT_EQ(c->column(2).name, QStringLiteral("M"));
    // Column 1 is meses_inicio + 1 and column 2 is the plain value, so they differ by exactly one.
    EXPECT_EQ(c->value(1).toLongLong(), c->value(2).toLongLong() + 1);
}

TEST_F(EngineSql, ColumnTypesComeFromDeclarationsAndExpressions)
{
    // WHERE 1 = 0 returns no rows, so every type comes from the statement alone.
    auto c = db->prepare(QStringLiteral(
        "SELECT CODIGO_IDADE, PESO, DESCRICAO, DATA_CADASTRO, COUNT(*) OVER () N, SYSDATE AGORA, "
        "CAST(PESO AS NUMBER(6,1)) ARRED, I.CODIGO_IDADE || '-' X FROM ZANTO_PEC.IDADE I WHERE 1 = 0"));
    c->execute();
    ASSERT_EQ(c->columnCount(), 8);
    struct Expected {
        ColumnType::Kind kind;
        int precision;
        int scale;
    };
    // Declared columns keep their NUMBER(p,s). COUNT OVER has no declaration and gives precision 0
    // and scale -127. CAST gives 6,1, and a concatenation with a number is text.
    const Expected expected[] = {{ColumnType::Kind::Number, 4, 0},    {ColumnType::Kind::Number, 10, 2},
                                 {ColumnType::Kind::Text, 0, -127},   {ColumnType::Kind::Date, 0, -127},
                                 {ColumnType::Kind::Number, 0, -127}, {ColumnType::Kind::Date, 0, -127},
                                 {ColumnType::Kind::Number, 6, 1},    {ColumnType::Kind::Text, 0, -127}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(c->column(i).name.toStdString());
        EXPECT_EQ(c->column(i).type.kind, expected[i].kind);
        // Precision and scale are checked only for numbers.
        if (expected[i].kind == ColumnType::Kind::Number) {
            EXPECT_EQ(c->column(i).type.precision, expected[i].precision);
            EXPECT_EQ(c->column(i).type.scale, expected[i].scale);
        }
    }
    // DESCRICAO is VARCHAR2(40), so its size is 40.
    EXPECT_EQ(c->column(2).type.size, 40);
    EXPECT_FALSE(c->next());
}

TEST_F(EngineSql, EmptyTextIsNull)
{
    // An empty literal is null.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT '' FROM DUAL")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DUAL WHERE '' IS NULL")).toInt(), 1);
    // An empty QString bind stores null, so row 1 joins row 3 with a null DESCRICAO, giving 2.
    // DESCRICAO = '' compares with null and matches nothing.
    db->execute(QStringLiteral("UPDATE ZANTO_PEC.IDADE SET DESCRICAO = :d WHERE CODIGO_IDADE = 1"),
                {{QStringLiteral("d"), QString()}});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZANTO_PEC.IDADE WHERE DESCRICAO IS NULL")).toInt(),
              2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZANTO_PEC.IDADE WHERE DESCRICAO = ''")).toInt(), 0);
}

TEST_F(EngineSql, ConcatenationSkipsNull)
{
    // The block comment after SELECT is ignored.
    const auto legend =
        rows(QStringLiteral("SELECT /*PRG #8445*/ (I.CODIGO_IDADE || ' - ' || I.DESCRICAO) LEGENDA "
                            "  FROM ZANTO_PEC.IDADE I ORDER BY I.MESES_INICIO"));
    ASSERT_EQ(legend.size(), 3);
    EXPECT_EQ(legend[0][0].toString(), QStringLiteral("1 - 0 a 12 meses"));
    EXPECT_EQ(legend[1][0].toString(), QStringLiteral("2 - 13 a 24 meses"));
    // NULL MESES_INICIO sorts last, NULL DESCRICAO drops out of the text.
    EXPECT_EQ(legend[2][0].toString(), QStringLiteral("3 - "));
    // Both parts are null, so the result is null rather than empty text.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT NULL || '' FROM DUAL")).isNull());
}

TEST_F(EngineSql, OperatorPrecedenceAndDivision)
{
    // 10 / 4 gives 2.5, so division is not integer division; * and / bind tighter than + and -,
    // and equal levels go left to right.
    struct Case {
        const char *expr;
        double expected;
    } cases[] = {
        {"10 / 4", 2.5},    {"1 + 2 * 3", 7}, {"-2 * 3 + 1", -5},
        {"(1 + 2) * 3", 9}, {"7 - 2 - 1", 4}, {"2 * 3 / 4", 1.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expr);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT %1 FROM DUAL").arg(QLatin1String(c.expr))).toDouble(),
                         c.expected);
    }
    // Same level, left to right: the sum is made text before the concatenation.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 1 + 2 || 'x' FROM DUAL")).toString(), QStringLiteral("3x"));
    // Division by zero raises EngineError instead of returning a value.
    EXPECT_THROW(scalar(QStringLiteral("SELECT 1 / 0 FROM DUAL")), EngineError);
}

TEST_F(EngineSql, DateArithmeticAndComparison)
{
    // Adding a number to a date adds days: 2026-01-05 08:00 plus 1 is 2026-01-06 08:00.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATA_CADASTRO + 1 FROM ZANTO_PEC.IDADE WHERE CODIGO_IDADE = 1"))
                  .toDateTime(),
              QDateTime(QDate(2026, 1, 6), QTime(8, 0)));
    // 1/24 of a day is one hour, so 10:30:15 becomes 09:30:15.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SYSDATE - 1/24 FROM DUAL")).toDateTime(),
              QDateTime(QDate(2026, 12, 15), QTime(9, 30, 15)));
    // Subtracting dates gives days: 2024 is a leap year, so 2024-02-01 to 2024-03-01 is 29 days,
    // and starting at noon removes half a day, giving 28.5.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT TO_DATE('2024-03-01','YYYY-MM-DD') - TO_DATE('2024-02-01 "
                                           "12:00','YYYY-MM-DD HH24:MI') "
                                           "FROM DUAL"))
                         .toDouble(),
                     28.5);
    // A bound QDateTime equals the stored date of row 2 exactly.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZANTO_PEC.IDADE WHERE DATA_CADASTRO = :d"),
                     {{QStringLiteral("d"), QDateTime(QDate(2026, 2, 1), QTime(0, 0))}})
                  .toInt(),
              1);
    // TRUNC drops the time, so 23:59 on the 5th matches row 1 at 08:00.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM ZANTO_PEC.IDADE WHERE TRUNC(DATA_CADASTRO) = TRUNC(:d)"),
               {{QStringLiteral("d"), QDateTime(QDate(2026, 1, 5), QTime(23, 59))}})
            .toInt(),
        1);
    // Only row 1 is before the 31st; row 2 is in February, and row 3's null date fails the
    // comparison.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM ZANTO_PEC.IDADE WHERE DATA_CADASTRO < DATE '2026-01-31'"))
            .toInt(),
        1);
}

TEST_F(EngineSql, NullsSortLastAscendingFirstDescending)
{
    auto order = [&](const char *sql) {
        QList<int> out;
        for (const auto &r : rows(QString::fromLatin1(sql)))
            out << r[0].toInt();
        return out;
    };
    // PESO is 7.25 for row 3, 10.5 for row 1 and null for row 2. Ascending puts the null last,
    // descending puts it first, and NULLS LAST overrides that.
    EXPECT_EQ(order("SELECT CODIGO_IDADE FROM ZANTO_PEC.IDADE ORDER BY PESO"), (QList<int>{3, 1, 2}));
    EXPECT_EQ(order("SELECT CODIGO_IDADE FROM ZANTO_PEC.IDADE ORDER BY PESO DESC"), (QList<int>{2, 1, 3}));
    EXPECT_EQ(order("SELECT CODIGO_IDADE FROM ZANTO_PEC.IDADE ORDER BY PESO DESC NULLS LAST"),
              (QList<int>{1, 3, 2}));
    // MESES_INICIO is 0, 13 and null, so the null row is last; the second key, column 1
    // descending, never breaks a tie here.
    EXPECT_EQ(order("SELECT CODIGO_IDADE FROM ZANTO_PEC.IDADE ORDER BY MESES_INICIO ASC, 1 DESC"),
              (QList<int>{1, 2, 3}));
}

TEST_F(EngineSql, RunningTotalsAndRownumLimits)
{
    // The running sum follows MESES_INICIO: 0 (row 1) gives 1, 13 (row 2) gives 1 + 2 = 3, and the
    // null key of row 3 comes last with 6.
    const auto totals = rows(QStringLiteral("SELECT CODIGO_IDADE, SUM(CODIGO_IDADE) OVER (ORDER BY "
                                            "MESES_INICIO) ACUMULADO FROM ZANTO_PEC.IDADE ORDER BY 1"));
    ASSERT_EQ(totals.size(), 3);
    EXPECT_EQ(totals[0][1].toInt(), 1);
    EXPECT_EQ(totals[1][1].toInt(), 3);
    EXPECT_EQ(totals[2][1].toInt(), 6); // NULL key counted last
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ZANTO_PEC.IDADE WHERE ROWNUM <= 2")).size(), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ZANTO_PEC.IDADE WHERE ROWNUM < 2")).size(), 1);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT * FROM ZANTO_PEC.IDADE WHERE CODIGO_IDADE > 1 AND ROWNUM = 1")).size(),
        1);
    // ROWNUM is given as rows are returned, so ROWNUM > 1 rejects the first row and no row ever
    // reaches 2.
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ZANTO_PEC.IDADE WHERE ROWNUM > 1")).size(), 0);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT * FROM ZANTO_PEC.IDADE WHERE ROWNUM <= :n"), {{QStringLiteral("n"), 2}})
            .size(),
        2);
    // ROWNUM outside an ordered subquery takes the first row after sorting; descending PESO puts
    // row 2's null first.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT CODIGO_IDADE FROM (SELECT CODIGO_IDADE FROM ZANTO_PEC.IDADE ORDER BY "
                              "PESO DESC) WHERE ROWNUM = 1"))
            .toInt(),
        2);
}

TEST_F(EngineSql, ListaggOrdersWithinGroup)
{
    // Row 3's null DESCRICAO is left out, so two descriptions are joined in descending key order.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LISTAGG(DESCRICAO, ', ') WITHIN GROUP (ORDER BY CODIGO_IDADE "
                                    "DESC) FROM ZANTO_PEC.IDADE"))
                  .toString(),
              QStringLiteral("13 a 24 meses, 0 a 12 meses"));
}

TEST_F(EngineSql, BindsMatchWithoutCaseAndRepeat)
{
    // Binds match without case and with or without the colon, so one value feeds :Chave and
    // :CHAVE. 13 matches row 2's MESES_INICIO and no key, so the count is 1.
    EXPECT_EQ(
        scalar(
            QStringLiteral(
                "SELECT COUNT(*) FROM ZANTO_PEC.IDADE WHERE CODIGO_IDADE = :Chave OR MESES_INICIO = :CHAVE"),
            {{QStringLiteral(":chave"), 13}})
            .toInt(),
        1);
    // A single value bound as A fills both :a and :A: 2 + 2 = 4.
    EXPECT_EQ(scalar(QStringLiteral("SELECT :a + :A FROM DUAL"), {{QStringLiteral("A"), 2}}).toInt(), 4);
    // A placeholder with no bound value is an error, not null.
    EXPECT_THROW(scalar(QStringLiteral("SELECT :missing FROM DUAL")), EngineError);
}

TEST_F(EngineSql, SequencesAdvanceOncePerRow)
{
    db->execute(QStringLiteral("CREATE SEQUENCE ZANTO_PEC.SQ_TESTE START WITH 10 INCREMENT BY 5 NOCACHE"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZANTO_PEC.SQ_TESTE.NEXTVAL SEQUENCIAL FROM DUAL")).toInt(), 10);
    // Every NEXTVAL and CURRVAL in one row gives the same value, so the sequence advances once,
    // from 10 to 15.
    EXPECT_EQ(rows(QStringLiteral("SELECT ZANTO_PEC.SQ_TESTE.NEXTVAL A, zanto_pec.sq_teste.nextval B, "
                                  "ZANTO_PEC.SQ_TESTE.CURRVAL C FROM DUAL")),
              (QList<QVariantList>{{15, 15, 15}}));
    db->execute(QStringLiteral("CREATE TABLE ZANTO.T (ID NUMBER(9), N NUMBER(9))"));
    // Three source rows take one value each: 20, 25, 30.
    db->execute(
        QStringLiteral("INSERT INTO ZANTO.T (ID, N) SELECT ZANTO_PEC.SQ_TESTE.NEXTVAL, CODIGO_IDADE FROM "
                       "ZANTO_PEC.IDADE"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM ZANTO.T ORDER BY ID")),
              (QList<QVariantList>{{20}, {25}, {30}}));
    // Nothing produced, nothing consumed.
    db->execute(
        QStringLiteral("INSERT INTO ZANTO.T (ID, N) SELECT ZANTO_PEC.SQ_TESTE.NEXTVAL, 1 FROM DUAL WHERE "
                       "NOT EXISTS (SELECT 1 FROM ZANTO.T)"));
    // The last insert produced no row, so no value was taken and the next one is 35, not 40.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZANTO_PEC.SQ_TESTE.NEXTVAL FROM DUAL")).toInt(), 35);
    EXPECT_THROW(scalar(QStringLiteral("SELECT ZANTO_PEC.SQ_NADA.NEXTVAL FROM DUAL")), EngineError);
    // CURRVAL in a session that has not yet called NEXTVAL raises EngineError.
    auto fresh = connect();
    EXPECT_THROW(scalar(QStringLiteral("SELECT ZANTO_PEC.SQ_TESTE.CURRVAL FROM DUAL"), {}, fresh.get()),
                 EngineError);
}

TEST_F(EngineSql, DeleteWithoutFromAndTableQualifiedColumns)
{
    // DELETE without FROM removes row 3 and returns 1 affected row; the bind name differs from the
    // placeholder in case.
    EXPECT_EQ(db->execute(QStringLiteral("DELETE ZANTO_PEC.IDADE WHERE CODIGO_IDADE = :Chave"),
                          {{QStringLiteral("chave"), 3}}),
              1);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT IDADE.DESCRICAO FROM ZANTO_PEC.IDADE WHERE IDADE.CODIGO_IDADE = 2"))
            .toString(),
        QStringLiteral("13 a 24 meses"));
    EXPECT_EQ(db->execute(QStringLiteral(
                  "UPDATE ZANTO_PEC.IDADE I SET I.PESO = I.PESO * 2 WHERE I.CODIGO_IDADE = 1")),
              1);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT PESO FROM ZANTO_PEC.IDADE WHERE CODIGO_IDADE = 1")).toDouble(), 21.0);
}

TEST_F(EngineSql, SessionValues)
{
    // USER is upper case although the fixture logs in as tester.
    EXPECT_EQ(scalar(QStringLiteral("SELECT USER FROM DUAL")).toString(), QStringLiteral("TESTER"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRIM(USER) FROM DUAL")).toString(), QStringLiteral("TESTER"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")).toDateTime(),
              QDateTime(QDate(2026, 12, 15), QTime(10, 30, 15)));
    // DUAL has one column DUMMY holding X.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DUMMY FROM DUAL")).toString(), QStringLiteral("X"));
}

TEST_F(EngineSql, UnsupportedConstructsAreRefusedByName)
{
    // Each statement must fail with a message that names the refused construct, column or routine.
    // ROWNUM is refused under OR, while the earlier test accepts it joined by AND.
    struct Case {
        const char *sql;
        const char *named;
    } cases[] = {
        {"SELECT * FROM ZANTO_PEC.IDADE A, ZANTO_PEC.IDADE B WHERE A.CODIGO_IDADE = B.CODIGO_IDADE(+)",
         "(+)"},
        {"SELECT LEVEL FROM DUAL CONNECT BY LEVEL < 3", "CONNECT"},
        {"SELECT EXTRACT(YEAR FROM SYSDATE) FROM DUAL", "EXTRACT"},
        {"MERGE INTO ZANTO_PEC.IDADE USING DUAL ON (1 = 1)", "MERGE"},
        {"BEGIN IF 1 = 1 THEN NULL; END IF; END;", "IF"},
        {"SELECT * FROM ZANTO_PEC.IDADE WHERE ROWNUM <= 2 OR CODIGO_IDADE = 1", "ROWNUM"},
        {"SELECT \"NOPE\" FROM ZANTO_PEC.IDADE", "NOPE"},
        {"BEGIN ZANTO.PKG_NADA.FAZ(1); END;", "ZANTO.PKG_NADA.FAZ"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            db->execute(QString::fromLatin1(c.sql));
            // Reached only if the statement ran without error.
            ADD_FAILURE() << "ran";
        } catch (const EngineError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.named))) << e.message().toStdString();
        }
    }
}

} // namespace zanto::engine::test
