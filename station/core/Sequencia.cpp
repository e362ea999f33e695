/*
 * Picks the next animal's slaughter sequence from the plant parameters. When traceability lookup
 * is on and the sequence type is per company, the lot query continues that lot's own highest
 * number or starts at its range minimum. Otherwise the day query's maximum for the sequence
 * company (0 for all companies) is incremented. The small helpers hold the arithmetic, and
 * leProximaSequencia only runs the matching query and feeds them.
 */
#include "station/core/Sequencia.h"

#include "db/Statement.h"
#include "station/core/Lote.h"
#include "station/core/LoteQueries.h"

namespace pcr1::sequencia
{

using zanto::db::ParamType;
using zanto::db::Statement;

namespace
{

bool porEmpresa(const TParametros &p)
{
    return Valor::igual(p.tipo_sequencia_abate, QStringLiteral("E"));
}

} // namespace

bool noLote(const TParametros &p)
{
    return Valor::verdadeiro(p.buscaSequenciaRastreabilidade) && porEmpresa(p);
}

qint64 empresaDaSequencia(const TParametros &p)
{
    return porEmpresa(p) ? Valor::inteiro(p.defaultCompany) : 0;
}

qint32 proximaNoLote(qint64 seqLidaLote, qint64 minimaSeq)
{
    // Zero marks a lot with no record read yet: read 41 gives 42, while read 0 with minimum 100
    // gives 100.
    return qint32(seqLidaLote != 0 ? seqLidaLote + 1 : minimaSeq);
}

qint32 proximaDoDia(std::optional<qint64> maxima)
{
    return maxima ? qint32(*maxima + 1) : 1;
}

bool sequenciaNoLugarDoBrinco(const QVariant &codigoPais)
{
    return Valor::igual(codigoPais, QStringLiteral("5860"));
}

qint32 leProximaSequencia(zanto::db::Connection &c, const TParametros &p, const QDateTime &dataAbate,
                          const QVariant &idLoteAbate)
{
    if (noLote(p)) {
        Statement q(c, consultas::Q_SeqLote);
        q.bindDateTime(QStringLiteral("DATA"), dataAbate);
        q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), Valor::numero(p.defaultCompany));
        q.bind(QStringLiteral("ID_LOTE_ABATE"), ParamType::Float, lote::chaveLote(idLoteAbate));
        q.open();
        return proximaNoLote(Valor::inteiro(q.field(QStringLiteral("SEQ_LIDA_LOTE"))),
                             Valor::inteiro(q.field(QStringLiteral("MINIMA_SEQ"))));
    }
    Statement q(c, consultas::Q_SeqGlobal);
    q.bindDateTime(QStringLiteral("DATA"), dataAbate);
    q.bindFloat(QStringLiteral("CODIGO_EMPRESA"), double(empresaDaSequencia(p)));
    q.open();
    // An empty result becomes nullopt, so the day starts at 1.
    return proximaDoDia(q.eof() ? std::nullopt : std::optional<qint64>(Valor::inteiro(q.field(0))));
}

} // namespace pcr1::sequencia
