/*
 * Returns a GraphicSource that runs one query per call, matching the upper-cased name against
 * UPPER(NOME_ARQUIVO).
 */
#include "labels/preview/ArquivosGrf.h"

#include "db/Statement.h"

namespace pcr1::preview
{

GraphicSource graphicsFromDatabase(zanto::db::Connection &connection)
{
    return [&connection](const QString &name) -> std::optional<QByteArray> {
        zanto::db::Statement q(connection, QStringLiteral("SELECT ARQUIVO FROM ZANTO_PCP.ARQUIVOS_GRF "
                                                          "WHERE UPPER(NOME_ARQUIVO) = :NOME_ARQUIVO "
                                                          "ORDER BY ID_ARQUIVOS_GRF"));
        q.bindText(QStringLiteral("NOME_ARQUIVO"), name.toUpper());
        q.open();
        // When several rows share a name, the one with the lowest ID_ARQUIVOS_GRF wins; no row
        // gives nullopt.
        if (q.eof())
            return std::nullopt;
        // The file is sent to the printer as UTF-8 text.
        return q.field(0).toString().toUtf8();
    };
}

} // namespace pcr1::preview
