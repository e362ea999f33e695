/*
 * A modal lot search: a read-only, single-selection grid shows the rows of the Q_PesquisaLote
 * query, with Cancel and Ok on the toolbar. abre opens the query and places the cursor; linhaAtual
 * then reports the chosen row, or -1 when there is none. Enter and a double click both go through
 * the Ok button, so a disabled Ok blocks them as well.
 */
#include "station/U_PontoControlePesquisaLote.h"

#include "forms/Consulta.h"
#include "station/core/LoteQueries.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pcr1
{

TF_PontoControlePesquisaLote::TF_PontoControlePesquisaLote(zanto::db::Connection &conexao, QWidget *parent)
    : TCF_Single_Form7(parent)
{
    setObjectName(QStringLiteral("F_PontoControlePesquisaLote"));
    setWindowTitle(QStringLiteral("Pesquisa Lote"));
    resize(927, 563);

    B_Sair->setText(QStringLiteral("<F11> &Cancela"));
    B_Sair->resize(100, ToolButtonHeight);
    B_Ok = new QToolButton(ToolBar1);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Ok->setText(QStringLiteral("<F12> &Ok"));
    B_Ok->setAutoRaise(true);
    B_Ok->setFocusPolicy(Qt::NoFocus);
    B_Ok->resize(100, ToolButtonHeight);
    // The buttons join the toolbar in this order: Cancel, then Ok.
    addToolBarControl(B_Sair);
    addToolBarControl(B_Ok);
    connect(B_Ok, &QToolButton::clicked, this, [this] { B_OkClick(); });

    Q_PesquisaLote = new TConsulta(conexao, QStringLiteral("Q_PesquisaLote"), this);
    Q_PesquisaLote->setSql(consultas::Q_PesquisaLote);
    // Each pair maps a query field to its grid header; DESCRICAO_RASTREADO has a blank header.
    Q_PesquisaLote->setColumns({{QStringLiteral("SEQUENCIA_LOTE"), QStringLiteral("Seq")},
                                {QStringLiteral("NUMERO_LOTE"), QStringLiteral("Lote")},
                                {QStringLiteral("CURRAL"), QStringLiteral("Curral")},
                                {QStringLiteral("ID_ORDEM_COMPRA_GADO"), QStringLiteral("O.C.")},
                                {QStringLiteral("PECUARISTA"), QStringLiteral("Pecuarista")},
                                {QStringLiteral("PROCEDENCIA"), QStringLiteral("Cidade")},
                                {QStringLiteral("QUANTIDADE_CABECAS"), QStringLiteral("Quantidade")},
                                {QStringLiteral("DESCRICAO_RASTREADO"), QStringLiteral(" ")},
                                {QStringLiteral("SIGLA_DESTINO_REBAIXADA"), QStringLiteral("Procedência")},
                                {QStringLiteral("ESPECIE"), QStringLiteral("Espécie")}});

    gridLotes = new QTableView(this);
    gridLotes->setObjectName(QStringLiteral("gridLotes"));
    gridLotes->setModel(Q_PesquisaLote);
    gridLotes->selectionModel()->setObjectName(QStringLiteral("ds_PesquisaLote"));
    gridLotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridLotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridLotes->setSelectionMode(QAbstractItemView::SingleSelection);
    gridLotes->setSortingEnabled(false);
    gridLotes->verticalHeader()->hide();
    // Every column stays in the dialog: the short ones take their content's
    // width, the names share what is left and are cut with an ellipsis.
    QHeaderView *cabecalho = gridLotes->horizontalHeader();
    cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Each stretched column is found by its field name, so its position in the setColumns list
    // does not matter here.
    for (const char *texto : {"PECUARISTA", "PROCEDENCIA", "ESPECIE", "CURRAL"})
        cabecalho->setSectionResizeMode(Q_PesquisaLote->columnOf(QLatin1String(texto)), QHeaderView::Stretch);
    gridLotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridLotes->setTextElideMode(Qt::ElideRight);
    QFont font = gridLotes->font();
    font.setPointSize(11);
    gridLotes->setFont(font);
    formLayout()->addWidget(gridLotes, 1);
    connect(gridLotes, &QTableView::doubleClicked, this, [this] { gridLotesDblClick(); });
}

void TF_PontoControlePesquisaLote::abre(const QVariant &loteAtual)
{
    Q_PesquisaLote->open();
    // Ok is usable only when there are lots, which also disables Enter and double click.
    B_Ok->setEnabled(!Q_PesquisaLote->isEmpty());
    if (!Q_PesquisaLote->isEmpty()) {
        // The given current lot is preselected; when it is not found, the negative row is raised
        // to 0, the first lot.
        const int linha = Q_PesquisaLote->locate(QStringLiteral("ID_LOTE_ABATE"), loteAtual);
        gridLotes->setCurrentIndex(Q_PesquisaLote->index(std::max(linha, 0), 0));
    }
    gridLotes->setFocus();
}

int TF_PontoControlePesquisaLote::linhaAtual() const
{
    // -1 means there is no lot; when there are lots but no current index, row 0 is reported, which
    // is the row abre selects by default.
    if (Q_PesquisaLote->isEmpty())
        return -1;
    const QModelIndex current = gridLotes->currentIndex();
    return current.isValid() ? current.row() : 0;
}

void TF_PontoControlePesquisaLote::FormKeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Both Enter keys go to Ok; key is set to 0 even when Ok is disabled.
        key = 0;
        if (B_Ok->isEnabled())
            B_Ok->click();
        break;
    case Qt::Key_Escape:
        key = 0;
        // Escape acts as the Cancel button.
        if (B_Sair->isEnabled())
            B_Sair->click();
        break;
    default:
        break;
    }
}

void TF_PontoControlePesquisaLote::B_OkClick()
{
    accept();
}

void TF_PontoControlePesquisaLote::B_SairClick()
{
    // The base handler runs first, then the dialog closes with a rejected result.
    TCF_Single_Form7::B_SairClick();
    reject();
}

void TF_PontoControlePesquisaLote::gridLotesDblClick()
{
    // Goes through the button, so Enter, the button itself and a double click all end in
    // B_OkClick.
    B_Ok->click();
}

} // namespace pcr1
