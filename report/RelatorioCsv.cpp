/*
 * Turns a loaded day report into semicolon-separated UTF-8 text and writes it out. paraCsv builds
 * the whole text in memory through linha, which quotes each field with campo, and gravaCsv only
 * saves that text. cabecalho gives the heading line that the PDF and the dialog also use.
 */
#include "report/RelatorioArquivos.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace pcr1::relatorio
{

namespace
{

// Quotes only when the field holds a separator, a quote or a line break, doubling inner quotes:
// a"b;c becomes "a""b;c".
QString campo(const QString &texto)
{
    if (!texto.contains(QLatin1Char(';')) && !texto.contains(QLatin1Char('"')) &&
        !texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r')))
        return texto;
    QString aspas = texto;
    aspas.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + aspas + QLatin1Char('"');
}

void linha(QString &saida, const QStringList &campos)
{
    QStringList c;
    c.reserve(campos.size());
    for (const QString &t : campos)
        c << campo(t);
    saida += c.join(QLatin1Char(';'));
    saida += QLatin1String("\r\n");
}

} // namespace

QString cabecalho(const RelatorioDia &relatorio)
{
    const Filtro &f = relatorio.filtro;
    return QStringLiteral("Resumo do Dia %1 - Empresa %2 - Lote %3")
        .arg(f.data.toString(QStringLiteral("dd/MM/yyyy")), textoCelula(f.empresa),
             f.numeroLote ? QString::number(*f.numeroLote) : QStringLiteral("todos"));
}

QByteArray paraCsv(const RelatorioDia &relatorio)
{
    QString saida;
    linha(saida, {cabecalho(relatorio)});
    // A blank line separates the heading from the first table.
    saida += QLatin1String("\r\n");
    for (const Tabela &t : relatorio.tabelas) {
        linha(saida, {t.titulo});
        if (!t.nota.isEmpty())
            linha(saida, {t.nota});
        linha(saida, t.colunas);
        for (const QVariantList &l : t.linhas) {
            QStringList campos;
            for (const QVariant &v : l)
                campos << textoCelula(v);
            linha(saida, campos);
        }
        saida += QLatin1String("\r\n");
    }
    return saida.toUtf8();
}

void gravaCsv(const RelatorioDia &relatorio, const QString &caminho)
{
    // QSaveFile writes beside the target and replaces it only on commit, so a failed export leaves
    // any earlier file as it was.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(paraCsv(relatorio)) < 0 || !f.commit())
        throw std::runtime_error(QStringLiteral("O arquivo %1 não pôde ser gravado: %2")
                                     .arg(caminho, f.errorString())
                                     .toStdString());
}

} // namespace pcr1::relatorio
