#pragma once

#include <memory>

#include "forms/C_Single_Form.h"
#include "labels/PortaImpressora.h"
#include "labels/ValoresEtiqueta.h"
#include "session/Rotinas.h"
#include "station/core/Etiquetas.h"
#include "station/core/Records.h"

#include <QColor>
#include <QDateTime>
#include <QList>

#include <exception>
#include <vector>

class QComboBox;
class QDateEdit;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class QToolButton;

namespace zanto::db
{
class Connection;
}

namespace pcr1
{

class ConexoesHttp;
class TComDataPacket;
class TComLed;
class TComPort;
class TConsulta;
class TNumEdit;

// The screen of the first traceability control point of the slaughter
// line. One shortcut state (operacaoTela.atalhoAcionado) says which field
// or action is current; every key, reader code and button sets it and runs
// the shortcut dispatcher, which resets the panels, runs the state's action
// and then recolours the screen and re-evaluates the Confirm button.
//
// The member functions are spread over files by concern:
//   ...Create.cpp      controls and their initial look
//   ...Layout.cpp      parameters that hide, move and resize panels; the grid
//   ...Show.cpp        show and close, the parameter loader
//   ...Dispatcher.cpp  dispatcher, panel reset, colours, key map, timer
//   ...Lote.cpp        states 0, 1 and 114; lot routines
//   ...Sequencia.cpp   the slaughter sequence
//   ...Animal.cpp      animal resets, lists and anomaly rules of the lot
//   ...Identificacao.cpp  ear tag, badge and RFID tag
//   ...Atributos.cpp   sex, age, breed, gender, stamp, typification,
//                      quality and the manual disqualification
//   ...Leitores.cpp    reader ports, keystroke capture, code dispatcher
//   ...Confirmacao.cpp the slaughter record
//   ...Campos.cpp      field events
//   ...Etiquetas.cpp   identification and leather labels, reprints,
//                      printer choice and printer graphics
class TF_PontoControleRastreabilidade1 : public TCF_Single_Form7
{
    Q_OBJECT

public:
    // One row per shortcut state that has a field or an action: the
    // dispatcher, the highlighter, the panel reset, the hidden-panel test
    // and the field events all loop over these rows.
    struct TCampoAtalho {
        qint32 atalho;        // the state (a key code, 0 or 1)
        QLabel *painelAtalho; // the key's panel, highlighted
        QWidget *painelCampo; // the field's panel, idle at each reset
        QFrame *painelEdicao; // enabled only while the field is current
        QWidget *controle;    // the input control
        QWidget *container;   // while hidden, the state does nothing
        void (TF_PontoControleRastreabilidade1::*acao)();
    };

    // Every query of the station runs on the connection handed in; it is
    // not owned and must outlive the form.
    explicit TF_PontoControleRastreabilidade1(zanto::db::Connection &conexao, QWidget *parent = nullptr);
    ~TF_PontoControleRastreabilidade1() override;

    // The station's working state, read and written by every routine.
    TParametros Parametros;
    TRegistroAbate RegistroAbate;
    TSiglaRastreabilidade SiglaRastreabilidade;
    TOperacao operacaoTela;
    TParametrizacaoPeriferico parametroPeriferico;

    QString pesquisaRaca;
    QString pesquisaGenero;
    QString pesquisaMotivo;
    QString pesquisaCarimbo;
    QString pesquisaTipificacao;
    QString pesquisaQualidade;
    bool segundaVia = false;
    bool ultimaEtiqueta = false;
    QString vDIAOld;
    qint32 vAlturaForm = 0;
    QString vCodigoBarraUSB;
    qint32 LoteCorrelacionamentoEcoTrace = 0;
    bool vImprimiuEtiqueta = false;
    bool vReimprimirEtiquetaCouro = false;
    bool vReimprimirEtiquetaIdentificacao = false;

    // What the workstation's printer port names open (the module
    // configuration's [printer_ports]); the station reads no configuration.
    void setMapaPortas(const labels::MapaPortas &mapa) { m_mapaPortas = mapa; }
    const labels::MapaPortas &mapaPortas() const { return m_mapaPortas; }

    // "Ultima Etiqueta" also shows the picture of the identification label
    // it printed (a Shift+click asks for it once).
    bool visualizaUltimaEtiqueta = false;

    void SetLayout_EXP_GRF(double value) { FLayout_EXP_GRF = value; }
    double Layout_EXP_GRF() const { return FLayout_EXP_GRF; }

    // The working slaughter date (no time of day).
    QDateTime dataAbate() const;

    // Shortcut dispatcher and the rules it runs (Dispatcher.cpp).
    void AcionaAtalho();
    void LimpaPaineis();
    void HabilitaBotaoConfirma();
    void DestacaAtalho();
    void ColoreCamposAnomalia();
    void FechaListas();
    // Whether the animal may be confirmed as the highlighter judges it.
    bool prontoParaConfirmar() const;

protected:
    void FormKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QObject *sender, QChar &key) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class TEventosCampo;

    // Life cycle (Show.cpp).
    void FormCreate();
    void FormShow();
    void FormClose();
    void CarregaParametros();
    void PreencheLegendaIdade();
    void ReabreGrf();

    // Controls (Create.cpp).
    void criaControles();
    void criaLote(QWidget *principal);
    void criaBrincoCracha(QWidget *principal);
    void criaSexoIdade(QWidget *principal);
    void criaRacaDesclassificacao(QWidget *principal);
    void criaGeneroCarimbo(QWidget *principal);
    void criaTipificacaoQualidade(QWidget *principal);
    void criaConfirmaMensagem(QWidget *principal);
    void criaSequenciaGerada();
    void criaBarraFerramentas();
    void criaComponentes();

    // Screen layout (Layout.cpp).
    void AjustaTela();
    void AjustaAlturaTela();
    void AjustaLinhaGeneroCarimbo();
    void PosicionaRodape();
    void AjustaPainelSequenciaGerada();
    void AtualizaSequenciaGerada();

    // Lot and sequence (Lote.cpp, Sequencia.cpp).
    void AtalhoInicio();
    void AtalhoProximoAnimal();
    void AtalhoLote();
    void PesquisaLote();
    void LoteEscalaAbate();
    void RecarregaLote();
    void ProximaSequencia();
    void QuantidadesGta();
    void CarregaSiglas(double idLoteAbate);
    void AtualizaLabelsLote();
    // The three lot labels only (state 0 leaves the leather-label panel).
    void MostraRotulosLote();
    bool siglaDoAnimalAnterior() const;
    void LimpaCamposAnimal(bool incluiMeses);

    // Animal resets, lot lists and anomaly rules (Animal.cpp).
    void LimpaAnimal();
    void LimpaRFID();
    void AtualizaListaGenero();
    void CarregaCarimbos();
    void ValidaAnomalias();

    // The animal's identification: ear tag, badge, RFID (Identificacao.cpp).
    void AtalhoBrinco();
    void AtalhoCracha();
    void VerificaEntradaManual();
    void ProcessaBrinco(const QString &numero);
    void ProcessaCracha(const QString &cracha);
    void ProcessaRFID(const QString &lido);
    // True when the tag may be used.
    bool VerificaRFIDDuplicado();
    // A code that is no command: an ear tag or a badge, by the state.
    void ProcessaCodigoSimples(const QString &codigo);
    // The pen registration's values over the document's.
    void AplicaRegistroCurral(const QString &numero);

    // The carcass attributes (Atributos.cpp).
    void AtalhoTipificacao();
    void AtalhoSexo();
    void AtalhoIdade();
    void AtalhoRaca();
    void AtalhoDesclassificacao();
    void AtalhoGenero();
    void AtalhoCarimbo();
    void AtalhoQualidade();
    void VerificaSexo();
    void PesquisaIdade();
    void VerificaIdade();
    void VerificaRaca();
    void PesquisaLinhaAbate();
    void PreencheGenerosPermitidos(const QVariant &idIdade, const QVariant &especie);
    bool CodigoIdadeExiste(const QString &codigo);
    void GeneroDoCampo();
    void SaidaGenero();
    void CarimboDoCampo();
    void TipificacaoDoCampo();
    void QualidadeDoCampo();
    void MarcaDesclassificacao();
    // The line's motives as unmarked items of the manual disqualification.
    void PreencheMotivos();
    void AdicionaMotivo(const QString &sigla);
    // The line's disqualification motives marked, in list order.
    QStringList motivosMarcados() const;
    // The states that need the ear tag say so and go back to it.
    bool exigeBrinco();

    // Readers and the code dispatcher (Leitores.cpp).
    void ProcessaCodigoLido(const QString &codigo);
    void CapturaCodigoTeclado(QChar &key);
    void AbrePortasLeitores();
    void B_PortaClick();
    void btnLeitorRFIDClick();
    void ComDataPacketPacket(const QString &texto);
    void ComDataPacketRFIDPacket(const QString &texto);
    void configuraPorta(TComPort *porta);

    // The confirmation (Confirmacao.cpp).
    void btnConfirmaClick();
    // The record and its history, in the open transaction.
    void GravaRegistro();
    // The record's report to the traceability service, inside the
    // transaction (Integracao.cpp).
    void SubmeteCorrelacionamento();
    // The service's connection and the authority it trusts, kept between
    // animals.
    std::shared_ptr<ConexoesHttp> m_conexoesServico;
    // Labels (Etiquetas.cpp): after the commit, and for the reprints. Mode
    // from segundaVia and ultimaEtiqueta, which are false again afterwards.
    void ImprimeEtiquetaIdentificacao();
    void ImprimeEtiquetaCouro();
    // The layout checks, then the label to the port.
    void imprimeLayout(etiquetas::TipoEtiqueta tipo, const QVariant &chave, const QVariant &ativo,
                       const QVariant &novo, const QString &porta, const labels::ValoresEtiqueta &valores);
    void falhaImpressao(const std::exception_ptr &erro);
    void escondeSequenciaReimpressao();
    // The reprint selection dialog, when the plant prints leather labels.
    void escolheEtiquetasReimpressao();
    void mostraUltimaEtiqueta(const QVariant &chave, const labels::ValoresEtiqueta &valores);
    void ConfirmaSequenciaReimpressao();
    void SpeedButton2Click();
    void B_UltimaEtiquetaClick();
    void B_ImpressoraClick();
    void B_CarregarGRFClick();
    void B_ResumoDiaClick();

    // Field events (Campos.cpp).
    void instalaEventosCampos();
    void campoEntrou(QWidget *campo);
    void campoSaiu(QWidget *campo);
    // Enter (-1) or F1 to F12 (112 to 123) in a field; true when handled.
    bool campoTeclaFinal(QWidget *campo, qint32 tecla);
    // Any other key in a field; true when the field must not take it.
    bool campoTecla(QWidget *campo, QKeyEvent *evento);

    // Feedback (Dispatcher.cpp).
    void mostraMensagem(const QString &texto, const QColor &cor);
    void limpaMensagens();
    void TimerLimpaMensagemTimer();
    void AlteraDataAbate();
    void CodigoBarrasManual();
    void criaCamposAtalho();
    const TCampoAtalho *campoDoAtalho(qint32 atalho) const;
    const TCampoAtalho *campoDoControle(const QWidget *controle) const;
    bool painelOculto(qint32 atalho) const;
    // Pending window messages run, so colours show and reader packets are
    // taken between the steps of a handler.
    static void processaMensagens();

    zanto::db::Connection &m_conexao;
    std::vector<TCampoAtalho> m_camposAtalho;
    double FLayout_EXP_GRF = 0;
    labels::MapaPortas m_mapaPortas;

public:
    // Controls, by the names the station's documentation and tests use.
    QFrame *pnlPrincipal;
    QLabel *pnlAtalhoLote;
    QFrame *pnlLote;
    QLabel *lblTopoLote;
    QLabel *lblDescricaoLote;
    QLabel *lblTopoQtd;
    QLabel *lblDescricaoQtd;
    QLabel *lblTopoDestino;
    QLabel *lblDescricaoDestino;
    QFrame *pnlDataAbate;
    QLabel *lblTopoDataAbate;
    QDateEdit *edtDataAbate;
    QFrame *pnlSequenciaAbate;
    QLabel *lblTopoSeqAbate;
    QLabel *lblDescricaoSeqAbate;
    QFrame *PanelSequenciaAbate;
    TNumEdit *edtSequenciaAbate;
    QLabel *pnlAtalhoBrinco;
    QFrame *pnlBrinco;
    QLabel *lblTopoBrinco;
    QFrame *pnlEdtBrinco;
    QLineEdit *edtBrinco;
    QLabel *pnlAguardandoBrinco;
    QLabel *pnlAtalhoCracha;
    QFrame *pnlCracha;
    QLabel *lblTopoCracha;
    QFrame *pnlEdtCracha;
    QLineEdit *edtCracha;
    QLabel *pnlAvisoPontoCracha;
    QFrame *pnlIdentificadorRFIDContainer;
    QFrame *pnlIdentificadorRFID;
    QLabel *lblTopoIdentificadorRFID;
    QFrame *pnlEdtIdentificadorRFID;
    QLineEdit *edtIdentificadorRFID;
    QLabel *pnlAtalhoSexo;
    QFrame *pnlSexo;
    QLabel *lblTopoSexo;
    QFrame *pnlEdtSexo;
    QLineEdit *edtSexo;
    QPlainTextEdit *mmLegendaSexo;
    QLabel *pnlAtalhoIdade;
    QFrame *pnlIdade;
    QLabel *lblTopoIdade;
    QFrame *pnlEdtIdade;
    QLineEdit *edtIdade;
    QLabel *lblDescricaoIdadeMeses;
    QPlainTextEdit *mmLegendaIdade;
    QLabel *pnlAtalhoRaca;
    QFrame *pnlRaca;
    QLabel *lblTopoRaca;
    QFrame *pnlEdtRaca;
    QComboBox *dblkRaca;
    QLabel *pnlAtalhoDesclassificacao;
    QFrame *pnlDesclassificacao;
    QLabel *lblTopoDesclassificacao;
    QFrame *pnlEdtDesclassificacao;
    QComboBox *dblkDesclassificacao;
    QStandardItemModel *itensDesclassificacao;
    QFrame *pnlGeneroCarimbo;
    QFrame *pnlGeneroContainer;
    QLabel *pnlAtalhoGenero;
    QFrame *pnlGenero;
    QLabel *lblTopoGenero;
    QFrame *pnlEdtGenero;
    QComboBox *DBLkGenero;
    QFrame *pnlCarimboContainer;
    QLabel *pnlAtalhoCarimbo;
    QFrame *pnlCarimbo;
    QLabel *lblTopoCarimbo;
    QFrame *pnlEdtCarimbo;
    QComboBox *dblkCarimbo;
    QFrame *pnlTipificacaoQualidade;
    QLabel *pnlAtalhoTipificacao;
    QFrame *pnlTipificacao;
    QLabel *lblTopoTipificacao;
    QFrame *pnlEdtTipificacao;
    QComboBox *DBLkTipificacao;
    QLabel *pnlAtalhoQualidade;
    QFrame *pnlQualidadeContainer;
    QLabel *lblTopoQualidade;
    QFrame *pnlEdtQualidade;
    QComboBox *DBLkQualidade;
    QFrame *pnlRodape;
    QLabel *pnlAtalhoConfirma;
    QPushButton *btnConfirma;
    QFrame *pnlMensagem;
    QLabel *lblMensagem;
    QLabel *lblMensagemTecnica;
    QLabel *pnlEtiquetaCouro;
    QFrame *pnlSequenciaGerada;
    QFrame *cxGrid1;
    QLabel *cxGrid1Banda;
    QTableView *cxGrid1DBSequenciasGeradas;
    QToolButton *btnLeitorRFID;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QToolButton *B_UltimaEtiqueta;
    QToolButton *B_Impressora;
    QToolButton *B_CarregarGRF;
    QToolButton *B_ResumoDia;
    TComLed *ComLed1;
    TComLed *ComLedRFID;
    QTimer *TimerLimpaMensagem;

    // Components.
    TConsulta *Q_TestaMetodo;
    TConsulta *CDS_Raca;
    TConsulta *Q_MotivoDesclassificacao;
    TConsulta *CDS_Genero;
    TConsulta *CDS_Carimbo;
    TConsulta *CDS_Tipificacao;
    TConsulta *CDS_Qualidade;
    TConsulta *Q_SequenciaGerada;
    TConsulta *Q_Grf;
    TComPort *ComPort;
    TComDataPacket *ComDataPacket;
    TComPort *ComPortRFID;
    TComDataPacket *ComDataPacketRFID;
};

} // namespace pcr1
