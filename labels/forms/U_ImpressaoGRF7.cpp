/*
 * A dialog that lists the printer graphics packages with check marks, plus the layouts in use, and
 * sends the files of the marked packages. On each show it reloads the packages, marks those linked
 * to layouts and opens the layout query. "&Arquivos" writes the marked package ids into a key list
 * on the connection, then reads the files into Q_GrfItem. It hands that model to the send dialog,
 * with the port read from the port file. Leaving clears the layouts' key list.
 */
#include "labels/forms/U_ImpressaoGRF7.h"

#include "db/Statement.h"
#include "forms/Consulta.h"
#include "forms/ErrorReport.h"
#include "forms/MessageBox.h"
#include "labels/ArquivoPorta.h"
#include "labels/GrfQueries.h"
#include "labels/forms/Titulos.h"
#include "labels/forms/U_ImpressaoGRF7_Enviar.h"
#include "labels/forms/U_PortaImpressao7.h"
#include "session/U_ZANTO7.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcr1::labels
{

namespace
{

// The button is only created here; FormShow places it on the toolbar. NoFocus leaves focus on the
// grid when the button is clicked, and the "tag" property holds its order.
QToolButton *botaoBarra(QWidget *barra, const char *nome, const QString &texto, const QString &dica,
                        int ordem)
{
    auto *botao = new QToolButton(barra);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setText(texto);
    botao->setToolTip(dica);
    botao->setAutoRaise(true);
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setProperty("tag", ordem);
    botao->resize(TCF_Global_Form7::ToolButtonWidth, TCF_Global_Form7::ToolButtonHeight);
    return botao;
}

// Marks are checkable but not editable as text; the user toggles them with the box.
QStandardItem *itemMarca(bool marcado)
{
    auto *item = new QStandardItem;
    item->setCheckable(true);
    item->setEditable(false);
    item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    return item;
}

// The text is for display. The original value stays in Qt::UserRole, and the ids are read back
// from there as numbers.
QStandardItem *itemLeitura(const QVariant &valor)
{
    auto *item = new QStandardItem(valor.toString());
    item->setData(valor, Qt::UserRole);
    item->setEditable(false);
    return item;
}

// One row at a time can be selected, and the last column takes the spare width.
QTableView *grade(QWidget *parent, const char *nome, QAbstractItemModel *modelo)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(nome));
    view->setModel(modelo);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

} // namespace

TF_ImpressaoGRF7::TF_ImpressaoGRF7(zanto::db::Connection &conexao, const MapaPortas &portas, QWidget *parent)
    : TCF_Single_Form7(parent), m_conexao(conexao), m_portas(portas), m_arquivoPorta(caminhoArquivoPorta())
{
    setObjectName(QStringLiteral("F_ImpressaoGRF7"));
    setWindowTitle(QStringLiteral("Impressão Etiquetas GRF"));
    resize(640, 440);

    btnConfirmar = botaoBarra(ToolBar1, "btnConfirmar", QStringLiteral("&Arquivos"),
                              QStringLiteral("Envia .GRF para a Impressora"), 1);
    btnPorta =
        botaoBarra(ToolBar1, "btnPorta", QStringLiteral("&Porta"), QStringLiteral("Porta Impressora"), 2);
    // Each click runs through executaProtegido, with the dialog as parent.
    connect(btnConfirmar, &QToolButton::clicked, this,
            [this] { executaProtegido(this, [this] { btnConfirmarClick(); }); });
    connect(btnPorta, &QToolButton::clicked, this,
            [this] { executaProtegido(this, [this] { btnPortaClick(); }); });
    // Esc leaves as "&Sair" does.
    Sair1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::Key_Escape)});

    // Column order follows ColunaPacote: mark, id, description. The mark column has no header
    // text.
    Q_Grf = new QStandardItemModel(0, 3, this);
    Q_Grf->setObjectName(QStringLiteral("Q_Grf"));
    Q_Grf->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Código Pacote"), QStringLiteral("Descrição Pacote")});
    // Column order follows ColunaArquivo: mark, name, id, package, status.
    Q_GrfItem = new QStandardItemModel(0, 5, this);
    Q_GrfItem->setObjectName(QStringLiteral("Q_GrfItem"));
    Q_GrfItem->setHorizontalHeaderLabels({QString(), QStringLiteral("Arquivo GRF"), QStringLiteral("ID"),
                                          QStringLiteral("Pacote"), QStringLiteral("Status")});
    // The layout query is only set up here; FormShow opens it.
    Q_Layout = new TConsulta(conexao, QStringLiteral("Q_Layout"), this);
    Q_Layout->setSql(GrfQueries::layouts());
    Q_Layout->setColumns({{QStringLiteral("ID_LAYOUT_EXP"), QStringLiteral("Código")},
                          {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}});

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *pagPacotes = new QWidget(PageControl1);
    auto *layoutPacotes = new QVBoxLayout(pagPacotes);
    gridPacotes = grade(pagPacotes, "gridPacotes", Q_Grf);
    layoutPacotes->addWidget(gridPacotes, 1);
    auto *botoes = new QHBoxLayout;
    b_InverterSelecao = new QPushButton(QStringLiteral("Inverter Seleção"), pagPacotes);
    b_InverterSelecao->setObjectName(QStringLiteral("b_InverterSelecao"));
    b_DesmarcarTodos = new QPushButton(QStringLiteral("Desmarcar Todos"), pagPacotes);
    b_DesmarcarTodos->setObjectName(QStringLiteral("b_DesmarcarTodos"));
    b_SelecionarTodos = new QPushButton(QStringLiteral("Selecionar Todos"), pagPacotes);
    b_SelecionarTodos->setObjectName(QStringLiteral("b_SelecionarTodos"));
    // With autoDefault off, Enter does not press these buttons.
    for (QPushButton *b : {b_InverterSelecao, b_DesmarcarTodos, b_SelecionarTodos}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layoutPacotes->addLayout(botoes);
    PageControl1->addTab(pagPacotes, QStringLiteral("Pacotes"));
    gridLayouts = grade(PageControl1, "gridLayouts", Q_Layout);
    gridLayouts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PageControl1->addTab(gridLayouts, QStringLiteral("Layouts Utilizados"));
    formLayout()->addWidget(PageControl1, 1);

    // Each button maps every mark through one function: all on, all off, or each one flipped.
    connect(b_SelecionarTodos, &QPushButton::clicked, this,
            [this] { marcaTodos([](bool) { return true; }); });
    connect(b_DesmarcarTodos, &QPushButton::clicked, this,
            [this] { marcaTodos([](bool) { return false; }); });
    connect(b_InverterSelecao, &QPushButton::clicked, this,
            [this] { marcaTodos([](bool marcado) { return !marcado; }); });
}

void TF_ImpressaoGRF7::showEvent(QShowEvent *event)
{
    TCF_Single_Form7::showEvent(event);
    // FormShow runs on every show, after the base class has handled the event.
    executaProtegido(this, [this] { FormShow(); });
}

void TF_ImpressaoGRF7::FormShow()
{
    // Packages must load before preMarca, which walks their rows. The confirm button is enabled
    // only when at least one package exists.
    abrePacotes();
    Q_Layout->open();
    addToolBarControl(btnConfirmar);
    addToolBarControl(btnPorta);
    addToolBarControl(B_Sair);
    btnConfirmar->setEnabled(Q_Grf->rowCount() > 0);
    preMarca();
    PageControl1->setCurrentIndex(0);
}

void TF_ImpressaoGRF7::abrePacotes()
{
    // Rows are cleared first so a repeated show does not append them twice.
    Q_Grf->removeRows(0, Q_Grf->rowCount());
    zanto::db::Statement consulta(m_conexao, GrfQueries::pacotes());
    consulta.open();
    while (!consulta.eof()) {
        // A package starts marked when the query's SELECIONADO is 1.
        Q_Grf->appendRow({itemMarca(consulta.field(QStringLiteral("SELECIONADO")).toInt() == 1),
                          itemLeitura(consulta.field(QStringLiteral("ID_PACOTE_GRF"))),
                          itemLeitura(consulta.field(QStringLiteral("DESCRICAO")))});
        consulta.next();
    }
}

void TF_ImpressaoGRF7::preMarca()
{
    // Both lists are in ascending package order: one pass marks the
    // packages the layouts use.
    zanto::db::Statement ligados(m_conexao, GrfQueries::pacotesDosLayouts());
    ligados.open();
    gridPacotes->setUpdatesEnabled(false);
    // Each pass moves to the next package row, but the linked cursor advances only on a match, and
    // the loop stops at the end of either list. Example: packages 1, 2, 3, 5 with linked 2, 5 mark
    // the rows of 2 and 5. Updates are off during the loop so the grid repaints once.
    for (int linha = 0; linha < Q_Grf->rowCount() && !ligados.eof(); ++linha) {
        const double pacote = Q_Grf->item(linha, PacoteId)->data(Qt::UserRole).toDouble();
        if (pacote == ligados.field(0).toDouble()) {
            Q_Grf->item(linha, PacoteMarca)->setCheckState(Qt::Checked);
            ligados.next();
        }
    }
    gridPacotes->setUpdatesEnabled(true);
    // With no rows there is no index to select.
    if (Q_Grf->rowCount() > 0)
        gridPacotes->setCurrentIndex(Q_Grf->index(0, PacoteMarca));
}

void TF_ImpressaoGRF7::marcaTodos(const std::function<bool(bool)> &novaMarca)
{
    for (int linha = 0; linha < Q_Grf->rowCount(); ++linha) {
        QStandardItem *marca = Q_Grf->item(linha, PacoteMarca);
        // Example: inverting turns a checked mark unchecked and an unchecked one checked.
        marca->setCheckState(novaMarca(marca->checkState() == Qt::Checked) ? Qt::Checked : Qt::Unchecked);
    }
}

void TF_ImpressaoGRF7::btnPortaClick()
{
    // Opens a modal dialog on the same port file path.
    TF_PortaImpressao7 dialogo(this);
    dialogo.setArquivoPorta(m_arquivoPorta);
    dialogo.exec();
}

void TF_ImpressaoGRF7::btnConfirmarClick()
{
    // The key list is emptied before the port check, so an earlier selection never stays in it.
    U_ZANTO7::limpaClausulaIn(m_conexao, GrfQueries::kChavePacotes);
    const std::optional<QString> porta = lePortaArquivo(m_arquivoPorta);
    if (!porta) {
        MessageBox::critical(this, tituloErro(), QStringLiteral("A porta de impressão não foi selecionada!"));
        return;
    }
    // Only checked packages enter the key list, by the id held in Qt::UserRole.
    for (int linha = 0; linha < Q_Grf->rowCount(); ++linha)
        if (Q_Grf->item(linha, PacoteMarca)->checkState() == Qt::Checked)
            U_ZANTO7::insereClausulaIn(m_conexao, GrfQueries::kChavePacotes,
                                       Q_Grf->item(linha, PacoteId)->data(Qt::UserRole).toDouble());
    abreArquivos();
    // If the marked packages have no files, or nothing is marked, the dialog warns and stops here.
    if (Q_GrfItem->rowCount() == 0) {
        MessageBox::warning(this, tituloAdvertencia(),
                            QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!"));
        return;
    }
    // The send dialog works on Q_GrfItem itself, so its status and mark changes show in this
    // model. The port must be set before exec.
    TF_ImpressaoGRF7_Enviar envio(m_conexao, *Q_GrfItem, m_portas, this);
    envio.sPorta = *porta;
    envio.exec();
}

void TF_ImpressaoGRF7::abreArquivos()
{
    Q_GrfItem->removeRows(0, Q_GrfItem->rowCount());
    zanto::db::Statement consulta(m_conexao, GrfQueries::arquivos());
    consulta.open();
    while (!consulta.eof()) {
        // Same pattern as abrePacotes. The file id is kept in Qt::UserRole for the send dialog's
        // query.
        Q_GrfItem->appendRow({itemMarca(consulta.field(QStringLiteral("SELECIONADO")).toInt() == 1),
                              itemLeitura(consulta.field(QStringLiteral("NOME_ARQUIVO"))),
                              itemLeitura(consulta.field(QStringLiteral("ID_ARQUIVOS_GRF"))),
                              itemLeitura(consulta.field(QStringLiteral("DESCRICAO_PACOTE"))),
                              itemLeitura(consulta.field(QStringLiteral("STATUS")))});
        consulta.next();
    }
}

void TF_ImpressaoGRF7::B_SairClick()
{
    // The base handling runs first, then the layouts' key list is cleared, then the dialog closes
    // as rejected.
    TCF_Single_Form7::B_SairClick();
    executaProtegido(this, [this] { U_ZANTO7::limpaClausulaIn(m_conexao, GrfQueries::kChaveLayouts); });
    reject();
}

} // namespace pcr1::labels
