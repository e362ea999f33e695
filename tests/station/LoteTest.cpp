// The slaughter lot and sequence, driven through the station's keys and
// the lot dialog.

#include "StationCases.h"

#include <QHeaderView>
#include <QTableView>

namespace pcr1::test
{
namespace
{

using LoteTest = StationFixture;

// Lots of 10, 20 and 5 heads in schedule order own the sequences 1-10,
// 11-30 and 31-35; the lot whose range holds the day's highest sequence
// plus one is taken.
struct CasoEscala {
    // Case label, passed to NomeDoCaso at instantiation.
    const char *caso;
    // The day's highest recorded sequence; 0 means none yet.
    int ultimaSequencia;
    QString lote;      // schedule position shown
    QString sequencia; // the next animal's
};
using ScheduleTakesTheLotWhoseRangeHoldsTheNextSequence = StationCases<CasoEscala>;

// Using the schedule, the station picks the lot itself on opening, by the range that holds the
// highest sequence plus one.
TEST_P(ScheduleTakesTheLotWhoseRangeHoldsTheNextSequence, Case)
{
    const CasoEscala &caso = GetParam();
    parametro(u"UTILIZA_SEQ_ESCALA_ABATE"_s, 1);
    // Inserted out of order: the schedule position decides.
    lote(503, 3, 5, 0);
    lote(501, 1, 6, 4);
    lote(502, 2, 20, 0);
    // The records belong to the lots whose ranges hold them.
    registros(501, 1, std::min(caso.ultimaSequencia, 10));
    if (caso.ultimaSequencia > 10)
        registros(502, 11, std::min(caso.ultimaSequencia, 30));
    if (caso.ultimaSequencia > 30)
        registros(503, 31, caso.ultimaSequencia);

    // No escolheLote call: with the schedule on, opening chooses the lot.
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    EXPECT_TRUE(f.operacaoTela.selecionouLoteAbate);
    EXPECT_EQ(f.lblDescricaoLote->text(), caso.lote);
    EXPECT_EQ(f.lblDescricaoSeqAbate->text(), caso.sequencia);
    EXPECT_EQ(f.lblMensagem->text(), u"Está parametrizado para seguir a sequência da ESCALA DE ABATE."_s);
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F2);
    EXPECT_FALSE(f.pnlAguardandoBrinco->isHidden());
}

INSTANTIATE_TEST_SUITE_P(LoteTest, ScheduleTakesTheLotWhoseRangeHoldsTheNextSequence,
                         ::testing::Values(CasoEscala{"none yet", 0, u"1"_s, u"1"_s},
                                           CasoEscala{"last of the first lot", 9, u"1"_s, u"10"_s},
                                           CasoEscala{"first lot used up", 10, u"2"_s, u"11"_s},
                                           CasoEscala{"within the second lot", 14, u"2"_s, u"15"_s},
                                           CasoEscala{"second lot used up", 30, u"3"_s, u"31"_s},
                                           CasoEscala{"last of the third lot", 34, u"3"_s, u"35"_s}),
                         NomeDoCaso());

// With 10 of 10 recorded, sequence 11 lies in no range, so no lot is set and F3 is next, for the
// dialog.
TEST_F(LoteTest, ScheduleWithEveryRangeUsedLeavesNoLot)
{
    parametro(u"UTILIZA_SEQ_ESCALA_ABATE"_s, 1);
    lote(501, 1, 10, 0);
    registros(501, 1, 10);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    EXPECT_FALSE(f.operacaoTela.selecionouLoteAbate);
    EXPECT_TRUE(f.RegistroAbate.idLoteAbate.isNull());
    EXPECT_EQ(textoLote(), u"? | ? | ?"_s);
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F3);
}

// With the sequence per company the schedule counts the company's records;
// otherwise every company's records of the day.
struct CasoEmpresa {
    const char *caso;
    QString tipo;
    QString lote;
    QString sequencia;
};
using ScheduleAndGlobalSequenceCountEveryCompanyUnlessPerCompany = StationCases<CasoEmpresa>;

// With 5 records of company kEmpresa and sequences 6-12 of company 13: per company, the next is 6,
// in lot 1; across companies, the next is 13, in lot 502's range 11-30, so lot 2.
TEST_P(ScheduleAndGlobalSequenceCountEveryCompanyUnlessPerCompany, Case)
{
    const CasoEmpresa &caso = GetParam();
    parametro(u"UTILIZA_SEQ_ESCALA_ABATE"_s, 1);
    configuracao(u"TIPO_SEQUENCIA_ABATE"_s, caso.tipo);
    configuracao(u"BUSCAR_SEQ_RASTREABILIDADE"_s, u"N"_s);
    lote(501, 1, 10, 0);
    lote(502, 2, 10, 0);
    registros(501, 1, 5);
    // The fifth argument is the company, here 13.
    lote(601, 1, 20, 0, 13);
    registros(601, 6, 12, 13);

    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    EXPECT_EQ(f.lblDescricaoLote->text(), caso.lote);
    EXPECT_EQ(f.lblDescricaoSeqAbate->text(), caso.sequencia);
}

INSTANTIATE_TEST_SUITE_P(LoteTest, ScheduleAndGlobalSequenceCountEveryCompanyUnlessPerCompany,
                         ::testing::Values(CasoEmpresa{"per company", u"E"_s, u"1"_s, u"6"_s},
                                           CasoEmpresa{"every company", u"G"_s, u"2"_s, u"13"_s}),
                         NomeDoCaso());

// The dialog lists only today's lots of this company. Choosing row 0 fills lot 501's counts,
// siglas, anomaly rules and next sequence.
TEST_F(LoteTest, DialogListsTheDaysLotsAndTheChoiceFillsTheLot)
{
    lote(502, 2, 20, 0);
    // The last argument, 1, appears below as ImprimirEtiquetaCouro 1 with the leather-label panel
    // shown.
    lote(501, 1, 6, 4, kEmpresa, kHoje, 1, 1);
    lote(503, 3, 5, 0, 13);                         // another company
    lote(504, 4, 5, 0, kEmpresa, kHoje.addDays(1)); // another day
    registros(501, 1, 3);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    EXPECT_EQ(textoLote(), u"? | ? | ?"_s);

    // Chooses row 0 and keeps the dialog's titles and rows.
    RespostaPesquisaLote resposta(0);
    tecla(Qt::Key_F3);
    ASSERT_TRUE(resposta.respondeu());
    EXPECT_EQ(resposta.titulos,
              (QStringList{u"Seq"_s, u"Lote"_s, u"Curral"_s, u"O.C."_s, u"Pecuarista"_s, u"Cidade"_s,
                           u"Quantidade"_s, u" "_s, u"Procedência"_s, u"Espécie"_s}));
    // Two rows: lots 503 and 504 are left out.
    ASSERT_EQ(resposta.linhas.size(), 2);
    EXPECT_EQ(resposta.linhas[0].mid(0, 5),
              (QStringList{u"1"_s, u"5201"_s, u"C-1, C-2"_s, u"1501"_s, u"João Pecuarista"_s}));
    // Column 5 is skipped; the comparison resumes at the quantity.
    EXPECT_EQ(resposta.linhas[0].mid(6), (QStringList{u"10"_s, u"RASTR."_s, u"UE"_s, u"Boi, Vaca"_s}));
    EXPECT_EQ(resposta.linhas[1][0], u"2"_s);

    // Position 1, three records of ten heads.
    EXPECT_EQ(textoLote(), u"1 | 3 - 10 | UE"_s);
    EXPECT_EQ(f.RegistroAbate.idLoteAbate.toInt(), 501);
    EXPECT_EQ(f.RegistroAbate.qtdeMachoRecebimento.toInt(), 6);
    EXPECT_EQ(f.RegistroAbate.qtdeFemeaRecebimento.toInt(), 4);
    EXPECT_EQ(f.RegistroAbate.ImprimirEtiquetaCouro, 1);
    EXPECT_FALSE(f.pnlEtiquetaCouro->isHidden());
    EXPECT_EQ(f.SiglaRastreabilidade.NR, u"999990"_s);
    EXPECT_EQ(f.SiglaRastreabilidade.SB, QString()) << "a sigla the destination lacks keeps its value";
    // Three records made, so 4 is next.
    EXPECT_EQ(f.lblDescricaoSeqAbate->text(), u"4"_s);
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F2);
    // The destination counts the sex anomaly against the document.
    EXPECT_TRUE(f.RegistroAbate.anomalias.sexo.validar);
    EXPECT_FALSE(f.RegistroAbate.anomalias.DIA.validar);
    EXPECT_EQ(f.RegistroAbate.anomalias.formaClassificacao, u"GTA"_s);
}

// A lot without pens has no head count: Confirm can never be enabled, and
// the operator is told at once.
TEST_F(LoteTest, LotWithoutPensIsAnnounced)
{
    // No males or females, so the lot has no heads in pens.
    lote(501, 1, 0, 0);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    escolheLote(0);
    ASSERT_TRUE(f.operacaoTela.selecionouLoteAbate);
    EXPECT_EQ(f.lblMensagem->text(), u"Lote sem cabeças nos currais! Não é possível confirmar."_s);
    EXPECT_EQ(estilo::corTexto(f.lblMensagem), QColor(Qt::red));
    // The reads are forced and the enabling called directly, showing that even with both reads
    // Confirm stays off.
    f.operacaoTela.leuBrinco = true;
    f.operacaoTela.leuCracha = true;
    f.HabilitaBotaoConfirma();
    EXPECT_FALSE(f.btnConfirma->isEnabled());
}

// The dialog opens on the current lot, and its columns all fit it however
// long the producers' names.
TEST_F(LoteTest, DialogOpensOnTheCurrentLotWithEveryColumnInSight)
{
    lote(501, 1, 10, 0);
    lote(502, 2, 20, 0);
    lote(503, 3, 5, 0);
    // Makes every producer name long, to test that the columns still fit.
    sql(u"UPDATE ZANTO_VEN.ENTIDADE SET NOME = 'Agropecuária e Pecuária de Nome Muito Comprido Ltda e Filhos'"_s);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    escolheLote(1);
    ASSERT_EQ(f.RegistroAbate.idLoteAbate.toInt(), 502);

    int linhaAberta = -1;
    bool colunasCabem = false;
    // Runs once the modal dialog's own event loop is running. It notes the visible dialog's
    // current row and whether the last column ends inside the viewport, then closes it with
    // Escape.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialogo = qobject_cast<TF_PontoControlePesquisaLote *>(w);
            if (!dialogo || !dialogo->isVisible())
                continue;
            linhaAberta = dialogo->linhaAtual();
            QHeaderView *cabecalho = dialogo->gridLotes->horizontalHeader();
            const int ultima = cabecalho->count() - 1;
            colunasCabem = cabecalho->sectionPosition(ultima) + cabecalho->sectionSize(ultima) <=
                           dialogo->gridLotes->viewport()->width();
            QTest::keyClick(dialogo->gridLotes, Qt::Key_Escape);
        }
    });
    // F3 blocks in the dialog until the callback above presses Escape.
    tecla(Qt::Key_F3);
    EXPECT_EQ(linhaAberta, 1) << "the current lot's row";
    EXPECT_TRUE(colunasCabem);
}

TEST_F(LoteTest, SiglasDefaultWhenTheDestinationHasNone)
{
    // Destination 3 has no siglas.
    lote(501, 1, 10, 0, kEmpresa, kHoje, 3);
    abreEstacao();
    escolheLote(0);
    const TSiglaRastreabilidade &s = estacao().SiglaRastreabilidade;
    EXPECT_EQ(QStringList({s.NR, s.SB, s.SB_EX}), QStringList({u"NR"_s, u"SB"_s, u"SB-EX"_s}));
}

TEST_F(LoteTest, CancellingTheDialogKeepsTheLotChosenBefore)
{
    lote(501, 1, 10, 0);
    lote(502, 2, 20, 0);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    escolheLote(1);
    // Lot 502 at position 2 has nothing recorded of its 20 heads.
    ASSERT_EQ(textoLote(), u"2 | 0 - 20 | UE"_s);

    escolheLote(RespostaPesquisaLote::Cancela);
    EXPECT_EQ(textoLote(), u"2 | 0 - 20 | UE"_s);
    EXPECT_EQ(f.RegistroAbate.idLoteAbate.toInt(), 502);
    EXPECT_TRUE(f.operacaoTela.selecionouLoteAbate);
    // 11 is the first of lot 502's range 11-30.
    EXPECT_EQ(f.lblDescricaoSeqAbate->text(), u"11"_s);
}

TEST_F(LoteTest, CancellingWithoutALotLeavesNone)
{
    lote(501, 1, 10, 0);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    escolheLote(RespostaPesquisaLote::Cancela);
    EXPECT_FALSE(f.operacaoTela.selecionouLoteAbate);
    EXPECT_EQ(textoLote(), u"? | ? | ?"_s);
    // With no lot set, F3 remains the next step.
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F3);
}

// Within the lot, a lot without records starts at its range start; then it
// continues from its own highest sequence even when a later lot used
// higher numbers.
struct Faixa {
    int lote, primeira, ultima;
};
struct CasoSequenciaLote {
    const char *caso;
    std::vector<Faixa> registros;
    int linha;
    QString sequencia;
};
using SequenceWithinTheLot = StationCases<CasoSequenciaLote>;

// Example for the third case: lot 502 holds 11 and lot 503 holds 31-33, so choosing 502 gives 12,
// not 34.
TEST_P(SequenceWithinTheLot, Case)
{
    const CasoSequenciaLote &caso = GetParam();
    lote(501, 1, 10, 0);
    lote(502, 2, 20, 0);
    lote(503, 3, 5, 0);
    for (const Faixa &r : caso.registros)
        registros(r.lote, r.primeira, r.ultima);
    abreEstacao();
    escolheLote(caso.linha);
    EXPECT_EQ(estacao().lblDescricaoSeqAbate->text(), caso.sequencia);
    EXPECT_EQ(estacao().RegistroAbate.sequenciaAbate.toInt(), caso.sequencia.toInt());
}

INSTANTIATE_TEST_SUITE_P(
    LoteTest, SequenceWithinTheLot,
    ::testing::Values(CasoSequenciaLote{"second lot starts at its range", {}, 1, u"11"_s},
                      CasoSequenciaLote{"third lot starts at its range", {}, 2, u"31"_s},
                      CasoSequenciaLote{
                          "goes on from its own highest", {{502, 11, 11}, {503, 31, 33}}, 1, u"12"_s}),
    NomeDoCaso());

// Plants of country "5860" read no ear tag: the sequence stands in for it.
struct CasoPais {
    const char *caso;
    int pais;
    QVariant brinco;
};
using CountryCode5860TakesTheSequenceAsTheEarTag = StationCases<CasoPais>;

// The configuration is set before the station opens.
TEST_P(CountryCode5860TakesTheSequenceAsTheEarTag, Case)
{
    const CasoPais &caso = GetParam();
    configuracao(u"CODIGO_PAIS_EMPRESA"_s, caso.pais);
    lote(501, 1, 10, 0);
    lote(502, 2, 20, 0);
    abreEstacao();
    escolheLote(1);
    // For 5860, lot 502's first sequence, 11, is the ear tag as text; otherwise it stays null.
    EXPECT_EQ(estacao().RegistroAbate.numeroBrinco, caso.brinco);
}

INSTANTIATE_TEST_SUITE_P(LoteTest, CountryCode5860TakesTheSequenceAsTheEarTag,
                         ::testing::Values(CasoPais{"country 5860", 5860, u"11"_s},
                                           CasoPais{"country 1058", 1058, QVariant()}),
                         NomeDoCaso());

// State 1 follows a confirmation: the lot is read again (or the schedule
// moves on), the sequence goes on, and the lot's end is announced.
struct CasoProximo {
    const char *caso;
    // 1 turns the schedule on, so the station picks the lot without the dialog.
    int escala;
    int ultimaSequencia;
    QString vDIAOld; // ear tag of the last confirmation
    QString lote;
    QString sequencia;
    QString mensagem;
    QColor cor;
    QString sexo; // what the sex field keeps
};
using NextAnimalAfterAConfirmation = StationCases<CasoProximo>;

TEST_P(NextAnimalAfterAConfirmation, Case)
{
    const CasoProximo &c = GetParam();
    parametro(u"UTILIZA_SEQ_ESCALA_ABATE"_s, c.escala);
    lote(501, 1, 10, 0);
    lote(502, 2, 5, 0);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    // Without the schedule the lot is chosen in the dialog; with it, opening has already picked
    // 501.
    if (!c.escala)
        escolheLote(0);
    ASSERT_EQ(f.RegistroAbate.idLoteAbate.toInt(), 501);

    // As a confirmation leaves it.
    registros(501, 1, c.ultimaSequencia);
    f.vDIAOld = c.vDIAOld;
    f.edtSexo->setText(u"M"_s);
    f.operacaoTela.leuBrinco = true;
    // Running the shortcut in this state performs the after-confirmation step directly.
    f.operacaoTela.atalhoAcionado = Atalho::ProximoAnimal;
    f.AcionaAtalho();

    EXPECT_EQ(textoLote(), c.lote);
    EXPECT_EQ(f.lblDescricaoSeqAbate->text(), c.sequencia);
    EXPECT_EQ(f.lblMensagem->text(), c.mensagem);
    EXPECT_EQ(estilo::corTexto(f.lblMensagem), c.cor);
    EXPECT_EQ(f.edtSexo->text(), c.sexo);
    EXPECT_EQ(f.edtBrinco->text(), u"?"_s);
    EXPECT_FALSE(f.operacaoTela.leuBrinco);
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F2);
    EXPECT_FALSE(f.pnlAguardandoBrinco->isHidden());
    EXPECT_EQ(estilo::corFundo(f.pnlAtalhoBrinco), estilo::CorDestaque);
}

// Lot full: 10 of 10 gives LOTE ENCERRADO in red, with 11 next. With the schedule, 11 moves to lot
// 2's range 11-15. After the NR sigla, the sex field keeps M.
INSTANTIATE_TEST_SUITE_P(
    LoteTest, NextAnimalAfterAConfirmation,
    ::testing::Values(CasoProximo{"lot goes on", 0, 3, u"105350000000003"_s, u"1 | 3 - 10 | UE"_s, u"4"_s,
                                  u"Aguardando Leitura do BRINCO!"_s, Qt::white, QString()},
                      CasoProximo{"lot full", 0, 10, u"105350000000010"_s, u"1 | 10 - 10 | UE"_s, u"11"_s,
                                  u"LOTE ENCERRADO!"_s, Qt::red, QString()},
                      CasoProximo{"schedule moves on", 1, 10, u"105350000000010"_s, u"2 | 0 - 5 | UE"_s,
                                  u"11"_s, u"Aguardando Leitura do BRINCO!"_s, Qt::white, QString()},
                      CasoProximo{"after an animal without ear tag", 0, 3, u"999990"_s, u"1 | 3 - 10 | UE"_s,
                                  u"4"_s, u"Aguardando Leitura do BRINCO!"_s, Qt::white, u"M"_s}),
    NomeDoCaso());

// Counts from the lot's transit documents and their animal documents, filled when the lot is
// chosen.
TEST_F(LoteTest, TransitDocumentCountsOfTheLot)
{
    lote(501, 1, 6, 4);
    sql(u"INSERT INTO ZANTO_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO, FAIXA1_M, FAIXA2_M, FAIXA2_F) "
        u"VALUES (700, 2501, 2, 4, 4)"_s);
    sql(u"INSERT INTO ZANTO_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO, FAIXA3_M) VALUES (701, 2501, 1)"_s);
    for (int i = 0; i < 3; ++i)
        sql(u"INSERT INTO ZANTO_PEC.DIA (ID_DIA, ID_GTA, NUMERO_DIA) VALUES (:I, 700, :N)"_s,
            {{u"I"_s, 800 + i}, {u"N"_s, u"10535001234567%1"_s.arg(i)}});
    abreEstacao();
    escolheLote(0);
    const TGta &g = estacao().RegistroAbate.Gta;
    // 7 males = 2 + 4 from document 700 plus 1 from 701; 4 females from 700.
    EXPECT_EQ(g.qtdMacho, 7);
    EXPECT_EQ(g.qtdFemea, 4);
    EXPECT_EQ(g.faixa2_m.toInt(), 4);
    EXPECT_EQ(g.faixa3_m.toInt(), 1);
    // No document fills this range, so it stays null.
    EXPECT_TRUE(g.faixa5_f.isNull());
    // Three documents, each once per item of its reception in the lot's pens.
    EXPECT_EQ(g.qtdDIAGTA, 6.0);
}

// A new slaughter date reaches the grid at the next F3, with the lot from
// the schedule as with the dialog.
TEST_F(LoteTest, ScheduleRefreshesTheGridAfterANewDate)
{
    parametro(u"UTILIZA_SEQ_ESCALA_ABATE"_s, 1);
    lote(501, 1, 10, 0);
    // Two records today and five on the previous day; the grid starts with today's two.
    registros(501, 1, 2);
    registros(501, 1, 5, kEmpresa, kHoje.addDays(-1));
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    QAbstractItemModel *grid = f.cxGrid1DBSequenciasGeradas->model();
    ASSERT_EQ(grid->rowCount(), 2);

    // The date prompt opened by Ctrl+Shift+D is answered with the previous day.
    InputBox::setNextAnswer(kHoje.addDays(-1).toString(u"dd/MM/yyyy"_s));
    tecla(Qt::Key_D, Qt::ShiftModifier | Qt::ControlModifier);
    // The next F3 reloads the grid for the new date.
    tecla(Qt::Key_F3);
    EXPECT_EQ(grid->rowCount(), 5);
}

// A long day's grid reads its newest records at each refresh and the older
// ones as the operator scrolls down: every record is there, once, in order.
TEST_F(LoteTest, GridReadsALongDayAPageAtATime)
{
    // 250 records in a lot of 300; the grid loads 50 rows at a time, newest first.
    lote(501, 1, 300, 0);
    registros(501, 1, 250);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    QTableView *view = f.cxGrid1DBSequenciasGeradas;
    QAbstractItemModel *grid = view->model();
    EXPECT_EQ(grid->rowCount(), 50);
    EXPECT_TRUE(grid->canFetchMore({}));
    // Scrolling lets the view ask for more rows; the explicit fetch covers the case where it did
    // not. The 1000-row cap ends the loop if paging never stops.
    while (grid->canFetchMore({}) && grid->rowCount() < 1000) {
        view->scrollToBottom();
        QCoreApplication::processEvents();
        if (grid->canFetchMore({}))
            grid->fetchMore({});
    }
    ASSERT_EQ(grid->rowCount(), 250);
    // Newest first: row 0 is sequence 250 and row 249 is sequence 1.
    for (int row = 0; row < 250; ++row)
        ASSERT_EQ(grid->index(row, 0).data().toInt(), 250 - row) << row;

    // Reopened, it starts again from the newest page.
    f.Q_SequenciaGerada->open();
    EXPECT_EQ(grid->rowCount(), 50);
    EXPECT_EQ(grid->index(0, 0).data().toInt(), 250);
}

TEST_F(LoteTest, GridListsTheDaysRecordsNewestFirst)
{
    lote(501, 1, 10, 0);
    registros(501, 1, 3);
    // A previous day's record, left out of today's grid.
    registros(501, 4, 4, kEmpresa, kHoje.addDays(-1));
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    QAbstractItemModel *grid = f.cxGrid1DBSequenciasGeradas->model();
    ASSERT_EQ(grid->rowCount(), 3);
    ASSERT_EQ(grid->columnCount(), 6);
    QStringList titulos;
    for (int c = 0; c < 6; ++c)
        titulos << grid->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos,
              (QStringList{u"Seq."_s, u"Lote"_s, u"Brinco"_s, u"Habilitação"_s, u"Idade"_s, u"Sexo"_s}));
    QStringList primeira;
    for (int c = 0; c < 6; ++c)
        primeira << grid->index(0, c).data().toString();
    EXPECT_EQ(primeira,
              (QStringList{u"3"_s, u"1"_s, u"105350000000003"_s, u"UE"_s, u"13 a 24 meses"_s, u"M"_s}));
    // The oldest of today's three, sequence 1, comes last.
    EXPECT_EQ(grid->index(2, 0).data().toString(), u"1"_s);
}

} // namespace
} // namespace pcr1::test
