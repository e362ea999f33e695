#pragma once

// The day report written out: CSV (semicolon-separated, UTF-8, one block
// per table: title, note if any, headings, rows, then a blank line) and
// PDF (A4, Portuguese headings, tables continued across pages).

#include "report/RelatorioDia.h"

#include <QByteArray>
#include <QString>

namespace pcr1::relatorio
{

// The report's heading line: "Resumo do Dia", date, company and lot.
QString cabecalho(const RelatorioDia &relatorio);

QByteArray paraCsv(const RelatorioDia &relatorio);

// Throws std::runtime_error when the file cannot be written. Needs a
// QGuiApplication (fonts).
void gravaPdf(const RelatorioDia &relatorio, const QString &caminho);
void gravaCsv(const RelatorioDia &relatorio, const QString &caminho);

} // namespace pcr1::relatorio
