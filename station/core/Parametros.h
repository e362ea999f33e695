#pragma once

#include "station/core/Records.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace zanto::db
{
class Connection;
}

// The plant's operating parameters as the station reads them when shown.
namespace pcr1::parametros
{

// Every field read from the plant's rows back to its value before the
// read: null, the printer ports "TSPRN".
void limpa(TParametros &p);
// The company's parameter row into p; false when the company has none (p
// then stays as it was). Errors reach the caller.
bool lePlanta(zanto::db::Connection &c, TParametros &p);
// The workstation's reader type for the company; null when it has no row.
QVariant leTipoLeitor(zanto::db::Connection &c, const QString &estacao, qint64 empresa);
// The age bands as the legend of the age field lists them.
QStringList leLegendaIdade(zanto::db::Connection &c);

} // namespace pcr1::parametros
