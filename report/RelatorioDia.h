#pragma once

// The lot reconciliation and day summary of the first control point: one
// table per statement of RelatorioQueries, read on the connection handed
// in, with the Portuguese headings the CSV, the PDF and the station's
// dialog show.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace zanto::db
{
class Connection;
}

namespace pcr1::relatorio
{

struct Filtro {
    double empresa = 0;
    QDate data;
    std::optional<qint64> numeroLote; // every lot of the day when empty
};

struct Tabela {
    QString titulo;
    QStringList colunas;
    QList<QVariantList> linhas;
    QString nota; // what the table cannot show, said under it
};

struct RelatorioDia {
    Filtro filtro;
    std::vector<Tabela> tabelas;

    // Null when there is no table with that title.
    const Tabela *tabela(const QString &titulo) const;
};

// Titles of the tables, in the order of the report.
namespace titulos
{
extern const QString Lotes;
extern const QString Anomalias;
extern const QString DocumentosPendentes;
extern const QString SemDocumento;
extern const QString CrachasRepetidos;
extern const QString FalhasServico;
extern const QString Total;
} // namespace titulos

// Throws the database layer's errors.
RelatorioDia carregaRelatorioDia(zanto::db::Connection &conexao, const Filtro &filtro);

// A cell as the report writes it: whole numbers without decimals, dates
// as dd/MM/yyyy (with the time when there is one), null as empty.
QString textoCelula(const QVariant &valor);

} // namespace pcr1::relatorio
