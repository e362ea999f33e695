// The station's labels: the identification and leather labels of a new
// record and their reprints ("Segunda Via", "Ultima Etiqueta"), the choice
// of printer ports for the session, and the printer graphics upload.

#include "station/U_PontoControleRastreabilidade1.h"

#include "db/Connection.h"
#include "db/Valor.h"
#include "forms/ErrorReport.h"
#include "forms/MessageBox.h"
#include "forms/NumEdit.h"
#include "forms/U_Aviso.h"
#include "labels/ContextoEtiqueta.h"
#include "labels/ErroEtiqueta.h"
#include "labels/EtiquetaColunas.h"
#include "labels/GrfQueries.h"
#include "labels/TextosEtiqueta.h"
#include "labels/U_EtiquetaZPLD7.h"
#include "labels/forms/U_ImpressaoGRF7.h"
#include "labels/forms/U_Impressora.h"
#include "labels/forms/U_ImpressoraCouro.h"
#include "labels/forms/U_PontoControleRastreabilidade1SelecionarEtiqueta.h"
#include "labels/preview/ArquivosGrf.h"
#include "labels/preview/LabelPreview.h"
#include "session/Rotinas.h"
#include "session/U_ZANTO7.h"
#include "station/StationStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLoggingCategory>
#include <QPixmap>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pcr1
{

Q_LOGGING_CATEGORY(lcStationLabels, "pcr1.station.labels")

using namespace estilo;
using etiquetas::TipoEtiqueta;

namespace
{

// Notices of the labels are read from a distance and make no sound.
constexpr int kFonteAviso = 15;

// Rethrows the captured exception so its type can select the text. Label errors give their own
// message, standard exceptions give what() as UTF-8, and anything else gives a fixed text.
QString mensagemErro(const std::exception_ptr &erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const labels::ErroEtiqueta &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

// Bundles the session's printer ports, the station name and two session routines for the label
// printers.
labels::ContextoEtiqueta contextoEtiqueta(const labels::MapaPortas &portas)
{
    return {.portas = portas,
            .estacao = Rotinas::nomeEstacao(),
            .registraUsoLayout = &U_ZANTO7::registraUsoLayout,
            .decodificaHex = &U_ZANTO7::decodificaHexUnicode};
}

} // namespace

// Handles three cases: a new record (both flags off), the last label of the day, and a second copy
// of a typed sequence. The scope guard clears the three flags on every exit, including early
// returns and exceptions, so the next call starts as a new record.
void TF_PontoControleRastreabilidade1::ImprimeEtiquetaIdentificacao()
{
    const bool registroNovo = !segundaVia && !ultimaEtiqueta;
    const auto fim = qScopeGuard([this] {
        segundaVia = false;
        ultimaEtiqueta = false;
        vReimprimirEtiquetaIdentificacao = false;
    });
    try {
        labels::ValoresEtiqueta valores{.idRegistroAbate = RegistroAbate.idRegistroAbate,
                                        .cracha = RegistroAbate.numeroCracha,
                                        .dataAbate = dataAbate(),
                                        .empresa = Parametros.defaultCompany};
        if (ultimaEtiqueta) {
            // A day without records finds nothing: the layout then has no
            // row to print.
            const auto registro =
                etiquetas::ultimaEtiqueta(m_conexao, dataAbate(), Parametros.defaultCompany);
            // With no record found, the id and badge become null variants instead of keeping the
            // current record's values.
            valores.idRegistroAbate = registro ? registro->idRegistroAbate : QVariant();
            valores.cracha = registro ? registro->cracha : QVariant();
        } else if (segundaVia) {
            const auto registro = etiquetas::segundaVia(
                m_conexao, dataAbate(), qint64(edtSequenciaAbate->value()), Parametros.defaultCompany);
            // Not found: the message is shown, the sequence panel closes and the guard still
            // clears the flags.
            if (!registro) {
                MessageBox::information(this, windowTitle(), QStringLiteral("Etiqueta não encontrada"));
                escondeSequenciaReimpressao();
                return;
            }
            valores.idRegistroAbate = registro->idRegistroAbate;
            valores.cracha = registro->cracha;
        }
        imprimeLayout(TipoEtiqueta::Identificacao, Parametros.idLayoutEtqIdentificaAbate,
                      Parametros.layout_etiqueta_ativo, Parametros.novo_layout,
                      Valor::texto(Parametros.portaImpressora), valores);
        if (ultimaEtiqueta && visualizaUltimaEtiqueta)
            mostraUltimaEtiqueta(Parametros.idLayoutEtqIdentificaAbate, valores);
        // When a leather reprint follows, ImprimeEtiquetaCouro hides the panel itself through its
        // own guard.
        if (segundaVia && !vReimprimirEtiquetaCouro)
            escondeSequenciaReimpressao();
    } catch (...) {
        // Reached by print failures and also by the CancelamentoSilencioso of a refused layout.
        // The failure is shown, and the same exception is rethrown after any cleanup.
        falhaImpressao(std::current_exception());
        // An animal without its identification label must leave no record,
        // so it can be confirmed again.
        if (registroNovo) {
            try {
                // If the deletion fails, that failure is only logged, so the print error keeps
                // propagating.
                etiquetas::excluiRegistro(m_conexao, RegistroAbate.idRegistroAbate);
            } catch (const std::exception &e) {
                qCWarning(lcStationLabels, "The record whose label failed could not be deleted: %s",
                          e.what());
            }
        }
        throw;
    }
}

void TF_PontoControleRastreabilidade1::ImprimeEtiquetaCouro()
{
    // Reprints are printed only when the operator chose the leather label. Every call, reprints
    // included, also needs the leather parameter to be non-zero and the current record's flag to
    // be set.
    const bool reimpressao = segundaVia || ultimaEtiqueta;
    // Hides the sequence panel for second copies, then clears the flags on every exit, as in
    // ImprimeEtiquetaIdentificacao.
    const auto fim = qScopeGuard([this] {
        if (segundaVia)
            escondeSequenciaReimpressao();
        segundaVia = false;
        ultimaEtiqueta = false;
        vReimprimirEtiquetaCouro = false;
    });
    if (Valor::inteiro(Parametros.imprimir_etiqueta_couro_p1) == 0 ||
        (reimpressao && !vReimprimirEtiquetaCouro) || RegistroAbate.ImprimirEtiquetaCouro == 0)
        return;

    const auto semCouro = [](const QString &sequencia) {
        mostrarAviso(QStringLiteral("Atenção! Animal sequência ") + sequencia +
                         QStringLiteral(" não pertence a um Lote com Impressão de Etiqueta do Couro Ativa!"),
                     kFonteAviso);
    };
    labels::ValoresEtiqueta valores{.idRegistroAbate = RegistroAbate.idRegistroAbate,
                                    .cracha = RegistroAbate.numeroCracha,
                                    .dataAbate = dataAbate(),
                                    .empresa = Parametros.defaultCompany};
    if (ultimaEtiqueta) {
        const auto registro = etiquetas::ultimaEtiqueta(m_conexao, dataAbate(), Parametros.defaultCompany);
        if (!registro) {
            mostrarAviso(QStringLiteral("Atenção! Nenhum Animal localizado para esta Data de Abate ") +
                             edtDataAbate->text() + u'!',
                         kFonteAviso);
            return;
        }
        // The reprinted record's own flag decides, and the notice names its sequence.
        if (registro->imprimirEtiquetaCouro == 0)
            return semCouro(Valor::texto(registro->sequenciaAbate));
        valores.idRegistroAbate = registro->idRegistroAbate;
        valores.cracha = registro->cracha;
    } else if (segundaVia) {
        const auto registro = etiquetas::segundaVia(
            m_conexao, dataAbate(), qint64(edtSequenciaAbate->value()), Parametros.defaultCompany);
        if (!registro) {
            MessageBox::information(this, windowTitle(), QStringLiteral("Etiqueta não encontrada"));
            return;
        }
        if (registro->imprimirEtiquetaCouro == 0)
            return semCouro(edtSequenciaAbate->text());
        valores.idRegistroAbate = registro->idRegistroAbate;
        valores.cracha = registro->cracha;
    }
    // Unlike the identification label, a failure here deletes no record: the failure is shown and
    // the exception rethrown.
    try {
        imprimeLayout(TipoEtiqueta::Couro, Parametros.layout_etiqueta_couro,
                      Parametros.layout_etiqueta_couro_ativo, Parametros.novo_layout_etiqueta_couro,
                      Valor::texto(Parametros.portaImpressoraCouro), valores);
    } catch (...) {
        falhaImpressao(std::current_exception());
        throw;
    }
}

void TF_PontoControleRastreabilidade1::imprimeLayout(TipoEtiqueta tipo, const QVariant &chave,
                                                     const QVariant &ativo, const QVariant &novo,
                                                     const QString &porta,
                                                     const labels::ValoresEtiqueta &valores)
{
    const QString chaveTexto = Valor::texto(chave);
    // No SQL is looked up when the key is blank or the layout is marked inactive (0). Otherwise
    // the SQL comes from the active LAYOUT_EXP row whose id is the key.
    const QString sql = chaveTexto.trimmed().isEmpty() || Valor::igual(ativo, 0)
                            ? QString()
                            : Valor::texto(U_ZANTO7::buscaValor(
                                  m_conexao, QStringLiteral("ZANTO_VEN.LAYOUT_EXP"), QStringLiteral("SQL"),
                                  QStringLiteral("ID_LAYOUT_EXP"), QStringLiteral("ATIVO = 1"), chaveTexto));
    // recusaLayout judges the key, flags and SQL together. A refusal is shown as a notice and ends
    // the print with CancelamentoSilencioso, which the callers' catch blocks also see.
    if (const auto recusa =
            etiquetas::recusaLayout(tipo, {.chave = chave, .ativo = ativo, .novo = novo}, sql)) {
        mostrarAviso(*recusa, kFonteAviso);
        throw CancelamentoSilencioso();
    }
    const qint64 idLayout = Valor::inteiro(chave);
    const labels::ContextoEtiqueta contexto = contextoEtiqueta(m_mapaPortas);
    // novo equal to 1 selects the model printer, and any other value selects the column printer.
    // Both get the same SQL, values, port and context.
    if (Valor::igual(novo, 1))
        labels::imprimeEtiquetaModelo(m_conexao, sql, valores, porta, idLayout, contexto);
    else
        labels::imprimeEtiquetaColunas(m_conexao, idLayout, sql, valores, porta, contexto);
}

void TF_PontoControleRastreabilidade1::falhaImpressao(const std::exception_ptr &erro)
{
    coloreTexto(lblMensagem, Qt::red);
    // Always names the current record's sequence, even while a reprint is failing.
    lblMensagem->setText(QStringLiteral("Atenção! Falha na Impressão da Etiqueta! Sequência: ") +
                         Valor::texto(RegistroAbate.sequenciaAbate));
    coloreTexto(lblMensagemTecnica, Qt::red);
    lblMensagemTecnica->setFont(fonte(9, false));
    lblMensagemTecnica->setText(QStringLiteral("Mensagem Técnica: ") + mensagemErro(erro));
}

void TF_PontoControleRastreabilidade1::escondeSequenciaReimpressao()
{
    edtSequenciaAbate->clear();
    PanelSequenciaAbate->hide();
}

void TF_PontoControleRastreabilidade1::escolheEtiquetasReimpressao()
{
    // Defaults: identification only, no leather. The choice dialog appears only when leather
    // printing is on (parameter equal to 1).
    vReimprimirEtiquetaCouro = false;
    vReimprimirEtiquetaIdentificacao = true;
    if (!Valor::igual(Parametros.imprimir_etiqueta_couro_p1, 1))
        return;
    labels::TF_PontoControleRastreabilidade1SelecionarEtiqueta dialogo(this);
    dialogo.exec();
    // The checkboxes are read whatever way the dialog was closed.
    vReimprimirEtiquetaIdentificacao = dialogo.chkEtiquetaIdentificacao->isChecked();
    vReimprimirEtiquetaCouro = dialogo.chkEtiquetaCouro->isChecked();
}

// Enter: the sequence typed for a reprint.
void TF_PontoControleRastreabilidade1::ConfirmaSequenciaReimpressao()
{
    // A sequence of zero or less just closes the panel.
    if (edtSequenciaAbate->value() <= 0) {
        escondeSequenciaReimpressao();
        return;
    }
    if (vReimprimirEtiquetaIdentificacao) {
        // Set again before each label, because the previous print's guard clears it.
        segundaVia = true;
        ImprimeEtiquetaIdentificacao();
    }
    if (vReimprimirEtiquetaCouro) {
        segundaVia = true;
        ImprimeEtiquetaCouro();
    }
}

void TF_PontoControleRastreabilidade1::SpeedButton2Click()
{
    escolheEtiquetasReimpressao();
    // The sequence panel opens only if some label was chosen and the identification method is "E".
    // Otherwise the click does nothing further.
    if ((vReimprimirEtiquetaIdentificacao || vReimprimirEtiquetaCouro) &&
        Valor::igual(Parametros.metodoIdentificaAnimalAbate, QStringLiteral("E"))) {
        PanelSequenciaAbate->show();
        coloreTexto(edtSequenciaAbate, Qt::blue);
        edtSequenciaAbate->setFocus();
    }
}

void TF_PontoControleRastreabilidade1::B_UltimaEtiquetaClick()
{
    // Shift+click: this once, show what was printed.
    const bool visualiza = QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    // Shift at the moment of the click turns the preview on for this call only. The guard puts the
    // previous setting back, even if printing throws.
    const bool anterior = std::exchange(visualizaUltimaEtiqueta, visualizaUltimaEtiqueta || visualiza);
    const auto restaura = qScopeGuard([this, anterior] { visualizaUltimaEtiqueta = anterior; });
    escolheEtiquetasReimpressao();
    // The identification label is reprinted only with method "E". The leather label has no such
    // condition.
    if (vReimprimirEtiquetaIdentificacao &&
        Valor::igual(Parametros.metodoIdentificaAnimalAbate, QStringLiteral("E"))) {
        ultimaEtiqueta = true;
        ImprimeEtiquetaIdentificacao();
    }
    if (vReimprimirEtiquetaCouro) {
        ultimaEtiqueta = true;
        ImprimeEtiquetaCouro();
    }
}

void TF_PontoControleRastreabilidade1::mostraUltimaEtiqueta(const QVariant &chave,
                                                            const labels::ValoresEtiqueta &valores)
{
    // The picture is a convenience: a failure to draw it leaves the label
    // printed and only goes to the log.
    try {
        const qint64 idLayout = Valor::inteiro(chave);
        const labels::LayoutExp layout = labels::leLayoutExp(m_conexao, idLayout);
        const QStringList textos = labels::textosEtiqueta(m_conexao, idLayout, layout.sql, layout.modelo,
                                                          valores, contextoEtiqueta(m_mapaPortas));
        if (textos.isEmpty())
            return;
        preview::PreviewOptions opcoes;
        opcoes.graphics = preview::graphicsFromDatabase(m_conexao);
        // All texts are joined into one stream and drawn. Only the first label drawn is shown.
        const preview::LabelPreview desenho = preview::renderZpl(textos.join(QString()).toUtf8(), opcoes);
        if (desenho.labels.isEmpty())
            return;
        // Parented to the form and deleted when closed, so each click leaves at most the windows
        // still open.
        auto *janela = new QDialog(this);
        janela->setObjectName(QStringLiteral("F_VisualizaUltimaEtiqueta"));
        janela->setWindowTitle(QStringLiteral("Ultima Etiqueta"));
        janela->setAttribute(Qt::WA_DeleteOnClose);
        auto *imagem = new QLabel(janela);
        imagem->setObjectName(QStringLiteral("imgEtiqueta"));
        imagem->setPixmap(QPixmap::fromImage(desenho.labels.front()));
        auto *rolagem = new QScrollArea(janela);
        rolagem->setWidget(imagem);
        auto *layoutJanela = new QVBoxLayout(janela);
        layoutJanela->addWidget(rolagem);
        janela->resize(640, 720);
        // Not modal: the line goes on while the picture is open.
        janela->show();
    } catch (const std::exception &e) {
        // Only std::exception is caught here. Any other exception type still propagates.
        qCWarning(lcStationLabels, "The last label could not be drawn: %s", e.what());
    }
}

void TF_PontoControleRastreabilidade1::B_ImpressoraClick()
{
    // With leather printing off, only the identification port is offered. Each dialog starts on
    // the current port, and the ports change only if the dialog is accepted.
    if (!Valor::igual(Parametros.imprimir_etiqueta_couro_p1, 1)) {
        labels::TF_Impressora dialogo(m_mapaPortas, this);
        labels::posicionaPorta(*dialogo.cbPortaImpressao, Valor::texto(Parametros.portaImpressora));
        if (dialogo.exec() == QDialog::Accepted)
            Parametros.portaImpressora = dialogo.cbPortaImpressao->currentText();
        return;
    }
    labels::TF_ImpressoraCouro dialogo(m_mapaPortas, this);
    labels::posicionaPorta(*dialogo.cbPortaImpressao, Valor::texto(Parametros.portaImpressora));
    labels::posicionaPorta(*dialogo.cbPortaImpressaoEtqCouro, Valor::texto(Parametros.portaImpressoraCouro));
    if (dialogo.exec() == QDialog::Accepted) {
        Parametros.portaImpressora = dialogo.cbPortaImpressao->currentText();
        Parametros.portaImpressoraCouro = dialogo.cbPortaImpressaoEtqCouro->currentText();
    }
}

void TF_PontoControleRastreabilidade1::B_CarregarGRFClick()
{
    // The IN-clause list under kChaveLayouts is cleared before FLayout_EXP_GRF is inserted, so
    // values from an earlier call do not remain. The dialog then runs modally.
    U_ZANTO7::limpaClausulaIn(m_conexao, labels::GrfQueries::kChaveLayouts);
    U_ZANTO7::insereClausulaIn(m_conexao, labels::GrfQueries::kChaveLayouts, FLayout_EXP_GRF);
    labels::TF_ImpressaoGRF7 dialogo(m_conexao, m_mapaPortas, this);
    dialogo.exec();
}

} // namespace pcr1
