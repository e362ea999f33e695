#pragma once

#include "station/core/Records.h"

#include <QDateTime>
#include <QVariant>

#include <optional>

namespace zanto::db
{
class Connection;
}

// The slaughter sequence the next animal gets.
namespace pcr1::sequencia
{

// The sequence goes on within the lot (per company, by the lot's range in
// the day's schedule); otherwise one sequence runs through the day.
bool noLote(const TParametros &p);
// The company whose records the day's sequence counts; 0 for every company.
qint64 empresaDaSequencia(const TParametros &p);

// Within the lot: the lot's own highest sequence goes on, whatever numbers
// other lots used meanwhile; a lot without records starts at the start of
// its range (0 when the lot is missing from the day's orders: the
// confirmation computes it again).
qint32 proximaNoLote(qint64 seqLidaLote, qint64 minimaSeq);
// The day's highest sequence plus one; 1 when there is none.
qint32 proximaDoDia(std::optional<qint64> maxima);

// Plants of this country code read no ear tag: the sequence stands in.
bool sequenciaNoLugarDoBrinco(const QVariant &codigoPais);

// The next sequence, read as the plant's parameters say.
qint32 leProximaSequencia(zanto::db::Connection &c, const TParametros &p, const QDateTime &dataAbate,
                          const QVariant &idLoteAbate);

} // namespace pcr1::sequencia
