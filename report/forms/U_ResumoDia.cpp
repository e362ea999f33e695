/*
 * Shows the day report in a dialog and exports it. The constructor loads the whole report before
 * building any widget, so a database error leaves no dialog. Each table becomes a tab with its
 * title, note and a read-only grid. Exportar asks for a path through m_escolheArquivo, then writes
 * the PDF and the CSV through exporta.
 */
#include "report/forms/U_ResumoDia.h"

#include "report/RelatorioArquivos.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace pcr1
{

namespace
{

// Cells are filled by row and column index; a row with fewer values than headings leaves the rest
// empty.
QTableWidget *grade(const relatorio::Tabela &t, QWidget *parent)
{
    auto *g = new QTableWidget(int(t.linhas.size()), int(t.colunas.size()), parent);
    g->setHorizontalHeaderLabels(t.colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    for (int r = 0; r < t.linhas.size(); ++r)
        for (int c = 0; c < t.linhas[r].size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(relatorio::textoCelula(t.linhas[r][c])));
    // Columns fit their contents, and the last one takes the rest of the width.
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

TF_ResumoDia::TF_ResumoDia(zanto::db::Connection &conexao, const relatorio::Filtro &filtro, QWidget *parent)
    : QDialog(parent), m_relatorio(relatorio::carregaRelatorioDia(conexao, filtro))
{
    setObjectName(QStringLiteral("TF_ResumoDia"));
    setWindowTitle(QStringLiteral("Resumo do Dia"));
    resize(900, 600);
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(relatorio::cabecalho(m_relatorio), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    layout->addWidget(titulo);

    tabTabelas = new QTabWidget(this);
    tabTabelas->setObjectName(QStringLiteral("tabTabelas"));
    for (const relatorio::Tabela &t : m_relatorio.tabelas) {
        auto *pagina = new QWidget(tabTabelas);
        auto *v = new QVBoxLayout(pagina);
        v->addWidget(new QLabel(t.titulo, pagina));
        if (!t.nota.isEmpty())
            v->addWidget(new QLabel(t.nota, pagina));
        v->addWidget(grade(t, pagina), 1);
        // The tab shows the row count: "Lotes do dia (3)" for three lots.
        tabTabelas->addTab(pagina, QStringLiteral("%1 (%2)").arg(t.titulo).arg(t.linhas.size()));
    }
    layout->addWidget(tabTabelas, 1);

    auto *botoes = new QDialogButtonBox(this);
    btnExportar = botoes->addButton(QStringLiteral("Exportar"), QDialogButtonBox::ActionRole);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    btnFechar = botoes->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    layout->addWidget(botoes);
    connect(btnExportar, &QPushButton::clicked, this, &TF_ResumoDia::btnExportarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    // Suggests resumo-yyyy-MM-dd.pdf from the filter's date; a cancelled dialog returns an empty
    // path.
    m_escolheArquivo = [this] {
        return QFileDialog::getSaveFileName(
            this, QStringLiteral("Exportar"),
            QStringLiteral("resumo-%1.pdf")
                .arg(m_relatorio.filtro.data.toString(QStringLiteral("yyyy-MM-dd"))),
            QStringLiteral("PDF (*.pdf)"));
    };
}

void TF_ResumoDia::exporta(const QString &caminhoPdf) const
{
    // The CSV takes the PDF's name with its last suffix changed: relatorio.final.pdf gives
    // relatorio.final.csv in the same folder. The PDF is written first, and if it throws, no CSV
    // is written.
    const QFileInfo pdf(caminhoPdf);
    relatorio::gravaPdf(m_relatorio, caminhoPdf);
    relatorio::gravaCsv(m_relatorio, pdf.dir().filePath(pdf.completeBaseName() + QStringLiteral(".csv")));
}

void TF_ResumoDia::btnExportarClick()
{
    // An unset chooser or an empty answer does nothing.
    const QString caminho = m_escolheArquivo ? m_escolheArquivo() : QString();
    if (caminho.isEmpty())
        return;
    // Errors end here, at the dialog: the report stays open.
    try {
        exporta(caminho);
    } catch (const std::exception &e) {
        // Warns with the exception's text, which the writers build as UTF-8.
        QMessageBox::warning(this, QStringLiteral(".:: Advertência ::."), QString::fromUtf8(e.what()));
    }
}

} // namespace pcr1
