// Missing rows, failing queries and a database that goes away: the station
// opens and stays usable, and failures reach the error report.

#include "StationFixture.h"

namespace pcr1::test
{
namespace
{

using EntradaRuimTest = StationFixture;

std::vector<MessageBox::Shown> relatados()
{
    return MessageBox::takeAnswered();
}

TEST_F(EntradaRuimTest, CompanyWithoutParametersOpensWithNulls)
{
    // Emptying PARAMETROS makes every parameter read come back without a row. The checks below
    // show which fields stay null and which still get fixed values: the TSPRN printer port, the
    // B#D.I.A. motive sign and a window height of 664.
    sql(u"DELETE FROM ZANTO_PEC.PARAMETROS"_s);
    lote(501, 1, 10, 0, kEmpresa, kHoje, 1, 1);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    EXPECT_TRUE(relatados().empty());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Parametros.defaultCompany.toInt(), kEmpresa);
    EXPECT_TRUE(f.Parametros.pontoLeituraCracha.isNull());
    EXPECT_TRUE(f.Parametros.utilizaSeqLoteAutomatica.isNull());
    EXPECT_EQ(f.Parametros.portaImpressora.toString(), u"TSPRN"_s);
    EXPECT_EQ(f.Layout_EXP_GRF(), 0.0) << "the layout key stays unset";
    EXPECT_EQ(f.RegistroAbate.anomalias.DIA.siglaMotivo, u"B#D.I.A."_s);
    EXPECT_EQ(f.height(), 664);
    EXPECT_TRUE(f.pnlGeneroCarimbo->isHidden());
    EXPECT_TRUE(f.pnlSequenciaGerada->isHidden());
    EXPECT_FALSE(f.pnlCracha->isEnabled()) << "no badge point: the badge field stays disabled";

    // The lot can still be chosen; without the parameter no leather label.
    escolheLote(0);
    // The lot can still be chosen. ImprimirEtiquetaCouro stays 0 because the parameter that would
    // enable leather labels is gone with the rest.
    EXPECT_EQ(textoLote(), u"1 | 0 - 10 | UE"_s);
    EXPECT_EQ(f.RegistroAbate.ImprimirEtiquetaCouro, 0);
    EXPECT_TRUE(f.pnlEtiquetaCouro->isHidden());
}

// A failing parameter query is swallowed: the station works with nulls.
TEST_F(EntradaRuimTest, ParameterQueryErrorIsSwallowed)
{
    leitores(0);
    // Dropping LAYOUT_EXP makes the parameter query fail without any report. The fields it fills
    // stay null, while the reader type and the sequence type keep their values because separate
    // queries load them.
    zanto::engine::Database::openAsOwner(m_path)->execute(u"DROP TABLE ZANTO_VEN.LAYOUT_EXP"_s);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    EXPECT_TRUE(relatados().empty());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.Parametros.pontoLeituraCracha.isNull());
    EXPECT_EQ(f.Parametros.tipo_leitor.toString(), u"S"_s) << "the reader type is a query of its own";
    EXPECT_EQ(f.Parametros.tipo_sequencia_abate.toString(), u"E"_s);
    EXPECT_EQ(f.RegistroAbate.anomalias.idade.siglaMotivo, u"I#D.I.A."_s);
    EXPECT_EQ(f.height(), 664);
}

// Without the configuration row there is one sequence for the day over
// every company.
TEST_F(EntradaRuimTest, MissingConfigurationGivesTheDaysGlobalSequence)
{
    // Without CONFIG_ZANTO the day's sequence counts records of every company. Lot 601 belongs to
    // company 13 and holds records 1 to 7. Choosing the test company's lot 501 therefore shows 8,
    // not 1.
    sql(u"DELETE FROM ZANTO.CONFIG_ZANTO"_s);
    lote(501, 1, 10, 0);
    lote(601, 1, 10, 0, 13);
    registros(601, 1, 7, 13);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    EXPECT_TRUE(relatados().empty());
    EXPECT_TRUE(f.Parametros.buscaSequenciaRastreabilidade.isNull());
    EXPECT_TRUE(f.Parametros.tipo_sequencia_abate.isNull());
    escolheLote(0);
    EXPECT_EQ(f.lblDescricaoSeqAbate->text(), u"8"_s);
}

TEST_F(EntradaRuimTest, LotQueryErrorIsReportedAndTheStationGoesOn)
{
    lote(501, 1, 10, 0);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    // The table is dropped after the station opened, so only the F3 lot query meets the error.
    zanto::engine::Database::openAsOwner(m_path)->execute(u"DROP TABLE ZANTO_PEC.PROPRIEDADE_RURAL"_s);

    // The answer is primed before the key so that the modal error box closes by itself instead of
    // blocking the test.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    tecla(Qt::Key_F3);
    const auto boxes = relatados();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes[0].text.contains(u"PROPRIEDADE_RURAL"_s)) << boxes[0].text.toStdString();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.operacaoTela.selecionouLoteAbate);
    // The lot stays unchosen, and the lot line shows placeholders instead of stale values.
    EXPECT_EQ(textoLote(), u"? | ? | ?"_s);

    // The other keys still work.
    tecla(Qt::Key_F5);
    // F5 still sets its shortcut after the failed F3, and it raises no further box.
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F5);
    EXPECT_TRUE(relatados().empty());
}

TEST_F(EntradaRuimTest, DatabaseGoneWhileOpen)
{
    lote(501, 1, 10, 0);
    lote(502, 2, 10, 0);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    escolheLote(0);
    ASSERT_EQ(textoLote(), u"1 | 0 - 10 | UE"_s);

    conexao().close();
    // F3 is pressed twice to show that a failed attempt leaves nothing that changes the next one.
    // Each press gives exactly one critical box, and lot 501 stays selected.
    for (const int key : {Qt::Key_F3, Qt::Key_F3}) {
        MessageBox::setNextAnswer(QMessageBox::Ok);
        tecla(key);
        const auto boxes = relatados();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_FALSE(boxes[0].text.isEmpty());
    }
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.RegistroAbate.idLoteAbate.toInt(), 501) << "the lot stays as it was";
    EXPECT_TRUE(f.operacaoTela.selecionouLoteAbate);
    EXPECT_EQ(textoLote(), u"1 | 0 - 10 | UE"_s);

    // Back again, the station works on, and nothing was written meanwhile.
    conectar();
    // After reconnecting, choosing the second lot works. REGISTRO_ABATE is still empty because
    // nothing was written while the connection was closed.
    escolheLote(1);
    EXPECT_EQ(textoLote(), u"2 | 0 - 10 | UE"_s);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM ZANTO_PEC.REGISTRO_ABATE"_s).toInt(), 0);
    EXPECT_TRUE(relatados().empty());
}

TEST_F(EntradaRuimTest, DatabaseGoneBeforeShowStillOpensTheStation)
{
    conexao().close();
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // The connection is closed before the station shows. Opening reports one box but still makes
    // the window visible, and a later F3 again reports one box.
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(relatados().size(), 1u);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    tecla(Qt::Key_F3);
    EXPECT_EQ(relatados().size(), 1u);
    EXPECT_TRUE(f.isVisible());
}

} // namespace
} // namespace pcr1::test
