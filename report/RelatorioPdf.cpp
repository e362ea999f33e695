/*
 * Writes the day report as an A4 PDF at 300 dots per inch. Pagina keeps a cursor down the
 * printable area, measures rows with the writer's font metrics and starts a new page on request.
 * gravaPdf draws the heading, then, for each table, its title, note, bordered headings and rows.
 * When a table runs onto a new page, its headings are drawn again at the top.
 */
#include "report/RelatorioArquivos.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <stdexcept>

namespace pcr1::relatorio
{

namespace
{

// Draws top-down and opens a new page when the next block does not fit.
class Pagina
{
public:
    Pagina(QPdfWriter &writer, QPainter &painter) : m_writer(writer), m_p(painter)
    {
        // The painter's origin is the top left of the printable area.
        m_area = QRectF(QPointF(0, 0), m_writer.pageLayout().paintRectPixels(m_writer.resolution()).size());
    }

    double largura() const { return m_area.width(); }

    // Wraps each cell in its column; returns the row's height.
    double alturaLinha(const QStringList &celulas, const QFont &fonte) const
    {
        const QFontMetricsF fm(fonte, &m_writer);
        // Columns share the width equally; an empty list counts as one column so the division
        // stays defined.
        const double coluna = largura() / std::max<qsizetype>(1, celulas.size());
        double h = fm.height();
        for (const QString &c : celulas)
            h = std::max(h,
                         fm.boundingRect(QRectF(0, 0, coluna - espaco(), 1e6), Qt::TextWordWrap, c).height());
        return h + espaco();
    }

    // True when a new page was opened.
    bool garante(double altura)
    {
        // Only moves to the next page; the caller redraws the headings when this returns true.
        if (m_y + altura <= m_area.height())
            return false;
        m_writer.newPage();
        m_y = 0;
        return true;
    }

    void linha(const QStringList &celulas, const QFont &fonte, bool grade)
    {
        m_p.setFont(fonte);
        const double h = alturaLinha(celulas, fonte);
        const double coluna = largura() / std::max<qsizetype>(1, celulas.size());
        for (int i = 0; i < celulas.size(); ++i) {
            const QRectF celula(i * coluna, m_y, coluna, h);
            if (grade)
                m_p.drawRect(celula);
            m_p.drawText(celula.adjusted(espaco() / 2, espaco() / 2, -espaco() / 2, 0), Qt::TextWordWrap,
                         celulas[i]);
        }
        m_y += h;
    }

    void pula(double altura) { m_y += altura; }
    // About a millimetre: 300 / 25 gives 12 pixels.
    double espaco() const { return m_writer.resolution() / 25.0; }

private:
    QPdfWriter &m_writer;
    QPainter &m_p;
    QRectF m_area;
    double m_y = 0;
};

} // namespace

void gravaPdf(const RelatorioDia &relatorio, const QString &caminho)
{
    {
        // Opening the path first turns an unwritable path into an error with the file's own
        // message, which a failing QPdfWriter would not give. This open creates or empties the
        // file.
        QFile teste(caminho);
        if (!teste.open(QIODevice::WriteOnly))
            throw std::runtime_error(QStringLiteral("O arquivo %1 não pôde ser gravado: %2")
                                         .arg(caminho, teste.errorString())
                                         .toStdString());
    }
    QPdfWriter writer(caminho);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(cabecalho(relatorio));
    writer.setCreator(QStringLiteral("pcr1-report"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error(
            QStringLiteral("O arquivo %1 não pôde ser gravado.").arg(caminho).toStdString());

    QFont titulo(QStringLiteral("Sans"), 13, QFont::Bold);
    QFont secao(QStringLiteral("Sans"), 10, QFont::Bold);
    QFont normal(QStringLiteral("Sans"), 8);
    QFont negrito = normal;
    negrito.setBold(true);

    Pagina pagina(writer, painter);
    pagina.linha({cabecalho(relatorio)}, titulo, false);
    pagina.pula(pagina.espaco() * 2);
    for (const Tabela &t : relatorio.tabelas) {
        // The title stays with the headings and the first row.
        const double inicio =
            pagina.alturaLinha({t.titulo}, secao) + pagina.alturaLinha(t.colunas, negrito) * 2;
        pagina.garante(inicio);
        pagina.linha({t.titulo}, secao, false);
        if (!t.nota.isEmpty())
            pagina.linha({t.nota}, normal, false);
        pagina.linha(t.colunas, negrito, true);
        if (t.linhas.isEmpty())
            pagina.linha({QStringLiteral("Nenhum registro.")}, normal, false);
        for (const QVariantList &l : t.linhas) {
            QStringList celulas;
            for (const QVariant &v : l)
                celulas << textoCelula(v);
            // A row that opens a page repeats the bordered headings above it.
            if (pagina.garante(pagina.alturaLinha(celulas, normal)))
                pagina.linha(t.colunas, negrito, true);
            pagina.linha(celulas, normal, true);
        }
        pagina.pula(pagina.espaco() * 3);
    }
    // Ending the painter finishes the file.
    painter.end();
}

} // namespace pcr1::relatorio
