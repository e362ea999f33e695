// The confirmation: the checks of what the plant requires, then the
// slaughter record and its anomaly history in one transaction, the labels
// after the commit, and the screen ready for the next animal.

#include "station/U_PontoControleRastreabilidade1.h"

#include "db/Connection.h"
#include "db/TransactionGuard.h"
#include "forms/Consulta.h"
#include "session/U_ZANTO7.h"
#include "station/StationStyle.h"
#include "station/core/Animal.h"
#include "station/core/Atributos.h"
#include "station/core/Confirmacao.h"

#include <QLabel>
#include <QLineEdit>

#include <stdexcept>

namespace pcr1
{

using namespace estilo;

namespace
{

// Ends the attempt with the message already on the screen; the technical
// message shows its text.
class FalhaConfirmacao : public std::runtime_error
{
public:
    // Converts the text with toStdString, which gives UTF-8, so the fromUtf8 in btnConfirmaClick's
    // handler shows it unchanged; the " " passed by GravaRegistro leaves the technical line with
    // only its prefix.
    explicit FalhaConfirmacao(const QString &texto) : std::runtime_error(texto.toStdString()) {}
};

// Only Vermelho gives red; every other colour of a refusal shows in white.
QColor corDe(identificacao::Cor cor)
{
    return cor == identificacao::Cor::Vermelho ? QColor(Qt::red) : QColor(Qt::white);
}

} // namespace

// The order matters. The RFID check and the plant's checks may refuse before anything is written.
// Then the age is checked, the record is written and committed, and the labels print only after
// the commit. Any std::exception from the age step onwards lands on the technical message line.
// The generated-sequence grid is refreshed and fecha runs on success and on failure alike.
void TF_PontoControleRastreabilidade1::btnConfirmaClick()
{
    TRegistroAbate &r = RegistroAbate;
    // An empty ear tag in the record is taken from the field as typed, so a manual entry confirms
    // like a read one.
    if (Valor::texto(r.numeroBrinco).isEmpty())
        r.numeroBrinco = edtBrinco->text();
    vDIAOld = Valor::texto(r.numeroBrinco);

    // Whatever the outcome, a keyboard-type reader's station goes back to
    // the ear tag.
    const auto fecha = [this] {
        if (Valor::igual(Parametros.tipo_leitor, QStringLiteral("L"))) {
            operacaoTela.atalhoAcionado = Atalho::F2;
            AcionaAtalho();
        }
    };

    if (!VerificaRFIDDuplicado()) {
        DestacaAtalho();
        return fecha();
    }
    // A refusal may carry no message; then only its shortcut is highlighted and the current
    // message stays.
    if (const auto recusa = confirmacao::verifica(m_conexao, operacaoTela, Parametros, r, edtIdade->text())) {
        if (recusa->mensagem)
            mostraMensagem(*recusa->mensagem, corDe(recusa->cor));
        operacaoTela.atalhoAcionado = recusa->atalho;
        DestacaAtalho();
        return fecha();
    }

    // Set before the age step, so it stays true even when a later step throws.
    operacaoTela.leuBrinco = true;
    try {
        if (atributos::modoComparacao(Parametros))
            VerificaIdade();
        else
            PesquisaIdade();

        // A transaction left open from an earlier step is rolled back, so the guard's transaction
        // holds only this record's writes.
        if (m_conexao.inTransaction())
            m_conexao.rollback();
        {
            // The block closes before any label prints, so a failing print never undoes a
            // committed record.
            zanto::db::TransactionGuard transacao(m_conexao);
            GravaRegistro();
            transacao.commit();
        }

        // The identification label prints only when the method is "E"; the hide label prints for
        // every confirmed animal.
        if (Valor::igual(Parametros.metodoIdentificaAnimalAbate, QStringLiteral("E")))
            ImprimeEtiquetaIdentificacao();
        ImprimeEtiquetaCouro();
        operacaoTela.atalhoAcionado = Atalho::ProximoAnimal;
        AcionaAtalho();
        LimpaRFID();
        mostraMensagem(QStringLiteral("CONFIRMADO!"), Qt::white);
    } catch (const std::exception &e) {
        coloreTexto(lblMensagemTecnica, Qt::white);
        lblMensagemTecnica->setFont(fonte(11, true));
        lblMensagemTecnica->setText(QStringLiteral("Mensagem Técnica: ") + QString::fromUtf8(e.what()));
    }
    AtualizaSequenciaGerada();
    fecha();
}

// The duplicate-document and full-lot checks come before the sequence is taken. A FalhaConfirmacao
// thrown here sets its own screen message and leaves the caller's transaction uncommitted.
void TF_PontoControleRastreabilidade1::GravaRegistro()
{
    TRegistroAbate &r = RegistroAbate;
    if (const auto sequencia = confirmacao::documentoRegistrado(m_conexao, r.DIA.idDIA, dataAbate())) {
        lblMensagem->setText(QStringLiteral("Atenção! Brinco já registrado na sequência ") + *sequencia);
        operacaoTela.atalhoAcionado = Atalho::F2;
        DestacaAtalho();
        throw FalhaConfirmacao(QStringLiteral(" "));
    }
    // Another station may have filled the lot meanwhile: its next sequence
    // would be the next lot's first.
    if (confirmacao::loteEsgotado(m_conexao, r)) {
        mostraMensagem(QStringLiteral("Lote Esgotado !"), Qt::red);
        operacaoTela.atalhoAcionado = Atalho::F3;
        DestacaAtalho();
        throw FalhaConfirmacao(QStringLiteral(" "));
    }
    // The record's id comes from the database sequence named here, before the insert that uses it.
    r.idRegistroAbate = U_ZANTO7::proximaSequencia(m_conexao, QStringLiteral("ZANTO_PEC.SQ_REGISTRO_ABATE"));
    ProximaSequencia();
    r.resultadoClassificacao = confirmacao::codigoClassificacao(r, SiglaRastreabilidade);
    // ProximaSequencia already ran once; a slaughter sequence still at 0 after classification gets
    // one more call.
    if (Valor::inteiro(r.sequenciaAbate) == 0)
        ProximaSequencia();
    confirmacao::insereRegistro(m_conexao, r, Parametros, dataAbate(), operacaoTela.brincoManual);

    // The lambda captures destino and m_conexao by reference, so it can only be used while
    // historico runs.
    const QString destino = Valor::texto(r.destino.siglaDestinoAbate);
    confirmacao::gravaHistorico(
        m_conexao, r.idRegistroAbate,
        confirmacao::historico(r, SiglaRastreabilidade, motivosMarcados(), [&](const QString &m) {
            return animal::desclassificaNoDestino(m_conexao, destino, m);
        }));

    if (!Q_TestaMetodo->isOpen())
        Q_TestaMetodo->open();
    // Only when the test query returns rows is the lot correlated. The lot label starts as "?",
    // and " 12 " parses to 12 after trimming, while "?" fails and stops the confirmation.
    if (Q_TestaMetodo->recordCount() > 0) {
        bool numero = false;
        LoteCorrelacionamentoEcoTrace = lblDescricaoLote->text().trimmed().toInt(&numero);
        if (!numero)
            throw FalhaConfirmacao(
                QStringLiteral("'%1' is not a valid integer value").arg(lblDescricaoLote->text()));
        // A correlation failure puts up its own message and F12 highlight, then rethrows so the
        // transaction is not committed.
        try {
            SubmeteCorrelacionamento();
        } catch (...) {
            mostraMensagem(QStringLiteral("Falha na Integração Ecotrace - Correlacionamento"), Qt::red);
            operacaoTela.atalhoAcionado = Atalho::F12;
            DestacaAtalho();
            throw;
        }
    }
}

} // namespace pcr1
