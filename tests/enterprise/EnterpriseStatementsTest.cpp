// The module's statements whose text is fixed, exactly as the module sends
// them, on the enterprise schema: they run and give the columns, with the
// types, that the module reads.

#include "PlantFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::test
{

namespace
{

// One column the module reads: its reported name and the Seen category its declared type must fall
// in.
struct ExpectedColumn {
    QString name;
    Seen type;
};

class ModuleStatements : public PlantFixture
{
protected:
    // The fixture must be set up first so db exists. The two blocks then set session formatting
    // and make 12 the company, which the Get_Empresa case below expects to read back.
    void SetUp() override
    {
        PlantFixture::SetUp();
        db->execute(u"BEGIN ZANTO.SET_NLS_PARAMETERS; END;"_s);
        db->execute(u"BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"_s, {{u"empresa"_s, 12.0}});
    }

    // The count is asserted first so the indexed loop stays in range. Names and categories are
    // then compared by position, so duplicate names such as the two X1 columns are told apart by
    // their order.
    void expectColumns(const Result &r, const std::vector<ExpectedColumn> &expected, const QString &sql)
    {
        ASSERT_EQ(r.columns.size(), expected.size()) << sql.toStdString();
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(r.columns[i].name, expected[i].name) << sql.toStdString();
            EXPECT_STREQ(seenName(seen(r.columns[i].type)), seenName(expected[i].type))
                << expected[i].name.toStdString() << " of " << sql.toStdString();
        }
    }

    // Inserts one record on the fixture's slaughter day for company 12, day record 800, lot 500
    // and age 3. Only the key and the sequence vary between calls.
    void insertRecord(int key, int sequence)
    {
        db->execute(
            u"INSERT INTO ZANTO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, DATA_ABATE, CODIGO_EMPRESA, CRACHA, "
            u"NUMERO_BRINCO, ID_DIA, ID_LOTE_ABATE, SEQUENCIA_ABATE, ID_IDADE) "
            u"VALUES (:K, :D, 12, '0007', '105350012345678', 800, 500, :S, 3)"_s,
            {{u"K"_s, key}, {u"D"_s, slaughterDay()}, {u"S"_s, sequence}});
    }
};

} // namespace

// Each case runs with its binds and must match both the column list and every row. Key list 99 is
// seeded with layout 3 first, so the IN subquery case finds exactly that layout.
TEST_F(ModuleStatements, QueriesGiveTheColumnsTheModuleReads)
{
    db->execute(u"INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (99, 3)"_s);
    // The fixture's fixed clock, which SYSDATE is expected to return.
    const QDateTime clock = pcr1::test::TestDatabaseFile::clock();
    const struct {
        QString sql;
        QVariantMap binds;
        std::vector<ExpectedColumn> columns;
        QList<QVariantList> rows;
    } cases[] = {
        {u"select ZANTO.PKG_ZANTO.Get_Empresa EMPRESA from dual"_s,
         {},
         {{u"EMPRESA"_s, Seen::PerValue}},
         {{qlonglong(12)}}},
        {u"SELECT SYSDATE \"Data\" FROM DUAL"_s, {}, {{u"Data"_s, Seen::Date}}, {{clock}}},
        // The configuration lookup, one column at a time.
        {u"SELECT BUSCAR_SEQ_RASTREABILIDADE FROM ZANTO.CONFIG_ZANTO"_s,
         {},
         {{u"BUSCAR_SEQ_RASTREABILIDADE"_s, Seen::Text}},
         {{u"S"_s}}},
        {u"SELECT TIPO_SEQUENCIA_ABATE FROM ZANTO.CONFIG_ZANTO"_s,
         {},
         {{u"TIPO_SEQUENCIA_ABATE"_s, Seen::Text}},
         {{u"E"_s}}},
        {u"SELECT codigo_pais_empresa FROM ZANTO.CONFIG_ZANTO"_s,
         {},
         {{u"CODIGO_PAIS_EMPRESA"_s, Seen::Int16}},
         {{qlonglong(1058)}}},
        // The single-value lookup of a layout's query.
        {u"SELECT SQL FROM ZANTO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :1\nAND (ATIVO = 1)"_s,
         {{u"1"_s, u"3"_s}},
         {{u"SQL"_s, Seen::Text}},
         {{u"SELECT R.SEQUENCIA_ABATE, R.DATA_ABATE, R.NUMERO_BRINCO FROM ZANTO_PEC.REGISTRO_ABATE R "
           u"WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"_s}}},
        {u"SELECT ZANTO_PEC.SQ_REGISTRO_ABATE.NEXTVAL SEQUENCIAL FROM DUAL"_s,
         {},
         {{u"SEQUENCIAL"_s, Seen::Double}},
         {{qlonglong(1)}}},
        // The layouts whose graphics are loaded, from key list 99.
        {u"SELECT ID_LAYOUT_EXP, DESCRICAO FROM ZANTO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP IN "
         u"(SELECT NUMERO FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 99) ORDER BY ID_LAYOUT_EXP"_s,
         {},
         {{u"ID_LAYOUT_EXP"_s, Seen::Int64}, {u"DESCRICAO"_s, Seen::Text}},
         {{qlonglong(3), u"Identificação"_s}}},
        {u"SELECT CGC FROM ZANTO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"_s,
         {{u"CODIGO_EMPRESA"_s, 12}},
         {{u"CGC"_s, Seen::Text}},
         {{u"12.345.678/0001-90"_s}}},
    };
    for (const auto &c : cases) {
        const Result r = run(c.sql, c.binds);
        expectColumns(r, c.columns, c.sql);
        EXPECT_EQ(r.rows, c.rows) << c.sql.toStdString();
    }
}

// Seeds a row under key 10 and deletes it through the bound key. It then inserts three rows that
// each fill one typed column, and the final query must see only those three rows.
TEST_F(ModuleStatements, KeyListIsClearedAndFilledByValueType)
{
    db->execute(u"INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 1)"_s);
    db->execute(u"DELETE ZANTO.CLAUSULA_IN WHERE CHAVE = :Chave"_s, {{u"Chave"_s, 10}});
    const QDateTime day(QDate(2026, 3, 4), QTime(5, 6, 7));
    const struct {
        QString secondLine;
        QVariant value;
    } inserts[] = {
        {u"NUMERO ) "_s, 2.5},
        {u"DATA )"_s, day},
        {u"CARACTER ) "_s, u"ABC"_s},
    };
    // The statement text varies only in its second line, which names the target column. Each
    // insert leaves the other two typed columns null.
    for (const auto &i : inserts)
        db->execute(u"INSERT INTO ZANTO.CLAUSULA_IN ( CHAVE , \n"_s + i.secondLine +
                        u"\nVALUES ( :CHAVE , :DADOS )"_s,
                    {{u"CHAVE"_s, 10}, {u"DADOS"_s, i.value}});
    // The expected order puts the number row first, then the date row, then the text row, so a row
    // with a null NUMERO sorts after the one with a value.
    EXPECT_EQ(
        rows(
            u"SELECT NUMERO, DATA, CARACTER FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 10 ORDER BY NUMERO, DATA"_s),
        (QList<QVariantList>{{2.5, QVariant(), QVariant()},
                             {QVariant(), day, QVariant()},
                             {QVariant(), QVariant(), u"ABC"_s}}));
}

// The block is lowercase with extra whitespace, and its placeholder is lowercase while the bind
// key is uppercase. The call must still match the bind to the placeholder and stamp layout 3 with
// the fixed time.
TEST_F(ModuleStatements, LayoutUseIsStamped)
{
    db->execute(u" begin \n   zanto_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); \n end; "_s,
                {{u"ID_LAYOUT_EXP"_s, 3.0}});
    EXPECT_EQ(scalar(u"SELECT DATA_UTILIZACAO FROM ZANTO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 3"_s),
              QVariant(QDateTime(QDate(2026, 12, 15), QTime(10, 30, 15))));
}

// Inserts two records and three history rows, two for record 1 and one for record 2. After
// deleting record 1, only record 2's rows remain in both tables, although no delete is issued on
// the history table.
TEST_F(ModuleStatements, DeletingARecordTakesItsAnomalyHistoryAlong)
{
    insertRecord(1, 41);
    insertRecord(2, 42);
    for (int record : {1, 1, 2})
        db->execute(u"INSERT INTO ZANTO_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE, "
                    u"RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO, PONTO_CONTROLE) "
                    u"VALUES (ZANTO_PEC.SQ_HISTORICO_ANOMALIA.NEXTVAL, :R, 'NE', 'S#D.I.A.', 'CAL')"_s,
                    {{u"R"_s, record}});
    // Uses the prepare, bind and execute path with a double key. rowsAffected must count only the
    // one record row, not the history rows removed with it.
    auto c =
        db->prepare(u"delete from zanto_pec.registro_abate where id_registro_abate = :id_registro_abate"_s);
    c->bind(u"id_registro_abate"_s, 1.0);
    c->execute();
    EXPECT_EQ(c->rowsAffected(), 1);
    EXPECT_EQ(rows(u"SELECT ID_REGISTRO_ABATE FROM ZANTO_PEC.REGISTRO_ABATE"_s),
              QList<QVariantList>{{qlonglong(2)}});
    EXPECT_EQ(rows(u"SELECT ID_REGISTRO_ABATE FROM ZANTO_PEC.HISTORICO_ANOMALIA"_s),
              QList<QVariantList>{{qlonglong(2)}});
}

// Wraps the layout's query as a subquery and pads each field with RPAD, which also truncates.
// Sequence 7 with '0000' gives "0007", padded to 6 as "0007  ". The 15-character tag is cut to 8
// as "10535001", and "SEQ:" padded to 5 gives "SEQ: ".
TEST_F(ModuleStatements, ColumnLayoutStatementsPadEveryField)
{
    insertRecord(1, 7);
    const QString layoutSql =
        u"SELECT R.SEQUENCIA_ABATE, R.DATA_ABATE, R.NUMERO_BRINCO, R.CRACHA FROM ZANTO_PEC.REGISTRO_ABATE R "
        u"WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"_s;
    const QString built =
        u"SELECT RPAD('SEQ:', 5) AS X1, "
        u"RPAD(TRIM(TO_CHAR(\"SEQUENCIA_ABATE\", '0000', 'NLS_NUMERIC_CHARACTERS='',.''')), 6) AS X1, "
        u"RPAD(TO_CHAR(\"DATA_ABATE\" , 'DD/MM/YYYY'), 12) AS X2, RPAD(\"NUMERO_BRINCO\", 8) AS X2   FROM ("_s +
        layoutSql + u")"_s;
    const Result r = run(built, {{u"ID_REGISTRO_ABATE"_s, 1.0}});
    expectColumns(
        r, {{u"X1"_s, Seen::Text}, {u"X1"_s, Seen::Text}, {u"X2"_s, Seen::Text}, {u"X2"_s, Seen::Text}},
        built);
    EXPECT_EQ(r.rows, (QList<QVariantList>{{u"SEQ: "_s, u"0007  "_s, u"15/12/2026  "_s, u"10535001"_s}}));

    // The blank-line form selects a single null column named LINHA, giving one null row for each
    // record the layout's query matches.
    const Result empty =
        run(u"SELECT NULL LINHA FROM ("_s + layoutSql + u")"_s, {{u"ID_REGISTRO_ABATE"_s, 1.0}});
    ASSERT_EQ(empty.columns.size(), 1U);
    EXPECT_EQ(empty.columns[0].name, u"LINHA"_s);
    EXPECT_EQ(empty.rows, QList<QVariantList>{{QVariant()}});
}

} // namespace zanto::engine::test
