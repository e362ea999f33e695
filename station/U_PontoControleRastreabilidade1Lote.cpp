// The slaughter lot: states 0, 1 and 114, the lot dialog, the lot taken
// from the slaughter schedule, the lot's counts and its display.

#include "station/U_PontoControleRastreabilidade1.h"

#include "forms/Consulta.h"
#include "station/U_PontoControlePesquisaLote.h"
#include "station/core/Lote.h"
#include "station/core/RegrasTela.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>

#include <memory>

namespace pcr1
{

using zanto::db::ParamType;

// True when the previous animal's ear tag (vDIAOld) was a lot sigla. Callers then keep the animal
// fields instead of clearing them.
bool TF_PontoControleRastreabilidade1::siglaDoAnimalAnterior() const
{
    return lote::siglaDoAnimalAnterior(vDIAOld, SiglaRastreabilidade);
}

// The badge and RFID fields get the "?" placeholder. The months label is cleared only when
// incluiMeses is set. The lists lose their selection, and the motives stay in the list but are
// unchecked.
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

// Goes back to lot selection: with selecionouLoteAbate false, the F2 shortcut refuses until a lot
// is chosen.
void TF_PontoControleRastreabilidade1::AtalhoInicio()
{
    operacaoTela.leuCracha = false;
    LimpaAnimal();
    LimpaRFID();
    operacaoTela.atalhoAcionado = Atalho::F3;
    operacaoTela.selecionouLoteAbate = false;
    MostraRotulosLote();
    if (!siglaDoAnimalAnterior()) {
        edtBrinco->setText(QStringLiteral("?"));
        LimpaCamposAnimal(true);
    }
}

// Whether the lot comes from the dialog or from the slaughter schedule depends on
// utilizaSeqLoteAutomatica. With reader type "L", PesquisaLote itself moves to F2, so this block
// skips that reader.
void TF_PontoControleRastreabilidade1::AtalhoLote()
{
    limpaMensagens();
    if (!Valor::igual(Parametros.utilizaSeqLoteAutomatica, 1)) {
        PesquisaLote();
    } else {
        LoteEscalaAbate();
        // The lot dialog refreshes the grid; so must the schedule, or the grid
        // stays on the slaughter date it was last read for.
        AtualizaSequenciaGerada();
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
    if (regras::loteSemCabecas(operacaoTela, RegistroAbate))
        mostraMensagem(regras::MensagemLoteSemCabecas, Qt::red);
    // Stamps are loaded only once a lot id exists, and the cattle receipt id is cleared on every
    // call.
    if (!RegistroAbate.idLoteAbate.isNull())
        CarregaCarimbos();
    RegistroAbate.id_recebimento_gado = QVariant();
}

// Order matters: the lot is reloaded before its labels and the next sequence, so both reflect the
// lot the next animal belongs to. The message shows the first that applies: lot closed, lot
// without heads, then waiting for the ear tag.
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
    if (regras::loteEncerrado(RegistroAbate))
        mostraMensagem(QStringLiteral("LOTE ENCERRADO!"), Qt::red);
    else if (regras::loteSemCabecas(operacaoTela, RegistroAbate))
        mostraMensagem(regras::MensagemLoteSemCabecas, Qt::red);
    else if (operacaoTela.selecionouLoteAbate)
        mostraMensagem(QStringLiteral("Aguardando Leitura do BRINCO!"), Qt::white);
    operacaoTela.leuCracha = false;
    operacaoTela.atalhoAcionado = Atalho::F2;
}

// The dialog is filtered by company and slaughter date and opens on the current lot. A cancel
// keeps the previous lot, but the animal and RFID are cleared either way, and selecionouLoteAbate
// is recomputed in both cases.
void TF_PontoControleRastreabilidade1::PesquisaLote()
{
    LimpaAnimal();
    LimpaRFID();

    auto dialogo = std::make_unique<TF_PontoControlePesquisaLote>(m_conexao, this);
    TConsulta &q = *dialogo->Q_PesquisaLote;
    q.setParam(QStringLiteral("EMPRESA"), ParamType::Text, Valor::texto(Parametros.defaultCompany));
    q.setParam(QStringLiteral("DATA_ABATE"), ParamType::DateTime, dataAbate());
    dialogo->abre(RegistroAbate.idLoteAbate);
    // A choice needs a row: OK is refused on an empty list.
    if (dialogo->exec() == QDialog::Accepted && dialogo->linhaAtual() >= 0) {
        const int linha = dialogo->linhaAtual();
        lote::copiaLote(RegistroAbate, [&q, linha](const QString &nome) { return q.value(linha, nome); });
        pnlEtiquetaCouro->setVisible(RegistroAbate.ImprimirEtiquetaCouro == 1);
        const QVariant id = q.value(linha, QStringLiteral("ID_LOTE_ABATE"));
        // A null lot id is stored as 0, so the lot counts as having an id afterwards.
        RegistroAbate.idLoteAbate = id.isNull() ? QVariant(0) : id;
        CarregaSiglas(Valor::numero(RegistroAbate.idLoteAbate));
    }

    operacaoTela.selecionouLoteAbate = lote::selecionado(RegistroAbate);
    if (Valor::igual(Parametros.tipo_leitor, QStringLiteral("L"))) {
        operacaoTela.atalhoAcionado = Atalho::F2;
        AcionaAtalho();
    }
    // The dialog is released before the counts, anomalies and lists are reloaded.
    dialogo.reset();
    QuantidadesGta();
    ValidaAnomalias();
    AtualizaListaGenero();
    AtualizaSequenciaGerada();
}

// Siglas are loaded only when the schedule supplied a lot. Counts, genders and anomalies are
// reloaded only when a lot id exists.
void TF_PontoControleRastreabilidade1::LoteEscalaAbate()
{
    LimpaAnimal();
    LimpaRFID();

    if (lote::leLoteEscala(m_conexao, Parametros, dataAbate(), RegistroAbate))
        CarregaSiglas(Valor::numero(RegistroAbate.idLoteAbate));
    pnlEtiquetaCouro->setVisible(RegistroAbate.ImprimirEtiquetaCouro == 1);

    operacaoTela.selecionouLoteAbate = lote::selecionado(RegistroAbate);
    if (!RegistroAbate.idLoteAbate.isNull()) {
        QuantidadesGta();
        AtualizaListaGenero();
        ValidaAnomalias();
    }
}

// The lot is re-read only when one is selected, while the counts and anomalies are refreshed on
// every call.
void TF_PontoControleRastreabilidade1::RecarregaLote()
{
    if (operacaoTela.selecionouLoteAbate) {
        lote::recarregaLote(m_conexao, RegistroAbate);
        pnlEtiquetaCouro->setVisible(RegistroAbate.ImprimirEtiquetaCouro == 1);
        AtualizaLabelsLote();
        // The lot query's refresh of the gender list.
        AtualizaListaGenero();
    }
    QuantidadesGta();
    ValidaAnomalias();
}

void TF_PontoControleRastreabilidade1::QuantidadesGta()
{
    // The counts are replaced for the current lot id, even when that id is null.
    RegistroAbate.Gta = lote::leQuantidadesGta(m_conexao, RegistroAbate.idLoteAbate);
}

void TF_PontoControleRastreabilidade1::CarregaSiglas(double idLoteAbate)
{
    lote::carregaSiglas(m_conexao, idLoteAbate, SiglaRastreabilidade);
}

void TF_PontoControleRastreabilidade1::MostraRotulosLote()
{
    // The label texts depend on both the selected flag and the record, so they change when either
    // one does.
    const lote::RotulosLote r = lote::rotulos(operacaoTela.selecionouLoteAbate, RegistroAbate);
    lblDescricaoLote->setText(r.lote);
    lblDescricaoQtd->setText(r.quantidade);
    lblDescricaoDestino->setText(r.destino);
}

void TF_PontoControleRastreabilidade1::AtualizaLabelsLote()
{
    // Also updates the hide-label panel, because ImprimirEtiquetaCouro can change with the lot.
    MostraRotulosLote();
    pnlEtiquetaCouro->setVisible(RegistroAbate.ImprimirEtiquetaCouro == 1);
}

} // namespace pcr1
