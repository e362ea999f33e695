// The carcass attributes at the station: the states F1 and F5 to F11,
// the checks each entry runs and the values taken from the lookup fields.

#include "station/U_PontoControleRastreabilidade1.h"

#include "db/Connection.h"
#include "db/TransactionGuard.h"
#include "forms/Consulta.h"
#include "session/U_ZANTO7.h"
#include "station/ListaCampo.h"
#include "station/StationStyle.h"
#include "station/core/Atributos.h"
#include "station/core/Lote.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>

#include <optional>

namespace pcr1
{

using namespace estilo;

namespace
{

// The key list of the genders the animal's age band allows.
constexpr qint32 ChaveGeneros = 10;

// Enables the field's edit panel and gives it the focus.
void habilita(QFrame *painel, QWidget *campo)
{
    // Both the edit panel and the control are enabled, because the panel reset leaves the edit
    // panel disabled and each shortcut must turn it on again.
    painel->setEnabled(true);
    campo->setEnabled(true);
    campo->setFocus();
}

} // namespace

bool TF_PontoControleRastreabilidade1::exigeBrinco()
{
    // With the ear tag read the caller goes on; otherwise the state is set back to F2 and the
    // caller must stop.
    if (operacaoTela.leuBrinco)
        return true;
    operacaoTela.atalhoAcionado = Atalho::F2;
    mostraMensagem(QStringLiteral("É necessário LER O BRINCO antes !"), Qt::white);
    return false;
}

void TF_PontoControleRastreabilidade1::AtalhoSexo()
{
    // Unlike exigeBrinco, this only shows the message and leaves the current state as it is.
    if (!operacaoTela.leuBrinco) {
        mostraMensagem(QStringLiteral("É necessário LER O BRINCO antes !"), Qt::white);
        return;
    }
    habilita(pnlEdtSexo, edtSexo);
    // Each call flips the sex: F becomes M, and M, empty or anything else becomes F, so repeated
    // presses alternate F, M, F.
    const QString sexo = Valor::igual(RegistroAbate.sexo.value, QStringLiteral("F")) ? QStringLiteral("M")
                                                                                     : QStringLiteral("F");
    RegistroAbate.sexo.value = sexo;
    edtSexo->setText(sexo);
    VerificaSexo();
}

void TF_PontoControleRastreabilidade1::VerificaSexo()
{
    // The slaughtered count is passed as a function, so verificaSexo can query the lot only when
    // it needs the count.
    atributos::verificaSexo(RegistroAbate, Parametros, edtSexo->text(),
                            [this] { return atributos::leAbatidos(m_conexao, RegistroAbate.idLoteAbate); });
    ColoreCamposAnomalia();
}

void TF_PontoControleRastreabilidade1::AtalhoIdade()
{
    if (!exigeBrinco())
        return;
    habilita(pnlEdtIdade, edtIdade);
    // Selecting the text lets the next typed code replace the old one.
    edtIdade->selectAll();
    VerificaIdade();
}

void TF_PontoControleRastreabilidade1::PesquisaIdade()
{
    if (!operacaoTela.leuBrinco)
        return;
    const QString codigo = edtIdade->text().trimmed();
    // An empty code skips the lookup and counts as no age band.
    const auto faixa = codigo.isEmpty() ? std::nullopt : atributos::faixaPorCodigo(m_conexao, codigo);
    atributos::aplicaFaixa(RegistroAbate.idade, codigo, faixa);
    // With a band, the genders it allows are written into key list 10; without one, that list is
    // emptied. Either way the gender list is then reloaded.
    if (faixa)
        PreencheGenerosPermitidos(faixa->idIdade, 0);
    else
        U_ZANTO7::limpaClausulaIn(m_conexao, ChaveGeneros);
    AtualizaListaGenero();
}

void TF_PontoControleRastreabilidade1::VerificaIdade()
{
    if (!operacaoTela.leuBrinco)
        return;
    // The band is looked up first, so verificaIdade judges the age just entered.
    PesquisaIdade();
    atributos::verificaIdade(RegistroAbate, Parametros);
    ColoreCamposAnomalia();
}

void TF_PontoControleRastreabilidade1::PreencheGenerosPermitidos(const QVariant &idIdade,
                                                                 const QVariant &especie)
{
    const std::vector<qint64> generos = atributos::generosPermitidos(m_conexao, idIdade, especie);
    // One commit for the whole list, unless the caller's transaction is open.
    std::optional<zanto::db::TransactionGuard> transacao;
    // Inside an open transaction no guard is made, and the rows are committed or rolled back
    // together with the caller's work.
    if (!m_conexao.inTransaction())
        transacao.emplace(m_conexao);
    // The list is cleared first so no gender from a previous band remains; an empty result leaves
    // it empty.
    U_ZANTO7::limpaClausulaIn(m_conexao, ChaveGeneros);
    for (const qint64 genero : generos)
        U_ZANTO7::insereClausulaIn(m_conexao, ChaveGeneros, double(genero));
    if (transacao)
        transacao->commit();
}

bool TF_PontoControleRastreabilidade1::CodigoIdadeExiste(const QString &codigo)
{
    return atributos::codigoIdadeExiste(m_conexao, codigo);
}

void TF_PontoControleRastreabilidade1::AtalhoRaca()
{
    if (!exigeBrinco())
        return;
    habilita(pnlEdtRaca, dblkRaca);
    VerificaRaca();
}

void TF_PontoControleRastreabilidade1::VerificaRaca()
{
    atributos::verificaRaca(RegistroAbate, Parametros,
                            chaveDoCampo(dblkRaca, *CDS_Raca, QStringLiteral("ID_RACA")),
                            textoDoCampo(dblkRaca));
    ColoreCamposAnomalia();
    // The slaughter line follows the breed, so it is looked up after each breed check. When
    // linhaAbate finds none, idLinhaAbate keeps its earlier value.
    PesquisaLinhaAbate();
}

void TF_PontoControleRastreabilidade1::PesquisaLinhaAbate()
{
    if (const auto linha = atributos::linhaAbate(m_conexao, RegistroAbate.raca.idRaca))
        RegistroAbate.idLinhaAbate = *linha;
}

void TF_PontoControleRastreabilidade1::AtalhoDesclassificacao()
{
    if (!exigeBrinco())
        return;
    // Entering the state marks the animal disqualified (MarcaDesclassificacao, at the end) until
    // the field is left; campoSaiu then sets the flag from whether any motive is checked.
    RegistroAbate.anomalias.desclassificadoCanaleta = false;
    // The motives are reloaded each time, and PreencheMotivos rebuilds every item unchecked, so
    // earlier marks are lost.
    Q_MotivoDesclassificacao->close();
    Q_MotivoDesclassificacao->open();
    PreencheMotivos();
    habilita(pnlEdtDesclassificacao, dblkDesclassificacao);
    // Pressing the shortcut while the drop-down is open closes it; otherwise it opens, but only
    // while the form is visible.
    if (dblkDesclassificacao->view()->isVisible())
        dblkDesclassificacao->hidePopup();
    else if (isVisible())
        dblkDesclassificacao->showPopup();
    MarcaDesclassificacao();
}

void TF_PontoControleRastreabilidade1::PreencheMotivos()
{
    itensDesclassificacao->clear();
    for (int row = 0; row < Q_MotivoDesclassificacao->recordCount(); ++row)
        AdicionaMotivo(Valor::texto(Q_MotivoDesclassificacao->value(row, QStringLiteral("SIGLA"))));
}

void TF_PontoControleRastreabilidade1::AdicionaMotivo(const QString &sigla)
{
    // appendRow gives the model ownership of the item, so the unique_ptr releases it there.
    auto item = std::make_unique<QStandardItem>(sigla);
    item->setCheckable(true);
    item->setCheckState(Qt::Unchecked);
    itensDesclassificacao->appendRow(item.release());
}

void TF_PontoControleRastreabilidade1::MarcaDesclassificacao()
{
    RegistroAbate.anomalias.desclassificadoCanaleta = true;
    ColoreCamposAnomalia();
}

void TF_PontoControleRastreabilidade1::AtalhoGenero()
{
    // Without a known age the gender cannot be chosen: back to the age.
    const auto pedeIdade = [this](const QString &mensagem) {
        // The state goes back to F6, and the message is shown in white, bold, 15 point in
        // lblMensagemTecnica.
        operacaoTela.atalhoAcionado = Atalho::F6;
        coloreTexto(lblMensagemTecnica, Qt::white);
        lblMensagemTecnica->setFont(fonte(15, true));
        lblMensagemTecnica->setText(mensagem);
    };
    // The checks run in order: empty age, unknown age code, then ear tag. The first one that fails
    // shows its message and returns.
    if (edtIdade->text().trimmed().isEmpty())
        return pedeIdade(QStringLiteral("É necessário informar a Idade antes !"));
    if (!CodigoIdadeExiste(edtIdade->text()))
        return pedeIdade(QStringLiteral("IDADE informada não cadastrada!!"));
    if (!exigeBrinco())
        return;
    // The gender list is refreshed against the age just checked before the field is enabled.
    AtualizaListaGenero();
    lblMensagemTecnica->clear();
    habilita(pnlEdtGenero, DBLkGenero);
    GeneroDoCampo();
}

void TF_PontoControleRastreabilidade1::GeneroDoCampo()
{
    TEspecieGado &especie = RegistroAbate.especie;
    // When the gender is not entered at this station, the record's species is reset to empty.
    if (Valor::igual(Parametros.informa_genero_primeiro_ponto, 1)) {
        especie.idEspecieGado = chaveDoCampo(DBLkGenero, *CDS_Genero, QStringLiteral("ID_ESPECIE_GADO"));
        especie.descricao = textoDoCampo(DBLkGenero);
    } else {
        especie = TEspecieGado();
    }
}

void TF_PontoControleRastreabilidade1::SaidaGenero()
{
    const QVariant especie = chaveDoCampo(DBLkGenero, *CDS_Genero, QStringLiteral("ID_ESPECIE_GADO"));
    // A missing band or gender is sent as 0. An empty result means the pair is not allowed, and
    // only then is the age cleared.
    const QVariant faixa = RegistroAbate.idade.idFaixa.isNull() ? QVariant(0) : RegistroAbate.idade.idFaixa;
    if (!atributos::generosPermitidos(m_conexao, faixa, especie.isNull() ? QVariant(0) : especie).empty())
        return;
    // The age does not go with the gender: the operator enters it again.
    edtIdade->clear();
    lblDescricaoIdadeMeses->clear();
    RegistroAbate.idade.codigoFaixa = QVariant();
    RegistroAbate.idade.idFaixa = QVariant();
}

void TF_PontoControleRastreabilidade1::AtalhoCarimbo()
{
    if (!exigeBrinco())
        return;
    pnlEdtCarimbo->setEnabled(true);
    dblkCarimbo->setEnabled(true);
    // With a single stamp for the lot, that stamp is chosen at once.
    if (CDS_Carimbo->recordCount() == 1) {
        dblkCarimbo->setCurrentIndex(0);
        CarimboDoCampo();
        setKeyPreview(true);
    }
    dblkCarimbo->setFocus();
    // CarimboDoCampo runs again after the focus call, so the record follows the field in every
    // case; with several stamps it takes the row shown, or none.
    CarimboDoCampo();
}

void TF_PontoControleRastreabilidade1::CarimboDoCampo()
{
    // Unless informar_veiculo_ponto1 equals 1, the reception key is null.
    RegistroAbate.id_recebimento_gado =
        Valor::igual(Parametros.informar_veiculo_ponto1, 1)
            ? chaveDoCampo(dblkCarimbo, *CDS_Carimbo, QStringLiteral("ID_RECEBIMENTO_GADO"))
            : QVariant();
}

void TF_PontoControleRastreabilidade1::AtalhoTipificacao()
{
    if (!exigeBrinco())
        return;
    reabreMantendo(DBLkTipificacao, *CDS_Tipificacao, QStringLiteral("ID_TIPIFICACAO_CARCACA"));
    lblMensagemTecnica->clear();
    habilita(pnlEdtTipificacao, DBLkTipificacao);
    TipificacaoDoCampo();
}

void TF_PontoControleRastreabilidade1::AtalhoQualidade()
{
    if (!exigeBrinco())
        return;
    reabreMantendo(DBLkQualidade, *CDS_Qualidade, QStringLiteral("ID_QUALIDADE_CARCACA"));
    lblMensagemTecnica->clear();
    habilita(pnlEdtQualidade, DBLkQualidade);
    QualidadeDoCampo();
}

// Typification and quality are taken together, each from its own field.
void TF_PontoControleRastreabilidade1::TipificacaoDoCampo()
{
    // Only with NaoAlteraClassifPontoAnt equal to 1 are both values read from the fields;
    // otherwise both are reset whatever the fields show.
    if (Valor::igual(Parametros.NaoAlteraClassifPontoAnt, 1)) {
        RegistroAbate.Tipificacao = {
            chaveDoCampo(DBLkTipificacao, *CDS_Tipificacao, QStringLiteral("ID_TIPIFICACAO_CARCACA")),
            textoDoCampo(DBLkTipificacao)};
        RegistroAbate.Qualidade = {
            chaveDoCampo(DBLkQualidade, *CDS_Qualidade, QStringLiteral("ID_QUALIDADE_CARCACA")),
            textoDoCampo(DBLkQualidade)};
    } else {
        RegistroAbate.Tipificacao = TTipificacao();
        RegistroAbate.Qualidade = TQualidade();
    }
}

void TF_PontoControleRastreabilidade1::QualidadeDoCampo()
{
    // Quality has no routine of its own: Enter on either field runs the same update of the pair.
    TipificacaoDoCampo();
}

} // namespace pcr1
