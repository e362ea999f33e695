// The enterprise database's package functions and procedures that the
// station's queries call, on a small plant.

#include "PlantFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::test
{

namespace
{

// Adds a helper that calls one package function through a SELECT from DUAL and returns its single
// value.
class StoredPrograms : public PlantFixture
{
protected:
    // Builds one numbered placeholder per argument: three arguments give "fn(:A0, :A1, :A2)", with
    // A0 to A2 bound in order. With no arguments the call is written as "fn()". The function name
    // is spliced as text.
    QVariant call(const QString &function, const QVariantList &args)
    {
        QStringList placeholders;
        QVariantMap binds;
        for (int i = 0; i < args.size(); ++i) {
            placeholders << u":A%1"_s.arg(i);
            binds.insert(u"A%1"_s.arg(i), args[i]);
        }
        return scalar(u"SELECT %1(%2) RESULTADO FROM DUAL"_s.arg(function, placeholders.join(u", "_s)),
                      binds);
    }
};

} // namespace

// Lot 500 and order 100 come from the fixture. The extra order 101 and lot 501 have no pens or
// transit documents, so the pen and lot-owner functions return null for them.
TEST_F(StoredPrograms, LotAndOrderTextsForTheLotList)
{
    // A second order whose producer, farm, pens and documents are unknown.
    db->execute(u"INSERT INTO ZANTO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, "
                u"ID_PROPRIEDADE_RURAL) VALUES (101, 12, 1)"_s);
    db->execute(u"INSERT INTO ZANTO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA) "
                u"VALUES (501, 101, TO_DATE('15/12/2026', 'DD/MM/YYYY'))"_s);
    const struct {
        const char *function;
        QVariant key;
        QVariant expected;
    } cases[] = {
        {"ZANTO_PEC.PKG_LOTE_ABATE.CURRAIS", 500, u"C-01, C-02"_s},
        {"ZANTO_PEC.PKG_LOTE_ABATE.CURRAIS", 501, QVariant()},
        // The farm of the lot's transit document belongs to Maria.
        {"ZANTO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE", 500, u"Maria Criadora"_s},
        {"ZANTO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE", 501, QVariant()},
        {"ZANTO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE", 500, u"Campo Grande/MS"_s},
        {"ZANTO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE", 501, QVariant()},
        // The order's owner is João; its farm has no city, so its name shows.
        {"ZANTO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA", 100, u"João Pecuarista"_s},
        {"ZANTO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA", 101, QVariant()},
        {"ZANTO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL", 100, u"Sítio Sem Cidade"_s},
        {"ZANTO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL", 101, u"Campo Grande/MS"_s},
        {"ZANTO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL", 999, QVariant()},
    };
    // The key goes into the failure message as an integer, so each case can be told apart.
    for (const auto &c : cases)
        EXPECT_EQ(call(QLatin1String(c.function), {c.key}), c.expected) << c.function << " " << c.key.toInt();

    // Documents registered against the lot itself count as well.
    db->execute(
        u"INSERT INTO ZANTO_PEC.GTA (ID_GTA, ID_LOTE_ABATE, ID_PROPRIEDADE_RURAL) VALUES (701, 501, 2)"_s);
    EXPECT_EQ(call(u"ZANTO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE"_s, {501}),
              QVariant(u"João Pecuarista"_s));
    db->execute(u"UPDATE ZANTO_PEC.GTA SET ID_LOTE_ABATE = 500 WHERE ID_GTA = 701"_s);
    EXPECT_EQ(call(u"ZANTO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE"_s, {500}),
              QVariant(u"João Pecuarista, Maria Criadora"_s));
    EXPECT_EQ(call(u"ZANTO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE"_s, {500}),
              QVariant(u"Campo Grande/MS, Sítio Sem Cidade"_s));
}

// The arguments are order, reception and lot. The narrowest key that is neither null nor zero
// decides: the lot's pens first, then what the reception brought, then what the order bought. Zero
// given as a double counts as absent, just like null.
TEST_F(StoredPrograms, SpeciesOfTheNarrowestGivenKey)
{
    const QString function = u"ZANTO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO"_s;
    const struct {
        QVariantList args; // order, reception, lot
        QVariant expected;
    } cases[] = {
        {{100, QVariant(), 500}, u"Boi, Vaca"_s},           // the lot's pens
        {{100, 200, 0}, u"Boi, Novilha, Vaca"_s},           // what the reception brought
        {{100, QVariant(), QVariant()}, u"Boi, Novilha"_s}, // what was bought
        {{100.0, 0.0, 0.0}, u"Boi, Novilha"_s},
        {{999, QVariant(), 999}, QVariant()},
    };
    // The expected text is also the failure message, since each case expects a different species
    // list.
    for (const auto &c : cases)
        EXPECT_EQ(call(function, c.args), c.expected) << c.expected.toString().toStdString();
}

// Order 100 gives "987,4521". The numbers are in numeric order, since as text "4521" would sort
// first. An unknown order gives null.
TEST_F(StoredPrograms, ProducerInvoicesAreJoinedAscendingWithoutRepeats)
{
    const QString function = u"ZANTO_PEC.PKG_NOTA_FISCAL_PRODUTOR.CONCATENA_NOTA_PRODUTOR"_s;
    EXPECT_EQ(call(function, {100}), QVariant(u"987,4521"_s));
    EXPECT_EQ(call(function, {999}), QVariant());
}

// The expected value is the destination the lot ends on. An anomaly refused by destination 1 moves
// the lot to 2, and one refused by 2 as well moves it to 3. When the chain ends or loops without
// an accepting destination, the result stays 1, and an unknown lot gives null.
TEST_F(StoredPrograms, LotIsDowngradedUntilADestinationAcceptsItsAnomalies)
{
    // Europe (1) refuses S#D.I.A., GTA-VENC, ANTIB and the retired ANTIGO;
    // the listed farms (2) refuse GTA-VENC only; the home market (3) nothing.
    const QString function = u"ZANTO_PEC.PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA"_s;
    const struct {
        const char *what;
        int gtaDisqualified;
        QStringList gtaMotives;
        int diaDisqualified;
        QStringList diaMotives;
        QVariantList args; // document, transit document, lot
        int chainEnd;      // 0: the home market accepts everything
        QVariant expected;
    } cases[] = {
        {"no anomaly", 1, {}, 0, {}, {0, 0, 500}, 0, 1},
        {"refused by Europe only", 1, {u"ANTIB"_s}, 0, {}, {0, 0, 500}, 0, 2},
        {"refused by Europe and the list", 1, {u"GTA-VENC"_s}, 0, {}, {0, 0, 500}, 0, 3},
        {"transit document not disqualified", 0, {u"GTA-VENC"_s}, 0, {}, {0, 0, 500}, 0, 1},
        {"retired motive", 1, {u"ANTIGO"_s}, 0, {}, {0, 0, 500}, 0, 1},
        {"every destination refuses", 1, {u"GTA-VENC"_s}, 0, {}, {0, 0, 500}, 1, 1},
        {"a loop in the chain", 1, {u"GTA-VENC"_s}, 0, {}, {0, 0, 500}, 2, 1},
        // An animal document's own anomalies count only when it is asked about.
        {"document anomalies, lot asked", 0, {}, 1, {u"S#D.I.A."_s}, {0, 0, 500}, 0, 1},
        {"document anomalies, document asked", 0, {}, 1, {u"S#D.I.A."_s}, {800, 0, 500}, 0, 2},
        {"document not disqualified", 0, {}, 0, {u"S#D.I.A."_s}, {800, 0, 500}, 0, 1},
        {"transit document asked", 1, {u"ANTIB"_s}, 0, {}, {0, 700, 500}, 0, 2},
        {"another transit document asked", 1, {u"ANTIB"_s}, 0, {}, {0, 999, 500}, 0, 1},
        {"unknown lot", 1, {u"ANTIB"_s}, 0, {}, {0, 0, 999}, 0, QVariant()},
    };
    for (const auto &c : cases) {
        // Each case starts from empty anomaly tables and resets both disqualified flags, so rows
        // and flags from the previous case do not carry over.
        db->execute(u"DELETE FROM ZANTO_PEC.HISTORICO_ANOMALIA_GTA"_s);
        db->execute(u"DELETE FROM ZANTO_PEC.HISTORICO_ANOMALIA_DIA"_s);
        db->execute(u"UPDATE ZANTO_PEC.GTA SET DESCLASSIFICADO = :D WHERE ID_GTA = 700"_s,
                    {{u"D"_s, c.gtaDisqualified}});
        db->execute(u"UPDATE ZANTO_PEC.DIA SET DESCLASSIFICADO = :D WHERE ID_DIA = 800"_s,
                    {{u"D"_s, c.diaDisqualified}});
        // One key counter serves both anomaly tables. It can restart at 1 for each case because
        // both tables were just emptied.
        int key = 0;
        for (const QString &motive : c.gtaMotives)
            db->execute(u"INSERT INTO ZANTO_PEC.HISTORICO_ANOMALIA_GTA (ID_HISTORICO_ANOMALIA_GTA, ID_GTA, "
                        u"MOTIVO_DESCLASSIFICACAO, RESULTADO_CLASSIFICACAO) VALUES (:K, 700, :M, 'NE')"_s,
                        {{u"K"_s, ++key}, {u"M"_s, motive}});
        for (const QString &motive : c.diaMotives)
            db->execute(u"INSERT INTO ZANTO_PEC.HISTORICO_ANOMALIA_DIA (ID_HISTORICO_ANOMALIA_DIA, ID_DIA, "
                        u"MOTIVO_DESCLASSIFICACAO, RESULTADO_CLASSIFICACAO) VALUES (:K, 800, :M, 'NE')"_s,
                        {{u"K"_s, ++key}, {u"M"_s, motive}});
        // The home market ends the chain, refuses GTA-VENC too, or leads
        // back to Europe and refuses it.
        db->execute(u"DELETE FROM ZANTO_PEC.DESTINO_ABATE_MOTIVO WHERE ID_DESTINO_ABATE = 3"_s);
        db->execute(
            u"UPDATE ZANTO_PEC.DESTINO_ABATE SET ID_DESTINO_REBAIXAMENTO = :N WHERE ID_DESTINO_ABATE = 3"_s,
            {{u"N"_s, c.chainEnd == 2 ? QVariant(1) : QVariant()}});
        if (c.chainEnd != 0)
            db->execute(
                u"INSERT INTO ZANTO_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO, "
                u"DESCLASSIFICA) VALUES (3, 'GTA-VENC', 1)"_s);
        EXPECT_EQ(call(function, c.args), c.expected) << c.what;
    }
}

// Writes log rows through the service client's block and checks the stored values. It then checks
// that each row survives the caller's rollback.
TEST_F(StoredPrograms, IntegrationLogKeepsOneRowPerCallOutsideTheCallersTransaction)
{
    // The block as the service client writes it.
    const QString block =
        u"begin zanto_mat.pkg_integracao_log.inserir_log_ecotrace(:id_integracao_recurso, :datahora, "
        u":identificador, :chave, :situacao, :json_envio, :json_retorno, :mensagem_retorno); end;"_s;
    // Every value is fixed except the stamp and the identifier, so the three rows differ only in
    // those two columns.
    auto log = [&](const QVariant &stamp, const QString &identifier) {
        db->execute(block, {{u"id_integracao_recurso"_s, 11},
                            {u"datahora"_s, stamp},
                            {u"identificador"_s, identifier},
                            {u"chave"_s, 11},
                            {u"situacao"_s, u"Executada"_s},
                            {u"json_envio"_s, u"{\"v_nr_sequencial\":101}"_s},
                            {u"json_retorno"_s, u"{\"msg\":\"ok\",\"success\":true}"_s},
                            {u"mensagem_retorno"_s, u"ok"_s}});
    };
    // The stamp is day, month and year with two spaces before the time, and it is stored as that
    // date and time.
    log(u"07/03/2024  10:11:12"_s, u"Lote 100-2 - Sequêncial 101"_s);
    // The fixture server's time, expected both in DATA_REGISTRO and as the fallback stamp.
    const QDateTime now(QDate(2026, 12, 15), QTime(10, 30, 15));
    log(QVariant(), u"sem data"_s);
    log(u"não é data"_s, u"data ilegível"_s);
    const Result r = run(
        u"SELECT ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, DATA_HORA, IDENTIFICADOR, CHAVE, SITUACAO, "
        u"JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, USUARIO, DATA_REGISTRO FROM ZANTO_MAT.INTEGRACAO_LOG "
        u"ORDER BY ID_INTEGRACAO_LOG"_s);
    ASSERT_EQ(r.rows.size(), 3);
    EXPECT_EQ(r.rows[0],
              (QVariantList{qlonglong(1), qlonglong(11), QDateTime(QDate(2024, 3, 7), QTime(10, 11, 12)),
                            u"Lote 100-2 - Sequêncial 101"_s, qlonglong(11), u"Executada"_s,
                            u"{\"v_nr_sequencial\":101}"_s, u"{\"msg\":\"ok\",\"success\":true}"_s, u"ok"_s,
                            u"TESTER"_s, now}));
    // Without a readable stamp the row takes the server's time.
    EXPECT_EQ(r.at(1, u"DATA_HORA"_s), QVariant(now));
    EXPECT_EQ(r.at(2, u"DATA_HORA"_s), QVariant(now));

    // Each row is committed on its own: the caller's rollback keeps it.
    db->begin();
    log(u"08/03/2024  00:00:01"_s, u"desfeito"_s);
    db->rollback();
    db->begin();
    log(u"08/03/2024  00:00:02"_s, u"gravado"_s);
    db->commit();
    EXPECT_EQ(rows(u"SELECT IDENTIFICADOR FROM ZANTO_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_LOG > 3 "
                   u"ORDER BY ID_INTEGRACAO_LOG"_s),
              (QList<QVariantList>{{u"desfeito"_s}, {u"gravado"_s}}));
}

} // namespace zanto::engine::test
