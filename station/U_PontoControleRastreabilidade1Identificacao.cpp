// The animal's identification at the station: the ear-tag and badge
// states (F2, F4), the check of what the operator typed, the ear-tag,
// badge and RFID processing.

#include "station/U_PontoControleRastreabilidade1.h"

#include "forms/Consulta.h"
#include "forms/U_Aviso.h"
#include "station/StationStyle.h"
#include "station/core/Atributos.h"
#include "station/core/Identificacao.h"
#include "station/core/Lote.h"
#include "station/core/RegrasTela.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace pcr1
{

using namespace estilo;
namespace ident = identificacao;

namespace
{

const QString MensagemSelecioneLote = QStringLiteral("Selecione o Lote para informar o Brinco!");
const QString MensagemLerBrinco = QStringLiteral("É necessário LER O BRINCO antes!");

} // namespace

// F2 state. Without a selected lot, the state moves to F3 so the next step is choosing the lot,
// and the ear-tag field stays disabled.
void TF_PontoControleRastreabilidade1::AtalhoBrinco()
{
    if (!operacaoTela.selecionouLoteAbate) {
        operacaoTela.atalhoAcionado = Atalho::F3;
        mostraMensagem(MensagemSelecioneLote, Qt::white);
        return;
    }
    // The waiting panel gives way to the ear-tag field. Selecting its text makes a newly typed
    // number replace the previous one rather than append to it.
    pnlAguardandoBrinco->hide();
    pnlEdtBrinco->setEnabled(true);
    edtBrinco->setEnabled(true);
    edtBrinco->setFocus();
    edtBrinco->selectAll();
}

// F4 state. What happens depends on two parameters: the reading point (pontoLeituraCracha) and the
// identification method, where "C" is the badge and "E" is a label. Any method other than these
// two does nothing at point 1.
void TF_PontoControleRastreabilidade1::AtalhoCracha()
{
    const bool cracha = Valor::igual(Parametros.metodoIdentificaAnimalAbate, QStringLiteral("C"));
    // Away from point 1, the badge or label belongs to the second point. With method "C", the
    // state still moves on: to F5 when the ear tag was read, or back to F2 when it was not.
    if (!Valor::igual(Parametros.pontoLeituraCracha, 1)) {
        if (!cracha) {
            mostraMensagem(QStringLiteral("A Etiqueta será impressa no 2º PONTO!"), Qt::white);
            return;
        }
        mostrarAviso(QStringLiteral("O Crachá será lido no 2º Ponto de Controle!"), 15);
        if (operacaoTela.leuBrinco) {
            operacaoTela.atalhoAcionado = Atalho::F5;
        } else {
            mostraMensagem(MensagemLerBrinco, Qt::white);
            operacaoTela.atalhoAcionado = Atalho::F2;
        }
        return;
    }
    // At point 1, method "E" only shows a message. Method "C" opens the badge field only after an
    // accepted ear tag; without one, the state goes back to F2.
    if (Valor::igual(Parametros.metodoIdentificaAnimalAbate, QStringLiteral("E"))) {
        mostraMensagem(QStringLiteral("A Etiqueta será impressa ao CONFIRMAR com F12!"), Qt::white);
    } else if (cracha && operacaoTela.leuBrinco) {
        pnlEdtCracha->setEnabled(true);
        edtCracha->setEnabled(true);
        edtCracha->setFocus();
        edtCracha->selectAll();
    } else if (cracha) {
        operacaoTela.atalhoAcionado = Atalho::F2;
        mostraMensagem(MensagemLerBrinco, Qt::white);
    }
}

// The text the operator typed is checked against the current state. An invalid number leaves the
// state at F2 or F4 and shows a message. A valid one goes through ProcessaCodigoLido, so typed and
// scanned codes take the same path. Any other state is ignored.
void TF_PontoControleRastreabilidade1::VerificaEntradaManual()
{
    switch (operacaoTela.atalhoAcionado) {
    case Atalho::F2:
        if (!ident::brincoDigitadoValido(edtBrinco->text(), SiglaRastreabilidade)) {
            operacaoTela.atalhoAcionado = Atalho::F2;
            mostraMensagem(QStringLiteral("NÚMERO DO BRINCO INVÁLIDO!"), Qt::white);
            return;
        }
        ProcessaCodigoLido(edtBrinco->text());
        break;
    case Atalho::F4:
        if (!ident::crachaDigitadoValido(edtCracha->text())) {
            operacaoTela.atalhoAcionado = Atalho::F4;
            mostraMensagem(QStringLiteral("NÚMERO DO CRACHÁ INVÁLIDO!"), Qt::white);
            return;
        }
        ProcessaCodigoLido(edtCracha->text());
        break;
    default:
        break;
    }
}

// Runs only in F2 or F4. The code is normalized against the lot, the company and the slaughter
// date. An ambiguous result shows a warning and a blank result does nothing, so in both cases no
// field changes.
void TF_PontoControleRastreabilidade1::ProcessaCodigoSimples(const QString &codigo)
{
    // The state is read once, before anything changes it. ProcessaBrinco and ProcessaCracha both
    // change atalhoAcionado, and the branch below must follow the state the code arrived in.
    const qint32 atalho = operacaoTela.atalhoAcionado;
    if (atalho != Atalho::F2 && atalho != Atalho::F4)
        return;
    const ident::BrincoNormalizado brinco =
        ident::normalizaBrinco(m_conexao, codigo, atalho, SiglaRastreabilidade, Parametros.defaultCompany,
                               dataAbate(), RegistroAbate.idLoteAbate);
    if (brinco.ambiguo) {
        mostrarAviso(ident::MensagemBrincoAmbiguo, 15);
        return;
    }
    if (brinco.numero.trimmed().isEmpty())
        return;
    // For an ear tag, the next state comes from atalhoAposBrinco, and the state is kept when that
    // gives none. For a badge, the state moves to F5 only when ProcessaCracha accepted it.
    if (atalho == Atalho::F2) {
        edtBrinco->setText(brinco.numero);
        ProcessaBrinco(brinco.numero);
        if (const auto proximo = ident::atalhoAposBrinco(operacaoTela, Parametros))
            operacaoTela.atalhoAcionado = *proximo;
    } else {
        edtCracha->setText(brinco.numero);
        ProcessaCracha(brinco.numero);
        if (operacaoTela.leuCracha)
            operacaoTela.atalhoAcionado = Atalho::F5;
    }
}

// The previous animal is cleared first. Every path, including the refusals, ends in fim, which
// recolours the anomaly fields, updates the confirm button, looks up the slaughter line and
// processes messages.
void TF_PontoControleRastreabilidade1::ProcessaBrinco(const QString &numero)
{
    LimpaAnimal();
    pnlAguardandoBrinco->hide();
    const QString t = numero.trimmed();
    const auto fim = [this] {
        ColoreCamposAnomalia();
        HabilitaBotaoConfirma();
        PesquisaLinhaAbate();
        processaMensagens();
    };

    if (!operacaoTela.selecionouLoteAbate) {
        mostraMensagem(MensagemSelecioneLote, Qt::red);
        return fim();
    }
    if (regras::loteEncerrado(RegistroAbate)) {
        mostraMensagem(QStringLiteral("Lote Esgotado !"), Qt::red);
        return fim();
    }
    // "?" is the placeholder the ear-tag field gets on each reset, so it counts as no number at
    // all.
    if (t.isEmpty() || t == QLatin1String("?")) {
        operacaoTela.atalhoAcionado = Atalho::F2;
        mostraMensagem(QStringLiteral("Informe o Número do BRINCO antes!"), Qt::white);
        return fim();
    }

    // The document (DIA) for the number in this lot is read and copied into RegistroAbate.DIA
    // before any test depends on it.
    ident::aplicaDocumento(RegistroAbate.DIA, ident::leDocumento(m_conexao, t, RegistroAbate.idLoteAbate));
    TIdade &idadeDia = RegistroAbate.DIA.idade;
    // When the document gives months, the age range is looked up. A months value with no range
    // stores null ids, and the gender list is then filled for range 0.
    if (!idadeDia.meses.isNull()) {
        const auto faixa = atributos::faixaPorMeses(m_conexao, idadeDia.meses);
        idadeDia.idFaixa = faixa ? faixa->idIdade : QVariant();
        idadeDia.codigoFaixa = faixa ? faixa->codigo : QVariant();
        PreencheGenerosPermitidos(idadeDia.idFaixa.isNull() ? QVariant(0) : idadeDia.idFaixa, 0);
        AtualizaListaGenero();
    }

    RegistroAbate.numeroBrinco = t;
    // Animal data is copied from the document to the fields only for a number that is not one of
    // the lot's siglas. A sigla leaves the fields as they were, just as LimpaCamposAnimal is
    // skipped after a sigla animal.
    if (!ident::ehSigla(t, SiglaRastreabilidade)) {
        ident::animalDoDocumento(RegistroAbate);
        edtIdade->setText(Valor::texto(RegistroAbate.idade.codigoFaixa));
        lblDescricaoIdadeMeses->setText(Valor::texto(RegistroAbate.idade.meses));
        edtSexo->setText(Valor::texto(RegistroAbate.sexo.value));
        dblkRaca->setCurrentIndex(CDS_Raca->locate(QStringLiteral("ID_RACA"), RegistroAbate.raca.idRaca));
        DBLkGenero->setCurrentIndex(
            CDS_Genero->locate(QStringLiteral("ID_ESPECIE_GADO"), RegistroAbate.especie.idEspecieGado));
    }

    TAnomalia &a = RegistroAbate.anomalias;
    // With a document, a number already slaughtered on the date is refused with leuBrinco false.
    // Otherwise the pre-slaughter record for the destination is read; if one exists, its
    // description is shown in red and its anomalies are applied.
    if (!RegistroAbate.DIA.idDIA.isNull()) {
        if (ident::documentoAbatidoNaData(m_conexao, RegistroAbate.DIA.idDIA, dataAbate())) {
            operacaoTela.leuBrinco = false;
            mostraMensagem(QStringLiteral("Brinco já foi lido"), Qt::red);
        } else {
            operacaoTela.leuBrinco = true;
            const auto preAbate = ident::lePreAbate(m_conexao, RegistroAbate.DIA.idDIA,
                                                    Valor::texto(RegistroAbate.destino.siglaDestinoAbate),
                                                    RegistroAbate.idLoteAbate);
            if (preAbate) {
                mostraMensagem(preAbate->descricao, Qt::red);
                ident::aplicaPreAbate(a, *preAbate);
            } else {
                mostraMensagem(QStringLiteral("Brinco OK"), Qt::white);
            }
        }
    } else {
        // Without a document, the DIA, sex, age and breed items are each marked disqualified,
        // whether or not the ear tag is then accepted.
        for (TAnomaliaItem *item : {&a.DIA, &a.sexo, &a.idade, &a.raca})
            item->desclassificado = true;
        // The lot's siglas stand for many animals: never a repeat, also
        // where the destination keeps the default siglas.
        if (!ident::ehSigla(t, SiglaRastreabilidade) &&
            ident::brincoAbatidoNoLote(m_conexao, t, dataAbate(), RegistroAbate.idLoteAbate)) {
            operacaoTela.leuBrinco = false;
            mostraMensagem(QStringLiteral("Brinco já foi lido"), Qt::red);
        } else {
            operacaoTela.leuBrinco = true;
            const ident::Mensagem m = ident::mensagemSemDocumento(t, SiglaRastreabilidade);
            // Cor::Mantem sets only the text, keeping the label's current colour; every other
            // colour shows the message in white.
            if (m.cor == ident::Cor::Mantem)
                lblMensagem->setText(m.texto);
            else
                mostraMensagem(m.texto, Qt::white);
        }
    }

    // The corral record is applied last, so where it differs, its sex, age and breed override the
    // document's.
    AplicaRegistroCurral(t);
    fim();
}

// Each of sex, age range and breed that differs between the corral record and the document is
// written into its field from the record and run through AcionaAtalho. The sex and gender checks
// at the end run even when there is no record.
void TF_PontoControleRastreabilidade1::AplicaRegistroCurral(const QString &numero)
{
    if (const auto curral = ident::leRegistroCurral(m_conexao, numero, RegistroAbate.idLoteAbate)) {
        const TDia &dia = RegistroAbate.DIA;
        if (Valor::texto(curral->sexo) != Valor::texto(dia.sexo.value)) {
            edtSexo->setText(Valor::texto(curral->sexo));
            AcionaAtalho();
        }
        if (Valor::texto(curral->idIdade) != Valor::texto(dia.idade.idFaixa)) {
            edtIdade->setText(Valor::texto(curral->codigoIdade));
            VerificaIdade();
            AcionaAtalho();
        }
        if (Valor::texto(curral->idRaca) != Valor::texto(dia.Raca.idRaca)) {
            dblkRaca->setCurrentIndex(CDS_Raca->locate(QStringLiteral("ID_RACA"), curral->idRaca));
            VerificaRaca();
            AcionaAtalho();
        }
    }
    VerificaSexo();
    GeneroDoCampo();
}

// leuCracha is cleared first, so only an accepted badge sets it again. Without an ear tag, the
// state goes back to F2.
void TF_PontoControleRastreabilidade1::ProcessaCracha(const QString &cracha)
{
    operacaoTela.leuCracha = false;
    if (!operacaoTela.leuBrinco) {
        LimpaPaineis();
        ColoreCamposAnomalia();
        operacaoTela.atalhoAcionado = Atalho::F2;
        mostraMensagem(QStringLiteral("Informe o BRINCO para poder continuar!"), Qt::white);
    } else if (!Valor::igual(Parametros.metodoIdentificaAnimalAbate, QStringLiteral("E"))) {
        if (ident::crachaAbatidoNaData(m_conexao, cracha, dataAbate())) {
            RegistroAbate.numeroCracha = QVariant();
            lblMensagem->setText(ident::mensagemCrachaRepetido(dataAbate()));
        } else {
            operacaoTela.leuCracha = true;
            RegistroAbate.numeroCracha = cracha;
            LimpaPaineis();
            ColoreCamposAnomalia();
            operacaoTela.atalhoAcionado = Atalho::F5;
        }
    } else {
        LimpaPaineis();
        ColoreCamposAnomalia();
        operacaoTela.atalhoAcionado = Atalho::F5;
    }
    HabilitaBotaoConfirma();
    processaMensagens();
}

// In F2, key preview is turned on and the F2 shortcut runs again. The tag is normalized, and the
// value stored comes from the field's text, so the stored tag matches what is shown.
void TF_PontoControleRastreabilidade1::ProcessaRFID(const QString &lido)
{
    if (operacaoTela.atalhoAcionado == Atalho::F2) {
        setKeyPreview(true);
        operacaoTela.atalhoAcionado = Atalho::F2;
        AcionaAtalho();
    }
    edtIdentificadorRFID->setText(ident::normalizaRFID(lido));
    RegistroAbate.tagRFID = edtIdentificadorRFID->text();
    VerificaRFIDDuplicado();
}

// The error flag and colours are reset on every call. The result is true when the second reader is
// inactive or the tag is new to the lot. A duplicate clears the tag, shows the anomaly colours,
// starts the timer that clears the message, updates the confirm button and returns false.
bool TF_PontoControleRastreabilidade1::VerificaRFIDDuplicado()
{
    operacaoTela.erroLeituraRFID = false;
    colore(edtIdentificadorRFID, CorPainel, CorTextoCampo);
    colore(pnlEdtIdentificadorRFID, CorPainel, CorTextoCampo);
    if (parametroPeriferico.AtivaLeitor2 != 1)
        return true;
    if (!ident::rfidLidoNoLote(m_conexao, RegistroAbate.idLoteAbate, RegistroAbate.tagRFID))
        return true;
    mostraMensagem(QStringLiteral("O Identificador RFID já foi lido neste lote!"), Qt::white);
    operacaoTela.erroLeituraRFID = true;
    colore(edtIdentificadorRFID, CorAnomalia, Qt::white);
    colore(pnlEdtIdentificadorRFID, CorAnomalia, Qt::white);
    RegistroAbate.tagRFID = QVariant();
    TimerLimpaMensagem->start();
    HabilitaBotaoConfirma();
    return false;
}

} // namespace pcr1
