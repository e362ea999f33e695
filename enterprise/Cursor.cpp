/*
 * Runs one rewritten statement on its owning connection and reads its rows. execute sends a
 * non-query straight to the connection. For a query it leases a compiled statement, binds every
 * stored value, and settles each column's type from the connection's cache, the declared type or
 * the rewrite's hints. next steps the leased statement and gives the lease up at the end or on an
 * error, and value converts the current cell by its column's kind. Calls go bind, execute, then
 * next before any value.
 */
#include "enterprise/DatabasePrivate.h"
#include "enterprise/DateText.h"

#include <QRegularExpression>

namespace zanto::engine
{

// Reads a declared column type the way Oracle would describe it.
ColumnType parseDeclared(const char *decl)
{
    ColumnType t;
    if (!decl)
        return t;
    // The base name is the leading words, then an optional parenthesised size with an optional
    // signed scale and CHAR or BYTE. For example "number(10, 2)" gives NUMBER, 10 and 2, and
    // "VARCHAR2(30 CHAR)" gives VARCHAR2 and 30.
    static const QRegularExpression shape(
        QStringLiteral(
            "^\\s*([A-Z_0-9 ]+?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(-?\\d+)\\s*)?(?:CHAR|BYTE)?\\s*\\))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = shape.match(QString::fromUtf8(decl));
    if (!m.hasMatch())
        return t;
    const QString base = m.captured(1).toUpper();
    const bool hasP = m.capturedLength(2) > 0;
    const bool hasS = m.capturedLength(3) > 0;
    if (base == QLatin1String("NUMBER") || base == QLatin1String("NUMERIC") ||
        base == QLatin1String("DECIMAL")) {
        t.kind = ColumnType::Kind::Number;
        t.precision = hasP ? m.captured(2).toInt() : 0;
        // NUMBER(5) gives precision 5 and scale 0, while a bare NUMBER gives 0 and -127, the
        // values ColumnType uses for none declared.
        t.scale = hasS ? m.captured(3).toInt() : (hasP ? 0 : -127);
    } else if (base == QLatin1String("INTEGER") || base == QLatin1String("INT") ||
               base == QLatin1String("SMALLINT")) {
        // NUMBER(*,0): described with the largest precision, so no narrow
        // integer type is chosen for it.
        t.kind = ColumnType::Kind::Number;
        t.precision = 38;
        t.scale = 0;
    } else if (base == QLatin1String("FLOAT") || base == QLatin1String("REAL") ||
               base.startsWith(QLatin1String("DOUBLE"))) {
        t.kind = ColumnType::Kind::Number;
        t.precision = 126;
        t.scale = -127;
    } else if (base == QLatin1String("DATE")) {
        t.kind = ColumnType::Kind::Date;
    } else if (base.contains(QLatin1String("CHAR")) || base == QLatin1String("TEXT") ||
               base == QLatin1String("CLOB")) {
        // Any base containing CHAR counts as text, so VARCHAR2 and NVARCHAR2 match. Only CHAR,
        // NCHAR and CHARACTER are blank-padded, so CHAR(10) is padded to 10 but VARCHAR2(10) is
        // not.
        t.kind = ColumnType::Kind::Text;
        t.size = hasP ? m.captured(2).toInt() : 0;
        t.blankPadded = base == QLatin1String("CHAR") || base == QLatin1String("NCHAR") ||
                        base == QLatin1String("CHARACTER");
    }
    return t;
}

Cursor::Cursor(std::unique_ptr<Private> p) : d(std::move(p)) {}

Cursor::~Cursor() = default;

void Cursor::Private::bind(const QString &key, const QVariant &value)
{
    // Up to sixteen bindings are looked up linearly in the vector. After that a hash index is
    // used, built once from the existing pairs, and each new key goes into both so the stored
    // positions stay right.
    if (binds.size() < 16) {
        setBind(binds, key, value);
        return;
    }
    if (bindIndex.isEmpty())
        for (size_t i = 0; i < binds.size(); ++i)
            bindIndex.insert(binds[i].first, i);
    const auto it = bindIndex.constFind(key);
    if (it != bindIndex.constEnd()) {
        binds[it.value()].second = value;
        return;
    }
    bindIndex.insert(key, binds.size());
    binds.emplace_back(key, value);
}

void Cursor::bind(const QString &name, const QVariant &value)
{
    d->bind(bindKey(name), value);
}

void Cursor::clearBindings()
{
    // Both are cleared together, so the next bind past sixteen entries rebuilds the index instead
    // of using stale positions.
    d->binds.clear();
    d->bindIndex.clear();
}

bool Cursor::isQuery() const
{
    return d->rewritten->kind == sql::Rewritten::Kind::Query;
}

void Cursor::execute()
{
    Database::Private *o = d->owner;
    // Any lease from an earlier run is given up first and the state reset, so a run that throws
    // leaves the cursor unexecuted.
    d->lease.release();
    d->executed = false;
    d->onRow = false;
    d->done = false;
    m_rowsAffected = 0;
    if (!isQuery()) {
        const RunningStatement running(*o);
        o->runRewritten(*d->rewritten, d->binds, &m_rowsAffected);
        d->executed = true;
        return;
    }
    if (o->depth == 0)
        o->context.statementTime = QDateTime();
    d->lease = StatementLease(o, d->rewritten->sql);
    sqlite3_stmt *stmt = d->lease.get();
    o->bindAll(stmt, d->binds, d->rewritten.get());
    // Columns stay on the cursor across runs. A new cursor first takes them from the connection's
    // cache, keyed by the rewritten SQL, and describes the statement only on a miss.
    if (d->columns.empty()) {
        const auto described = o->describedColumns.constFind(d->rewritten->sql);
        if (described != o->describedColumns.constEnd())
            d->columns = described.value();
    }
    if (d->columns.empty()) {
        const int n = sqlite3_column_count(stmt);
        d->columns.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            Column c;
            c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
            c.type = parseDeclared(sqlite3_column_decltype(stmt, i));
            if (c.type.kind == ColumnType::Kind::Unknown) {
                for (const sql::ColumnHint &h : d->rewritten->hints) {
                    if (h.name != c.name)
                        continue;
                    if (h.type != sql::ColumnHint::Type::Unknown) {
                        // The cast relies on the hint types having the same numeric values as
                        // ColumnType::Kind.
                        c.type.kind = static_cast<ColumnType::Kind>(int(h.type));
                        c.type.precision = h.precision;
                        c.type.scale = h.scale;
                    } else {
                        // An untyped hint takes its source column's type, but a derived numeric
                        // value loses it: an expression over a NUMBER(10,2) column is described as
                        // a bare NUMBER.
                        c.type = o->columnType(h.sourceColumn);
                        if (h.derived && c.type.kind == ColumnType::Kind::Number)
                            c.type = ColumnType{ColumnType::Kind::Number, 0, -127, 0};
                    }
                    break;
                }
            }
            d->columns.push_back(c);
        }
        o->describedColumns.insert(d->rewritten->sql, d->columns);
    }
    d->executed = true;
}

bool Cursor::next()
{
    // Returns false without stepping before execute, for a non-query, and after the rows ran out
    // or failed.
    if (!d->executed || !isQuery() || d->done)
        return false;
    Database::Private *o = d->owner;
    int rc;
    {
        const RunningStatement running(*o, RunningStatement::SameInstant);
        rc = sqlite3_step(d->lease.get());
    }
    if (rc == SQLITE_ROW) {
        d->onRow = true;
        return true;
    }
    // Any non-row result ends the walk and gives the lease up; on an error the message is read
    // first, then thrown.
    d->onRow = false;
    d->done = true;
    if (rc != SQLITE_DONE) {
        const QString message = oracleMessage(QString::fromUtf8(sqlite3_errmsg(o->db.get())));
        d->lease.release();
        throw EngineError(message);
    }
    d->lease.release();
    return false;
}

int Cursor::columnCount() const
{
    return int(d->columns.size());
}

const Column &Cursor::column(int index) const
{
    return d->columns.at(size_t(index));
}

QVariant Cursor::value(int index) const
{
    if (!d->onRow || index < 0 || index >= columnCount())
        throw EngineError(QStringLiteral("no current row or no column %1").arg(index));
    sqlite3_stmt *stmt = d->lease.get();
    const QVariant raw = readValue(stmt, index);
    if (raw.isNull())
        return raw;
    // Date text that parses becomes a QDateTime, a number in a Text column is read again as text
    // (42 becomes "42"), and numeric text in a Number column such as "3.5" becomes a double.
    // Anything else comes back as stored.
    switch (d->columns[size_t(index)].type.kind) {
    case ColumnType::Kind::Date:
        if (raw.typeId() == QMetaType::QString) {
            const QDateTime dt = fromDateText(raw.toString());
            if (dt.isValid())
                return dt;
        }
        return raw;
    case ColumnType::Kind::Text:
        if (raw.typeId() != QMetaType::QString)
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, index)));
        return raw;
    case ColumnType::Kind::Number:
        if (raw.typeId() == QMetaType::QString) {
            bool ok = false;
            const double v = raw.toString().toDouble(&ok);
            if (ok)
                return v;
        }
        return raw;
    case ColumnType::Kind::Unknown:
        if (raw.typeId() == QMetaType::QString && isDateText(raw.toString()))
            return fromDateText(raw.toString());
        return raw;
    }
    return raw;
}

} // namespace zanto::engine
