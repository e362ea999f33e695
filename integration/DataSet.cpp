/*
 * Implements the column lookup shared by every data set and the two cursors: one over rows held in
 * vectors, and one that forwards to an open database statement.
 */
#include "integration/DataSet.h"

#include "db/Statement.h"

namespace pcr1
{

int DataSet::findField(const QString &name) const
{
    if (name == QLatin1String(" "))
        return -1;
    // The search is linear and ignores case; with duplicate names the first column wins.
    for (int i = 0; i < fieldCount(); ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

MemoryDataSet::MemoryDataSet(std::vector<Column> columns, std::vector<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

void MemoryDataSet::next()
{
    if (m_row < m_rows.size())
        ++m_row;
}

QVariant MemoryDataSet::field(int index) const
{
    if (eof())
        return {};
    const QVariantList &row = m_rows[m_row];
    // A row shorter than the column list reads as null for the missing columns. A null in a typed
    // column becomes a null of that type, so a missing value in an int column gives a null int
    // QVariant.
    const QVariant value = index < row.size() ? row[index] : QVariant();
    // A null keeps its column's type, as a database field does.
    if (value.isNull() && fieldType(index).isValid())
        return QVariant(fieldType(index));
    return value;
}

void StatementDataSet::first()
{
    // The query runs again only when the cursor has moved or the statement is closed. Right after
    // construction, or after another first(), nothing is re-executed.
    if (!m_atFirst || !m_statement.isOpen()) {
        m_statement.close();
        m_statement.open();
    }
    m_atFirst = true;
}

void StatementDataSet::next()
{
    m_statement.next();
    m_atFirst = false;
}

bool StatementDataSet::eof() const
{
    return m_statement.eof();
}

int StatementDataSet::fieldCount() const
{
    return m_statement.fieldCount();
}

QString StatementDataSet::fieldName(int index) const
{
    return m_statement.fieldName(index);
}

QMetaType StatementDataSet::fieldType(int index) const
{
    return m_statement.fieldType(index);
}

QVariant StatementDataSet::field(int index) const
{
    return m_statement.eof() ? QVariant() : m_statement.field(index);
}

} // namespace pcr1
