// The slaughter lot: states 0, 1 and 114, the lot dialog, the lot taken
// from the slaughter schedule, the lot's counts and its display.

#include "station/U_PontoControleRastreabilidade1.h"

#include "db/Statement.h"
#include "session/U_Global_Library.h"
#include "station/Consulta.h"
#include "station/LoteQueries.h"
#include "station/StationStyle.h"
#include "station/U_PontoControlePesquisaLote.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>

#include <functional>
#include <memory>

namespace pcr1
{

using zanto::db::ParamType;
using zanto::db::Statement;

namespace
{

using Campo = std::function<QVariant(const QString &)>;

// A lot's row, whichever query it comes from, into the working record.
void copiaLote(TRegistroAbate &r, const Campo &campo)
{
    r.idOrdemCompraGado = campo(QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    r.ImprimirEtiquetaCouro = qint32(Valor::inteiro(campo(QStringLiteral("IMPRIMIR_ETIQUETA_COURO"))));
    r.numeroLoteAbate = campo(QStringLiteral("NUMERO_LOTE"));
    r.quantidadeCbLote = campo(QStringLiteral("QUANTIDADE_CABECAS"));
    r.quantidadeCbAbatidaLote = campo(QStringLiteral("QUANTIDADE_CABECAS_ABATIDAS"));
    r.sequenciaLote = campo(QStringLiteral("SEQUENCIA_LOTE"));
    // The station works with the destination the lot is downgraded to.
    r.destino.siglaDestinoAbate = campo(QStringLiteral("SIGLA_DESTINO_REBAIXADA"));
    r.destino.siglaDestinoRebaixada = r.destino.siglaDestinoAbate;
    r.destino.exigenciaCronologia = campo(QStringLiteral("EXIGENCIA_CRONOLOGIA"));
    r.destino.mesMinimoCronologia = campo(QStringLiteral("MES_MININO_CRONOLOGIA"));
    r.destino.mesMaximoCronologia = campo(QStringLiteral("MES_MAXIMO_CRONOLOGIA"));
    r.destino.motivoDesclassCronologia = campo(QStringLiteral("MOTIVO_DESCLASS_CRONOLOGIA"));
    r.qtdeFemeaRecebimento = campo(QStringLiteral("QTDE_FEMEA"));
    r.qtdeMachoRecebimento = campo(QStringLiteral("QTDE_MACHO"));
}

// Both known and a at least b.
bool maiorOuIgual(const QVariant &a, const QVariant &b)
{
    return !a.isNull() && !b.isNull() && Valor::numero(a) >= Valor::numero(b);
}

QVariant chaveLote(const QVariant &id)
{
    return id.isNull() ? QVariant() : QVariant(Valor::numero(id));
}

} // namespace

bool TF_PontoControleRastreabilidade1::siglaDoAnimalAnterior() const
{
    // No confirmation yet: nothing to carry over.
    if (vDIAOld.isEmpty())
        return false;
    const TSiglaRastreabilidade &s = SiglaRastreabilidade;
    return vDIAOld == s.SB || vDIAOld == s.NR || vDIAOld == s.SB_EX;
}

void TF_PontoControleRastreabilidade1::LimpaCamposAnimal(bool incluiMeses)
{
    edtCracha->setText(QStringLiteral("?"));
    edtIdentificadorRFID->setText(QStringLiteral("?"));
    edtSexo->clear();
    edtIdade->clear();
    if (incluiMeses)
        lblDescricaoIdadeMeses->clear();
    dblkRaca->setCurrentIndex(-1);
    DBLkTipificacao->setCurrentIndex(-1);
    DBLkQualidade->setCurrentIndex(-1);
    for (int row = 0; row < itensDesclassificacao->rowCount(); ++row)
        itensDesclassificacao->item(row)->setCheckState(Qt::Unchecked);
}

void TF_PontoControleRastreabilidade1::AtalhoInicio()
{
    operacaoTela.leuCracha = false;
    LimpaAnimal();
    LimpaRFID();
    operacaoTela.atalhoAcionado = Atalho::F3;
    operacaoTela.selecionouLoteAbate = false;
    lblDescricaoLote->setText(QStringLiteral("?"));
    lblDescricaoQtd->setText(QStringLiteral("?"));
    lblDescricaoDestino->setText(QStringLiteral("?"));
    if (!siglaDoAnimalAnterior()) {
        edtBrinco->setText(QStringLiteral("?"));
        LimpaCamposAnimal(true);
    }
}

void TF_PontoControleRastreabilidade1::AtalhoLote()
{
    limpaMensagens();
    if (!Valor::igual(Parametros.utilizaSeqLoteAutomatica, 1)) {
        PesquisaLote();
    } else {
        LoteEscalaAbate();
        mostraMensagem(QStringLiteral("Está parametrizado para seguir a sequência da ESCALA DE ABATE."),
                       Qt::white);
    }
    if (operacaoTela.selecionouLoteAbate && !Valor::igual(Parametros.tipo_leitor, QStringLiteral("L"))) {
        operacaoTela.atalhoAcionado = Atalho::F2;
        pnlAguardandoBrinco->show();
        ProximaSequencia();
        edtBrinco->setText(QStringLiteral("?"));
        if (!siglaDoAnimalAnterior())
            LimpaCamposAnimal(false);
    }
    AtualizaLabelsLote();
    if (!RegistroAbate.idLoteAbate.isNull())
        CarregaCarimbos();
    RegistroAbate.id_recebimento_gado = QVariant();
}

void TF_PontoControleRastreabilidade1::AtalhoProximoAnimal()
{
    operacaoTela.leuCracha = false;
    limpaMensagens();
    LimpaAnimal();
    edtBrinco->setText(QStringLiteral("?"));
    pnlAguardandoBrinco->show();
    if (!siglaDoAnimalAnterior())
        LimpaCamposAnimal(true);

    // With the schedule, the next animal may belong to the next lot.
    if (!Valor::igual(Parametros.utilizaSeqLoteAutomatica, 1))
        RecarregaLote();
    else
        LoteEscalaAbate();

    AtualizaLabelsLote();
    ProximaSequencia();
    if (maiorOuIgual(RegistroAbate.quantidadeCbAbatidaLote, RegistroAbate.quantidadeCbLote))
        mostraMensagem(QStringLiteral("LOTE ENCERRADO!"), Qt::red);
    else if (operacaoTela.selecionouLoteAbate)
        mostraMensagem(QStringLiteral("Aguardando Leitura do BRINCO!"), Qt::white);
    operacaoTela.leuCracha = false;
    operacaoTela.atalhoAcionado = Atalho::F2;
}

void TF_PontoControleRastreabilidade1::PesquisaLote()
{
    LimpaAnimal();
    LimpaRFID();

    auto dialogo = std::make_unique<TF_PontoControlePesquisaLote>(this);
    TConsulta &q = *dialogo->Q_PesquisaLote;
    q.setParam(QStringLiteral("EMPRESA"), ParamType::Text, Valor::texto(Parametros.defaultCompany));
    q.setParam(QStringLiteral("DATA_ABATE"), ParamType::DateTime, dataAbate());
    dialogo->abre();
    // A choice needs a row: OK is refused on an empty list.
    if (dialogo->exec() == QDialog::Accepted && dialogo->linhaAtual() >= 0) {
        const int linha = dialogo->linhaAtual();
        copiaLote(RegistroAbate, [&q, linha](const QString &nome) { return q.value(linha, nome); });
        pnlEtiquetaCouro->setVisible(RegistroAbate.ImprimirEtiquetaCouro == 1);
        const QVariant id = q.value(linha, QStringLiteral("ID_LOTE_ABATE"));
        RegistroAbate.idLoteAbate = id.isNull() ? QVariant(0) : id;
        CarregaSiglas(Valor::numero(RegistroAbate.idLoteAbate));
    }

    operacaoTela.selecionouLoteAbate = !Valor::texto(RegistroAbate.idLoteAbate).isEmpty();
    if (Valor::igual(Parametros.tipo_leitor, QStringLiteral("L"))) {
        operacaoTela.atalhoAcionado = Atalho::F2;
        AcionaAtalho();
    }
    dialogo.reset();
    QuantidadesGta();
    ValidaAnomalias();
    AtualizaListaGenero();
    AtualizaSequenciaGerada();
}

void TF_PontoControleRastreabilidade1::LimpaLote()
{
    TRegistroAbate &r = RegistroAbate;
    r.idOrdemCompraGado = QVariant();
    r.idLoteAbate = QVariant();
    r.numeroLoteAbate = QVariant();
    r.quantidadeCbLote = QVariant();
    r.sequenciaLote = QVariant();
    r.destino = TDestino();
    r.qtdeMachoRecebimento = QVariant();
    r.qtdeFemeaRecebimento = QVariant();
    r.ImprimirEtiquetaCouro = 0;
    pnlEtiquetaCouro->hide();
}

void TF_PontoControleRastreabilidade1::LoteEscalaAbate()
{
    LimpaAnimal();
    LimpaRFID();

    {
        Statement q(globalLibrary().DBXConnection, consultas::Q_LoteAbateAutomaticoEscala);
        q.bindText(QStringLiteral("EMPRESA"), Valor::texto(Parametros.defaultCompany));
        q.bindDateTime(QStringLiteral("DATA_ABATE"), dataAbate());
        q.bindInteger(QStringLiteral("EMPRESA_SEQUENCIA"),
                      Valor::igual(Parametros.tipo_sequencia_abate, QStringLiteral("E"))
                          ? Valor::inteiro(Parametros.defaultCompany)
                          : 0);
        q.open();
        if (!q.eof()) {
            copiaLote(RegistroAbate, [&q](const QString &nome) { return q.field(nome); });
            pnlEtiquetaCouro->setVisible(RegistroAbate.ImprimirEtiquetaCouro == 1);
            RegistroAbate.idLoteAbate = q.field(QStringLiteral("ID_LOTE_ABATE"));
            CarregaSiglas(Valor::numero(RegistroAbate.idLoteAbate));
        } else {
            LimpaLote();
        }
    }

    operacaoTela.selecionouLoteAbate = !Valor::texto(RegistroAbate.idLoteAbate).isEmpty();
    if (!RegistroAbate.idLoteAbate.isNull()) {
        QuantidadesGta();
        AtualizaListaGenero();
        ValidaAnomalias();
    }
}

void TF_PontoControleRastreabilidade1::RecarregaLote()
{
    if (operacaoTela.selecionouLoteAbate) {
        Statement q(globalLibrary().DBXConnection, consultas::Q_LoteAbate);
        q.bind(QStringLiteral("ID_LOTE_ABATE"), ParamType::Float, chaveLote(RegistroAbate.idLoteAbate));
        q.open();
        copiaLote(RegistroAbate, [&q](const QString &nome) { return q.field(nome); });
        RegistroAbate.destino.siglaDestinoRebaixada = Valor::texto(RegistroAbate.destino.siglaDestinoAbate);
        pnlEtiquetaCouro->setVisible(RegistroAbate.ImprimirEtiquetaCouro == 1);
        q.close();
        AtualizaLabelsLote();
        // The lot query's refresh of the gender list.
        AtualizaListaGenero();
    }
    QuantidadesGta();
    ValidaAnomalias();
}

void TF_PontoControleRastreabilidade1::QuantidadesGta()
{
    Statement q(globalLibrary().DBXConnection, consultas::Q_Gta);
    q.bind(QStringLiteral("ID_LOTE_ABATE"), ParamType::Float, chaveLote(RegistroAbate.idLoteAbate));
    q.open();
    TGta &g = RegistroAbate.Gta;
    g.qtdMacho = qint32(Valor::inteiro(q.field(QStringLiteral("QTD_MACHO"))));
    g.qtdFemea = qint32(Valor::inteiro(q.field(QStringLiteral("QTD_FEMEA"))));
    g.faixa1_m = q.field(QStringLiteral("FAIXA1_M"));
    g.faixa2_m = q.field(QStringLiteral("FAIXA2_M"));
    g.faixa3_m = q.field(QStringLiteral("FAIXA3_M"));
    g.faixa4_m = q.field(QStringLiteral("FAIXA4_M"));
    g.faixa5_m = q.field(QStringLiteral("FAIXA5_M"));
    g.faixa1_f = q.field(QStringLiteral("FAIXA1_F"));
    g.faixa2_f = q.field(QStringLiteral("FAIXA2_F"));
    g.faixa3_f = q.field(QStringLiteral("FAIXA3_F"));
    g.faixa4_f = q.field(QStringLiteral("FAIXA4_F"));
    g.faixa5_f = q.field(QStringLiteral("FAIXA5_F"));
    g.qtdDIAGTA = Valor::numero(q.field(QStringLiteral("QUANTIDADE_DIA")));
}

void TF_PontoControleRastreabilidade1::CarregaSiglas(double idLoteAbate)
{
    Statement q(globalLibrary().DBXConnection, consultas::Q_SiglaRastreabilidade);
    q.bindFloat(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
    q.open();
    TSiglaRastreabilidade &s = SiglaRastreabilidade;
    if (q.eof()) {
        s.NR = QStringLiteral("NR");
        s.SB = QStringLiteral("SB");
        s.SB_EX = QStringLiteral("SB-EX");
        return;
    }
    for (; !q.eof(); q.next()) {
        const QString sigla = Valor::texto(q.field(QStringLiteral("SIGLA")));
        const QString identificacao = Valor::texto(q.field(QStringLiteral("IDENTIFICACAO_SIGLA")));
        if (sigla == QLatin1String("NR"))
            s.NR = identificacao;
        else if (sigla == QLatin1String("SB"))
            s.SB = identificacao;
        else if (sigla == QLatin1String("SB-EX"))
            s.SB_EX = identificacao;
    }
}

void TF_PontoControleRastreabilidade1::AtualizaLabelsLote()
{
    const TRegistroAbate &r = RegistroAbate;
    if (!operacaoTela.selecionouLoteAbate) {
        lblDescricaoLote->setText(QStringLiteral("?"));
        lblDescricaoQtd->setText(QStringLiteral("?"));
        lblDescricaoDestino->setText(QStringLiteral("?"));
    } else {
        lblDescricaoLote->setText(Valor::texto(r.sequenciaLote));
        lblDescricaoQtd->setText(Valor::texto(r.quantidadeCbAbatidaLote) + QStringLiteral(" - ") +
                                 Valor::texto(r.quantidadeCbLote));
        lblDescricaoDestino->setText(Valor::texto(r.destino.siglaDestinoRebaixada));
    }
    pnlEtiquetaCouro->setVisible(r.ImprimirEtiquetaCouro == 1);
}

} // namespace pcr1
