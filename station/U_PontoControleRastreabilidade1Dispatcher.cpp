// The shortcut dispatcher and the screen's feedback: panel reset, Confirm
// rule, highlighter, anomaly colours, message panel and key map.

#include "station/U_PontoControleRastreabilidade1.h"

#include "session/FormatSettings.h"
#include "session/U_Global_Library.h"
#include "session/U_ZANTO7.h"
#include "station/ErrorReport.h"
#include "station/InputBox.h"
#include "station/StationStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace pcr1
{

using namespace estilo;

namespace
{

// Both known and a below b; an unknown count never passes.
bool menor(const QVariant &a, const QVariant &b)
{
    return !a.isNull() && !b.isNull() && Valor::numero(a) < Valor::numero(b);
}

void coloreCampo(QWidget *painel, QWidget *campo, bool anomalia)
{
    const QColor fundo = anomalia ? CorAnomalia : CorPainel;
    const QColor texto = anomalia ? QColor(Qt::white) : CorTextoCampo;
    colore(painel, fundo, texto);
    colore(campo, fundo, texto);
}

std::optional<qint32> teclaDeFuncao(int key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return Atalho::F1 + (key - Qt::Key_F1);
    return std::nullopt;
}

} // namespace

void TF_PontoControleRastreabilidade1::processaMensagens()
{
    QCoreApplication::processEvents();
}

bool TF_PontoControleRastreabilidade1::painelOculto(qint32 atalho) const
{
    switch (atalho) {
    case Atalho::F1:
    case Atalho::F11:
        return pnlTipificacaoQualidade->isHidden();
    case Atalho::F9:
        return pnlGeneroContainer->isHidden() || pnlGeneroCarimbo->isHidden();
    case Atalho::F10:
        return pnlCarimboContainer->isHidden() || pnlGeneroCarimbo->isHidden();
    default:
        return false;
    }
}

void TF_PontoControleRastreabilidade1::AcionaAtalho()
{
    FechaListas();
    LimpaPaineis();

    const qint32 atalho = operacaoTela.atalhoAcionado;
    if (painelOculto(atalho))
        return;
    switch (atalho) {
    case Atalho::Inicio:
        AtalhoInicio();
        break;
    case Atalho::ProximoAnimal:
        AtalhoProximoAnimal();
        break;
    case Atalho::F1:
        AtalhoTipificacao();
        break;
    case Atalho::F2:
        AtalhoBrinco();
        break;
    case Atalho::F3:
        AtalhoLote();
        break;
    case Atalho::F4:
        AtalhoCracha();
        break;
    case Atalho::F5:
        AtalhoSexo();
        break;
    case Atalho::F6:
        AtalhoIdade();
        break;
    case Atalho::F7:
        AtalhoRaca();
        break;
    case Atalho::F8:
        AtalhoDesclassificacao();
        break;
    case Atalho::F9:
        AtalhoGenero();
        break;
    case Atalho::F10:
        AtalhoCarimbo();
        break;
    case Atalho::F11:
        AtalhoQualidade();
        break;
    default:
        // Enter (-1) and F12: nothing to do before the epilogue.
        break;
    }

    ColoreCamposAnomalia();
    HabilitaBotaoConfirma();
    // The confirmation runs on F12 even while the button is disabled: it
    // tells the operator what is missing.
    if (operacaoTela.atalhoAcionado == Atalho::F12)
        btnConfirmaClick();
    processaMensagens();
}

QList<QLabel *> TF_PontoControleRastreabilidade1::paineisAtalho() const
{
    return {pnlAtalhoLote,    pnlAtalhoBrinco,      pnlAtalhoCracha,           pnlAtalhoSexo,
            pnlAtalhoIdade,   pnlAtalhoRaca,        pnlAtalhoDesclassificacao, pnlAtalhoGenero,
            pnlAtalhoCarimbo, pnlAtalhoTipificacao, pnlAtalhoQualidade,        pnlAtalhoConfirma};
}

void TF_PontoControleRastreabilidade1::FechaListas()
{
    for (QComboBox *lista :
         {dblkRaca, dblkDesclassificacao, DBLkGenero, dblkCarimbo, DBLkTipificacao, DBLkQualidade})
        lista->hidePopup();
}

void TF_PontoControleRastreabilidade1::LimpaPaineis()
{
    for (QLabel *atalho : paineisAtalho())
        coloreFundo(atalho, CorSilver);
    for (QWidget *painel :
         {static_cast<QWidget *>(pnlLote), static_cast<QWidget *>(pnlBrinco),
          static_cast<QWidget *>(pnlCracha), static_cast<QWidget *>(pnlIdentificadorRFID),
          static_cast<QWidget *>(pnlSexo), static_cast<QWidget *>(pnlIdade), static_cast<QWidget *>(pnlRaca),
          static_cast<QWidget *>(pnlGenero), static_cast<QWidget *>(pnlCarimbo),
          static_cast<QWidget *>(pnlDesclassificacao), static_cast<QWidget *>(pnlTipificacao),
          static_cast<QWidget *>(pnlQualidadeContainer)})
        coloreFundo(painel, CorPainel);
    for (QWidget *campo : {static_cast<QWidget *>(edtBrinco), static_cast<QWidget *>(edtCracha),
                           static_cast<QWidget *>(edtIdentificadorRFID), static_cast<QWidget *>(edtSexo),
                           static_cast<QWidget *>(edtIdade), static_cast<QWidget *>(dblkRaca),
                           static_cast<QWidget *>(DBLkGenero), static_cast<QWidget *>(dblkCarimbo),
                           static_cast<QWidget *>(dblkDesclassificacao),
                           static_cast<QWidget *>(DBLkTipificacao), static_cast<QWidget *>(DBLkQualidade)})
        coloreFundo(campo, CorPainel);
    coloreTexto(lblMensagem, Qt::white);

    for (QFrame *edicao :
         {pnlEdtBrinco, pnlEdtCracha, pnlEdtIdentificadorRFID, pnlEdtSexo, pnlEdtIdade, pnlEdtRaca,
          pnlEdtGenero, pnlEdtCarimbo, pnlEdtDesclassificacao, pnlEdtTipificacao, pnlEdtQualidade})
        edicao->setEnabled(false);
    pnlAguardandoBrinco->hide();

    pnlCracha->setEnabled(Valor::igual(Parametros.pontoLeituraCracha, 1));
    pnlAvisoPontoCracha->setVisible(Valor::igual(Parametros.pontoLeituraCracha, 2));

    AjustaAlturaTela();
}

void TF_PontoControleRastreabilidade1::HabilitaBotaoConfirma()
{
    const TOperacao &o = operacaoTela;
    const bool exigeCracha = Valor::igual(Parametros.pontoLeituraCracha, 1) &&
                             Valor::igual(Parametros.metodoIdentificaAnimalAbate, QStringLiteral("C"));
    btnConfirma->setEnabled(!o.erroLeituraRFID && o.selecionouLoteAbate && o.leuBrinco &&
                            menor(RegistroAbate.quantidadeCbAbatidaLote, RegistroAbate.quantidadeCbLote) &&
                            (!exigeCracha || o.leuCracha));
    DestacaAtalho();
}

bool TF_PontoControleRastreabilidade1::prontoParaConfirmar() const
{
    const TOperacao &o = operacaoTela;
    return o.selecionouLoteAbate && o.leuBrinco &&
           menor(RegistroAbate.quantidadeCbAbatidaLote, RegistroAbate.quantidadeCbLote) &&
           (!Valor::igual(Parametros.pontoLeituraCracha, 1) || o.leuCracha) &&
           (parametroPeriferico.AtivaLeitor2 != 1 || !o.erroLeituraRFID);
}

void TF_PontoControleRastreabilidade1::DestacaAtalho()
{
    // Every panel, not only the eight the panel reset leaves to this
    // routine: called on its own (the message timer), it must not leave
    // the "ready" highlight of typification and quality behind.
    for (QLabel *atalho : paineisAtalho())
        coloreFundo(atalho, CorSilver);

    QLabel *atual = nullptr;
    switch (operacaoTela.atalhoAcionado) {
    case Atalho::Inicio:
    case Atalho::F3:
        atual = pnlAtalhoLote;
        break;
    case Atalho::ProximoAnimal:
    case Atalho::F2:
        atual = pnlAtalhoBrinco;
        break;
    case Atalho::F1:
        atual = pnlAtalhoTipificacao;
        break;
    case Atalho::F4:
        atual = pnlAtalhoCracha;
        break;
    case Atalho::F5:
        atual = pnlAtalhoSexo;
        break;
    case Atalho::F6:
        atual = pnlAtalhoIdade;
        break;
    case Atalho::F7:
        atual = pnlAtalhoRaca;
        break;
    case Atalho::F9:
        atual = pnlAtalhoGenero;
        break;
    case Atalho::F10:
        atual = pnlAtalhoCarimbo;
        break;
    case Atalho::F11:
        atual = pnlAtalhoQualidade;
        break;
    case Atalho::F12:
        atual = pnlAtalhoConfirma;
        break;
    default:
        if (btnConfirma->isEnabled())
            atual = pnlAtalhoConfirma;
        break;
    }
    if (atual)
        coloreFundo(atual, CorDestaque);

    if (prontoParaConfirmar()) {
        for (QLabel *atalho : {pnlAtalhoConfirma, pnlAtalhoSexo, pnlAtalhoIdade, pnlAtalhoRaca,
                               pnlAtalhoGenero, pnlAtalhoTipificacao, pnlAtalhoQualidade})
            coloreFundo(atalho, CorDestaque);
    }
}

void TF_PontoControleRastreabilidade1::ColoreCamposAnomalia()
{
    const TAnomalia &a = RegistroAbate.anomalias;
    coloreCampo(pnlEdtBrinco, edtBrinco, a.DIA.conta());
    coloreCampo(pnlEdtSexo, edtSexo, a.sexo.conta() || a.sexoRecebimento.conta());
    coloreCampo(pnlEdtIdade, edtIdade, a.idade.conta() || a.cronologia.conta());
    coloreCampo(pnlEdtRaca, dblkRaca, a.raca.conta());
    coloreCampo(pnlEdtDesclassificacao, dblkDesclassificacao, a.desclassificadoCanaleta);
    processaMensagens();
}

void TF_PontoControleRastreabilidade1::mostraMensagem(const QString &texto, const QColor &cor)
{
    coloreTexto(lblMensagem, cor);
    lblMensagem->setText(texto);
}

void TF_PontoControleRastreabilidade1::limpaMensagens()
{
    lblMensagem->clear();
    lblMensagemTecnica->clear();
}

void TF_PontoControleRastreabilidade1::TimerLimpaMensagemTimer()
{
    limpaMensagens();
    operacaoTela.erroLeituraRFID = false;
    TimerLimpaMensagem->stop();
    edtIdentificadorRFID->clear();
    colore(edtIdentificadorRFID, CorPainel, CorTextoCampo);
    colore(pnlEdtIdentificadorRFID, CorPainel, CorTextoCampo);
    HabilitaBotaoConfirma();
}

void TF_PontoControleRastreabilidade1::FormKeyDown(QObject *, int &key, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers comando = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (const auto tecla = teclaDeFuncao(key); tecla && comando == Qt::NoModifier) {
        key = 0;
        executaProtegido(this, [this, tecla] {
            operacaoTela.atalhoAcionado = *tecla;
            AcionaAtalho();
        });
        return;
    }
    if (comando == (Qt::ShiftModifier | Qt::ControlModifier) && key == Qt::Key_B) {
        key = 0;
        executaProtegido(this, [this] { CodigoBarrasManual(); });
        return;
    }
    if (comando == (Qt::ShiftModifier | Qt::ControlModifier) && key == Qt::Key_D) {
        key = 0;
        executaProtegido(this, [this] { AlteraDataAbate(); });
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        executaProtegido(this, [this] { ConfirmaSequenciaReimpressao(); });
}

void TF_PontoControleRastreabilidade1::FormKeyPress(QObject *sender, QChar &key)
{
    TCF_Single_Form7::FormKeyPress(sender, key);
    executaProtegido(this, [this, &key] { CapturaCodigoTeclado(key); });
}

void TF_PontoControleRastreabilidade1::CodigoBarrasManual()
{
    const QString codigo = InputBox::pergunta(this, QStringLiteral("Código de Barras - MANUAL"),
                                              QStringLiteral("Código de Barras:"));
    if (codigo.trimmed().isEmpty())
        return;
    // As a code from the barcode reader: not typed into the ear-tag field.
    if (operacaoTela.atalhoAcionado == Atalho::F2)
        operacaoTela.brincoManual = 0;
    ProcessaCodigoLido(codigo.toUpper());
}

void TF_PontoControleRastreabilidade1::AlteraDataAbate()
{
    const QString resposta =
        InputBox::pergunta(this, QStringLiteral("Alteração Data Abate"), QStringLiteral("Data Abate:"))
            .trimmed();
    if (resposta.isEmpty())
        return;
    QDate data = QDate::fromString(resposta, QLatin1String(ShortDateFormat));
    if (!data.isValid())
        data = QDate::fromString(resposta, QStringLiteral("d/M/yyyy"));
    if (!data.isValid())
        data = U_ZANTO7::dataHoraServidor(globalLibrary().DBXConnection).date();
    edtDataAbate->setDate(data);
}

} // namespace pcr1
