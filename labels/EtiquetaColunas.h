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

// The lines of a column layout for the rows of its SQL: every field padded
// to its width by the database, the fields of one layout line joined, each
// line trimmed. Database errors pass through; a field naming a column the
// SQL does not return, or a name with a double quote (it is written into
// the statement), is an ErroEtiqueta.
QStringList montaLinhasColunas(zanto::db::Connection &connection, qint64 idLayout, const QString &sqlLayout,
                               const ValoresEtiqueta &valores);

// Builds the lines and writes them to the port in the locale's encoding,
// then records the layout's use. The use is recorded also when writing or
// closing fails after the port opened, but not when the port cannot be
// opened or the lines cannot be built.
void imprimeEtiquetaColunas(zanto::db::Connection &connection, qint64 idLayout, const QString &sqlLayout,
                            const ValoresEtiqueta &valores, const QString &porta,
                            const ContextoEtiqueta &contexto);

} // namespace pcr1::labels
