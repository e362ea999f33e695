/*
 * Runs one SQL text on a Connection. Parameters are normalised by name and converted to their
 * declared type when bound, then kept in a hash until prepareBound hands them to a fresh backend
 * statement on each open or execute. open refuses non-queries, collects the column names (made
 * unique) and their mapped types, then steps to the first row. next and readRow convert each
 * stored value to its field type into m_row, which keeps the last row after the end. Every run
 * starts with close, so at most one backend statement is alive, and an error while stepping closes
 * the statement before it propagates.
 */
#include "db/Statement.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/TypeMapping.h"

#include <algorithm>

namespace zanto::db
{

namespace
{

// Trims, upper-cases and strips one leading colon, so ' :id ' and 'ID' both become the key ID; a
// name that is only a colon becomes empty and bind refuses it.
QString paramKey(const QString &name)
{
    QString key = name.trimmed().toUpper();
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    return key;
}

[[noreturn]] void badParam(const QString &name, const QVariant &value, const char *what)
{
    throw DbError(QStringLiteral("the value '%1' of parameter %2 is not %3")
                      .arg(value.toString(), name, QLatin1String(what)));
}

QVariant paramValue(const QString &name, ParamType type, const QVariant &value)
{
    // Either ParamType::Null or a null variant gives an empty QVariant, which the backend binds as
    // NULL whatever type was asked for.
    if (type == ParamType::Null || value.isNull())
        return QVariant();
    bool ok = false;
    switch (type) {
    case ParamType::Integer: {
        const qlonglong v = value.toLongLong(&ok);
        if (!ok)
            badParam(name, value, "an integer");
        return QVariant(v);
    }
    case ParamType::Float: {
        const double v = value.toDouble(&ok);
        if (!ok)
            badParam(name, value, "a number");
        return QVariant(v);
    }
    case ParamType::Text:
        if (!value.canConvert<QString>())
            badParam(name, value, "a text");
        return QVariant(value.toString());
    case ParamType::DateTime: {
        QDateTime v;
        // DateTime accepts a QDateTime, a QDate taken at the start of its day, or ISO 8601 text;
        // any other variant type is refused.
        if (value.typeId() == QMetaType::QDateTime)
            v = value.toDateTime();
        else if (value.typeId() == QMetaType::QDate)
            v = value.toDate().startOfDay();
        else if (value.typeId() == QMetaType::QString)
            v = QDateTime::fromString(value.toString(), Qt::ISODate);
        else
            badParam(name, value, "a date and time");
        // An invalid date-time is how callers say "no date".
        return v.isValid() ? QVariant(v) : QVariant();
    }
    case ParamType::Null:
        break;
    }
    return QVariant();
}

// The second X1 becomes X1_1, the third X1_2; a name made this way that is
// already taken moves on to the next number.
std::vector<QString> uniqueNames(const std::vector<QString> &names)
{
    std::vector<QString> result;
    result.reserve(names.size());
    // Names are compared without regard to case, so 'Id' after 'ID' also gets a suffix.
    const auto taken = [&result](const QString &candidate) {
        return std::any_of(result.begin(), result.end(), [&candidate](const QString &n) {
            return n.compare(candidate, Qt::CaseInsensitive) == 0;
        });
    };
    for (const QString &name : names) {
        QString candidate = name;
        // Example: ID, ID, ID_1 gives ID, then ID_1, and then ID_1 is already taken, so the third
        // becomes ID_1_1.
        for (int i = 1; taken(candidate); ++i)
            candidate = name + QLatin1Char('_') + QString::number(i);
        result.push_back(candidate);
    }
    return result;
}

} // namespace

Statement::Statement(Connection &connection, const QString &sql) : m_connection(&connection), m_sql(sql)
{
    // Registering lets the connection reach this statement while it lives; the destructor undoes
    // it.
    connection.attach(this);
}

Statement::~Statement()
{
    // The backend statement is dropped first; m_connection is null when the connection has already
    // gone, and then there is nothing to detach from.
    close();
    if (m_connection)
        m_connection->detach(this);
}

void Statement::setSql(const QString &sql)
{
    close();
    m_sql = sql;
}

void Statement::bind(const QString &name, ParamType type, const QVariant &value)
{
    const QString key = paramKey(name);
    if (key.isEmpty())
        throw DbError(QStringLiteral("a parameter needs a name"));
    // insert replaces an earlier binding of the same key, so binding :ID and then id keeps only
    // the second value.
    m_params.insert(key, Param{type, paramValue(key, type, value)});
}

void Statement::bindInteger(const QString &name, qlonglong value)
{
    bind(name, ParamType::Integer, value);
}

void Statement::bindFloat(const QString &name, double value)
{
    bind(name, ParamType::Float, value);
}

void Statement::bindText(const QString &name, const QString &value)
{
    bind(name, ParamType::Text, value);
}

void Statement::bindDateTime(const QString &name, const QDateTime &value)
{
    bind(name, ParamType::DateTime, value);
}

void Statement::bindNull(const QString &name)
{
    bind(name, ParamType::Null, QVariant());
}

void Statement::clearParams()
{
    m_params.clear();
}

Connection &Statement::requireConnection() const
{
    if (!m_connection)
        throw DbError(QStringLiteral("the statement's connection no longer exists"));
    return *m_connection;
}

std::unique_ptr<BackendStatement> Statement::prepareBound()
{
    // The statement is prepared again on every run, with each stored parameter bound under its
    // normalised key; this throws when the connection no longer exists.
    auto backend = requireConnection().requireOpen().prepare(m_sql);
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        backend->bind(it.key(), it.value().value);
    return backend;
}

void Statement::open()
{
    // close clears the previous fields and row, so reopening never appends to the old field list.
    close();
    auto backend = prepareBound();
    // The check comes before execute, so a command passed to open is never run.
    if (!backend->isQuery())
        throw DbError(QStringLiteral("the statement returns no rows; it must be executed, not opened: %1")
                          .arg(m_sql.simplified().left(80)));
    backend->execute();

    const int count = backend->columnCount();
    std::vector<QString> names;
    std::vector<QMetaType> types;
    for (int i = 0; i < count; ++i) {
        const ColumnInfo column = backend->column(i);
        names.push_back(column.name);
        types.push_back(fieldTypeFor(column));
    }
    names = uniqueNames(names);
    for (int i = 0; i < count; ++i)
        m_fields.push_back(Field{names[size_t(i)], types[size_t(i)]});
    m_backend = std::move(backend);
    // m_row starts as count null variants, which is what an empty result reads as.
    m_row = QVariantList(count);
    m_eof = false;
    // Reads the first row, or sets eof at once when there is none.
    next();
}

void Statement::next()
{
    if (!m_backend)
        throw DbError(QStringLiteral("the statement is not open"));
    // At the end next does nothing, so the last row read stays in m_row.
    if (m_eof)
        return;
    try {
        if (m_backend->next())
            readRow();
        else
            m_eof = true;
    } catch (...) {
        // Any failure, including a conversion error from readRow, closes the statement, so isOpen
        // is false before the error reaches the caller.
        close();
        throw;
    }
}

void Statement::readRow()
{
    for (int i = 0; i < int(m_fields.size()); ++i) {
        const Field &f = m_fields[size_t(i)];
        try {
            // A conversion error is raised again with the field's unique name in front, as in
            // 'field TOTAL: ...'.
            m_row[i] = toFieldValue(m_backend->value(i), f.type);
        } catch (const DbError &e) {
            throw DbError(QStringLiteral("field %1: %2").arg(f.name, e.message()));
        }
    }
}

void Statement::close() noexcept
{
    release();
}

void Statement::release() noexcept
{
    m_backend.reset();
    m_fields.clear();
    m_row.clear();
    m_eof = true;
}

qint64 Statement::execute()
{
    close();
    // The backend statement is local: it is dropped when execute returns, so the Statement stays
    // closed afterwards.
    const auto backend = prepareBound();
    backend->execute();
    return backend->rowsAffected();
}

int Statement::fieldCount() const
{
    return int(m_fields.size());
}

const Statement::Field &Statement::requireField(int index) const
{
    if (!m_backend)
        throw DbError(QStringLiteral("the statement is not open"));
    // Valid indexes run from 0 to fieldCount() - 1; on a closed statement the open check fails
    // first.
    if (index < 0 || index >= int(m_fields.size()))
        throw DbError(QStringLiteral("there is no field number %1").arg(index));
    return m_fields[size_t(index)];
}

QString Statement::fieldName(int index) const
{
    return requireField(index).name;
}

QMetaType Statement::fieldType(int index) const
{
    return requireField(index).type;
}

int Statement::fieldIndex(const QString &name) const
{
    // Only the wanted name is trimmed; the first field matching without regard to case wins, and
    // duplicate columns have already been renamed apart.
    const QString wanted = name.trimmed();
    for (int i = 0; i < int(m_fields.size()); ++i) {
        if (m_fields[size_t(i)].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Statement::field(int index) const
{
    // requireField is called only for its open and range checks; its result is not needed.
    requireField(index);
    return m_row.at(index);
}

QVariant Statement::field(const QString &name) const
{
    // This check is needed because fieldIndex alone would answer -1 on a closed statement and
    // report a missing field instead.
    if (!m_backend)
        throw DbError(QStringLiteral("the statement is not open"));
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("there is no field %1").arg(name));
    return m_row.at(index);
}

} // namespace zanto::db
