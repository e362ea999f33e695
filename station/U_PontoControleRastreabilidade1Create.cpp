// The station's controls, their places at design and their initial look.

#include "station/U_PontoControleRastreabilidade1.h"

#include "forms/Consulta.h"
#include "forms/DelegadoGrade.h"
#include "forms/ErrorReport.h"
#include "forms/NumEdit.h"
#include "session/ComDataPacket.h"
#include "session/ComPort.h"
#include "session/widgets/ComLed.h"
#include "station/StationStyle.h"
#include "station/core/ListaQueries.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcr1
{

using namespace estilo;

namespace
{

// Design sizes: the client area is 1194 by 713; the input panel on the left
// is 753 wide and the grid panel takes the rest.
constexpr int LarguraPrincipal = 753;
// 1194 minus the 753 of the input panel.
constexpr int LarguraSequenciaGerada = 441;
constexpr int AlturaDesign = 713;

// The area under the tool bar: the input panel keeps its width and takes
// the height; the grid panel sits right of it.
class TAreaCliente : public QWidget
{
public:
    using QWidget::QWidget;
    // resizeEvent uses both pointers without a null check; criaControles sets them once both
    // panels exist, before the form is shown.
    QWidget *principal = nullptr;
    QWidget *lateral = nullptr;

protected:
    // Both panels take the area's full height but keep fixed widths. An area of 1194 by 900 gives
    // the input panel (0,0,753,900) and the grid panel (753,0,441,900). Any extra width stays
    // empty on the right.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        principal->setGeometry(0, 0, LarguraPrincipal, height());
        lateral->setGeometry(LarguraPrincipal, 0, LarguraSequenciaGerada, height());
    }
};

// An edit panel: a frame whose single control fills it but for a margin.
QFrame *painelEdicao(QWidget *parent, const char *name, const QRect &geometry)
{
    return painel(parent, name, geometry, CorPainel, QFrame::StyledPanel);
}

// The edit fills its panel but for 2 pixels on each side: a 312 by 46 panel gives an edit at
// (2,2), 308 by 42. Its colours match the panel, so only the frame shows.
QLineEdit *edicao(QFrame *panel, const char *name, int pixelSize)
{
    auto *edit = new QLineEdit(panel);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(2, 2, panel->width() - 4, panel->height() - 4);
    edit->setFont(fonte(pixelSize, true));
    edit->setFrame(false);
    colore(edit, CorPainel, CorTextoCampo);
    return edit;
}

// Same 2-pixel fill as edicao, at a fixed 18-pixel font; the list is never editable, so only its
// model's items can be chosen.
QComboBox *lista(QFrame *panel, const char *name)
{
    auto *combo = new QComboBox(panel);
    combo->setObjectName(QLatin1String(name));
    combo->setGeometry(2, 2, panel->width() - 4, panel->height() - 4);
    combo->setFont(fonte(18, true));
    combo->setEditable(false);
    colore(combo, CorPainel, CorTextoCampo);
    return combo;
}

// Upper case as the operator types.
void maiusculas(QLineEdit *edit)
{
    // textEdited fires only on the operator's edits, not on setText, so rewriting the text here
    // does not call the handler again. The cursor is saved first because setText moves it to the
    // end: typing "b" in the middle of "aXc" leaves it after the "B".
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        }
    });
}

} // namespace

// The order of creation matters. criaComponentes attaches models to lists built by criaControles
// and ports to the lamps built by criaBarraFerramentas. It also sets the SQL of the grid query
// that criaSequenciaGerada created. FormCreate runs last, with every control in place.
TF_PontoControleRastreabilidade1::TF_PontoControleRastreabilidade1(zanto::db::Connection &conexao,
                                                                   QWidget *parent)
    : TCF_Single_Form7(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("F_PontoControleRastreabilidade1"));
    setWindowTitle(QStringLiteral("Ponto de Controle da Rastreabilidade #1"));
    criaControles();
    criaBarraFerramentas();
    criaComponentes();
    criaCamposAtalho();
    instalaEventosCampos();
    // 753 plus 441 gives the design width of 1194; the height is 713.
    resize(LarguraPrincipal + LarguraSequenciaGerada, AlturaDesign);
    FormCreate();
}

TF_PontoControleRastreabilidade1::~TF_PontoControleRastreabilidade1() = default;

void TF_PontoControleRastreabilidade1::criaControles()
{
    // With stretch 1 the area takes the form's space left under the tool bar.
    auto *area = new TAreaCliente(this);
    area->setObjectName(QStringLiteral("areaCliente"));
    formLayout()->addWidget(area, 1);

    pnlPrincipal = painel(area, "pnlPrincipal", QRect(0, 0, LarguraPrincipal, AlturaDesign), CorFundo);
    criaLote(pnlPrincipal);
    criaBrincoCracha(pnlPrincipal);
    criaSexoIdade(pnlPrincipal);
    criaRacaDesclassificacao(pnlPrincipal);
    criaGeneroCarimbo(pnlPrincipal);
    criaTipificacaoQualidade(pnlPrincipal);
    criaConfirmaMensagem(pnlPrincipal);

    pnlSequenciaGerada = painel(area, "pnlSequenciaGerada",
                                QRect(LarguraPrincipal, 0, LarguraSequenciaGerada, AlturaDesign), CorFundo);
    criaSequenciaGerada();

    area->principal = pnlPrincipal;
    area->lateral = pnlSequenciaGerada;
}

// The lot sits on row 0 with F3. The slaughter date and sequence share row 1 without a shortcut.
void TF_PontoControleRastreabilidade1::criaLote(QWidget *principal)
{
    pnlAtalhoLote = atalho(principal, "pnlAtalhoLote", QStringLiteral("F3"), linha(0, ColunaAtalho));
    pnlLote = painel(principal, "pnlLote", linha(0, ColunaConteudo), CorPainel, QFrame::StyledPanel);
    lblTopoLote =
        rotulo(pnlLote, "lblTopoLote", QStringLiteral("Seq. Lote"), QRect(8, 2, 200, 16), 12, false);
    // Starts as "?"; GravaRegistro reads this text as the lot number for the correlation.
    lblDescricaoLote =
        rotulo(pnlLote, "lblDescricaoLote", QStringLiteral("?"), QRect(8, 18, 200, 48), 34, true);
    lblTopoQtd =
        rotulo(pnlLote, "lblTopoQtd", QStringLiteral("Quantidade"), QRect(220, 2, 240, 16), 12, false);
    lblDescricaoQtd =
        rotulo(pnlLote, "lblDescricaoQtd", QStringLiteral("?"), QRect(220, 18, 240, 48), 34, true);
    lblTopoDestino =
        rotulo(pnlLote, "lblTopoDestino", QStringLiteral("Habilitação"), QRect(470, 2, 213, 16), 12, false);
    lblDescricaoDestino =
        rotulo(pnlLote, "lblDescricaoDestino", QStringLiteral("?"), QRect(470, 18, 213, 48), 34, true);

    pnlDataAbate = painel(principal, "pnlDataAbate", QRect(XConteudo, linhaY(1), 250, AlturaLinha), CorPainel,
                          QFrame::StyledPanel);
    lblTopoDataAbate = rotulo(pnlDataAbate, "lblTopoDataAbate", QStringLiteral("Data Abate"),
                              QRect(8, 2, 200, 16), 12, false);
    edtDataAbate = new QDateEdit(pnlDataAbate);
    edtDataAbate->setObjectName(QStringLiteral("edtDataAbate"));
    edtDataAbate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDataAbate->setGeometry(8, 22, 234, 42);
    edtDataAbate->setFont(fonte(24, true));
    // The slaughter date is shown but never typed at this station.
    edtDataAbate->setEnabled(false);

    // The date panel is 250 wide and a 4-pixel gap follows it; this panel starts after the gap and
    // takes the rest of the content width.
    pnlSequenciaAbate = painel(principal, "pnlSequenciaAbate",
                               QRect(XConteudo + 254, linhaY(1), LarguraConteudo - 254, AlturaLinha),
                               CorPainel, QFrame::StyledPanel);
    lblTopoSeqAbate = rotulo(pnlSequenciaAbate, "lblTopoSeqAbate", QStringLiteral("Seq. Abate"),
                             QRect(8, 2, 200, 16), 12, false);
    lblDescricaoSeqAbate =
        rotulo(pnlSequenciaAbate, "lblDescricaoSeqAbate", QString(), QRect(8, 18, 200, 48), 34, true);
    // The reprint entry sits in the right part of the sequence panel, hidden until something shows
    // it.
    PanelSequenciaAbate = painel(pnlSequenciaAbate, "PanelSequenciaAbate", QRect(216, 6, 213, 58),
                                 CorDestaque, QFrame::StyledPanel);
    rotulo(PanelSequenciaAbate, "lblReimprimirSequencia", QStringLiteral("Sequência:"), QRect(6, 2, 200, 16),
           12, false);
    edtSequenciaAbate = new TNumEdit(PanelSequenciaAbate);
    edtSequenciaAbate->setObjectName(QStringLiteral("edtSequenciaAbate"));
    edtSequenciaAbate->setDecimals(0);
    edtSequenciaAbate->setShowSeparator(false);
    edtSequenciaAbate->setGeometry(6, 20, 201, 34);
    edtSequenciaAbate->setFont(fonte(22, true));
    PanelSequenciaAbate->hide();
}

// The ear tag is on row 2 with F2 and the badge on row 3 with F4. Each has an overlay label with
// its edit's geometry, hidden at start, that covers the field when shown.
void TF_PontoControleRastreabilidade1::criaBrincoCracha(QWidget *principal)
{
    pnlAtalhoBrinco = atalho(principal, "pnlAtalhoBrinco", QStringLiteral("F2"), linha(2, ColunaAtalho));
    pnlBrinco = painel(principal, "pnlBrinco", linha(2, ColunaConteudo), CorPainel, QFrame::StyledPanel);
    lblTopoBrinco =
        rotulo(pnlBrinco, "lblTopoBrinco", QStringLiteral("Brinco"), QRect(8, 2, 200, 16), 12, false);
    pnlEdtBrinco = painelEdicao(pnlBrinco, "pnlEdtBrinco", QRect(8, 20, LarguraConteudo - 16, 46));
    edtBrinco = edicao(pnlEdtBrinco, "edtBrinco", 30);
    edtBrinco->setText(QStringLiteral("?"));
    maiusculas(edtBrinco);
    pnlAguardandoBrinco = new QLabel(QStringLiteral("Aguardando Leitura de Brinco ..."), pnlBrinco);
    pnlAguardandoBrinco->setObjectName(QStringLiteral("pnlAguardandoBrinco"));
    pnlAguardandoBrinco->setGeometry(pnlEdtBrinco->geometry());
    pnlAguardandoBrinco->setAlignment(Qt::AlignCenter);
    pnlAguardandoBrinco->setFont(fonte(26, true));
    colore(pnlAguardandoBrinco, CorDestaque, CorTextoCampo);
    pnlAguardandoBrinco->hide();

    pnlAtalhoCracha = atalho(principal, "pnlAtalhoCracha", QStringLiteral("F4"), linha(3, ColunaAtalho));
    // 128 pixels less than the content width leave 4 for a gap and 124 for the RFID field at the
    // row's right end.
    pnlCracha =
        painel(principal, "pnlCracha", QRect(XConteudo, linhaY(3), LarguraConteudo - 128, AlturaLinha),
               CorPainel, QFrame::StyledPanel);
    lblTopoCracha =
        rotulo(pnlCracha, "lblTopoCracha", QStringLiteral("Crachá"), QRect(8, 2, 200, 16), 12, false);
    pnlEdtCracha = painelEdicao(pnlCracha, "pnlEdtCracha", QRect(8, 20, pnlCracha->width() - 16, 46));
    edtCracha = edicao(pnlEdtCracha, "edtCracha", 30);
    edtCracha->setText(QStringLiteral("?"));
    pnlAvisoPontoCracha = new QLabel(QStringLiteral("Exec no Ponto de Ctrl #2"), pnlCracha);
    pnlAvisoPontoCracha->setObjectName(QStringLiteral("pnlAvisoPontoCracha"));
    pnlAvisoPontoCracha->setGeometry(pnlEdtCracha->geometry());
    pnlAvisoPontoCracha->setAlignment(Qt::AlignCenter);
    pnlAvisoPontoCracha->setFont(fonte(24, true));
    colore(pnlAvisoPontoCracha, CorPainel, CorTextoCampo);
    pnlAvisoPontoCracha->hide();

    pnlIdentificadorRFIDContainer =
        painel(principal, "pnlIdentificadorRFIDContainer",
               QRect(XConteudo + LarguraConteudo - 124, linhaY(3), 124, AlturaLinha), CorFundo);
    pnlIdentificadorRFID = painel(pnlIdentificadorRFIDContainer, "pnlIdentificadorRFID",
                                  QRect(0, 0, 124, AlturaLinha), CorPainel, QFrame::StyledPanel);
    lblTopoIdentificadorRFID = rotulo(pnlIdentificadorRFID, "lblTopoIdentificadorRFID",
                                      QStringLiteral("RFID"), QRect(4, 2, 116, 16), 12, false);
    pnlEdtIdentificadorRFID =
        painelEdicao(pnlIdentificadorRFID, "pnlEdtIdentificadorRFID", QRect(4, 20, 116, 46));
    edtIdentificadorRFID = edicao(pnlEdtIdentificadorRFID, "edtIdentificadorRFID", 30);
    // The field is narrow: "?" shows as large as in the other fields, a
    // whole tag in the size that fits.
    connect(edtIdentificadorRFID, &QLineEdit::textChanged, edtIdentificadorRFID,
            [campo = edtIdentificadorRFID] { ajustaFonteAoCampo(campo, 30); });
    // setText runs after the textChanged connection, so the initial "?" already goes through
    // ajustaFonteAoCampo.
    edtIdentificadorRFID->setReadOnly(true);
    edtIdentificadorRFID->setMaxLength(15);
    edtIdentificadorRFID->setText(QStringLiteral("?"));
    maiusculas(edtIdentificadorRFID);
}

// Sex and age share row 4. The sex field takes a single centred letter, with a read-only legend
// beside it that never takes focus.
void TF_PontoControleRastreabilidade1::criaSexoIdade(QWidget *principal)
{
    const int y = linhaY(4);
    pnlAtalhoSexo = atalho(principal, "pnlAtalhoSexo", QStringLiteral("F5"), linha(4, ColunaAtalho));
    pnlSexo =
        painel(principal, "pnlSexo", QRect(XConteudo, y, 140, AlturaLinha), CorPainel, QFrame::StyledPanel);
    lblTopoSexo = rotulo(pnlSexo, "lblTopoSexo", QStringLiteral("Sexo"), QRect(8, 2, 124, 16), 12, false);
    pnlEdtSexo = painelEdicao(pnlSexo, "pnlEdtSexo", QRect(8, 20, 124, 46));
    edtSexo = edicao(pnlEdtSexo, "edtSexo", 30);
    edtSexo->setMaxLength(1);
    edtSexo->setAlignment(Qt::AlignCenter);
    mmLegendaSexo = new QPlainTextEdit(principal);
    mmLegendaSexo->setObjectName(QStringLiteral("mmLegendaSexo"));
    mmLegendaSexo->setGeometry(XConteudo + 144, y, 120, AlturaLinha);
    mmLegendaSexo->setReadOnly(true);
    mmLegendaSexo->setFocusPolicy(Qt::NoFocus);
    mmLegendaSexo->setFont(fonte(14, true));
    mmLegendaSexo->setPlainText(QStringLiteral("M - Macho\nF - Fêmea"));

    // 268 is the sex panel's 140, the legend's 120 and two 4-pixel gaps; the age panel follows the
    // 50-pixel shortcut and a gap, at 322.
    pnlAtalhoIdade =
        atalho(principal, "pnlAtalhoIdade", QStringLiteral("F6"), QRect(XConteudo + 268, y, 50, AlturaLinha));
    pnlIdade = painel(principal, "pnlIdade", QRect(XConteudo + 322, y, 200, AlturaLinha), CorPainel,
                      QFrame::StyledPanel);
    lblTopoIdade = rotulo(pnlIdade, "lblTopoIdade", QStringLiteral("Idade"), QRect(8, 2, 184, 16), 12, false);
    pnlEdtIdade = painelEdicao(pnlIdade, "pnlEdtIdade", QRect(8, 20, 90, 46));
    edtIdade = edicao(pnlEdtIdade, "edtIdade", 30);
    edtIdade->setAlignment(Qt::AlignCenter);
    // Right of the age edit, in the same panel, for the age in months; it starts empty.
    lblDescricaoIdadeMeses =
        rotulo(pnlIdade, "lblDescricaoIdadeMeses", QString(), QRect(104, 20, 90, 46), 22, true);
    mmLegendaIdade = new QPlainTextEdit(principal);
    mmLegendaIdade->setObjectName(QStringLiteral("mmLegendaIdade"));
    mmLegendaIdade->setGeometry(XConteudo + 526, y, LarguraConteudo - 526, AlturaLinha);
    mmLegendaIdade->setReadOnly(true);
    mmLegendaIdade->setFocusPolicy(Qt::NoFocus);
    mmLegendaIdade->setFont(fonte(11, false));
}

// Breed and disqualification share row 5. F8 sits at 332, the breed panel's 328 plus a gap, and
// the disqualification panel at 386, after the shortcut's 50 and a gap.
void TF_PontoControleRastreabilidade1::criaRacaDesclassificacao(QWidget *principal)
{
    const int y = linhaY(5);
    pnlAtalhoRaca = atalho(principal, "pnlAtalhoRaca", QStringLiteral("F7"), linha(5, ColunaAtalho));
    pnlRaca =
        painel(principal, "pnlRaca", QRect(XConteudo, y, 328, AlturaLinha), CorPainel, QFrame::StyledPanel);
    lblTopoRaca = rotulo(pnlRaca, "lblTopoRaca", QStringLiteral("Raça"), QRect(8, 2, 200, 16), 12, false);
    pnlEdtRaca = painelEdicao(pnlRaca, "pnlEdtRaca", QRect(8, 20, 312, 46));
    dblkRaca = lista(pnlEdtRaca, "dblkRaca");

    pnlAtalhoDesclassificacao = atalho(principal, "pnlAtalhoDesclassificacao", QStringLiteral("F8"),
                                       QRect(XConteudo + 332, y, 50, AlturaLinha));
    pnlDesclassificacao =
        painel(principal, "pnlDesclassificacao",
               QRect(XConteudo + 386, y, LarguraConteudo - 386, AlturaLinha), CorPainel, QFrame::StyledPanel);
    lblTopoDesclassificacao = rotulo(pnlDesclassificacao, "lblTopoDesclassificacao",
                                     QStringLiteral("Desclassificação"), QRect(8, 2, 200, 16), 12, false);
    pnlEdtDesclassificacao = painelEdicao(pnlDesclassificacao, "pnlEdtDesclassificacao",
                                          QRect(8, 20, pnlDesclassificacao->width() - 16, 46));
    dblkDesclassificacao = lista(pnlEdtDesclassificacao, "dblkDesclassificacao");
    dblkDesclassificacao->setMaxVisibleItems(6);
    // The disqualification list reads from its own item model, parented to the combo, instead of a
    // query like the other lists.
    itensDesclassificacao = new QStandardItemModel(dblkDesclassificacao);
    itensDesclassificacao->setObjectName(QStringLiteral("itensDesclassificacao"));
    dblkDesclassificacao->setModel(itensDesclassificacao);
}

// Row 6 splits into two containers of 386 and 367 pixels, together the input panel's 753. Each
// places its shortcut at XAtalho and its panel at XConteudo inside itself.
void TF_PontoControleRastreabilidade1::criaGeneroCarimbo(QWidget *principal)
{
    pnlGeneroCarimbo =
        painel(principal, "pnlGeneroCarimbo", QRect(0, linhaY(6), LarguraPrincipal, AlturaLinha), CorFundo);

    pnlGeneroContainer =
        painel(pnlGeneroCarimbo, "pnlGeneroContainer", QRect(0, 0, 386, AlturaLinha), CorFundo);
    pnlAtalhoGenero = atalho(pnlGeneroContainer, "pnlAtalhoGenero", QStringLiteral("F9"),
                             QRect(XAtalho, 0, 50, AlturaLinha));
    pnlGenero = painel(pnlGeneroContainer, "pnlGenero", QRect(XConteudo, 0, 324, AlturaLinha), CorPainel,
                       QFrame::StyledPanel);
    lblTopoGenero =
        rotulo(pnlGenero, "lblTopoGenero", QStringLiteral("Gênero"), QRect(8, 2, 200, 16), 12, false);
    pnlEdtGenero = painelEdicao(pnlGenero, "pnlEdtGenero", QRect(8, 20, 308, 46));
    DBLkGenero = lista(pnlEdtGenero, "DBLkGenero");

    pnlCarimboContainer =
        painel(pnlGeneroCarimbo, "pnlCarimboContainer", QRect(386, 0, 367, AlturaLinha), CorFundo);
    pnlAtalhoCarimbo = atalho(pnlCarimboContainer, "pnlAtalhoCarimbo", QStringLiteral("F10"),
                              QRect(XAtalho, 0, 50, AlturaLinha));
    pnlCarimbo = painel(pnlCarimboContainer, "pnlCarimbo", QRect(XConteudo, 0, 305, AlturaLinha), CorPainel,
                        QFrame::StyledPanel);
    lblTopoCarimbo =
        rotulo(pnlCarimbo, "lblTopoCarimbo", QStringLiteral("Carimbo"), QRect(8, 2, 200, 16), 12, false);
    pnlEdtCarimbo = painelEdicao(pnlCarimbo, "pnlEdtCarimbo", QRect(8, 20, 289, 46));
    dblkCarimbo = lista(pnlEdtCarimbo, "dblkCarimbo");
}

// Row 7 holds typing on F1 and quality on F11, with the same offsets as row 5.
void TF_PontoControleRastreabilidade1::criaTipificacaoQualidade(QWidget *principal)
{
    pnlTipificacaoQualidade = painel(principal, "pnlTipificacaoQualidade",
                                     QRect(0, linhaY(7), LarguraPrincipal, AlturaLinha), CorFundo);
    pnlAtalhoTipificacao = atalho(pnlTipificacaoQualidade, "pnlAtalhoTipificacao", QStringLiteral("F1"),
                                  QRect(XAtalho, 0, 50, AlturaLinha));
    pnlTipificacao = painel(pnlTipificacaoQualidade, "pnlTipificacao", QRect(XConteudo, 0, 328, AlturaLinha),
                            CorPainel, QFrame::StyledPanel);
    lblTopoTipificacao = rotulo(pnlTipificacao, "lblTopoTipificacao", QStringLiteral("Tipificação"),
                                QRect(8, 2, 200, 16), 12, false);
    pnlEdtTipificacao = painelEdicao(pnlTipificacao, "pnlEdtTipificacao", QRect(8, 20, 312, 46));
    DBLkTipificacao = lista(pnlEdtTipificacao, "DBLkTipificacao");

    pnlAtalhoQualidade = atalho(pnlTipificacaoQualidade, "pnlAtalhoQualidade", QStringLiteral("F11"),
                                QRect(XConteudo + 332, 0, 50, AlturaLinha));
    pnlQualidadeContainer =
        painel(pnlTipificacaoQualidade, "pnlQualidadeContainer",
               QRect(XConteudo + 386, 0, LarguraConteudo - 386, AlturaLinha), CorPainel, QFrame::StyledPanel);
    lblTopoQualidade = rotulo(pnlQualidadeContainer, "lblTopoQualidade", QStringLiteral("Qualidade"),
                              QRect(8, 2, 200, 16), 12, false);
    pnlEdtQualidade = painelEdicao(pnlQualidadeContainer, "pnlEdtQualidade",
                                   QRect(8, 20, pnlQualidadeContainer->width() - 16, 46));
    DBLkQualidade = lista(pnlEdtQualidade, "DBLkQualidade");
}

// Row 8 holds the confirm button under F12, disabled at start and never taking focus, and the
// message panel beside it.
void TF_PontoControleRastreabilidade1::criaConfirmaMensagem(QWidget *principal)
{
    pnlRodape = painel(principal, "pnlRodape", QRect(0, linhaY(8), LarguraPrincipal, AlturaLinha), CorFundo);
    pnlAtalhoConfirma =
        atalho(pnlRodape, "pnlAtalhoConfirma", QStringLiteral("F12"), QRect(XAtalho, 0, 50, AlturaLinha));
    btnConfirma = new QPushButton(QStringLiteral("Confirma"), pnlRodape);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    btnConfirma->setGeometry(XConteudo, 0, 150, AlturaLinha);
    btnConfirma->setFont(fonte(22, true));
    btnConfirma->setFocusPolicy(Qt::NoFocus);
    btnConfirma->setEnabled(false);
    // The click calls btnConfirmaClick directly, not through executaProtegido; that method catches
    // std::exception itself.
    connect(btnConfirma, &QPushButton::clicked, this, [this] { btnConfirmaClick(); });

    pnlMensagem =
        painel(pnlRodape, "pnlMensagem", QRect(XConteudo + 154, 0, LarguraConteudo - 154, AlturaLinha),
               CorMensagem, QFrame::StyledPanel);
    // Both labels are sized from the panel's width. The technical line leaves 210 pixels on its
    // right for the hide-label notice, placed at width minus 200 and 194 wide.
    const int largura = pnlMensagem->width();
    lblMensagem = rotulo(pnlMensagem, "lblMensagem", QString(), QRect(6, 2, largura - 12, 40), 16, true);
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    colore(lblMensagem, CorMensagem, Qt::white);
    lblMensagemTecnica =
        rotulo(pnlMensagem, "lblMensagemTecnica", QString(), QRect(6, 42, largura - 210, 26), 11, false);
    lblMensagemTecnica->setWordWrap(true);
    colore(lblMensagemTecnica, CorMensagem, Qt::red);
    pnlEtiquetaCouro = new QLabel(QStringLiteral("Impressão Etiqueta Couro Ativa"), pnlMensagem);
    pnlEtiquetaCouro->setObjectName(QStringLiteral("pnlEtiquetaCouro"));
    pnlEtiquetaCouro->setGeometry(largura - 200, 44, 194, 22);
    pnlEtiquetaCouro->setAlignment(Qt::AlignCenter);
    pnlEtiquetaCouro->setFont(fonte(11, true));
    colore(pnlEtiquetaCouro, CorDestaque, Qt::black);
    pnlEtiquetaCouro->hide();
}

// The grid panel holds a title band over a read-only table of the day's sequences, which never
// takes focus.
void TF_PontoControleRastreabilidade1::criaSequenciaGerada()
{
    cxGrid1 = new QFrame(pnlSequenciaGerada);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto *layout = new QVBoxLayout(pnlSequenciaGerada);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(cxGrid1);
    auto *gridLayout = new QVBoxLayout(cxGrid1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(0);
    cxGrid1Banda = new QLabel(QStringLiteral("Sequências Geradas"), cxGrid1);
    cxGrid1Banda->setObjectName(QStringLiteral("cxGrid1Banda"));
    cxGrid1Banda->setAlignment(Qt::AlignCenter);
    cxGrid1Banda->setFont(fonte(14, true));
    cxGrid1Banda->setFrameShape(QFrame::StyledPanel);
    colore(cxGrid1Banda, CorSilver, Qt::black);
    gridLayout->addWidget(cxGrid1Banda);

    // Created here so the table can take it as its model; its SQL and paging are set later in
    // criaComponentes.
    Q_SequenciaGerada = new TConsulta(m_conexao, QStringLiteral("Q_SequenciaGerada"), this);
    Q_SequenciaGerada->setColumns({{QStringLiteral("SEQUENCIA_ABATE"), QStringLiteral("Seq.")},
                                   {QStringLiteral("NUMERO_LOTE"), QStringLiteral("Lote")},
                                   {QStringLiteral("NUMERO_BRINCO"), QStringLiteral("Brinco")},
                                   {QStringLiteral("SIGLA"), QStringLiteral("Habilitação")},
                                   {QStringLiteral("IDADE_DESCRICAO"), QStringLiteral("Idade")},
                                   {QStringLiteral("SEXO"), QStringLiteral("Sexo")}});
    cxGrid1DBSequenciasGeradas = new QTableView(cxGrid1);
    cxGrid1DBSequenciasGeradas->setObjectName(QStringLiteral("cxGrid1DBSequenciasGeradas"));
    cxGrid1DBSequenciasGeradas->setModel(Q_SequenciaGerada);
    cxGrid1DBSequenciasGeradas->setItemDelegate(new TDelegadoGrade(cxGrid1DBSequenciasGeradas));
    cxGrid1DBSequenciasGeradas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBSequenciasGeradas->setSortingEnabled(false);
    cxGrid1DBSequenciasGeradas->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBSequenciasGeradas->setFocusPolicy(Qt::NoFocus);
    cxGrid1DBSequenciasGeradas->verticalHeader()->hide();
    // All six columns stay in the panel: the age band's description takes
    // what the others leave and is cut with an ellipsis.
    QHeaderView *cabecalho = cxGrid1DBSequenciasGeradas->horizontalHeader();
    cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column fits its contents except the age description, which stretches; its index comes
    // from the query's columns, not a fixed number.
    cabecalho->setSectionResizeMode(Q_SequenciaGerada->columnOf(QStringLiteral("IDADE_DESCRICAO")),
                                    QHeaderView::Stretch);
    // The widths come from the newest rows, those the panel shows: measuring
    // every record of the day at each confirmation would slow the line down
    // as the day goes on.
    cabecalho->setResizeContentsPrecision(40);
    cxGrid1DBSequenciasGeradas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cxGrid1DBSequenciasGeradas->setTextElideMode(Qt::ElideRight);
    cxGrid1DBSequenciasGeradas->setWordWrap(false);
    cxGrid1DBSequenciasGeradas->setFont(fonte(13, false));
    gridLayout->addWidget(cxGrid1DBSequenciasGeradas, 1);
}

// Each tool button gets a tag property, 1 to 7, and the lamps 9 and 10. Captions longer than 10
// characters get 96 pixels: "Leitor RFID" has 11, while "Impressora" has 10 and keeps
// ToolButtonWidth.
void TF_PontoControleRastreabilidade1::criaBarraFerramentas()
{
    const auto botao = [this](const char *name, const QString &caption, int tag) {
        auto *button = new QToolButton(ToolBar1);
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->resize(caption.size() > 10 ? 96 : ToolButtonWidth, ToolButtonHeight);
        button->setProperty("tag", tag);
        addToolBarControl(button);
        return button;
    };
    btnLeitorRFID = botao("btnLeitorRFID", QStringLiteral("Leitor RFID"), 1);
    btnLeitorRFID->setToolTip(QStringLiteral("Leitor de Código de Barras"));
    SpeedButton1 = botao("SpeedButton1", QStringLiteral("Leitor CodBar"), 2);
    SpeedButton1->setToolTip(QStringLiteral("Leitor de Código de Barras"));
    SpeedButton2 = botao("SpeedButton2", QStringLiteral("Segunda Via"), 3);
    B_UltimaEtiqueta = botao("B_UltimaEtiqueta", QStringLiteral("Ultima Etiqueta"), 4);
    B_Impressora = botao("B_Impressora", QStringLiteral("Impressora"), 5);
    B_CarregarGRF = botao("B_CarregarGRF", QStringLiteral("Carregar GRF"), 6);
    // The day report follows the station's own buttons, before the lamps.
    B_ResumoDia = botao("B_ResumoDia", QStringLiteral("Resumo do Dia"), 7);

    const auto lampada = [this](const char *name, int tag) {
        auto *led = new TComLed(ToolBar1);
        led->setObjectName(QLatin1String(name));
        led->setFixedSize(22, 22);
        led->setToolTip(QStringLiteral("Leitor Ativado"));
        led->setProperty("tag", tag);
        addToolBarControl(led);
        return led;
    };
    ComLed1 = lampada("ComLed1", 9);
    ComLedRFID = lampada("ComLedRFID", 10);

    // The two reader buttons call their handlers directly; the other five run theirs through
    // executaProtegido.
    connect(btnLeitorRFID, &QToolButton::clicked, this, [this] { btnLeitorRFIDClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { B_PortaClick(); });
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { executaProtegido(this, [this] { SpeedButton2Click(); }); });
    connect(B_UltimaEtiqueta, &QToolButton::clicked, this,
            [this] { executaProtegido(this, [this] { B_UltimaEtiquetaClick(); }); });
    connect(B_Impressora, &QToolButton::clicked, this,
            [this] { executaProtegido(this, [this] { B_ImpressoraClick(); }); });
    connect(B_CarregarGRF, &QToolButton::clicked, this,
            [this] { executaProtegido(this, [this] { B_CarregarGRFClick(); }); });
    connect(B_ResumoDia, &QToolButton::clicked, this,
            [this] { executaProtegido(this, [this] { B_ResumoDiaClick(); }); });

    // The inherited menu's F9 and F10 belong to the station's gender and
    // stamp fields here; Ctrl+F4 likewise reaches the station.
    Localizar->setShortcut(QKeySequence());
    LimparFiltro->setShortcut(QKeySequence());
    Sair1->setShortcut(QKeySequence());
}

// Builds the queries that feed the lists, the grid and the confirmation, then the message timer
// and the two reader ports with their packet handlers. It needs the lists, the grid query and the
// lamps already created.
void TF_PontoControleRastreabilidade1::criaComponentes()
{
    Q_TestaMetodo = new TConsulta(m_conexao, QStringLiteral("Q_TestaMetodo"), this);
    // Only its SQL is set here; GravaRegistro opens it on first use.
    Q_TestaMetodo->setSql(consultas::Q_TestaMetodo);

    CDS_Raca = new TConsulta(m_conexao, QStringLiteral("CDS_Raca"), this);
    CDS_Raca->setSql(consultas::CDS_Raca);
    CDS_Raca->setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Raça")}});
    // The breed, gender, stamp, typing and quality lists each read from their own query, with one
    // named column as the shown text.
    dblkRaca->setModel(CDS_Raca);

    Q_MotivoDesclassificacao = new TConsulta(m_conexao, QStringLiteral("Q_MotivoDesclassificacao"), this);
    Q_MotivoDesclassificacao->setSql(consultas::Q_MotivoDesclassificacao);

    CDS_Genero = new TConsulta(m_conexao, QStringLiteral("CDS_Genero"), this);
    CDS_Genero->setSql(consultas::CDS_Genero);
    CDS_Genero->setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Gênero")}});
    DBLkGenero->setModel(CDS_Genero);

    CDS_Carimbo = new TConsulta(m_conexao, QStringLiteral("CDS_Carimbo"), this);
    CDS_Carimbo->setSql(consultas::CDS_Carimbo);
    CDS_Carimbo->setColumns({{QStringLiteral("CARIMBO_RECEPCAO"), QStringLiteral("Carimbo")}});
    dblkCarimbo->setModel(CDS_Carimbo);

    CDS_Tipificacao = new TConsulta(m_conexao, QStringLiteral("CDS_Tipificacao"), this);
    CDS_Tipificacao->setSql(consultas::CDS_Tipificacao);
    CDS_Tipificacao->setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Tipificação")}});
    DBLkTipificacao->setModel(CDS_Tipificacao);

    CDS_Qualidade = new TConsulta(m_conexao, QStringLiteral("CDS_Qualidade"), this);
    CDS_Qualidade->setSql(consultas::CDS_Qualidade);
    CDS_Qualidade->setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Qualidade")}});
    DBLkQualidade->setModel(CDS_Qualidade);

    Q_SequenciaGerada->setSql(consultas::Q_SequenciaGerada);
    // Reopened at every confirmation: the day's newest records first, the
    // rest as the operator scrolls.
    Q_SequenciaGerada->setPagina(50, QStringLiteral("ID_REGISTRO_ABATE"));

    Q_Grf = new TConsulta(m_conexao, QStringLiteral("Q_Grf"), this);
    Q_Grf->setSql(consultas::Q_Grf);

    // A 2-second interval, not started here.
    TimerLimpaMensagem = new QTimer(this);
    TimerLimpaMensagem->setObjectName(QStringLiteral("TimerLimpaMensagem"));
    TimerLimpaMensagem->setInterval(2000);
    connect(TimerLimpaMensagem, &QTimer::timeout, this, [this] { TimerLimpaMensagemTimer(); });

    // One port for the barcode reader and one for the RFID reader, each watched by its tool-bar
    // lamp.
    ComPort = new TComPort(this);
    ComPort->setObjectName(QStringLiteral("ComPort"));
    ComPortRFID = new TComPort(this);
    ComPortRFID->setObjectName(QStringLiteral("ComPortRFID"));
    ComLed1->setComPort(ComPort);
    ComLedRFID->setComPort(ComPortRFID);

    // Packets reach the station on the user-interface thread, between
    // other events; a failing handler reports like any other.
    ComDataPacket = new TComDataPacket(this);
    ComDataPacket->setObjectName(QStringLiteral("ComDataPacket"));
    ComDataPacket->setComPort(ComPort);
    // The inner lambda takes texto by reference; executaProtegido calls it before the slot
    // returns.
    connect(ComDataPacket, &TComDataPacket::packet, this,
            [this](const QString &texto) { executaProtegido(this, [&] { ComDataPacketPacket(texto); }); });
    ComDataPacketRFID = new TComDataPacket(this);
    ComDataPacketRFID->setObjectName(QStringLiteral("ComDataPacketRFID"));
    ComDataPacketRFID->setComPort(ComPortRFID);
    connect(ComDataPacketRFID, &TComDataPacket::packet, this, [this](const QString &texto) {
        executaProtegido(this, [&] { ComDataPacketRFIDPacket(texto); });
    });
}

} // namespace pcr1
