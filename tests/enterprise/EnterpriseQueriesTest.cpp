// Queries and blocks of the station, the labels and the service client
// that the module has no text of its own for yet, written on the enterprise
// schema as the module will write them: the columns they read exist, with
// the types the module expects, and the package functions they call give
// their values. The station's own texts are run by tests/station/core.

#include "PlantFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::test
{

namespace
{

// Each test starts with the session formats set, company 12 chosen and plant data that adds
// typification 1 and quality 1.
class ModuleQueries : public PlantFixture
{
protected:
    void SetUp() override
    {
        PlantFixture::SetUp();
        // Sets the session formats before anything else runs. Later tests rely on them when text
        // binds are converted to dates.
        db->execute(u"BEGIN ZANTO.SET_NLS_PARAMETERS; END;"_s);
        // Company 12 chosen here is what ZANTO.PKG_ZANTO.Get_Empresa later returns. confirm writes
        // the same 12 as CODIGO_EMPRESA, so reads filtered by company find its rows.
        db->execute(u"BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"_s, {{u"empresa"_s, 12.0}});
        demo::smallplant::PlantBuilder(*db).write(
            {.typifications = {{.id = 1, .description = u"Macho jovem"_s}},
             .qualities = {{.id = 1, .description = u"Boa"_s}}});
    }

    // The confirmation's insert, with each bind of the type it is given.
    void confirm(const QVariant &key, int sequence, const QVariant &document, const QString &earTag)
    {
        // Runs the insert inside an anonymous block. CRACHA is the sequence padded to four digits
        // (7 gives "0007"). The key and the document keep the variant types the caller passes.
        // ID_QUALIDADE is bound as a null QVariant, so the column stays null.
        db->execute(
            u"BEGIN INSERT INTO ZANTO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, DATA_ABATE, CODIGO_EMPRESA, "
            u"CRACHA, "
            u"NUMERO_BRINCO, ID_DIA, ID_LOTE_ABATE, SEQUENCIA_ABATE, SEXO, ID_IDADE, IDADE_MESES, ID_RACA, "
            u"RESULTADO_CLASSIFICACAO, MANUAL, ID_LINHA_ABATE, ID_ESPECIE, ID_RECEBIMENTO_GADO, TAG_RFID, "
            u"ID_TIPIFICACAO, ID_QUALIDADE) VALUES (:ID_REGISTRO_ABATE, :DATA_ABATE, :CODIGO_EMPRESA, "
            u":CRACHA, "
            u":NUMERO_BRINCO, :ID_DIA, :ID_LOTE_ABATE, :SEQUENCIA_ABATE, :SEXO, :ID_IDADE, :IDADE_MESES, "
            u":ID_RACA, "
            u":RESULTADO_CLASSIFICACAO, :MANUAL, :ID_LINHA_ABATE, :ID_ESPECIE, :ID_RECEBIMENTO_GADO, "
            u":TAG_RFID, "
            u":ID_TIPIFICACAO, :ID_QUALIDADE); END;"_s,
            {{u"ID_REGISTRO_ABATE"_s, key},
             {u"DATA_ABATE"_s, slaughterDay()},
             {u"CODIGO_EMPRESA"_s, 12.0},
             {u"CRACHA"_s, u"%1"_s.arg(sequence, 4, 10, QLatin1Char('0'))},
             {u"NUMERO_BRINCO"_s, earTag},
             {u"ID_DIA"_s, document},
             {u"ID_LOTE_ABATE"_s, 500.0},
             {u"SEQUENCIA_ABATE"_s, double(sequence)},
             {u"SEXO"_s, u"M"_s},
             {u"ID_IDADE"_s, 3.0},
             {u"IDADE_MESES"_s, 30},
             {u"ID_RACA"_s, 1},
             {u"RESULTADO_CLASSIFICACAO"_s, u"EX"_s},
             {u"MANUAL"_s, 0},
             {u"ID_LINHA_ABATE"_s, 1.0},
             {u"ID_ESPECIE"_s, 1.0},
             {u"ID_RECEBIMENTO_GADO"_s, 200.0},
             {u"TAG_RFID"_s, u"982000123456789"_s},
             {u"ID_TIPIFICACAO"_s, 1.0},
             {u"ID_QUALIDADE"_s, QVariant()}});
    }

    // For each expected name, finds the result column and compares its seen type. Comparing names
    // gives readable failures. ASSERT_GE ends only this helper, not the calling test.
    void expectTypes(const Result &r, const std::vector<std::pair<QString, Seen>> &expected)
    {
        for (const auto &[name, type] : expected) {
            const int i = r.index(name);
            ASSERT_GE(i, 0) << name.toStdString();
            EXPECT_STREQ(seenName(seen(r.columns[size_t(i)].type)), seenName(type)) << name.toStdString();
        }
    }
};

} // namespace

// Confirms record 7 for document 800, writes its anomaly history without duplicates, reads the
// record back joined to its lot's purchase order, and finds the document already registered that
// day, with LPAD turning sequence 7 into "007".
TEST_F(ModuleQueries, ConfirmationWritesTheRecordAndItsAnomalyHistoryOnce)
{
    // The key is read from the sequence as a double and passed as qlonglong. The checks below
    // expect this first value to be 1.
    confirm(
        qlonglong(scalar(u"SELECT ZANTO_PEC.SQ_REGISTRO_ABATE.NEXTVAL SEQUENCIAL FROM DUAL"_s).toDouble()), 7,
        800, u"105350012345678"_s);
    // Inserts one history row unless a row with the same record, reason and control point exists.
    // A null point is stored and compared as 'CAL' through NVL.
    const QString writer =
        u"BEGIN INSERT INTO ZANTO_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE, "
        u"RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO, PONTO_CONTROLE) "
        u"SELECT ZANTO_PEC.SQ_HISTORICO_ANOMALIA.NEXTVAL, :ID_REGISTRO_ABATE, :RESULTADO_CLASSIFICACAO, "
        u":MOTIVO_DESCLASSIFICACAO, NVL(:PONTO_CONTROLE, 'CAL') FROM DUAL WHERE NOT EXISTS (SELECT 1 "
        u"FROM ZANTO_PEC.HISTORICO_ANOMALIA H WHERE H.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE "
        u"AND H.MOTIVO_DESCLASSIFICACAO = :MOTIVO_DESCLASSIFICACAO "
        u"AND H.PONTO_CONTROLE = NVL(:PONTO_CONTROLE, 'CAL')); END;"_s;
    // A null point inserts a 'CAL' row with id 1. The explicit 'CAL' finds that row and inserts
    // nothing. 'CUR' inserts id 2, so the skipped call must not have used a sequence value.
    for (const QVariant &point : {QVariant(), QVariant(u"CAL"_s), QVariant(u"CUR"_s)})
        db->execute(writer, {{u"ID_REGISTRO_ABATE"_s, 1.0},
                             {u"RESULTADO_CLASSIFICACAO"_s, u"NE"_s},
                             {u"MOTIVO_DESCLASSIFICACAO"_s, u"S#D.I.A."_s},
                             {u"PONTO_CONTROLE"_s, point}});
    EXPECT_EQ(rows(u"SELECT ID_HISTORICO_ANOMALIA, PONTO_CONTROLE FROM ZANTO_PEC.HISTORICO_ANOMALIA "
                   u"ORDER BY ID_HISTORICO_ANOMALIA"_s),
              (QList<QVariantList>{{qlonglong(1), u"CAL"_s}, {qlonglong(2), u"CUR"_s}}));

    // A second copy reads the record with the lot's leather-label flag.
    const Result copy =
        run(u"SELECT R.*, O.IMPRIMIR_ETIQUETA_COURO FROM ZANTO_PEC.REGISTRO_ABATE R "
            u"JOIN ZANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE "
            u"JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
            u"WHERE R.DATA_ABATE = :data_abate AND R.SEQUENCIA_ABATE = :sequencia_abate "
            u"AND R.CODIGO_EMPRESA = :codigo_empresa"_s,
            {{u"data_abate"_s, slaughterDay()}, {u"sequencia_abate"_s, 7.0}, {u"codigo_empresa"_s, 12.0}});
    // Date, sequence 7 and company 12 must pick out exactly the record confirm wrote.
    ASSERT_EQ(copy.rows.size(), 1);
    EXPECT_EQ(copy.at(0, u"CRACHA"_s), QVariant(u"0007"_s));
    EXPECT_EQ(copy.at(0, u"ID_REGISTRO_ABATE"_s), QVariant(qlonglong(1)));
    EXPECT_EQ(copy.at(0, u"DATA_ABATE"_s), QVariant(slaughterDay()));
    // The null bind for ID_QUALIDADE reads back as a null QVariant.
    EXPECT_EQ(copy.at(0, u"ID_QUALIDADE"_s), QVariant());
    EXPECT_EQ(copy.at(0, u"IMPRIMIR_ETIQUETA_COURO"_s), QVariant(qlonglong(1)));
    // The record's own columns must keep the integer widths of their declarations, and the flag
    // joined from the purchase order must come back as Int8.
    expectTypes(copy, {{u"ID_REGISTRO_ABATE"_s, Seen::Int64},
                       {u"SEQUENCIA_ABATE"_s, Seen::Int32},
                       {u"ID_DIA"_s, Seen::Int64},
                       {u"IMPRIMIR_ETIQUETA_COURO"_s, Seen::Int8}});

    // The document is already registered that day.
    EXPECT_EQ(
        rows(u"SELECT R.ID_REGISTRO_ABATE, LPAD(R.SEQUENCIA_ABATE,3,0) SEQUENCIA_ABATE "
             u"FROM ZANTO_PEC.REGISTRO_ABATE R WHERE R.DATA_ABATE = :DATA_ABATE AND R.ID_DIA = :ID_DIA"_s,
             {{u"DATA_ABATE"_s, slaughterDay()}, {u"ID_DIA"_s, 800}}),
        (QList<QVariantList>{{qlonglong(1), u"007"_s}}));
}

// Looks up a document by its full number or its SISBOV number, but only among documents whose GTA
// receiving belongs to lot 500's pens. When the document gives no age, the age is the whole months
// since birth.
TEST_F(ModuleQueries, EarTagIsFoundByItsFullOrShortNumberWithItsAge)
{
    const QString lookup =
        u"SELECT D.ID_DIA, D.SEXO, NVL(D.IDADE_MESES, TRUNC(MONTHS_BETWEEN(SYSDATE, D.DATA_NASCIMENTO))) "
        u"IDADE_MESES, "
        u"D.ID_RACA, R.DESCRICAO DESCRICAO_RACA FROM ZANTO_PEC.DIA D "
        u"JOIN ZANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA LEFT JOIN ZANTO_PEC.RACA R ON R.ID_RACA = D.ID_RACA "
        u"WHERE (D.NUMERO_DIA = :DIA OR D.SISBOV = :DIA) AND G.ID_RECEBIMENTO_GADO IN (SELECT "
        u"I.ID_RECEBIMENTO_GADO "
        u"FROM ZANTO_PEC.LOTE_ABATE_CURRAL C JOIN ZANTO_PEC.ITEM_RECEBIMENTO_GADO I "
        u"ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO WHERE C.ID_LOTE_ABATE = :LOTE)"_s;
    // Each case holds the number looked up and the expected row. A breed-less document gives nulls
    // from the LEFT JOIN to RACA.
    const struct {
        QString tag;
        QVariantList row;
    } cases[] = {
        {u"105350012345678"_s, {qlonglong(800), u"M"_s, qlonglong(30), qlonglong(1), u"Nelore"_s}},
        {u"345678"_s, {qlonglong(800), u"M"_s, qlonglong(30), qlonglong(1), u"Nelore"_s}},
        // No age on the document: whole months since birth.
        {u"345679"_s, {qlonglong(801), u"F"_s, 24.0, QVariant(), QVariant()}},
    };
    // Values are compared as text, so 24.0 and a returned integer 24 both read "24", and a null
    // matches QVariant()'s empty text.
    for (const auto &c : cases) {
        const Result r = run(lookup, {{u"DIA"_s, c.tag}, {u"LOTE"_s, 500}});
        ASSERT_EQ(r.rows.size(), 1) << c.tag.toStdString();
        EXPECT_EQ(r.rows[0].size(), c.row.size());
        for (int i = 0; i < c.row.size(); ++i)
            EXPECT_EQ(r.rows[0][i].toString(), c.row[i].toString()) << c.tag.toStdString() << " column " << i;
    }
}

TEST_F(ModuleQueries, GendersOfAnAgeBandAndWhatThePensRegisteredOfAnAnimal)
{
    // Genders allowed for an age band (a gender without bands takes all).
    db->execute(u"INSERT INTO ZANTO_PEC.GENERO_IDADE (ID_GENERO, ID_IDADE) VALUES (1, 3)"_s);
    // A bind of 0 switches off the species or age-band filter. Otherwise a gender passes if it is
    // linked to the band, or if it has no band rows at all.
    const QString allowed =
        u"SELECT DISTINCT G.ID_GENERO FROM ZANTO_PEC.GENERO G JOIN ZANTO_PEC.ESPECIE_GADO E "
        u"ON E.ID_GENERO = G.ID_GENERO WHERE (E.ID_ESPECIE_GADO = :ID_ESPECIE_GADO OR :ID_ESPECIE_GADO = 0) "
        u"AND (:ID_IDADE = 0 OR EXISTS (SELECT 1 FROM ZANTO_PEC.GENERO_IDADE GI WHERE GI.ID_GENERO = "
        u"G.ID_GENERO "
        u"AND GI.ID_IDADE = :ID_IDADE) OR NOT EXISTS (SELECT 1 FROM ZANTO_PEC.GENERO_IDADE GI "
        u"WHERE GI.ID_GENERO = G.ID_GENERO))"_s;
    // Band 3 is linked to gender 1 above, so gender 1 is returned.
    EXPECT_EQ(rows(allowed, {{u"ID_IDADE"_s, 3}, {u"ID_ESPECIE_GADO"_s, 0}}),
              QList<QVariantList>{{qlonglong(1)}});
    // With band 1, gender 1 has a band row but none for band 1, so it drops out and nothing is
    // returned.
    EXPECT_TRUE(rows(allowed, {{u"ID_IDADE"_s, 1}, {u"ID_ESPECIE_GADO"_s, 0}}).isEmpty());

    // What the pens registered of the animal, by its short number.
    db->execute(
        u"INSERT INTO ZANTO_PEC.REGISTRO_CURRAL (ID_REGISTRO_CURRAL, ID_LOTE_ABATE, ID_DIA, SEXO, ID_IDADE, "
        u"ID_RACA) VALUES (1, 500, 801, 'M', 2, 1)"_s);
    // The pen record for document 801 gives sex, age band 2 and breed 1. Its age falls back to
    // months since the pen's birth date, then the document's. The expected 24 matches what the
    // document lookup found for the same animal.
    EXPECT_EQ(rows(u"SELECT RC.SEXO, I.CODIGO_IDADE, NVL(RC.IDADE_MESES, TRUNC(MONTHS_BETWEEN(SYSDATE, "
                   u"NVL(RC.DATA_NASCIMENTO, D.DATA_NASCIMENTO)))) IDADE_MESES, RC.ID_RACA, RC.ID_IDADE, "
                   u"R.DESCRICAO DESCRICAO_RACA FROM ZANTO_PEC.REGISTRO_CURRAL RC JOIN ZANTO_PEC.DIA D "
                   u"ON D.ID_DIA = RC.ID_DIA LEFT JOIN ZANTO_PEC.IDADE I ON I.ID_IDADE = RC.ID_IDADE "
                   u"LEFT JOIN ZANTO_PEC.RACA R ON R.ID_RACA = RC.ID_RACA WHERE RC.ID_LOTE_ABATE = :LOTE "
                   u"AND (D.NUMERO_DIA = :DIA OR D.SISBOV = :DIA)"_s,
                   {{u"LOTE"_s, 500}, {u"DIA"_s, u"345679"_s}}),
              (QList<QVariantList>{{u"M"_s, qlonglong(2), 24.0, qlonglong(1), qlonglong(2), u"Nelore"_s}}));
}

// A short number that two unslaughtered documents share shows as a count of 2 on their date. Once
// one is slaughtered, only the other remains.
TEST_F(ModuleQueries, ShortNumberSharedByTwoUnslaughteredDocumentsIsAmbiguous)
{
    // A 14-character number carries its short number at positions 8 to 13.
    db->execute(
        u"INSERT INTO ZANTO_PEC.DIA (ID_DIA, ID_GTA, NUMERO_DIA, SEXO) VALUES (802, 700, '12345673456789', 'M')"_s);
    // Takes the six characters at position 8 of a 14-character number or position 10 of a
    // 16-character one, or the SISBOV column. Example: '12345673456789' holds '345678' at position
    // 8. The window counts matches per slaughter date, and ROWNUM = 1 keeps the newest date.
    const QString shortNumber =
        u"SELECT * FROM (SELECT D.NUMERO_DIA, O.DATA_ABATE, COUNT(*) OVER (PARTITION BY O.DATA_ABATE) "
        u"qtde_data "
        u"FROM ZANTO_PEC.DIA D JOIN ZANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA JOIN ZANTO_PEC.RECEBIMENTO_GADO R "
        u"ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O "
        u"ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO WHERE NOT EXISTS (SELECT 1 "
        u"FROM ZANTO_PEC.REGISTRO_ABATE RA WHERE RA.ID_DIA = D.ID_DIA) AND ((LENGTH(D.NUMERO_DIA) = 14 "
        u"AND SUBSTR(D.NUMERO_DIA, 8, 6) = :SISBOV) OR (LENGTH(D.NUMERO_DIA) = 16 "
        u"AND SUBSTR(D.NUMERO_DIA, 10, 6) = :SISBOV) OR D.SISBOV = :SISBOV) ORDER BY O.DATA_ABATE DESC) "
        u"WHERE ROWNUM = 1"_s;
    const QVariantMap binds{{u"SISBOV"_s, u"345678"_s}};
    // Document 800 and the new 802 both match '345678' on the same date, so the count is 2.
    EXPECT_EQ(run(shortNumber, binds).at(0, u"QTDE_DATA"_s), QVariant(qlonglong(2)));
    // The new slaughter record gives document 800 a REGISTRO_ABATE row, so NOT EXISTS excludes it.
    // Only 802 is left, with a count of 1.
    confirm(1, 1, 800, u"105350012345678"_s);
    const Result r = run(shortNumber, binds);
    EXPECT_EQ(r.rows, (QList<QVariantList>{{u"12345673456789"_s, slaughterDay(), qlonglong(1)}}));
}

TEST_F(ModuleQueries, PreSlaughterAnomaliesCountWhenTheDestinationRefusesThem)
{
    // Both flags are needed: the GTA branch requires G.DESCLASSIFICADO = 1 and the document branch
    // D.DESCLASSIFICADO = 1.
    db->execute(u"UPDATE ZANTO_PEC.DIA SET DESCLASSIFICADO = 1 WHERE ID_DIA = 800"_s);
    db->execute(u"UPDATE ZANTO_PEC.GTA SET DESCLASSIFICADO = 1 WHERE ID_GTA = 700"_s);
    db->execute(u"INSERT INTO ZANTO_PEC.HISTORICO_ANOMALIA_DIA (ID_HISTORICO_ANOMALIA_DIA, ID_DIA, "
                u"MOTIVO_DESCLASSIFICACAO, RESULTADO_CLASSIFICACAO) VALUES (1, 800, 'S#D.I.A.', 'NE')"_s);
    db->execute(u"INSERT INTO ZANTO_PEC.HISTORICO_ANOMALIA_GTA (ID_HISTORICO_ANOMALIA_GTA, ID_GTA, "
                u"MOTIVO_DESCLASSIFICACAO, RESULTADO_CLASSIFICACAO) VALUES (1, 700, 'ANTIB', 'NE')"_s);
    // Unions the GTA and document anomaly histories, keeping reasons that the chosen destination
    // marks with DESCLASSIFICA = 1. LISTAGG ... OVER () puts the whole list on every row, cut to
    // 40 and 100 characters. QTDE_LINHAS counts the union's rows before DISTINCT removes
    // duplicates.
    const QString anomalies =
        u"SELECT DISTINCT U.MOTIVO, SUBSTR(LISTAGG(U.MOTIVO, ', ') WITHIN GROUP (ORDER BY U.MOTIVO) OVER (), "
        u"1, 40) "
        u"MOTIVOS_AB, SUBSTR(LISTAGG(U.DESCRICAO, ', ') WITHIN GROUP (ORDER BY U.MOTIVO) OVER (), 1, 100) "
        u"DESCRICAO, "
        u"U.RESULTADO_CLASSIFICACAO, COUNT(*) OVER () QTDE_LINHAS FROM ("
        u"SELECT HG.MOTIVO_DESCLASSIFICACAO MOTIVO, HG.RESULTADO_CLASSIFICACAO, M.DESCRICAO "
        u"FROM ZANTO_PEC.DIA D JOIN ZANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA "
        u"JOIN ZANTO_PEC.HISTORICO_ANOMALIA_GTA HG ON HG.ID_GTA = G.ID_GTA "
        u"JOIN ZANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = HG.MOTIVO_DESCLASSIFICACAO "
        u"JOIN ZANTO_PEC.DESTINO_ABATE_MOTIVO DM ON DM.MOTIVO_DESCLASSIFICACAO = HG.MOTIVO_DESCLASSIFICACAO "
        u"JOIN ZANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = DM.ID_DESTINO_ABATE "
        u"WHERE D.ID_DIA = :DIA AND G.DESCLASSIFICADO = 1 AND DA.SIGLA = :SIGLA_DESTINO AND DM.DESCLASSIFICA "
        u"= 1 "
        u"UNION ALL "
        u"SELECT HD.MOTIVO_DESCLASSIFICACAO, HD.RESULTADO_CLASSIFICACAO, M.DESCRICAO "
        u"FROM ZANTO_PEC.DIA D JOIN ZANTO_PEC.HISTORICO_ANOMALIA_DIA HD ON HD.ID_DIA = D.ID_DIA "
        u"JOIN ZANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = HD.MOTIVO_DESCLASSIFICACAO "
        u"JOIN ZANTO_PEC.DESTINO_ABATE_MOTIVO DM ON DM.MOTIVO_DESCLASSIFICACAO = HD.MOTIVO_DESCLASSIFICACAO "
        u"JOIN ZANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = DM.ID_DESTINO_ABATE "
        u"WHERE D.ID_DIA = :DIA AND D.DESCLASSIFICADO = 1 AND DA.SIGLA = :SIGLA_DESTINO "
        u"AND DM.DESCLASSIFICA = 1) U ORDER BY U.MOTIVO"_s;
    // Europe refuses both; the listed farms neither.
    EXPECT_EQ(
        rows(anomalies, {{u"DIA"_s, 800}, {u"SIGLA_DESTINO"_s, u"UE"_s}}),
        (QList<QVariantList>{{u"ANTIB"_s, u"ANTIB, S#D.I.A."_s,
                              u"Carência de antibiótico, Sexo difere do D.I.A."_s, u"NE"_s, qlonglong(2)},
                             {u"S#D.I.A."_s, u"ANTIB, S#D.I.A."_s,
                              u"Carência de antibiótico, Sexo difere do D.I.A."_s, u"NE"_s, qlonglong(2)}}));
    // The destination "LISTA" marks neither reason as refused, so no row qualifies.
    EXPECT_TRUE(rows(anomalies, {{u"DIA"_s, 800}, {u"SIGLA_DESTINO"_s, u"LISTA"_s}}).isEmpty());
}

// Builds the correlation row for the second of two records in lot 500, including the lot's last
// sequence number.
TEST_F(ModuleQueries, CorrelationRowOfANewRecord)
{
    // Sequences 101 and 102 in lot 500 make 101 the lot's first number.
    confirm(1, 101, 800, u"105350012345678"_s);
    confirm(2, 102, 801, u"105350012345679"_s);
    // nr_sequencial_final is the lowest sequence in the lot plus its head count minus 1; the
    // expected 115 is 101 + 15 - 1, so lot 500's pens hold 15 head. nr_lote_abate joins the order
    // id and the lot sequence, giving "100-2". The lot id is bound twice under separate names.
    const QString correlation =
        u"SELECT * FROM (SELECT r.data_abate, NVL(pr.cnpj_propriedade, fornecedor.cpf_cnpj) "
        u"st_forn_cpf_cnpj, "
        u"NVL(pr.inscricao_produtor, fornecedor.rg_inscricao) st_forn_ie, "
        u"ZANTO_PEC.PKG_NOTA_FISCAL_PRODUTOR.CONCATENA_NOTA_PRODUTOR(oc.id_ordem_compra_gado) forn_nfs, "
        u"oc.id_ordem_compra_gado || '-' || lote.sequencia nr_lote_abate, r.sequencia_abate nr_sequencial, "
        u"(SELECT MIN(r2.sequencia_abate) FROM ZANTO_PEC.REGISTRO_ABATE r2 "
        u"WHERE r2.id_lote_abate = lote.id_lote_abate) + lote.quantidade_cabecas - 1 nr_sequencial_final, "
        u"lote.sequencia id_escala_abate, r.id_registro_abate "
        u"FROM ZANTO_PEC.ESPECIE_GADO e, ZANTO_VEN.ENTIDADE fornecedor, ZANTO_PEC.PROPRIEDADE_RURAL pr, "
        u"ZANTO_PEC.ORDEM_COMPRA_GADO oc, ZANTO_PEC.REGISTRO_ABATE r, (SELECT ll.id_lote_abate, "
        u"ll.id_ordem_compra_gado, ll.numero_lote, ll.sequencia, SUM(lc.quantidade) quantidade_cabecas "
        u"FROM ZANTO_PEC.LOTE_ABATE_CURRAL lc, ZANTO_PEC.LOTE_ABATE ll WHERE lc.id_lote_abate = "
        u"ll.id_lote_abate "
        u"AND ll.id_lote_abate = :id_lote_abate_1 GROUP BY ll.id_lote_abate, ll.id_ordem_compra_gado, "
        u"ll.numero_lote, ll.sequencia) lote WHERE e.id_especie_gado = r.id_especie "
        u"AND lote.id_lote_abate = r.id_lote_abate AND lote.id_ordem_compra_gado = oc.id_ordem_compra_gado "
        u"AND pr.id_propriedade_rural = oc.id_propriedade_rural AND oc.id_entidade_proprietario = "
        u"fornecedor.id_entidade AND r.id_lote_abate = :id_lote_abate_2) WHERE id_registro_abate = :id_registro_abate"_s;
    const Result r =
        run(correlation,
            {{u"id_lote_abate_1"_s, 500.0}, {u"id_lote_abate_2"_s, 500.0}, {u"id_registro_abate"_s, 2.0}});
    ASSERT_EQ(r.rows.size(), 1);
    // The cell after the producer registration is the value returned by CONCATENA_NOTA_PRODUTOR
    // for the order.
    EXPECT_EQ(r.rows[0],
              (QVariantList{slaughterDay(), u"11.222.333/0001-44"_s, u"IE-9"_s, u"987,4521"_s, u"100-2"_s,
                            qlonglong(102), qlonglong(115), qlonglong(2), qlonglong(2)}));
    // Columns taken from the tables keep their declared types through the
    // outer selection; computed ones are typed by their values.
    expectTypes(r, {{u"DATA_ABATE"_s, Seen::Date},
                    {u"NR_SEQUENCIAL"_s, Seen::Int32},
                    {u"ID_ESCALA_ABATE"_s, Seen::Int32}});
}

TEST_F(ModuleQueries, DeviceParametersOfTheWorkstation)
{
    // The SQL comment after SELECT must not stop the query from parsing, and both binds must match
    // the workstation row.
    const Result devices = run(u"SELECT /*RotinasBalanca*/ * FROM ZANTO_PCP.PARAMETRO_BALANCA "
                               u"WHERE estacao = :nomeEstacao AND codigo_empresa = :codigoEmpresa"_s,
                               {{u"nomeEstacao"_s, u"ABATE01"_s}, {u"codigoEmpresa"_s, 12}});
    ASSERT_EQ(devices.rows.size(), 1);
    // A whole number comes back as qlonglong, a fractional one as a double and a code as text.
    EXPECT_EQ(devices.at(0, u"BITS_SEGUNDOS_LEITOR"_s), QVariant(qlonglong(9600)));
    EXPECT_EQ(devices.at(0, u"BITS_PARADA_LEITOR"_s), QVariant(1.5));
    EXPECT_EQ(devices.at(0, u"TIPO_LEITOR"_s), QVariant(u"S"_s));

    // The printer resolution of the session's company and workstation.
    EXPECT_EQ(scalar(u"SELECT RESOLUCAO_IMPRESSORA_ZEBRA FROM ZANTO_PCP.PARAMETRO_BALANCA "
                     u"WHERE CODIGO_EMPRESA = ZANTO.PKG_ZANTO.Get_Empresa AND ESTACAO = :ESTACAO"_s,
                     {{u"ESTACAO"_s, u"ABATE01"_s}}),
              QVariant(u"2"_s));
}

TEST_F(ModuleQueries, PrinterGraphicsAreListedAndTheirSendIsLogged)
{
    // The packages are inserted out of order, so the ORDER BY below must still give id 1 before id
    // 2.
    db->execute(u"INSERT INTO ZANTO_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) VALUES (2, 'Selos')"_s);
    db->execute(u"INSERT INTO ZANTO_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) VALUES (1, 'Logotipos')"_s);
    db->execute(u"INSERT INTO ZANTO_PCP.ARQUIVOS_GRF (ID_ARQUIVOS_GRF, ID_PACOTE_GRF, NOME_ARQUIVO, ARQUIVO) "
                u"VALUES (10, 2, 'SIF.GRF', '~DGR:SIF.GRF,4,1,FF')"_s);
    // Key 1 lists package 2 and key 99 lists package 3. The file query reads key 1, so only
    // package 2's file is returned.
    db->execute(u"INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (99, 3)"_s);
    db->execute(u"INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 2)"_s);

    const Result packages =
        run(u"SELECT 0 SELECIONADO, P.* FROM ZANTO_PCP.PACOTE_GRF P ORDER BY P.ID_PACOTE_GRF"_s);
    // The constant SELECIONADO comes first as an integer 0, then P.* in table order. The last
    // column of each package stays null.
    EXPECT_EQ(packages.rows, (QList<QVariantList>{{qlonglong(0), qlonglong(1), u"Logotipos"_s, QVariant()},
                                                  {qlonglong(0), qlonglong(2), u"Selos"_s, QVariant()}}));
    // RPAD(' ', 254) must keep all 254 blanks rather than trimming them.
    const Result files =
        run(u"SELECT 1 SELECIONADO, A.ID_ARQUIVOS_GRF, A.NOME_ARQUIVO, RPAD(' ', 254) STATUS, "
            u"P.DESCRICAO DESCRICAO_PACOTE FROM ZANTO_PCP.ARQUIVOS_GRF A JOIN ZANTO_PCP.PACOTE_GRF P "
            u"ON P.ID_PACOTE_GRF = A.ID_PACOTE_GRF WHERE A.ID_PACOTE_GRF IN "
            u"(SELECT NUMERO FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 1) ORDER BY A.ID_PACOTE_GRF"_s);
    ASSERT_EQ(files.rows.size(), 1);
    EXPECT_EQ(files.at(0, u"STATUS"_s).toString().size(), 254);
    EXPECT_EQ(files.at(0, u"DESCRICAO_PACOTE"_s), QVariant(u"Selos"_s));

    // The log block commits on its own, even inside an open transaction.
    db->begin();
    // The block commits inside itself, so its row must survive the rollback below.
    db->execute(
        u"begin insert into zanto_pcp.arquivos_grf_impressao (id_arquivos_grf_impressao, id_arquivos_grf, "
        u"descricao_pacote, nome_arquivo, data_impressao, usuario_impressao, estacao_trabalho, "
        u"porta_impressao) values (zanto_pcp.sq_arquivos_grf_impressao.nextval, :id_arquivos_grf, "
        u":descricao_pacote, :nome_arquivo, sysdate, trim(user), :estacao_trabalho, :porta_impressao); "
        u"commit; end;"_s,
        {{u"id_arquivos_grf"_s, 10.0},
         {u"descricao_pacote"_s, u"Selos"_s},
         {u"nome_arquivo"_s, u"SIF.GRF"_s},
         {u"estacao_trabalho"_s, u"ABATE01"_s},
         {u"porta_impressao"_s, u"LPT1"_s}});
    // Rolls back only if the transaction is still open; if the block's commit closed it, there is
    // nothing to roll back.
    if (db->inTransaction())
        db->rollback();
    // The first sequence value gives id 1. The date and user columns are whatever SYSDATE and
    // TRIM(USER) returned in this session.
    EXPECT_EQ(
        rows(u"SELECT ID_ARQUIVOS_GRF_IMPRESSAO, NOME_ARQUIVO, DATA_IMPRESSAO, USUARIO_IMPRESSAO, "
             u"ESTACAO_TRABALHO, PORTA_IMPRESSAO FROM ZANTO_PCP.ARQUIVOS_GRF_IMPRESSAO"_s),
        (QList<QVariantList>{{qlonglong(1), u"SIF.GRF"_s, QDateTime(QDate(2026, 12, 15), QTime(10, 30, 15)),
                              u"TESTER"_s, u"ABATE01"_s, u"LPT1"_s}}));
}

// Reads a resource registration by API name and resource, and the login settings chosen by name or
// by API id.
TEST_F(ModuleQueries, IntegrationRegistryAndLoginSettings)
{
    // The resource registry for "ECOTRACE" and key 0.
    const QString resource =
        u"SELECT R.ID_INTEGRACAO_RECURSO, A.ID_INTEGRACAO_API, R.NOME_RECURSO, R.STORED_PROCEDURE "
        u"FROM ZANTO_MAT.INTEGRACAO_RECURSO R JOIN ZANTO_MAT.INTEGRACAO_API A "
        u"ON R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API WHERE Upper(A.NOME) = 'ECOTRACE' AND 0 = 0 "
        u"AND R.NOME_RECURSO = :NOME_RECURSO UNION SELECT R.ID_INTEGRACAO_RECURSO, A.ID_INTEGRACAO_API, "
        u"R.NOME_RECURSO, R.STORED_PROCEDURE FROM ZANTO_MAT.INTEGRACAO_RECURSO R JOIN "
        u"ZANTO_MAT.INTEGRACAO_API A "
        u"ON R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API WHERE A.ID_INTEGRACAO_API = 0 "
        u"AND R.NOME_RECURSO = :NOME_RECURSO"_s;
    // UNION merges what the name branch and the id-0 branch find. The stored procedure text keeps
    // its leading and trailing blanks.
    const Result r = run(resource, {{u"NOME_RECURSO"_s, u"EnviaCorrelacionamentoAbate"_s}});
    EXPECT_EQ(r.rows, (QList<QVariantList>{{qlonglong(11), qlonglong(1), u"EnviaCorrelacionamentoAbate"_s,
                                            u"  /Ecotrace/Correlacionamento "_s}}));
    // The id column's declared type must reach the result as Int32.
    EXPECT_EQ(seen(r.columns[0].type), Seen::Int32);
    // A resource name with no registration gives no rows.
    EXPECT_TRUE(run(resource, {{u"NOME_RECURSO"_s, u"EscalaAbate"_s}}).rows.isEmpty());

    // The first branch applies only when the id bind is 0. Otherwise only the branch that matches
    // by id can return rows.
    const QString settings =
        u"SELECT USUARIO, SENHA, URL FROM ZANTO_MAT.INTEGRACAO_API WHERE Upper(NOME) = :NOME "
        u"AND :ID_INTEGRACAO_API = 0 UNION ALL SELECT USUARIO, SENHA, URL "
        u"FROM ZANTO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API"_s;
    EXPECT_EQ(rows(settings, {{u"NOME"_s, u"ECOTRACE"_s}, {u"ID_INTEGRACAO_API"_s, 0}}),
              (QList<QVariantList>{{u"abate@frigorifico"_s, u"senha"_s, u"https://127.0.0.1:8443"_s}}));
    // With id 7 the name branch is off, and no API has id 7, so the result is empty.
    EXPECT_TRUE(rows(settings, {{u"NOME"_s, u"ECOTRACE"_s}, {u"ID_INTEGRACAO_API"_s, 7}}).isEmpty());
}

TEST_F(ModuleQueries, BarcodeRecordTakesTheSlaughterDateAsDayMonthYearText)
{
    // Every bind except the id is text. The engine converts the numeric texts to numbers, so '12'
    // reads back as 12 and '512.5' as 512.5.
    db->execute(
        u"BEGIN INSERT INTO ZANTO_PEC.CARCACA_PESAGEM_ECOTRACE (ID_CARCACA_PESAGEM, CODIGO_BARRA, "
        u"DATA_ABATE, SEQUENCIAL, NUMERO_LOTE_ABATE, TIPO_SELO, PESO_VIVO, PESO_CARCACA, PESO_PAGADORIA, "
        u"NUMERO_LADO) VALUES (:ID_CARCACA_PESAGEM, :CODIGO_BARRA, :DATA_ABATE, :SEQUENCIAL, "
        u":NUMERO_LOTE_ABATE, :TIPO_SELO, :PESO_VIVO, :PESO_CARCACA, :PESO_PAGADORIA, :NUMERO_LADO); END;"_s,
        {{u"ID_CARCACA_PESAGEM"_s, 55},
         {u"CODIGO_BARRA"_s, u"7891234567890"_s},
         {u"DATA_ABATE"_s, u"07/03/2024"_s},
         {u"SEQUENCIAL"_s, u"12"_s},
         {u"NUMERO_LOTE_ABATE"_s, u"345-1"_s},
         {u"TIPO_SELO"_s, u"SIF"_s},
         {u"PESO_VIVO"_s, u"512.5"_s},
         {u"PESO_CARCACA"_s, u"0"_s},
         {u"PESO_PAGADORIA"_s, u"280.25"_s},
         {u"NUMERO_LADO"_s, u"2"_s}});
    EXPECT_EQ(
        rows(
            u"SELECT CODIGO_BARRA, SEQUENCIAL, PESO_VIVO, NUMERO_LADO FROM ZANTO_PEC.CARCACA_PESAGEM_ECOTRACE"_s),
        (QList<QVariantList>{{u"7891234567890"_s, qlonglong(12), 512.5, qlonglong(2)}}));
    // The session's date format reads the text as a date, as Oracle does.
    const QVariant stored = scalar(u"SELECT DATA_ABATE FROM ZANTO_PEC.CARCACA_PESAGEM_ECOTRACE"_s);
    // The day/month/year text must be stored as a date at midnight, not as text. On failure, the
    // stored type and value are printed.
    EXPECT_EQ(stored, QVariant(QDateTime(QDate(2024, 3, 7), QTime(0, 0))))
        << "stored as " << stored.typeName() << " " << stored.toString().toStdString();
    // An explicit TO_DATE with the same day/month/year text must find the stored row.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM ZANTO_PEC.CARCACA_PESAGEM_ECOTRACE "
                     u"WHERE DATA_ABATE = TO_DATE('07/03/2024', 'DD/MM/YYYY')"_s),
              QVariant(qlonglong(1)));
}

} // namespace zanto::engine::test
