// Show and close of the station, and the plant's operating parameters.

#include "station/U_PontoControleRastreabilidade1.h"

#include "db/Statement.h"
#include "session/ComPort.h"
#include "session/U_Global_Library.h"
#include "session/U_ZANTO7.h"
#include "session/widgets/ToolbarOrdering.h"
#include "station/Consulta.h"
#include "station/ErrorReport.h"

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

Q_LOGGING_CATEGORY(lcStation, "pcr1.station")

using zanto::db::ParamType;
using zanto::db::Statement;

namespace
{

const QString SqlParametros = QStringLiteral(
    "SELECT P.UTILIZA_SEQ_ESCALA_ABATE, P.PERMITE_ALTERAR_SEQ_ABATE, P.PONTO_LEITURA_CRACHA_RASTREAB, "
    "P.METODO_IDENTIFICA_ANIMAL_ABATE, P.ID_LAYOUT_ETQ_IDENTIFICA_ABATE, P.MODO_DESCLASSIFICACAO_RASTREAB, "
    "P.MOTIVO_DESCLASSIFICA_CANALETA, P.LIMPA_BRINCO_PRIMEIRO_PONTO, P.OBRIGA_RACA_PRIMEIRO_PONTO, "
    "P.INFORMA_GENERO_PRIMEIRO_PONTO, NVL(P.TOLERANCIA_MES, 0) TOLERANCIA_MES, "
    "P.UTILIZA_TOLERANCIA_DESCL_IDADE, "
    "P.INFORMAR_VEICULO_PONTO1, P.EXIBIR_QUADRO_PONTO1, P.PONTO_DESCLASS_CRONOLOGIA, "
    "NVL(P.NAO_ALTERA_CLASSIF_PONTO_ANT, 0) NAO_ALTERA_CLASSIF_PONTO_ANT, P.IMPRIMIR_ETIQUETA_COURO_P1, "
    "P.ID_LAYOUT_ETIQUETA_COURO, P.PORTA_IMPRESSAO_PONTO1_COURO, L.ATIVO LAYOUT_ATIVO, L.NOVO_LAYOUT, "
    "LC.ATIVO LAYOUT_ATIVO_COURO, LC.NOVO_LAYOUT NOVO_LAYOUT_COURO "
    "FROM ZANTO_PEC.PARAMETROS P "
    "LEFT JOIN ZANTO_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = P.ID_LAYOUT_ETQ_IDENTIFICA_ABATE "
    "LEFT JOIN ZANTO_VEN.LAYOUT_EXP LC ON LC.ID_LAYOUT_EXP = P.ID_LAYOUT_ETIQUETA_COURO "
    "WHERE P.CODIGO_EMPRESA = :EMPRESA");

const QString SqlTipoLeitor =
    QStringLiteral("SELECT B.TIPO_LEITOR FROM ZANTO_PCP.PARAMETRO_BALANCA B "
                   "WHERE B.ESTACAO = :ESTACAO AND B.CODIGO_EMPRESA = :CODIGO_EMPRESA");

const QString SqlLegendaIdade =
    QStringLiteral("SELECT /*PRG #8445*/ (I.CODIGO_IDADE || ' - ' || I.DESCRICAO) "
                   "LEGENDA   FROM ZANTO_PEC.IDADE I ORDER BY I.MESES_INICIO");

QString mensagemDe(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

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
    zanto::db::Connection &connection = globalLibrary().DBXConnection;
    vCodigoBarraUSB.clear();
    Q_TestaMetodo->open();
    edtDataAbate->setDate(U_ZANTO7::dataHoraServidor(connection).date());
    segundaVia = false;
    ultimaEtiqueta = false;
    PanelSequenciaAbate->hide();

    CarregaParametros();
    B_Impressora->setVisible(Valor::igual(Parametros.metodoIdentificaAnimalAbate, QStringLiteral("E")) &&
                             Valor::igual(Parametros.pontoLeituraCracha, 1));
    CDS_Raca->open();
    Q_MotivoDesclassificacao->open();

    parametroPeriferico = Rotinas::leParametrizacaoPeriferico(
        connection, qint32(Valor::inteiro(Parametros.defaultCompany)), Rotinas::nomeEstacao());
    if (parametroPeriferico.TerminalSemPortaSerial == 0)
        AbrePortasLeitores();

    itensDesclassificacao->clear();
    for (int row = 0; row < Q_MotivoDesclassificacao->recordCount(); ++row) {
        auto *item =
            new QStandardItem(Valor::texto(Q_MotivoDesclassificacao->value(row, QStringLiteral("SIGLA"))));
        item->setCheckable(true);
        item->setCheckState(Qt::Unchecked);
        itensDesclassificacao->appendRow(item);
    }

    AjustaPainelSequenciaGerada();

    if (Valor::igual(Parametros.metodoIdentificaAnimalAbate, QStringLiteral("C"))) {
        lblTopoCracha->setText(QStringLiteral("Crachá"));
        pnlAtalhoCracha->setText(QStringLiteral("F4"));
    } else {
        lblTopoCracha->setText(QStringLiteral("Etiqueta"));
        pnlAtalhoCracha->setText(QString());
    }

    PreencheLegendaIdade();

    operacaoTela.atalhoAcionado = Atalho::Inicio;
    AcionaAtalho();
    AtualizaListaGenero();
    if (Valor::igual(Parametros.utilizaSeqLoteAutomatica, 1)) {
        operacaoTela.atalhoAcionado = Atalho::F3;
        AcionaAtalho();
    }

    AjustaTela();
    if (!Q_TestaMetodo->isOpen())
        Q_TestaMetodo->open();
    ordenaToolbarPorTag(ToolBar1);
    ReabreGrf();
}

void TF_PontoControleRastreabilidade1::PreencheLegendaIdade()
{
    mmLegendaIdade->clear();
    try {
        Statement query(globalLibrary().DBXConnection, SqlLegendaIdade);
        query.open();
        QStringList linhas;
        for (; !query.eof(); query.next())
            linhas << Valor::texto(query.field(QStringLiteral("LEGENDA")));
        mmLegendaIdade->setPlainText(linhas.join(QLatin1Char('\n')));
    } catch (const std::exception &e) {
        // The legend is a help for the operator; the station works without it.
        qCInfo(lcStation, "The age legend could not be read: %s", qUtf8Printable(mensagemDe(e)));
    }
}

void TF_PontoControleRastreabilidade1::ReabreGrf()
{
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
    zanto::db::Connection &connection = globalLibrary().DBXConnection;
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
    protegido("The session's company could not be read",
              [&] { p.defaultCompany = U_ZANTO7::empresaAtual(connection); });
    p.estacao = Rotinas::nomeEstacao();
    p.pontoLeituraCracha = QVariant();
    p.metodoIdentificaAnimalAbate = QVariant();
    p.idLayoutEtqIdentificaAbate = QVariant();
    p.portaImpressora = QStringLiteral("TSPRN");
    p.modoDesclassificacaoRastreab = QVariant();
    p.motivoDesclassificacaoCanaleta = QVariant();
    p.utilizaSeqLoteAutomatica = QVariant();
    p.permiteAlterarSeq = QVariant();
    p.limpa_brinco_primeiro_ponto = QVariant();
    p.tipo_leitor = QVariant();
    p.obriga_raca_primeiro_ponto = QVariant();
    p.informa_genero_primeiro_ponto = QVariant();
    p.tolerancia_mes = QVariant();
    p.utiliza_tolerancia_descl_idade = QVariant();
    p.layout_etiqueta_ativo = QVariant();
    p.exibi_quadro_sequencia_gerada = QVariant();
    p.informar_veiculo_ponto1 = QVariant();
    p.ponto_desclass_cronologia = QVariant();
    p.novo_layout = QVariant();
    p.NaoAlteraClassifPontoAnt = QVariant();
    p.portaImpressoraCouro = QStringLiteral("TSPRN");
    p.layout_etiqueta_couro = QVariant();
    p.imprimir_etiqueta_couro_p1 = QVariant();
    p.layout_etiqueta_couro_ativo = QVariant();
    p.novo_layout_etiqueta_couro = QVariant();
    p.buscaSequenciaRastreabilidade = QVariant();
    p.tipo_sequencia_abate = QVariant();
    protegido("The configuration could not be read", [&] {
        p.buscaSequenciaRastreabilidade =
            U_ZANTO7::configuracao(connection, QStringLiteral("BUSCAR_SEQ_RASTREABILIDADE"));
        p.tipo_sequencia_abate = U_ZANTO7::configuracao(connection, QStringLiteral("TIPO_SEQUENCIA_ABATE"));
    });

    try {
        Statement query(connection, SqlParametros);
        query.bindFloat(QStringLiteral("EMPRESA"), Valor::numero(p.defaultCompany));
        query.open();
        if (!query.eof()) {
            const auto campo = [&query](const char *name) { return query.field(QLatin1String(name)); };
            p.utilizaSeqLoteAutomatica = campo("UTILIZA_SEQ_ESCALA_ABATE");
            p.permiteAlterarSeq = campo("PERMITE_ALTERAR_SEQ_ABATE");
            p.pontoLeituraCracha = campo("PONTO_LEITURA_CRACHA_RASTREAB");
            p.metodoIdentificaAnimalAbate = campo("METODO_IDENTIFICA_ANIMAL_ABATE");
            p.idLayoutEtqIdentificaAbate = campo("ID_LAYOUT_ETQ_IDENTIFICA_ABATE");
            p.modoDesclassificacaoRastreab = campo("MODO_DESCLASSIFICACAO_RASTREAB");
            p.motivoDesclassificacaoCanaleta = campo("MOTIVO_DESCLASSIFICA_CANALETA");
            p.limpa_brinco_primeiro_ponto = campo("LIMPA_BRINCO_PRIMEIRO_PONTO");
            p.obriga_raca_primeiro_ponto = campo("OBRIGA_RACA_PRIMEIRO_PONTO");
            p.informa_genero_primeiro_ponto = campo("INFORMA_GENERO_PRIMEIRO_PONTO");
            p.tolerancia_mes = campo("TOLERANCIA_MES");
            p.utiliza_tolerancia_descl_idade = campo("UTILIZA_TOLERANCIA_DESCL_IDADE");
            p.informar_veiculo_ponto1 = campo("INFORMAR_VEICULO_PONTO1");
            p.exibi_quadro_sequencia_gerada = campo("EXIBIR_QUADRO_PONTO1");
            p.ponto_desclass_cronologia = campo("PONTO_DESCLASS_CRONOLOGIA");
            p.NaoAlteraClassifPontoAnt = campo("NAO_ALTERA_CLASSIF_PONTO_ANT");
            p.layout_etiqueta_ativo = campo("LAYOUT_ATIVO");
            p.novo_layout = campo("NOVO_LAYOUT");
            p.portaImpressoraCouro = Valor::texto(campo("PORTA_IMPRESSAO_PONTO1_COURO"));
            p.layout_etiqueta_couro = campo("ID_LAYOUT_ETIQUETA_COURO");
            p.imprimir_etiqueta_couro_p1 = Valor::numero(campo("IMPRIMIR_ETIQUETA_COURO_P1"));
            p.layout_etiqueta_couro_ativo = qint32(Valor::inteiro(campo("LAYOUT_ATIVO_COURO")));
            p.novo_layout_etiqueta_couro = qint32(Valor::inteiro(campo("NOVO_LAYOUT_COURO")));
            SetLayout_EXP_GRF(Valor::numero(p.idLayoutEtqIdentificaAbate));
        }
    } catch (const std::exception &e) {
        qCWarning(lcStation, "The plant's parameters could not be read: %s", qUtf8Printable(mensagemDe(e)));
    }

    try {
        Statement query(connection, SqlTipoLeitor);
        query.bindText(QStringLiteral("ESTACAO"), Valor::texto(p.estacao));
        query.bindInteger(QStringLiteral("CODIGO_EMPRESA"), Valor::inteiro(p.defaultCompany));
        query.open();
        if (!query.eof())
            p.tipo_leitor = query.field(QStringLiteral("TIPO_LEITOR"));
    } catch (const std::exception &e) {
        qCWarning(lcStation, "The workstation's reader type could not be read: %s",
                  qUtf8Printable(mensagemDe(e)));
    }

    TAnomalia &a = RegistroAbate.anomalias;
    a.DIA.siglaMotivo = QStringLiteral("B#D.I.A.");
    a.sexo.siglaMotivo = QStringLiteral("S#D.I.A.");
    a.idade.siglaMotivo = QStringLiteral("I#D.I.A.");
    a.raca.siglaMotivo = QStringLiteral("R#D.I.A.");
    a.sexoRecebimento.siglaMotivo = QStringLiteral("S#RECEB");
}

void TF_PontoControleRastreabilidade1::FormClose()
{
    Q_TestaMetodo->close();
    if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
        Rotinas::fechaPorta(ComPort);
    if (parametroPeriferico.TipoLeitor2 == QLatin1String("S") && parametroPeriferico.AtivaLeitor2 == 1)
        Rotinas::fechaPorta(ComPortRFID);
}

} // namespace pcr1
