// The shortcut dispatcher and the screen's feedback: panel reset, Confirm
// rule, highlighter, anomaly colours, message panel and key map.

#include "station/U_PontoControleRastreabilidade1.h"

#include "db/FormatSettings.h"
#include "forms/ErrorReport.h"
#include "forms/InputBox.h"
#include "session/U_ZANTO7.h"
#include "station/StationStyle.h"
#include "station/core/RegrasTela.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pcr1
{

using namespace estilo;

namespace
{

void coloreCampo(QWidget *painel, QWidget *campo, bool anomalia)
{
    const QColor fundo = anomalia ? CorAnomalia : CorPainel;
    const QColor texto = anomalia ? QColor(Qt::white) : CorTextoCampo;
    colore(painel, fundo, texto);
    colore(campo, fundo, texto);
}

} // namespace

void TF_PontoControleRastreabilidade1::processaMensagens()
{
    QCoreApplication::processEvents();
}

void TF_PontoControleRastreabilidade1::criaCamposAtalho()
{
    using F = TF_PontoControleRastreabilidade1;
    // Each entry holds, in order, the shortcut, its shortcut panel, the field panel, the edit
    // panel, the control, the container whose visibility gates the shortcut, and the action to
    // run. The dispatcher, the panel reset, the highlighter and the popup closer all walk this one
    // table, so a new field needs only a new entry here. Inicio and ProximoAnimal carry only an
    // action, so every routine that paints panels skips them.
    m_camposAtalho = {
        {Atalho::Inicio, nullptr, nullptr, nullptr, nullptr, nullptr, &F::AtalhoInicio},
        {Atalho::ProximoAnimal, nullptr, nullptr, nullptr, nullptr, nullptr, &F::AtalhoProximoAnimal},
        {Atalho::F3, pnlAtalhoLote, pnlLote, nullptr, nullptr, nullptr, &F::AtalhoLote},
        {Atalho::F2, pnlAtalhoBrinco, pnlBrinco, pnlEdtBrinco, edtBrinco, nullptr, &F::AtalhoBrinco},
        {Atalho::F4, pnlAtalhoCracha, pnlCracha, pnlEdtCracha, edtCracha, nullptr, &F::AtalhoCracha},
        // The RFID tag has no key of its own: it arrives from its reader.
        {Atalho::Nenhum, nullptr, pnlIdentificadorRFID, pnlEdtIdentificadorRFID, edtIdentificadorRFID,
         nullptr, nullptr},
        {Atalho::F5, pnlAtalhoSexo, pnlSexo, pnlEdtSexo, edtSexo, nullptr, &F::AtalhoSexo},
        {Atalho::F6, pnlAtalhoIdade, pnlIdade, pnlEdtIdade, edtIdade, nullptr, &F::AtalhoIdade},
        {Atalho::F7, pnlAtalhoRaca, pnlRaca, pnlEdtRaca, dblkRaca, nullptr, &F::AtalhoRaca},
        {Atalho::F8, pnlAtalhoDesclassificacao, pnlDesclassificacao, pnlEdtDesclassificacao,
         dblkDesclassificacao, nullptr, &F::AtalhoDesclassificacao},
        {Atalho::F9, pnlAtalhoGenero, pnlGenero, pnlEdtGenero, DBLkGenero, pnlGeneroContainer,
         &F::AtalhoGenero},
        {Atalho::F10, pnlAtalhoCarimbo, pnlCarimbo, pnlEdtCarimbo, dblkCarimbo, pnlCarimboContainer,
         &F::AtalhoCarimbo},
        {Atalho::F1, pnlAtalhoTipificacao, pnlTipificacao, pnlEdtTipificacao, DBLkTipificacao,
         pnlTipificacaoQualidade, &F::AtalhoTipificacao},
        {Atalho::F11, pnlAtalhoQualidade, pnlQualidadeContainer, pnlEdtQualidade, DBLkQualidade,
         pnlTipificacaoQualidade, &F::AtalhoQualidade},
        // The confirmation runs in the dispatcher's epilogue.
        {Atalho::F12, pnlAtalhoConfirma, nullptr, nullptr, btnConfirma, nullptr, nullptr},
    };
}

// Linear search that returns the first entry for the shortcut. Atalho::Nenhum never matches, so
// the RFID entry can only be reached through its control. Every caller must handle nullptr, which
// is also returned for keys with no entry.
const TF_PontoControleRastreabilidade1::TCampoAtalho *
TF_PontoControleRastreabilidade1::campoDoAtalho(qint32 atalho) const
{
    for (const TCampoAtalho &campo : m_camposAtalho)
        if (campo.atalho == atalho && atalho != Atalho::Nenhum)
            return &campo;
    return nullptr;
}

// Finds the entry by its control pointer. Entries with a null control would match a null argument,
// so callers pass a non-null widget, as FormKeyDown does.
const TF_PontoControleRastreabilidade1::TCampoAtalho *
TF_PontoControleRastreabilidade1::campoDoControle(const QWidget *controle) const
{
    for (const TCampoAtalho &campo : m_camposAtalho)
        if (campo.controle == controle)
            return &campo;
    return nullptr;
}

bool TF_PontoControleRastreabilidade1::painelOculto(qint32 atalho) const
{
    // The container's own panels may be hidden too (the gender and stamp
    // row), so the test asks whether it would show at all.
    const TCampoAtalho *campo = campoDoAtalho(atalho);
    // Shortcuts without a container are never hidden. Example: F9 with pnlGeneroContainer hidden
    // returns true, so AcionaAtalho stops right after the reset.
    return campo && campo->container && !campo->container->isVisibleTo(this);
}

// The order is fixed: close popups, reset every panel, run the action, then colour anomalies and
// recompute Confirm, which also recomputes the highlight. The epilogue comes after the action so
// it reflects what the action changed. A hidden shortcut returns before the epilogue, leaving the
// panels as the reset left them.
void TF_PontoControleRastreabilidade1::AcionaAtalho()
{
    FechaListas();
    LimpaPaineis();

    const qint32 atalho = operacaoTela.atalhoAcionado;
    if (painelOculto(atalho))
        return;
    // Enter (-1) and F12 have nothing to do before the epilogue.
    if (const TCampoAtalho *campo = campoDoAtalho(atalho); campo && campo->acao)
        (this->*campo->acao)();

    ColoreCamposAnomalia();
    HabilitaBotaoConfirma();
    // The confirmation runs on F12 even while the button is disabled: it
    // tells the operator what is missing.
    if (operacaoTela.atalhoAcionado == Atalho::F12)
        btnConfirmaClick();
    // Lets the queued repaints of the new colours happen before the dispatcher returns to the
    // operator.
    processaMensagens();
}

void TF_PontoControleRastreabilidade1::FechaListas()
{
    // qobject_cast yields null for controls that are not combo boxes and for null controls, so
    // only open lists are closed.
    for (const TCampoAtalho &campo : m_camposAtalho)
        if (auto *lista = qobject_cast<QComboBox *>(campo.controle))
            lista->hidePopup();
}

void TF_PontoControleRastreabilidade1::LimpaPaineis()
{
    // Puts every entry back to its resting state: shortcut panels silver, field panels and
    // controls in the panel colour, and edit panels disabled.
    for (const TCampoAtalho &campo : m_camposAtalho) {
        if (campo.painelAtalho)
            coloreFundo(campo.painelAtalho, CorSilver);
        if (campo.painelCampo)
            coloreFundo(campo.painelCampo, CorPainel);
        if (campo.painelEdicao) {
            coloreFundo(campo.controle, CorPainel);
            campo.painelEdicao->setEnabled(false);
        }
    }
    coloreTexto(lblMensagem, Qt::white);
    pnlAguardandoBrinco->hide();

    // The badge field is enabled only when the parameter equals 1, and the notice is shown only
    // when it equals 2. Any other value leaves the field disabled and the notice hidden.
    pnlCracha->setEnabled(Valor::igual(Parametros.pontoLeituraCracha, 1));
    pnlAvisoPontoCracha->setVisible(Valor::igual(Parametros.pontoLeituraCracha, 2));

    // Runs after the hide and show calls above, since they change which panels take up space.
    AjustaAlturaTela();
}

void TF_PontoControleRastreabilidade1::HabilitaBotaoConfirma()
{
    // DestacaAtalho must run after this, because the highlight it chooses depends on
    // btnConfirma->isEnabled().
    btnConfirma->setEnabled(regras::confirmaHabilitado(operacaoTela, Parametros, RegistroAbate));
    DestacaAtalho();
}

bool TF_PontoControleRastreabilidade1::prontoParaConfirmar() const
{
    // Unlike confirmaHabilitado, this rule also takes into account whether the second reader is
    // active.
    return regras::prontoParaConfirmar(operacaoTela, Parametros, RegistroAbate,
                                       parametroPeriferico.AtivaLeitor2);
}

void TF_PontoControleRastreabilidade1::DestacaAtalho()
{
    // Every panel, not only those the panel reset leaves to this routine:
    // called on its own (the message timer), it must not leave the "ready"
    // highlight of typification and quality behind.
    for (const TCampoAtalho &campo : m_camposAtalho)
        if (campo.painelAtalho)
            coloreFundo(campo.painelAtalho, CorSilver);

    // Shortcuts with no entry or no shortcut panel are ignored, so the rule lists can name any
    // shortcut.
    const auto destaca = [this](qint32 atalho) {
        if (const TCampoAtalho *campo = campoDoAtalho(atalho); campo && campo->painelAtalho)
            coloreFundo(campo->painelAtalho, CorDestaque);
    };
    // The highlight of the current shortcut depends on both the key last dispatched and the
    // Confirm state. The "ready" shortcuts are added on top of it.
    if (const auto atual = regras::atalhoDestacado(operacaoTela.atalhoAcionado, btnConfirma->isEnabled()))
        destaca(*atual);
    if (prontoParaConfirmar())
        for (const qint32 atalho : regras::AtalhosProntos)
            destaca(atalho);
}

void TF_PontoControleRastreabilidade1::ColoreCamposAnomalia()
{
    // Both colours are set for every one of the five fields on each call, so a field whose anomaly
    // is gone returns to the normal colours.
    const regras::CamposAnomalia vermelhos = regras::camposComAnomalia(RegistroAbate.anomalias);
    coloreCampo(pnlEdtBrinco, edtBrinco, vermelhos.brinco);
    coloreCampo(pnlEdtSexo, edtSexo, vermelhos.sexo);
    coloreCampo(pnlEdtIdade, edtIdade, vermelhos.idade);
    coloreCampo(pnlEdtRaca, dblkRaca, vermelhos.raca);
    coloreCampo(pnlEdtDesclassificacao, dblkDesclassificacao, vermelhos.desclassificacao);
    processaMensagens();
}

void TF_PontoControleRastreabilidade1::mostraMensagem(const QString &texto, const QColor &cor)
{
    coloreTexto(lblMensagem, cor);
    lblMensagem->setText(texto);
}

void TF_PontoControleRastreabilidade1::limpaMensagens()
{
    // Clears the technical line as well, which falhaImpressao fills.
    lblMensagem->clear();
    lblMensagemTecnica->clear();
}

void TF_PontoControleRastreabilidade1::TimerLimpaMensagemTimer()
{
    // Clears the messages and the RFID error, then stops the timer so this runs once per start. It
    // then restores the RFID field and recomputes Confirm and the highlight, which the error may
    // have held back.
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
    // Only Shift, Ctrl and Alt are kept, so other modifier bits such as the keypad flag never
    // block a match. Example: Shift+F5 still maps to F5 and is dispatched, while Alt+F5 falls
    // through.
    const Qt::KeyboardModifiers comando = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Shift or Ctrl held with a function key still means that key: the
    // operator's hand on the line is not that precise. Alt belongs to the
    // window system.
    if (const auto tecla = regras::atalhoDaTecla(key); tecla && !(comando & Qt::AltModifier)) {
        // Setting key to 0 consumes the key so no other handler sees it.
        key = 0;
        executaProtegido(this, [this, tecla] {
            operacaoTela.atalhoAcionado = *tecla;
            AcionaAtalho();
        });
        return;
    }
    // Exact equality: Ctrl+Shift+Alt+B or Ctrl+B do not open manual entry.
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
    // Enter is not consumed. The reprint sequence is checked first, then the focused edit field
    // gets its own end-of-input handling with Atalho::Enter.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        executaProtegido(this, [this] { ConfirmaSequenciaReimpressao(); });
        // The field with the focus sees Enter after the form, as it does
        // with the preview off.
        QWidget *foco = QApplication::focusWidget();
        if (const TCampoAtalho *campo = foco ? campoDoControle(foco) : nullptr; campo && campo->painelEdicao)
            campoTeclaFinal(foco, Atalho::Enter);
    }
}

void TF_PontoControleRastreabilidade1::FormKeyPress(QObject *sender, QChar &key)
{
    // The base form handles the character first. The capture then receives the same key by
    // reference, with whatever change the base made.
    TCF_Single_Form7::FormKeyPress(sender, key);
    executaProtegido(this, [this, &key] { CapturaCodigoTeclado(key); });
}

void TF_PontoControleRastreabilidade1::CodigoBarrasManual()
{
    const QString codigo = InputBox::pergunta(this, QStringLiteral("Código de Barras - MANUAL"),
                                              QStringLiteral("Código de Barras:"));
    // A blank or cancelled answer changes nothing.
    if (codigo.trimmed().isEmpty())
        return;
    // As a code from the barcode reader: not typed into the ear-tag field.
    if (operacaoTela.atalhoAcionado == Atalho::F2)
        operacaoTela.brincoManual = 0;
    // Upper-cased before processing, as a reader would send it.
    ProcessaCodigoLido(codigo.toUpper());
}

void TF_PontoControleRastreabilidade1::AlteraDataAbate()
{
    const QString resposta =
        InputBox::pergunta(this, QStringLiteral("Alteração Data Abate"), QStringLiteral("Data Abate:"))
            .trimmed();
    if (resposta.isEmpty())
        return;
    // Tries the configured short date format first, then d/M/yyyy. Input that neither format
    // accepts sets the server's date instead of keeping the old value.
    QDate data = QDate::fromString(resposta, QLatin1String(ShortDateFormat));
    if (!data.isValid())
        data = QDate::fromString(resposta, QStringLiteral("d/M/yyyy"));
    if (!data.isValid())
        data = U_ZANTO7::dataHoraServidor(m_conexao).date();
    edtDataAbate->setDate(data);
}

} // namespace pcr1
