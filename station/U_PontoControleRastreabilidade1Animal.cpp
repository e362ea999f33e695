// Resets between animals, the lot's gender and stamp lists, and which
// anomalies count for the lot's destination.

#include "station/U_PontoControleRastreabilidade1.h"

#include "db/Statement.h"
#include "session/U_Global_Library.h"
#include "station/Consulta.h"
#include "station/LoteQueries.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>

namespace pcr1
{

using zanto::db::ParamType;
using zanto::db::Statement;

namespace
{

// The field shows the row of the key, or nothing when the list lacks it.
void selecionaChave(QComboBox *lista, const TConsulta &consulta, const QString &campo, const QVariant &chave)
{
    lista->setCurrentIndex(consulta.locate(campo, chave));
}

} // namespace

void TF_PontoControleRastreabilidade1::LimpaAnimal()
{
    TRegistroAbate &r = RegistroAbate;
    r.idRegistroAbate = QVariant();
    r.resultadoClassificacao = QVariant();
    r.idLinhaAbate = QVariant();

    // After an animal identified by a sigla, its sex, age and breed stay
    // for the next one unless the plant asks to clear them.
    if (!siglaDoAnimalAnterior() || Valor::igual(Parametros.limpa_brinco_primeiro_ponto, 1)) {
        r.numeroBrinco = QVariant();
        r.sexo = TSexo();
        r.idade = TIdade();
        r.raca = TRaca();
        r.DIA.sexo = TSexo();
        r.DIA.idade.idFaixa = QVariant();
        r.DIA.idade.codigoFaixa = QVariant();
        r.DIA.idade.meses = QVariant();
        r.DIA.Raca = TRaca();
        for (QComboBox *lista : {dblkRaca, DBLkGenero, dblkCarimbo, DBLkTipificacao, DBLkQualidade})
            lista->setCurrentIndex(-1);
        edtCracha->setText(QStringLiteral("?"));
        edtSexo->clear();
        edtIdade->clear();
        lblDescricaoIdadeMeses->clear();
    }

    itensDesclassificacao->clear();
    r.DIA.idDIA = QVariant();
    TAnomalia &a = r.anomalias;
    for (TAnomaliaItem *item : {&a.DIA, &a.sexo, &a.idade, &a.raca, &a.cronologia, &a.sexoRecebimento})
        item->desclassificado = false;
    a.desclassificadoPreAbate = false;
    a.desclassificadoCanaleta = false;
    operacaoTela.leuBrinco = false;
}

void TF_PontoControleRastreabilidade1::LimpaRFID()
{
    RegistroAbate.tagRFID = QVariant();
    edtIdentificadorRFID->setText(QStringLiteral("?"));
    operacaoTela.erroLeituraRFID = false;
}

void TF_PontoControleRastreabilidade1::AtualizaListaGenero()
{
    if (!Valor::igual(Parametros.informa_genero_primeiro_ponto, 1))
        return;
    pnlGeneroContainer->show();
    const QString sexo = edtSexo->text().trimmed();
    CDS_Genero->close();
    CDS_Genero->setParam(QStringLiteral("SEXO"), ParamType::Text,
                         sexo.isEmpty() ? QStringLiteral("X") : sexo);
    CDS_Genero->setParam(
        QStringLiteral("ID_LOTE_ABATE"), ParamType::Float,
        RegistroAbate.idLoteAbate.isNull() ? QVariant() : QVariant(Valor::numero(RegistroAbate.idLoteAbate)));
    CDS_Genero->open();
    TEspecieGado &especie = RegistroAbate.especie;
    if (Valor::numero(especie.idEspecieGado) > 0 &&
        CDS_Genero->locate(QStringLiteral("ID_ESPECIE_GADO"), especie.idEspecieGado) < 0)
        especie.idEspecieGado = QVariant();
    selecionaChave(DBLkGenero, *CDS_Genero, QStringLiteral("ID_ESPECIE_GADO"), especie.idEspecieGado);
}

void TF_PontoControleRastreabilidade1::CarregaCarimbos()
{
    if (!Valor::igual(Parametros.informar_veiculo_ponto1, 1))
        return;
    CDS_Carimbo->close();
    CDS_Carimbo->setParam(
        QStringLiteral("ID_LOTE_ABATE"), ParamType::Float,
        RegistroAbate.idLoteAbate.isNull() ? QVariant() : QVariant(Valor::numero(RegistroAbate.idLoteAbate)));
    CDS_Carimbo->open();
    dblkCarimbo->setCurrentIndex(-1);
}

void TF_PontoControleRastreabilidade1::ValidaAnomalias()
{
    TAnomalia &a = RegistroAbate.anomalias;
    a.validarPreAbate = true;
    for (TAnomaliaItem *item : {&a.DIA, &a.sexo, &a.idade, &a.raca, &a.cronologia, &a.sexoRecebimento})
        item->validar = false;

    const QString destino = Valor::texto(RegistroAbate.destino.siglaDestinoAbate);
    if (operacaoTela.selecionouLoteAbate && !destino.isEmpty()) {
        Statement q(globalLibrary().DBXConnection, consultas::Q_MotivoDesclassifica);
        const auto valida = [&q, &destino](TAnomaliaItem &item, const QString &motivo) {
            q.close();
            q.bindText(QStringLiteral("sigla_destino"), destino);
            q.bindText(QStringLiteral("sigla_motivo"), motivo);
            q.open();
            if (!q.eof())
                item.validar = Valor::igual(q.field(QStringLiteral("DESCLASSIFICA")), 1);
        };
        valida(a.DIA, a.DIA.siglaMotivo);
        valida(a.sexo, a.sexo.siglaMotivo);
        valida(a.sexoRecebimento, a.sexoRecebimento.siglaMotivo);
        valida(a.idade, a.idade.siglaMotivo);
        valida(a.raca, a.raca.siglaMotivo);
        const QString cronologia = Valor::texto(RegistroAbate.destino.motivoDesclassCronologia);
        if (!cronologia.isEmpty())
            valida(a.cronologia, cronologia);
    }
    // The destination judges the animal by its own document, or by the
    // counts of its transit documents.
    a.formaClassificacao = a.DIA.validar ? QStringLiteral("DIA") : QStringLiteral("GTA");
}

} // namespace pcr1
