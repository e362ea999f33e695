#pragma once

#include "station/core/Records.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace zanto::db
{
class Connection;
}

// The slaughter lot: what a lot's row puts into the working record, the
// lot's labels, its transit counts and siglas, and the reads behind them.
namespace pcr1::lote
{

// A column of the lot's row by name, whichever query it comes from.
using Campo = std::function<QVariant(const QString &)>;

// A lot's row into the working record (not the lot key: each routine
// decides how a missing key reads).
void copiaLote(TRegistroAbate &r, const Campo &campo);
// No lot: its fields null, no leather label.
void limpaLote(TRegistroAbate &r);

// The lot key as the lot queries bind it: a number, or null.
QVariant chaveLote(const QVariant &id);
// A lot is selected while its key, as text, is not empty.
bool selecionado(const TRegistroAbate &r);

// The three lot labels of the screen.
struct RotulosLote {
    QString lote;
    QString quantidade;
    QString destino;

    bool operator==(const RotulosLote &) const = default;
};
RotulosLote rotulos(bool selecionouLoteAbate, const TRegistroAbate &r);

// Whether the previous animal was identified by one of the lot's siglas:
// its sex, age and breed then stay for the next one.
bool siglaDoAnimalAnterior(const QString &vDIAOld, const TSiglaRastreabilidade &s);

// The lot's sigla rows (SIGLA, IDENTIFICACAO_SIGLA) over the siglas: no row
// gives the defaults; a sigla missing from the rows keeps its value.
void aplicaSiglas(TSiglaRastreabilidade &s, const std::vector<std::pair<QString, QString>> &linhas);

// The schedule's lot for the next sequence into the record; no such lot
// clears the lot fields. True when a lot was found.
bool leLoteEscala(zanto::db::Connection &c, const TParametros &p, const QDateTime &dataAbate,
                  TRegistroAbate &r);
// The selected lot read again by its key.
void recarregaLote(zanto::db::Connection &c, TRegistroAbate &r);
// Head counts of the lot's transit documents.
TGta leQuantidadesGta(zanto::db::Connection &c, const QVariant &idLoteAbate);
// The siglas of the lot's destination.
void carregaSiglas(zanto::db::Connection &c, double idLoteAbate, TSiglaRastreabilidade &s);

} // namespace pcr1::lote
