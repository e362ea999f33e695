// How the plant's parameters hide, move and resize the station's panels,
// and the grid of the day's generated sequences.

#include "station/U_PontoControleRastreabilidade1.h"

#include "db/Statement.h"
#include "forms/Consulta.h"
#include "session/widgets/ComLed.h"
#include "station/StationStyle.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace pcr1
{

using namespace estilo;

namespace
{

// Widths at design; the layout routine sets widths from these, so running
// it again gives the same screen.
constexpr int LarguraGenero = 324;
constexpr int LarguraListaGenero = 304;
constexpr int LarguraGeneroContainer = 386;
constexpr int LarguraCarimbo = 305;
constexpr int LarguraListaCarimbo = 285;
constexpr int LarguraCarimboContainer = 367;
constexpr int LarguraCracha = LarguraConteudo - 128;
// Without the RFID field the badge takes its place.
constexpr int AcrescimoSemRFID = 128;

constexpr int AlturaComTipificacao = 742;
constexpr int AlturaSemTipificacao = 664;

// An edit panel spans its field panel but for the margins.
void acompanhaLargura(QWidget *campo, QWidget *edicao)
{
    edicao->resize(campo->width() - 2 * edicao->x(), edicao->height());
}

void defineLargura(QWidget *widget, int largura)
{
    widget->resize(largura, widget->height());
}

} // namespace

void TF_PontoControleRastreabilidade1::AjustaTela()
{
    const TParametros &p = Parametros;
    defineLargura(pnlGenero, LarguraGenero);
    defineLargura(DBLkGenero, LarguraListaGenero);
    defineLargura(pnlGeneroContainer, LarguraGeneroContainer);
    defineLargura(pnlCarimbo, LarguraCarimbo);
    defineLargura(dblkCarimbo, LarguraListaCarimbo);
    defineLargura(pnlCarimboContainer, LarguraCarimboContainer);
    pnlAtalhoCarimbo->move(XAtalho, 0);
    pnlCarimbo->move(XConteudo, 0);

    if (!Valor::igual(p.informar_veiculo_ponto1, 1) && !Valor::igual(p.informa_genero_primeiro_ponto, 1)) {
        pnlGeneroCarimbo->hide();
        pnlCarimboContainer->hide();
        pnlGeneroContainer->hide();
    } else if (!Valor::igual(p.informa_genero_primeiro_ponto, 0) &&
               Valor::igual(p.informar_veiculo_ponto1, 0)) {
        // Only the gender: it takes the whole row.
        pnlCarimboContainer->hide();
        const int largura = pnlCarimboContainer->width();
        defineLargura(pnlGenero, pnlGenero->width() + largura);
        defineLargura(DBLkGenero, DBLkGenero->width() + largura);
        defineLargura(pnlGeneroContainer, pnlGeneroContainer->width() + largura + 10);
    } else if (Valor::igual(p.informa_genero_primeiro_ponto, 0)) {
        // Only the stamp: it moves to the breed's place.
        pnlGeneroContainer->hide();
        pnlAtalhoCarimbo->move(pnlAtalhoRaca->x(), pnlAtalhoCarimbo->y());
        pnlCarimbo->move(pnlRaca->x(), pnlCarimbo->y());
        const int largura = pnlGeneroContainer->width();
        defineLargura(pnlCarimbo, pnlCarimbo->width() + largura + 3);
        defineLargura(dblkCarimbo, dblkCarimbo->width() + largura - 7);
        defineLargura(pnlCarimboContainer, pnlCarimboContainer->width() + largura + 3);
    }
    acompanhaLargura(pnlGenero, pnlEdtGenero);
    acompanhaLargura(pnlCarimbo, pnlEdtCarimbo);
    AjustaLinhaGeneroCarimbo();

    operacaoTela.erroLeituraRFID = false;
    const bool rfid = parametroPeriferico.AtivaLeitor2 == 1;
    pnlIdentificadorRFIDContainer->setVisible(rfid);
    ComLedRFID->setVisible(rfid);
    btnLeitorRFID->setVisible(rfid);
    btnLeitorRFID->setEnabled(rfid);
    defineLargura(pnlCracha, LarguraCracha + (rfid ? 0 : AcrescimoSemRFID));
    acompanhaLargura(pnlCracha, pnlEdtCracha);
    pnlAvisoPontoCracha->setGeometry(pnlEdtCracha->geometry());

    AjustaAlturaTela();
}

void TF_PontoControleRastreabilidade1::AjustaLinhaGeneroCarimbo()
{
    // The row's containers line up from the left, closing the place of a
    // hidden one.
    int x = 0;
    for (QWidget *container :
         {static_cast<QWidget *>(pnlGeneroContainer), static_cast<QWidget *>(pnlCarimboContainer)}) {
        if (container->isHidden())
            continue;
        container->move(x, 0);
        x += container->width();
    }
}

void TF_PontoControleRastreabilidade1::AjustaAlturaTela()
{
    if (Valor::igual(Parametros.NaoAlteraClassifPontoAnt, 1)) {
        setFixedHeight(AlturaComTipificacao);
        pnlTipificacaoQualidade->show();
    } else {
        setFixedHeight(AlturaSemTipificacao);
        pnlTipificacaoQualidade->hide();
    }
    PosicionaRodape();
}

void TF_PontoControleRastreabilidade1::PosicionaRodape()
{
    const int linhaRodape = pnlTipificacaoQualidade->isHidden() ? 7 : 8;
    pnlRodape->move(0, linhaY(linhaRodape));
}

void TF_PontoControleRastreabilidade1::AjustaPainelSequenciaGerada()
{
    const int base = pnlSequenciaGerada->isHidden() ? width() : width() - pnlSequenciaGerada->width();
    if (Valor::igual(Parametros.exibi_quadro_sequencia_gerada, 1)) {
        pnlSequenciaGerada->show();
        setFixedWidth(base + pnlSequenciaGerada->width());
        AtualizaSequenciaGerada();
    } else {
        pnlSequenciaGerada->hide();
        setFixedWidth(base);
    }
}

void TF_PontoControleRastreabilidade1::AtualizaSequenciaGerada()
{
    if (pnlSequenciaGerada->isHidden())
        return;
    Q_SequenciaGerada->close();
    Q_SequenciaGerada->setParam(QStringLiteral("codigo_empresa"), zanto::db::ParamType::Float,
                                Valor::numero(Parametros.defaultCompany));
    Q_SequenciaGerada->setParam(QStringLiteral("data_abate"), zanto::db::ParamType::DateTime, dataAbate());
    Q_SequenciaGerada->open();
    // Laid out now rather than after the next paint, which would paint the
    // whole grid a second time at every confirmation.
    cxGrid1DBSequenciasGeradas->doItemsLayout();
}

} // namespace pcr1
