#pragma once

#include "db/Statement.h"

#include <QVariant>

namespace pcr1::labels
{

// The values a layout's SQL may ask for: the slaughter record, its badge,
// the slaughter date and the company. A null value binds NULL.
struct ValoresEtiqueta {
    QVariant idRegistroAbate; // number
    QVariant cracha;          // text
    QVariant dataAbate;       // date and time
    QVariant empresa;         // number
};

struct ValorParametro {
    zanto::db::ParamType tipo = zanto::db::ParamType::Null;
    QVariant valor;
};

// The value for a parameter of that name (any case); an unknown name is
// unbound: Null.
ValorParametro valorParametro(const ValoresEtiqueta &valores, const QString &nome);

// Binds, on the statement, the values of the parameters its SQL uses.
void vinculaValores(zanto::db::Statement &statement, const ValoresEtiqueta &valores);

} // namespace pcr1::labels
