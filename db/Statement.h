#pragma once

#include "db/Backend.h"

#include <QDateTime>
#include <QHash>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace zanto::db
{

class Connection;

enum class ParamType { Integer, Float, Text, DateTime, Null };

// One SQL statement on a connection, bound by name, run, and destroyed on
// every path. A query is read row by row; a command is executed.
class Statement
{
public:
    explicit Statement(Connection &connection, const QString &sql = {});
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Changing the text closes the statement; bound parameters are kept.
    void setSql(const QString &sql);
    const QString &sql() const { return m_sql; }

    // Names are matched without regard to case, with or without the colon.
    // The value is converted to the type given; a null value binds NULL.
    // Throws DbError for a value that is not of that type.
    void bind(const QString &name, ParamType type, const QVariant &value);
    void bindInteger(const QString &name, qlonglong value);
    void bindFloat(const QString &name, double value);
    void bindText(const QString &name, const QString &value);
    void bindDateTime(const QString &name, const QDateTime &value);
    void bindNull(const QString &name);
    void clearParams();

    // Runs a query and positions it on its first row. A statement that
    // returns no rows is refused, not run.
    void open();
    // True when past the last row, or at once for an empty result. The last
    // row stays readable at the end, as in the data sets the screens were
    // written against; an empty result reads as nulls.
    bool eof() const { return m_eof; }
    void next();
    void close() noexcept;
    bool isOpen() const { return m_backend != nullptr; }

    // Runs a command; returns the rows it inserted, updated or deleted.
    qint64 execute();

    // Result fields of the open query. Repeated column names are made
    // unique as X1, X1_1, X1_2, ...
    int fieldCount() const;
    QString fieldName(int index) const;
    // The mapped type; invalid for a column whose type the database could
    // not tell, whose values keep their stored kind.
    QMetaType fieldType(int index) const;
    // -1 when there is no such field.
    int fieldIndex(const QString &name) const;
    QVariant field(int index) const;
    QVariant field(const QString &name) const;

private:
    friend class Connection;
    struct Field {
        QString name;
        QMetaType type;
    };
    struct Param {
        ParamType type;
        QVariant value;
    };

    Connection &requireConnection() const;
    std::unique_ptr<BackendStatement> prepareBound();
    const Field &requireField(int index) const;
    void readRow();
    // Drops the backend statement; the connection calls it when it closes.
    void release() noexcept;

    Connection *m_connection;
    QString m_sql;
    QHash<QString, Param> m_params;
    std::unique_ptr<BackendStatement> m_backend;
    std::vector<Field> m_fields;
    QVariantList m_row;
    bool m_eof = true;
};

} // namespace zanto::db
