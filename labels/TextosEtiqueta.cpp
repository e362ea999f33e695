/*
 * Builds the texts a layout would print, and reads the rows printing starts from. A template
 * layout's texts come from a parameter list built for its SQL, while a column layout's lines are
 * joined into one text. Both readers look up a row by id and throw ErroEtiqueta when there is
 * none.
 */
#include "labels/TextosEtiqueta.h"

#include "db/Statement.h"
#include "labels/ErroEtiqueta.h"
#include "labels/EtiquetaColunas.h"
#include "labels/U_EtiquetaZPLD7.h"

namespace pcr1::labels
{

QStringList textosEtiqueta(zanto::db::Connection &connection, qint64 idLayout, const QString &sqlLayout,
                           bool modelo, const ValoresEtiqueta &valores, const ContextoEtiqueta &contexto)
{
    // A template gives one text per row of its SQL, built from a parameter list made for the SQL
    // text passed in.
    if (modelo)
        return listaParametros(sqlLayout, valores).MontaEtiquetas(connection, idLayout, contexto);
    QString texto;
    // Example: the lines "A" and "B" give the single text "A\r\nB\r\n".
    for (const QString &linha : montaLinhasColunas(connection, idLayout, sqlLayout, valores))
        texto += linha + QStringLiteral("\r\n");
    // No lines give an empty list rather than one empty text, but a single empty line still gives
    // "\r\n".
    return texto.isEmpty() ? QStringList() : QStringList{texto};
}

LayoutExp leLayoutExp(zanto::db::Connection &connection, qint64 idLayout)
{
    zanto::db::Statement s(connection, QStringLiteral("SELECT SQL, NOVO_LAYOUT FROM ZANTO_VEN.LAYOUT_EXP "
                                                      "WHERE ID_LAYOUT_EXP = :ID_LAYOUT_EXP"));
    s.bindInteger(QStringLiteral("ID_LAYOUT_EXP"), idLayout);
    s.open();
    if (s.eof())
        throw ErroEtiqueta(QStringLiteral("Layout %1 não encontrado.").arg(idLayout));
    // Only NOVO_LAYOUT equal to 1 marks a template. Any other value, including a null read as 0,
    // means a column layout.
    return {.sql = s.field(0).toString(), .modelo = s.field(1).toInt() == 1};
}

ValoresEtiqueta valoresDoRegistro(zanto::db::Connection &connection, qint64 idRegistroAbate)
{
    zanto::db::Statement s(connection, QStringLiteral("SELECT CRACHA, DATA_ABATE, CODIGO_EMPRESA "
                                                      "FROM ZANTO_PEC.REGISTRO_ABATE "
                                                      "WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"));
    s.bindInteger(QStringLiteral("ID_REGISTRO_ABATE"), idRegistroAbate);
    s.open();
    if (s.eof())
        throw ErroEtiqueta(QStringLiteral("Registro de abate %1 não encontrado.").arg(idRegistroAbate));
    return {.idRegistroAbate = idRegistroAbate,
            .cracha = s.field(0),
            .dataAbate = s.field(1),
            .empresa = s.field(2)};
}

} // namespace pcr1::labels
