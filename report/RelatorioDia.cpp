/*
 * Reads the day report. definicoes lists each table's title, statement, headings and note in
 * report order, and le runs one statement with the filter's parameters and copies its rows.
 * carregaRelatorioDia does this for every table in turn on the caller's connection. textoCelula is
 * the one place that turns a cell into text for the dialog, the CSV and the PDF.
 */
#include "report/RelatorioDia.h"

#include "db/Statement.h"
#include "report/RelatorioQueries.h"

#include <cmath>

namespace pcr1::relatorio
{

namespace titulos
{
const QString Lotes = QStringLiteral("Lotes do dia");
const QString Anomalias = QStringLiteral("Anomalias por motivo e ponto de controle");
const QString DocumentosPendentes = QStringLiteral("Documentos (D.I.A.) ainda não registrados");
const QString SemDocumento = QStringLiteral("Registros cujo brinco não corresponde a documento do lote");
const QString CrachasRepetidos = QStringLiteral("Crachás repetidos");
const QString FalhasServico = QStringLiteral("Sequências com falha no envio ao serviço de rastreabilidade");
const QString Total = QStringLiteral("Total do dia");
} // namespace titulos

namespace
{

// Title and statement are references to namespace-scope strings, which outlive the vector
// definicoes returns. The headings also fix how many fields of each row le reads, so they must
// follow the statement's select list in count and order.
struct Definicao {
    const QString &titulo;
    const QString &sql;
    QStringList colunas;
    QString nota;
};

// The Lotes entry has eight headings for its eight selected columns, and Total has twelve for its
// twelve.
std::vector<Definicao> definicoes()
{
    using namespace consultas;
    return {
        {titulos::Lotes,
         Q_RelatorioLotes,
         {QStringLiteral("Lote"), QStringLiteral("Escala"), QStringLiteral("Previstos (currais)"),
          QStringLiteral("Registrados"), QStringLiteral("Restantes"), QStringLiteral("EX"),
          QStringLiteral("NE"), QStringLiteral("NR")},
         {}},
        {titulos::Anomalias,
         Q_RelatorioAnomalias,
         {QStringLiteral("Lote"), QStringLiteral("Motivo"), QStringLiteral("Ponto de controle"),
          QStringLiteral("Quantidade")},
         {}},
        {titulos::DocumentosPendentes,
         Q_RelatorioDocumentosPendentes,
         {QStringLiteral("Lote"), QStringLiteral("GTA"), QStringLiteral("D.I.A.")},
         {}},
        {titulos::SemDocumento,
         Q_RelatorioSemDocumento,
         {QStringLiteral("Lote"), QStringLiteral("Sequência"), QStringLiteral("Brinco"),
          QStringLiteral("Classificação")},
         {}},
        {titulos::CrachasRepetidos,
         Q_RelatorioCrachasRepetidos,
         {QStringLiteral("Crachá"), QStringLiteral("Registros"), QStringLiteral("Primeira sequência"),
          QStringLiteral("Última sequência")},
         {}},
        // A failed identification label deletes its record and leaves no
        // log, so only the service's failures can be listed.
        {titulos::FalhasServico,
         Q_RelatorioFalhasServico,
         {QStringLiteral("Lote"), QStringLiteral("Sequência"), QStringLiteral("Falhas (serviço)"),
          QStringLiteral("Última tentativa")},
         QStringLiteral("Etiqueta de identificação: sem registro de envio; uma etiqueta que falha apaga o "
                        "registro do animal.")},
        {titulos::Total,
         Q_RelatorioTotal,
         {QStringLiteral("Lotes"), QStringLiteral("Previstos"), QStringLiteral("Registrados"),
          QStringLiteral("Restantes"), QStringLiteral("EX"), QStringLiteral("NE"), QStringLiteral("NR"),
          QStringLiteral("Anomalias"), QStringLiteral("Documentos não registrados"),
          QStringLiteral("Registros sem documento"), QStringLiteral("Crachás repetidos"),
          QStringLiteral("Falhas no serviço")},
         {}},
    };
}

Tabela le(zanto::db::Connection &conexao, const Filtro &filtro, const Definicao &d)
{
    zanto::db::Statement q(conexao, d.sql);
    // The date goes in as midnight of the day. The lot goes in as its number, or as null so that
    // the statements' NVL takes every lot.
    q.bindDateTime(QStringLiteral("DATA"), filtro.data.startOfDay());
    q.bindFloat(QStringLiteral("EMPRESA"), filtro.empresa);
    if (filtro.numeroLote)
        q.bindFloat(QStringLiteral("NUMERO_LOTE"), double(*filtro.numeroLote));
    else
        q.bindNull(QStringLiteral("NUMERO_LOTE"));
    q.open();
    Tabela t{d.titulo, d.colunas, {}, d.nota};
    // Fields past the headings' count are not read.
    const int n = int(d.colunas.size());
    for (; !q.eof(); q.next()) {
        QVariantList linha;
        linha.reserve(n);
        for (int i = 0; i < n; ++i)
            linha << q.field(i);
        t.linhas << linha;
    }
    return t;
}

} // namespace

// Returns the first table with an equal title, found by linear search; the pointer stays valid
// while tabelas is not changed.
const Tabela *RelatorioDia::tabela(const QString &titulo) const
{
    for (const Tabela &t : tabelas)
        if (t.titulo == titulo)
            return &t;
    return nullptr;
}

RelatorioDia carregaRelatorioDia(zanto::db::Connection &conexao, const Filtro &filtro)
{
    RelatorioDia r{filtro, {}};
    // The first statement that throws ends the load, with no partial report returned.
    for (const Definicao &d : definicoes())
        r.tabelas.push_back(le(conexao, filtro, d));
    return r;
}

QString textoCelula(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Whole values below 1e15 print as integers and others with two decimals: 12.0 gives "12",
        // and 3.456 gives "3.46".
        const double v = valor.toDouble();
        if (std::floor(v) == v && std::abs(v) < 1e15)
            return QString::number(qint64(v));
        return QString::number(v, 'f', 2);
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        // A value at midnight prints as the date alone; any other time prints with seconds.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Every other type, text included, uses QVariant's own conversion.
    default:
        return valor.toString();
    }
}

} // namespace pcr1::relatorio
