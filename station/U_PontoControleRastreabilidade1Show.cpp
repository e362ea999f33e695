// Show and close of the station, and the plant's operating parameters.

#include "station/U_PontoControleRastreabilidade1.h"

#include "forms/Consulta.h"
#include "forms/ErrorReport.h"
#include "session/ComPort.h"
#include "session/U_ZANTO7.h"
#include "session/widgets/ToolbarOrdering.h"
#include "station/core/Animal.h"
#include "station/core/Parametros.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QToolButton>

namespace pcr1
{

// Shows and closes the traceability station and loads the plant's operating parameters. On a
// non-spontaneous show, FormShow resets the screen's state, sets the working date from the server
// and loads the parameters. It then decides on the printer button, the readers' ports, the badge
// labels and the age legend from those parameters, and runs the start state, plus F3 when the lot
// sequence is automatic. Parameter reads that can fail are logged under the pcr1.station category
// rather than stopping the show. FormClose closes the method query and the serial ports of the
// configured readers.
Q_LOGGING_CATEGORY(lcStation, "pcr1.station")

using zanto::db::ParamType;

namespace
{

QString mensagemDe(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

// The working date at midnight. FormShow sets its edit to the server's date, so the station's day
// follows the database server and not the local clock.
QDateTime TF_PontoControleRastreabilidade1::dataAbate() const
{
    return QDateTime(edtDataAbate->date(), QTime(0, 0));
}

void TF_PontoControleRastreabilidade1::FormCreate()
{
    vDIAOld.clear();
    vAlturaForm = height();
    LoteCorrelacionamentoEcoTrace = 0;
}

void TF_PontoControleRastreabilidade1::showEvent(QShowEvent *event)
{
    // The form's own show, not the window system's restore of a minimised
    // window.
    if (!event->spontaneous())
        executaProtegido(this, [this] { FormShow(); });
    TCF_Single_Form7::showEvent(event);
}

void TF_PontoControleRastreabilidade1::closeEvent(QCloseEvent *event)
{
    executaProtegido(this, [this] { FormClose(); });
    TCF_Single_Form7::closeEvent(event);
}

void TF_PontoControleRastreabilidade1::FormShow()
{
    vCodigoBarraUSB.clear();
    Q_TestaMetodo->open();
    edtDataAbate->setDate(U_ZANTO7::dataHoraServidor(m_conexao).date());
    segundaVia = false;
    ultimaEtiqueta = false;
    PanelSequenciaAbate->hide();

    // Parameters are loaded first: the printer button, the peripheral settings and the badge
    // labels below all read Parametros.
    CarregaParametros();
    // The printer button appears only when animals are identified by label ("E") and this station
    // is the badge point (1).
    B_Impressora->setVisible(Valor::igual(Parametros.metodoIdentificaAnimalAbate, QStringLiteral("E")) &&
                             Valor::igual(Parametros.pontoLeituraCracha, 1));
    CDS_Raca->open();
    Q_MotivoDesclassificacao->open();

    parametroPeriferico = Rotinas::leParametrizacaoPeriferico(
        m_conexao, qint32(Valor::inteiro(Parametros.defaultCompany)), Rotinas::nomeEstacao());
    // Serial readers are opened only when the terminal's peripheral setting has
    // TerminalSemPortaSerial at 0.
    if (parametroPeriferico.TerminalSemPortaSerial == 0)
        AbrePortasLeitores();

    PreencheMotivos();

    AjustaPainelSequenciaGerada();

    if (Valor::igual(Parametros.metodoIdentificaAnimalAbate, QStringLiteral("C"))) {
        lblTopoCracha->setText(QStringLiteral("Crachá"));
        pnlAtalhoCracha->setText(QStringLiteral("F4"));
    } else {
        lblTopoCracha->setText(QStringLiteral("Etiqueta"));
        pnlAtalhoCracha->setText(QString());
    }

    PreencheLegendaIdade();

    // The start state runs first, and the gender list is filled after it. When the plant uses an
    // automatic lot sequence (1), the F3 state follows at once.
    operacaoTela.atalhoAcionado = Atalho::Inicio;
    AcionaAtalho();
    AtualizaListaGenero();
    if (Valor::igual(Parametros.utilizaSeqLoteAutomatica, 1)) {
        operacaoTela.atalhoAcionado = Atalho::F3;
        AcionaAtalho();
    }

    AjustaTela();
    // Q_TestaMetodo is opened again if the steps since its first open left it closed.
    if (!Q_TestaMetodo->isOpen())
        Q_TestaMetodo->open();
    ordenaToolbarPorTag(ToolBar1);
    // The graphics query runs last, with whatever layout key stands after CarregaParametros.
    ReabreGrf();
}

void TF_PontoControleRastreabilidade1::PreencheLegendaIdade()
{
    // Cleared first, so a failed read leaves the memo empty instead of showing an earlier legend.
    // On success the legend's entries appear one per line.
    mmLegendaIdade->clear();
    try {
        mmLegendaIdade->setPlainText(parametros::leLegendaIdade(m_conexao).join(QLatin1Char('\n')));
    } catch (const std::exception &e) {
        // The legend is a help for the operator; the station works without it.
        qCInfo(lcStation, "The age legend could not be read: %s", qUtf8Printable(mensagemDe(e)));
    }
}

void TF_PontoControleRastreabilidade1::ReabreGrf()
{
    // The query is closed before its parameter is set, so the next open runs with the current
    // layout key.
    Q_Grf->close();
    Q_Grf->setParam(QStringLiteral("ID_LAYOUT_EXP"), ParamType::Float, FLayout_EXP_GRF);
    try {
        Q_Grf->open();
    } catch (const std::exception &e) {
        // Without the graphics tables there is nothing to upload.
        qCInfo(lcStation, "Printer graphics are not available: %s", qUtf8Printable(mensagemDe(e)));
        B_CarregarGRF->hide();
    }
}

void TF_PontoControleRastreabilidade1::CarregaParametros()
{
    TParametros &p = Parametros;

    // The station works with whatever could be read: a failing query leaves
    // the fields as they were at that point.
    const auto protegido = [](const char *what, auto &&step) {
        try {
            step();
        } catch (const std::exception &e) {
            qCWarning(lcStation, "%s: %s", what, qUtf8Printable(mensagemDe(e)));
        }
    };
    // The company is read first because the reader-type query below binds it. If this read fails,
    // the company keeps its earlier value.
    protegido("The session's company could not be read",
              [&] { p.defaultCompany = U_ZANTO7::empresaAtual(m_conexao); });
    p.estacao = Rotinas::nomeEstacao();
    parametros::limpa(p);
    protegido("The configuration could not be read", [&] {
        p.buscaSequenciaRastreabilidade =
            U_ZANTO7::configuracao(m_conexao, QStringLiteral("BUSCAR_SEQ_RASTREABILIDADE"));
        p.tipo_sequencia_abate = U_ZANTO7::configuracao(m_conexao, QStringLiteral("TIPO_SEQUENCIA_ABATE"));
    });
    protegido("The plant's parameters could not be read", [&] {
        // The export layout is set only when lePlanta returns true.
        if (parametros::lePlanta(m_conexao, p))
            SetLayout_EXP_GRF(Valor::numero(p.idLayoutEtqIdentificaAbate));
    });
    protegido("The workstation's reader type could not be read", [&] {
        p.tipo_leitor =
            parametros::leTipoLeitor(m_conexao, Valor::texto(p.estacao), Valor::inteiro(p.defaultCompany));
    });
    // The station's own motive codes are written again on each load, after the parameters.
    animal::defineMotivos(RegistroAbate.anomalias);
}

void TF_PontoControleRastreabilidade1::FormClose()
{
    Q_TestaMetodo->close();
    // Each serial port is closed only for a reader of type "S". The second one is closed only when
    // it is also marked active (1).
    if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
        Rotinas::fechaPorta(ComPort);
    if (parametroPeriferico.TipoLeitor2 == QLatin1String("S") && parametroPeriferico.AtivaLeitor2 == 1)
        Rotinas::fechaPorta(ComPortRFID);
}

} // namespace pcr1
