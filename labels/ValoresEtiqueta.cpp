/*
 * Maps a SQL parameter name to one of the label values with its bind type, and binds the ones a
 * statement's SQL asks for.
 */
#include "labels/ValoresEtiqueta.h"

#include "labels/ParametrosSql.h"

namespace pcr1::labels
{

using zanto::db::ParamType;

ValorParametro valorParametro(const ValoresEtiqueta &valores, const QString &nome)
{
    // Plain upper-casing, so "data_abate" matches. The record and company bind as Float and the
    // date as DateTime.
    const QString chave = nome.toUpper();
    if (chave == QLatin1String("ID_REGISTRO_ABATE"))
        return {ParamType::Float, valores.idRegistroAbate};
    if (chave == QLatin1String("CRACHA"))
        return {ParamType::Text, valores.cracha};
    if (chave == QLatin1String("DATA_ABATE"))
        return {ParamType::DateTime, valores.dataAbate};
    if (chave == QLatin1String("EMPRESA"))
        return {ParamType::Float, valores.empresa};
    return {};
}

void vinculaValores(zanto::db::Statement &statement, const ValoresEtiqueta &valores)
{
    for (const QString &nome : parametrosSql(statement.sql())) {
        const ValorParametro p = valorParametro(valores, nome);
        // Names with no value are skipped, so they stay unbound rather than bound to NULL.
        if (p.tipo != ParamType::Null)
            statement.bind(nome, p.tipo, p.valor);
    }
}

} // namespace pcr1::labels
