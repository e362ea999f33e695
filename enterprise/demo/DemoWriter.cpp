/*
 * Builds one parameterised INSERT per table from its column list and runs it once per row, binding
 * each value to the named bind of its column.
 */
#include "enterprise/demo/DemoWriter.h"

#include "enterprise/EngineError.h"

namespace zanto::engine::demo
{

TableWriter::TableWriter(Database &db, const QString &table, const QStringList &columns)
    : m_table(table), m_columns(columns)
{
    // Each column c gets the bind :c, so columns {A, B} of table T give INSERT INTO T (A, B)
    // VALUES (:A, :B).
    QStringList binds;
    for (const QString &c : columns)
        binds << QLatin1Char(':') + c;
    m_insert =
        db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, columns.join(QLatin1String(", ")), binds.join(QLatin1String(", "))));
}

void TableWriter::insert(const QVariantList &values)
{
    // The count is checked before any bind, so a row with too few or too many values throws
    // EngineError and executes nothing.
    if (values.size() != m_columns.size())
        throw EngineError(QStringLiteral("demo plant: %1 values for the %2 columns of %3")
                              .arg(values.size())
                              .arg(m_columns.size())
                              .arg(m_table));
    for (int i = 0; i < values.size(); ++i)
        m_insert->bind(m_columns[i], values[i]);
    m_insert->execute();
}

} // namespace zanto::engine::demo
