/*
 * Scans SQL one character at a time, stepping over quoted text and comments, and collects each
 * ":name" bind parameter once, with names compared without case.
 */
#include "labels/ParametrosSql.h"

namespace pcr1::labels
{

namespace
{

// Besides letters and digits, '_', '$' and '#' continue a name, so ":A$1" is one parameter.
bool letraDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Index just past the closing quote (or the end for an unclosed one); a
// doubled quote inside stays inside.
qsizetype depoisDeAspas(const QString &sql, qsizetype i, QChar aspa)
{
    for (++i; i < sql.size(); ++i) {
        if (sql[i] != aspa)
            continue;
        // A doubled quote such as the one in 'it''s' stays inside: the scan steps over both
        // characters and goes on.
        if (i + 1 < sql.size() && sql[i + 1] == aspa) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return sql.size();
}

} // namespace

QStringList parametrosSql(const QString &sql)
{
    QStringList nomes;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        const QChar seguinte = i + 1 < sql.size() ? sql[i + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            i = depoisDeAspas(sql, i, c);
        } else if (c == QLatin1Char('-') && seguinte == QLatin1Char('-')) {
            // A line comment runs to its newline, which is skipped too. One without a newline ends
            // the scan.
            const qsizetype fim = sql.indexOf(QLatin1Char('\n'), i);
            i = fim < 0 ? sql.size() : fim + 1;
        } else if (c == QLatin1Char('/') && seguinte == QLatin1Char('*')) {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? sql.size() : fim + 2;
        } else if (c == QLatin1Char(':') && letraDeNome(seguinte)) {
            qsizetype fim = i + 1;
            while (fim < sql.size() && letraDeNome(sql[fim]))
                ++fim;
            const QString nome = sql.mid(i + 1, fim - i - 1);
            // Example: ":Data" followed by ":DATA" keeps only "Data", the first spelling.
            if (!nomes.contains(nome, Qt::CaseInsensitive))
                nomes << nome;
            i = fim;
        } else {
            ++i;
        }
    }
    return nomes;
}

} // namespace pcr1::labels
