#pragma once

#include "station/core/Records.h"

#include <QString>

#include <functional>
#include <optional>

namespace zanto::db
{
class Connection;
}

// The animal between two registrations: its resets, and which of its
// anomalies count for the lot's destination.
namespace pcr1::animal
{

// Clears the animal for the next one. After an animal identified by a
// sigla, its sex, age and breed stay unless the plant asks to clear them;
// true when they were cleared too (the screen then empties their fields).
bool limpaAnimal(TRegistroAbate &r, TOperacao &o, const TParametros &p, bool siglaAnterior);
void limpaRFID(TRegistroAbate &r, TOperacao &o);

// The motive codes of the station's own checks.
void defineMotivos(TAnomalia &a);

// Whether the destination disqualifies for the motive; none when it has no
// rule for it.
using Desclassifica = std::function<std::optional<bool>(const QString &destino, const QString &motivo)>;

// The destination's rule for a motive, read from the database.
std::optional<bool> desclassificaNoDestino(zanto::db::Connection &c, const QString &destino,
                                           const QString &motivo);

// Which anomalies count for the lot's destination, and whether it judges
// the animal by its own document ("DIA") or by its transit documents.
void validaAnomalias(TAnomalia &a, const TDestino &destino, bool selecionouLoteAbate,
                     const Desclassifica &desclassifica);
// The same with the destination's rules read from the database.
void validaAnomalias(zanto::db::Connection &c, TAnomalia &a, const TDestino &destino,
                     bool selecionouLoteAbate);

} // namespace pcr1::animal
