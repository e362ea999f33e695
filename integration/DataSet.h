#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <vector>

namespace zanto::db
{
class Statement;
}

namespace pcr1
{

// The rows a service message is built from: a cursor over named, typed
// columns that can go back to its first row. The builders read it through
// this interface, so a query on the database and rows held in memory (a
// caller's own list) serve alike.
class DataSet
{
public:
    virtual ~DataSet() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    // Past the last row, or at once when there is none.
    virtual bool eof() const = 0;

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int index) const = 0;
    // The column's type; invalid when the column has none of its own, and
    // then a value's own type counts.
    virtual QMetaType fieldType(int index) const = 0;
    // The current row's value; null past the end.
    virtual QVariant field(int index) const = 0;

    // The column whose name equals name without regard to case; -1 when
    // none. A single blank never names a column.
    int findField(const QString &name) const;
};

// Rows in memory, with a type per column.
class MemoryDataSet : public DataSet
{
public:
    struct Column {
        QString name;
        QMetaType type;
    };

    MemoryDataSet(std::vector<Column> columns, std::vector<QVariantList> rows);

    void first() override { m_row = 0; }
    void next() override;
    bool eof() const override { return m_row >= m_rows.size(); }
    int fieldCount() const override { return int(m_columns.size()); }
    QString fieldName(int index) const override { return m_columns.at(std::size_t(index)).name; }
    QMetaType fieldType(int index) const override { return m_columns.at(std::size_t(index)).type; }
    QVariant field(int index) const override;

    // Positions on a row; the size of the set puts it past the end.
    void moveTo(std::size_t row) { m_row = row; }

private:
    std::vector<Column> m_columns;
    std::vector<QVariantList> m_rows;
    std::size_t m_row = 0;
};

// An open query on the database. Going back to the first row runs the
// query again, as a forward-only cursor must.
class StatementDataSet : public DataSet
{
public:
    // The statement must be open on its first row; it is not owned.
    explicit StatementDataSet(zanto::db::Statement &statement) : m_statement(statement) {}

    void first() override;
    void next() override;
    bool eof() const override;
    int fieldCount() const override;
    QString fieldName(int index) const override;
    QMetaType fieldType(int index) const override;
    QVariant field(int index) const override;

private:
    zanto::db::Statement &m_statement;
    bool m_atFirst = true;
};

} // namespace pcr1
