// Resets between animals, the lot's gender and stamp lists, and which
// anomalies count for the lot's destination.

#include "station/U_PontoControleRastreabilidade1.h"

#include "forms/Consulta.h"
#include "station/core/Animal.h"
#include "station/core/Lote.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>

namespace pcr1
{

using zanto::db::ParamType;

namespace
{

// The field shows the row of the key, or nothing when the list lacks it.
void selecionaChave(QComboBox *lista, const TConsulta &consulta, const QString &campo, const QVariant &chave)
{
    // The query's row number is used directly as the combo index, so this works only while the
    // list shows the query's rows in the same order.
    lista->setCurrentIndex(consulta.locate(campo, chave));
}

} // namespace

void TF_PontoControleRastreabilidade1::LimpaAnimal()
{
    // The attribute fields are emptied only when animal::limpaAnimal returns true; otherwise the
    // lists, badge, sex and age keep what they show. The result of the previous animal's sigla
    // test is passed as the last argument.
    if (animal::limpaAnimal(RegistroAbate, operacaoTela, Parametros, siglaDoAnimalAnterior())) {
        // An index of -1 leaves each lookup list with no row selected.
        for (QComboBox *lista : {dblkRaca, DBLkGenero, dblkCarimbo, DBLkTipificacao, DBLkQualidade})
            lista->setCurrentIndex(-1);
        // Setting the text fires the textChanged handler connected in instalaEventosCampos, so
        // leuCracha becomes false here as well.
        edtCracha->setText(QStringLiteral("?"));
        edtSexo->clear();
        edtIdade->clear();
        lblDescricaoIdadeMeses->clear();
    }
    // The disqualification items are dropped whatever limpaAnimal returned; AtalhoDesclassificacao
    // fills them again from Q_MotivoDesclassificacao.
    itensDesclassificacao->clear();
}

void TF_PontoControleRastreabilidade1::LimpaRFID()
{
    animal::limpaRFID(RegistroAbate, operacaoTela);
    edtIdentificadorRFID->setText(QStringLiteral("?"));
}

void TF_PontoControleRastreabilidade1::AtualizaListaGenero()
{
    // The gender list is used only when informa_genero_primeiro_ponto equals 1; otherwise the
    // container's visibility is left as it is.
    if (!Valor::igual(Parametros.informa_genero_primeiro_ponto, 1))
        return;
    pnlGeneroContainer->show();
    const QString sexo = edtSexo->text().trimmed();
    CDS_Genero->close();
    // An empty sex is sent as "X" so the SEXO parameter never goes empty.
    CDS_Genero->setParam(QStringLiteral("SEXO"), ParamType::Text,
                         sexo.isEmpty() ? QStringLiteral("X") : sexo);
    CDS_Genero->setParam(QStringLiteral("ID_LOTE_ABATE"), ParamType::Float,
                         lote::chaveLote(RegistroAbate.idLoteAbate));
    CDS_Genero->open();
    TEspecieGado &especie = RegistroAbate.especie;
    // A gender already in the record that the reloaded list lacks is cleared, so the record never
    // holds a gender the field cannot show; keys of 0 or less are not tested.
    if (Valor::numero(especie.idEspecieGado) > 0 &&
        CDS_Genero->locate(QStringLiteral("ID_ESPECIE_GADO"), especie.idEspecieGado) < 0)
        especie.idEspecieGado = QVariant();
    selecionaChave(DBLkGenero, *CDS_Genero, QStringLiteral("ID_ESPECIE_GADO"), especie.idEspecieGado);
}

void TF_PontoControleRastreabilidade1::CarregaCarimbos()
{
    // The stamps load only when informar_veiculo_ponto1 is 1, the same condition under which
    // CarimboDoCampo reads the field.
    if (!Valor::igual(Parametros.informar_veiculo_ponto1, 1))
        return;
    CDS_Carimbo->close();
    CDS_Carimbo->setParam(QStringLiteral("ID_LOTE_ABATE"), ParamType::Float,
                          lote::chaveLote(RegistroAbate.idLoteAbate));
    CDS_Carimbo->open();
    // After each reload no stamp is chosen; AtalhoCarimbo picks the row itself when the lot has
    // exactly one.
    dblkCarimbo->setCurrentIndex(-1);
}

void TF_PontoControleRastreabilidade1::ValidaAnomalias()
{
    animal::validaAnomalias(m_conexao, RegistroAbate.anomalias, RegistroAbate.destino,
                            operacaoTela.selecionouLoteAbate);
}

} // namespace pcr1
