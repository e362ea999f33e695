// The lot routines' statements on the test plant: lot 500 of the day for
// Europe, 10 Boi in pen C-02 and 5 Vaca in C-01.

#include "QueriesFixture.h"

#include "station/core/LoteQueries.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace pcr1::test
{

namespace
{

using namespace pcr1::consultas;

// Tests the lot routines' statements on the test plant by binding parameters and checking the
// columns and values returned. loteAntes adds lot 502, three heads placed before lot 500, so the
// day's sequences run 1 to 3 for 502 and 4 to 18 for 500. registros writes ear-tag-less slaughter
// records for lot 500 with given sequences, company and date. The sequence tests rest on those two
// ranges: the highest sequence recorded picks the lot of the next one.
class LoteQueries : public QueriesFixture
{
protected:
    // Lot 502, first of the day: three Novilha headed for the home market.
    void loteAntes()
    {
        // Position 1 puts this lot first in the day, and destination 3 is the home market (MI).
        plant().lot({.id = 502,
                     .company = kEmpresa,
                     .date = hoje().date(),
                     .position = 1,
                     .number = 4710,
                     .destination = 3,
                     .owner = 1,
                     .received = {{.species = 3, .quantity = 3}}});
    }

    // Each sequence becomes one record of lot 500 with ear tag "SB"; an invalid dia means today.
    void registros(const std::vector<int> &sequencias, int empresa = kEmpresa, const QDate &dia = {})
    {
        std::vector<smallplant::SlaughterRecord> novos;
        for (int s : sequencias)
            novos.push_back({.date = dia.isValid() ? dia : hoje().date(),
                             .company = empresa,
                             .lot = 500,
                             .sequence = s,
                             .earTag = u"SB"_s});
        plant().records(novos);
    }
};

TEST_F(LoteQueries, PesquisaLoteListsTheDaysLotsWithTheirDisplayTexts)
{
    // The company is bound as text, "12".
    const QVariantMap binds{{u"DATA_ABATE"_s, hoje()}, {u"EMPRESA"_s, u"12"_s}};
    Result r = run(Q_PesquisaLote, binds);
    ASSERT_EQ(r.rows.size(), 1);
    const QVariantMap expected{
        {u"SEQUENCIA_LOTE"_s, qlonglong(2)},
        {u"DESCRICAO_RASTREADO"_s, u"RASTR."_s},
        {u"CURRAL"_s, u"C-01, C-02"_s},
        {u"QUANTIDADE_CABECAS"_s, qlonglong(15)},
        {u"QTDE_FEMEA"_s, qlonglong(5)},
        {u"QUANTIDADE_CABECAS_ABATIDAS"_s, qlonglong(0)},
        {u"PECUARISTA"_s, u"Maria Criadora"_s},
        {u"PROCEDENCIA"_s, u"Campo Grande/MS"_s},
        {u"PROPRIEDADE_RURAL"_s, u"Sítio Sem Cidade"_s},
        {u"SIGLA_DESTINO"_s, u"UE"_s},
        {u"EXIGENCIA_CRONOLOGIA"_s, qlonglong(1)},
        {u"MES_MAXIMO_CRONOLOGIA"_s, qlonglong(30)},
        {u"MOTIVO_DESCLASS_CRONOLOGIA"_s, u"CRONO"_s},
        {u"QUANTIDADE_ESPECIE"_s, qlonglong(2)},
        {u"ESPECIE"_s, u"Boi, Vaca"_s},
        {u"ID_DESTINO_ABATE_REBAIXADO"_s, qlonglong(1)},
        {u"SIGLA_DESTINO_REBAIXADA"_s, u"UE"_s},
        {u"IMPRIMIR_ETIQUETA_COURO"_s, qlonglong(1)},
    };
    // Compares only the listed columns, each one named in its failure message.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(r.at(0, it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(r.type(u"SEQUENCIA_LOTE"_s), QMetaType::Int);
    EXPECT_EQ(r.type(u"NUMERO_LOTE"_s), QMetaType::LongLong);
    // The column name is spelled MES_MININO_CRONOLOGIA, as the statement returns it.
    EXPECT_EQ(r.type(u"MES_MININO_CRONOLOGIA"_s), QMetaType::Short);
    // Computed in the inner selections, under Y.*: the engine gives them no
    // column type, and their values arrive as the text they are.
    EXPECT_EQ(r.at(0, u"CURRAL"_s).typeId(), QMetaType::QString);
    EXPECT_EQ(r.at(0, u"SIGLA_DESTINO_REBAIXADA"_s).typeId(), QMetaType::QString);

    // An expired transit document sends the lot down to the home market.
    execute(u"UPDATE ZANTO_PEC.GTA SET DESCLASSIFICADO = 1 WHERE ID_GTA = 700"_s);
    execute(u"INSERT INTO ZANTO_PEC.HISTORICO_ANOMALIA_GTA (ID_HISTORICO_ANOMALIA_GTA, ID_GTA, "
            u"MOTIVO_DESCLASSIFICACAO) VALUES (1, 700, 'GTA-VENC')"_s);
    r = run(Q_PesquisaLote, binds);
    // The downgraded destination becomes 3 (MI); the lot's own destination stays as it was.
    EXPECT_EQ(r.at(0, u"ID_DESTINO_ABATE_REBAIXADO"_s), QVariant(qlonglong(3)));
    EXPECT_EQ(r.at(0, u"SIGLA_DESTINO_REBAIXADA"_s), QVariant(u"MI"_s));
}

// Heads penned in the lot from another order's reception count in none of
// the lot search's three counts: heads, males and females add up.
TEST_F(LoteQueries, PesquisaLoteCountsOnlyTheOrdersOwnReceptions)
{
    loteAntes();
    // Adds two heads in pen C-09 from reception item 5023, which belongs to another order.
    execute(u"INSERT INTO ZANTO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, "
            u"ID_ITEM_RECEBIMENTO_GADO, CURRAL, QUANTIDADE) VALUES (9000, 500, 5023, 'C-09', 2)"_s);
    const Result r = run(Q_PesquisaLote, {{u"DATA_ABATE"_s, hoje()}, {u"EMPRESA"_s, u"12"_s}});
    ASSERT_EQ(r.rows.size(), 2);
    // Row order is not assumed: the row of lot 500 is found by its id.
    const int lote500 = r.at(0, u"ID_LOTE_ABATE"_s) == QVariant(qlonglong(500)) ? 0 : 1;
    // The totals stay 15, 10 and 5, as without the extra pen row.
    EXPECT_EQ(r.at(lote500, u"QUANTIDADE_CABECAS"_s), QVariant(qlonglong(15)));
    EXPECT_EQ(r.at(lote500, u"QTDE_MACHO"_s), QVariant(qlonglong(10)));
    EXPECT_EQ(r.at(lote500, u"QTDE_FEMEA"_s), QVariant(qlonglong(5)));
}

TEST_F(LoteQueries, PesquisaLoteListsTheLotsOfACompanyWithoutPlantParameters)
{
    // The lot asks for leather labels, but company 13 has no plant parameters.
    plant().lot({.id = 510,
                 .company = 13,
                 .date = hoje().date(),
                 .destination = 1,
                 .owner = 1,
                 .leatherLabels = true,
                 .received = {{.species = 1, .quantity = 4}}});
    const Result r = run(Q_PesquisaLote, {{u"DATA_ABATE"_s, hoje()}, {u"EMPRESA"_s, u"13"_s}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.at(0, u"ID_LOTE_ABATE"_s), QVariant(qlonglong(510)));
    EXPECT_EQ(r.at(0, u"QUANTIDADE_CABECAS"_s), QVariant(qlonglong(4)));
    // Leather labels are printed only where the plant's parameters say so.
    EXPECT_EQ(r.at(0, u"IMPRIMIR_ETIQUETA_COURO"_s), QVariant(qlonglong(0)));
}

TEST_F(LoteQueries, LoteAbateReadsOneLotAgainByItsKey)
{
    // Two records make the lot's slaughtered count 2.
    registros({1, 2});
    const Result r = run(Q_LoteAbate, {{u"ID_LOTE_ABATE"_s, 500}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.columns({u"NUMERO_LOTE"_s, u"SEQUENCIA_LOTE"_s, u"QUANTIDADE_CABECAS"_s, u"QTDE_MACHO"_s,
                         u"QTDE_FEMEA"_s, u"QUANTIDADE_CABECAS_ABATIDAS"_s, u"SIGLA_DESTINO"_s,
                         u"SIGLA_DESTINO_REBAIXADA"_s, u"IMPRIMIR_ETIQUETA_COURO"_s}),
              (QList<QVariantList>{{qlonglong(4711), qlonglong(2), qlonglong(15), qlonglong(10), qlonglong(5),
                                    qlonglong(2), u"UE"_s, u"UE"_s, qlonglong(1)}}));
    // An unknown lot id returns no row.
    EXPECT_TRUE(run(Q_LoteAbate, {{u"ID_LOTE_ABATE"_s, 501}}).rows.isEmpty());
}

TEST_F(LoteQueries, SeqLoteGivesTheLotsRangeInTheDayAndItsLastSequence)
{
    loteAntes();
    // Records 4, 6 and 5 give MINIMA_SEQ 4 (the lot's start after 502's 3 heads), MAXIMA_SEQ_LOTE
    // 18 (3 + 15) and SEQ_LIDA_LOTE 6, the highest read.
    registros({4, 6, 5});
    const QVariantMap binds{{u"DATA"_s, hoje()}, {u"CODIGO_EMPRESA"_s, kEmpresa}, {u"ID_LOTE_ABATE"_s, 500}};
    const Result r = run(Q_SeqLote, binds);
    EXPECT_EQ(r.columns({u"QUANTIDADE"_s, u"MINIMA_SEQ"_s, u"MAXIMA_SEQ_LOTE"_s, u"SEQ_LIDA_LOTE"_s}),
              (QList<QVariantList>{{qlonglong(15), qlonglong(4), qlonglong(18), qlonglong(6)}}));
}

struct Escala {
    const char *nome;
    // The test writes one record with this sequence, in lot 500.
    int ultima; // the day's highest sequence; 0 for none
    // Expected lot id; null when no lot is left.
    QVariant lote;
};

void PrintTo(const Escala &caso, std::ostream *os)
{
    *os << caso.nome;
}

class LoteQueriesEscala : public LoteQueries, public ::testing::WithParamInterface<Escala>
{
};

// A first lot of three heads precedes lot 500 (15 heads): 1-3, 4-18.
TEST_P(LoteQueriesEscala, LoteAbateAutomaticoEscalaFindsTheLotOfTheNextSequence)
{
    loteAntes();
    // With no record the day's highest sequence is 0, so the next is 1.
    if (GetParam().ultima > 0)
        registros({GetParam().ultima});
    const Result r =
        run(Q_LoteAbateAutomaticoEscala,
            {{u"DATA_ABATE"_s, hoje()}, {u"EMPRESA"_s, u"12"_s}, {u"EMPRESA_SEQUENCIA"_s, kEmpresa}});
    // A null expected lot means no row at all.
    EXPECT_EQ(r.rows.size(), GetParam().lote.isNull() ? 0 : 1);
    // A null expected lot's toLongLong() is 0.
    EXPECT_EQ(r.at(0, u"ID_LOTE_ABATE"_s).toLongLong(), GetParam().lote.toLongLong());
    if (r.rows.isEmpty())
        return;
    // The lot's range, counts and destination come with it. The records
    // made here belong to lot 500.
    const bool primeiro = GetParam().lote == QVariant(502);
    const qlonglong abatidos = !primeiro && GetParam().ultima > 0 ? 1 : 0;
    EXPECT_EQ(
        r.columns({u"NUMERO_LOTE"_s, u"SEQUENCIA_LOTE"_s, u"QUANTIDADE_CABECAS"_s, u"QTDE_MACHO"_s,
                   u"QTDE_FEMEA"_s, u"MINIMA_SEQ"_s, u"MAXIMA_SEQ_LOTE"_s, u"SEQUENCIA_LIDA"_s,
                   u"QUANTIDADE_CABECAS_ABATIDAS"_s, u"SIGLA_DESTINO"_s, u"SIGLA_DESTINO_REBAIXADA"_s,
                   u"IMPRIMIR_ETIQUETA_COURO"_s}),
        primeiro
            ? (QList<QVariantList>{{qlonglong(4710), qlonglong(1), qlonglong(3), qlonglong(0), qlonglong(3),
                                    qlonglong(1), qlonglong(3), qlonglong(GetParam().ultima + 1),
                                    qlonglong(0), u"MI"_s, u"MI"_s, qlonglong(0)}})
            : (QList<QVariantList>{{qlonglong(4711), qlonglong(2), qlonglong(15), qlonglong(10), qlonglong(5),
                                    qlonglong(4), qlonglong(18), qlonglong(GetParam().ultima + 1), abatidos,
                                    u"UE"_s, u"UE"_s, qlonglong(1)}}));
}

INSTANTIATE_TEST_SUITE_P(Casos, LoteQueriesEscala,
                         ::testing::Values(Escala{"NothingYet", 0, 502}, Escala{"WithinTheFirst", 2, 502},
                                           Escala{"FirstDone", 3, 500}, Escala{"LastOfTheDayNext", 17, 500},
                                           Escala{"AllDone", 18, QVariant()}),
                         [](const auto &info) { return std::string(info.param.nome); });

// With one sequence for the whole plant (EMPRESA_SEQUENCIA 0) another
// company's records count too: its sequence 5 puts the next at 6, lot 500.
TEST_F(LoteQueries, LoteAbateAutomaticoEscalaWithOneSequenceForEveryCompany)
{
    loteAntes();
    // Company 13's record 5 and company 12's record 1, both on today's date.
    registros({5}, 13);
    registros({1});
    // With EMPRESA_SEQUENCIA 0 the highest is 5, so the next, 6, falls in lot 500. With company 12
    // alone it is 1, so the next, 2, falls in lot 502.
    for (const auto &[empresa, lote, lida] : {std::tuple{QVariant(0), qlonglong(500), qlonglong(6)},
                                              std::tuple{QVariant(kEmpresa), qlonglong(502), qlonglong(2)}}) {
        const Result r =
            run(Q_LoteAbateAutomaticoEscala,
                {{u"DATA_ABATE"_s, hoje()}, {u"EMPRESA"_s, u"12"_s}, {u"EMPRESA_SEQUENCIA"_s, empresa}});
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_EQ(r.at(0, u"ID_LOTE_ABATE"_s).toLongLong(), lote);
        EXPECT_EQ(r.at(0, u"SEQUENCIA_LIDA"_s).toLongLong(), lida);
    }
}

struct SequenciaDoDia {
    const char *nome;
    int empresa; // 0: every company
    qlonglong maxima;
};

void PrintTo(const SequenciaDoDia &caso, std::ostream *os)
{
    *os << caso.nome;
}

class LoteQueriesSeqGlobal : public LoteQueries, public ::testing::WithParamInterface<SequenciaDoDia>
{
};

TEST_P(LoteQueriesSeqGlobal, SeqGlobalIsTheDaysHighestSequence)
{
    // Company 12 has 41 and 42, company 13 has 7, and yesterday's 99 must not count.
    registros({41, 42});
    registros({7}, 13);
    registros({99}, kEmpresa, hoje().date().addDays(-1));
    const QVariantMap binds{{u"DATA"_s, hoje()}, {u"CODIGO_EMPRESA"_s, GetParam().empresa}};
    const Result r = run(Q_SeqGlobal, binds);
    // The column is named by its expression and typed Double.
    EXPECT_EQ(r.names, QStringList{u"NVL(MAX(RA.SEQUENCIA_ABATE),0)"_s});
    EXPECT_EQ(r.types.front().id(), QMetaType::Double);
    EXPECT_EQ(r.rows, QList<QVariantList>{{GetParam().maxima}});
}

INSTANTIATE_TEST_SUITE_P(Casos, LoteQueriesSeqGlobal,
                         ::testing::Values(SequenciaDoDia{"EveryCompany", 0, 42},
                                           SequenciaDoDia{"TheCompany", kEmpresa, 42},
                                           SequenciaDoDia{"AnotherCompany", 13, 7},
                                           SequenciaDoDia{"CompanyWithoutRecords", 14, 0}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST_F(LoteQueries, GtaSumsTheHeadsOfTheLotsTransitDocuments)
{
    // The animal documents count once per item that feeds the lot's pens.
    const Result r = run(Q_Gta, {{u"ID_LOTE_ABATE"_s, 500.0}});
    EXPECT_EQ(r.columns({u"FAIXA2_M"_s, u"QTD_MACHO"_s, u"QTD_FEMEA"_s, u"QUANTIDADE_DIA"_s}),
              (QList<QVariantList>{{qlonglong(4), qlonglong(10), qlonglong(5), qlonglong(4)}}));
}

TEST_F(LoteQueries, SiglaRastreabilidadeGivesTheIdentificationsOfAnimalsWithoutEarTag)
{
    Result r = run(Q_SiglaRastreabilidade, {{u"ID_LOTE_ABATE"_s, 500}});
    // The statement's row order is not fixed, so rows are sorted by sigla before comparing.
    std::sort(r.rows.begin(), r.rows.end(),
              [](const QVariantList &a, const QVariantList &b) { return a[0].toString() < b[0].toString(); });
    EXPECT_EQ(r.rows, (QList<QVariantList>{{u"NR"_s, u"999990"_s}, {u"SB-EX"_s, u"999991"_s}}));
    EXPECT_EQ(r.type(u"IDENTIFICACAO_SIGLA"_s), QMetaType::QString);
    // The home market has none: the station's own texts stand.
    loteAntes();
    // Lot 502 (destination MI) has no sigla rows.
    EXPECT_TRUE(run(Q_SiglaRastreabilidade, {{u"ID_LOTE_ABATE"_s, 502}}).rows.isEmpty());
}

struct Motivo {
    const char *nome;
    const char16_t *motivo;
    const char16_t *destino;
    QVariant desclassifica; // null: no row
};

void PrintTo(const Motivo &caso, std::ostream *os)
{
    *os << caso.nome;
}

class LoteQueriesMotivo : public LoteQueries, public ::testing::WithParamInterface<Motivo>
{
};

TEST_P(LoteQueriesMotivo, MotivoDesclassificaIsTheDestinationsRuleForAnActiveMotive)
{
    const Result r =
        run(Q_MotivoDesclassifica, {{u"sigla_motivo"_s, QString::fromUtf16(GetParam().motivo)},
                                    {u"sigla_destino"_s, QString::fromUtf16(GetParam().destino)}});
    if (GetParam().desclassifica.isNull())
        EXPECT_TRUE(r.rows.isEmpty());
    else
        EXPECT_EQ(r.rows, QList<QVariantList>{{GetParam().desclassifica}});
}

INSTANTIATE_TEST_SUITE_P(Casos, LoteQueriesMotivo,
                         ::testing::Values(Motivo{"Disqualifies", u"ANTIB", u"UE", qlonglong(1)},
                                           Motivo{"Accepted", u"ANTIB", u"LISTA", qlonglong(0)},
                                           Motivo{"InactiveMotive", u"ANTIGO", u"UE", QVariant()},
                                           Motivo{"NoRuleForTheDestination", u"S#D.I.A.", u"LISTA",
                                                  QVariant()}),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace

} // namespace pcr1::test
