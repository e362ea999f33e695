#pragma once

#include "labels/ContextoEtiqueta.h"
#include "labels/ValoresEtiqueta.h"

#include <QStringList>

namespace zanto::db
{
class Connection;
}

namespace pcr1::labels
{

// What a layout prints for these values, built as printing builds it but
// sent nowhere (the preview shows it): a template layout's labels, one
// text each; a column layout's lines as one text, each line ending in
// CR LF. Errors as when printing.
QStringList textosEtiqueta(zanto::db::Connection &connection, qint64 idLayout, const QString &sqlLayout,
                           bool modelo, const ValoresEtiqueta &valores, const ContextoEtiqueta &contexto);

// A layout as printing reads it: its SQL and whether it is a template.
struct LayoutExp {
    QString sql;
    bool modelo = false;
};
// ErroEtiqueta when there is no such layout.
LayoutExp leLayoutExp(zanto::db::Connection &connection, qint64 idLayout);

// The values a label of this slaughter record is printed with: the record,
// its badge, its slaughter date and its company. ErroEtiqueta when there
// is no such record.
ValoresEtiqueta valoresDoRegistro(zanto::db::Connection &connection, qint64 idRegistroAbate);

} // namespace pcr1::labels
