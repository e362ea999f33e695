// Connection set-up and statement execution behind Database and Cursor.

#include "enterprise/Auth.h"
#include "enterprise/DatabasePrivate.h"
#include "enterprise/DateText.h"
#include "enterprise/functions/Call.h"
#include "enterprise/functions/Conversions.h"
#include "enterprise/functions/OracleError.h"
#include "enterprise/functions/OracleValues.h"
#include "enterprise/functions/StoreRules.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace zanto::engine
{

namespace
{

// SQL NULL gives a null pointer and so a null QString; the byte count sets the length, so the text
// does not depend on a terminating zero.
QString textArg(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// Converts a SQL argument for a routine body: integers become qlonglong, reals become double, and
// text becomes QString, with empty text turned into null as Oracle treats it; NULL and blobs give
// an invalid QVariant.
QVariant argValue(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const QString t = textArg(v);
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    default:
        return {};
    }
}

// The reverse of argValue for a function's result: integer kinds and bool become 64-bit integers,
// reals become double, dates become toDateText text, and anything else becomes text, with empty
// text returned as NULL.
void resultValue(sqlite3_context *ctx, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::UInt:
    case QMetaType::Bool:
        sqlite3_result_int64(ctx, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_result_double(ctx, value.toDouble());
        return;
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QByteArray t = toDateText(value.toDateTime()).toUtf8();
        sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray t = value.toString().toUtf8();
        if (t.isEmpty())
            sqlite3_result_null(ctx);
        else
            sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

// The functions that setup registers with this as user data get their session's Private back here.
Database::Private *owner(sqlite3_context *ctx)
{
    return static_cast<Database::Private *>(sqlite3_user_data(ctx));
}

// SYSDATE comes from the session context's clock, not from SQLite's time functions.
void sysdateFn(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultValue(ctx, owner(ctx)->context.now());
}

// USER answers with the name kept in the session's user field.
void userFn(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultValue(ctx, owner(ctx)->user);
}

// NEXTVAL increments the sequence row and reads it in one UPDATE ... RETURNING. A missing sequence
// leaves no row, so rc is SQLITE_DONE and control falls through to ORA-02289 below.
void nextvalFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Database::Private *d = owner(ctx);
    const QString name = textArg(argv[0]);
    try {
        StatementLease lease(d, QStringLiteral("UPDATE \"ZANTO$SEQUENCES\" SET VALUE = VALUE + INCREMENT "
                                               "WHERE NAME = ?1 RETURNING VALUE"));
        sqlite3_stmt *stmt = lease.get();
        const QByteArray key = name.toUtf8();
        sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const qint64 value = sqlite3_column_int64(stmt, 0);
            // Steps past the single RETURNING row so the statement finishes before the lease ends.
            rc = sqlite3_step(stmt);
            // The value is kept for CURRVAL under the name exactly as written, so CURRVAL must
            // spell the name the same way.
            d->currval.insert(name, value);
            sqlite3_result_int64(ctx, value);
            return;
        }
        if (rc != SQLITE_DONE) {
            sqlite3_result_error(ctx, sqlite3_errmsg(d->db.get()), -1);
            return;
        }
    } catch (const EngineError &e) {
        // An error from leasing the statement becomes the function's error, so nothing is thrown
        // through SQLite's C callback.
        const QByteArray msg = e.message().toUtf8();
        sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
        return;
    }
    const QByteArray msg = QStringLiteral("ORA-02289: sequence %1 does not exist").arg(name).toUtf8();
    sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
}

// CURRVAL answers only after NEXTVAL has run for that name on this session's Private; before that
// it reports ORA-08002.
void currvalFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Database::Private *d = owner(ctx);
    const QString name = textArg(argv[0]);
    const auto it = d->currval.constFind(name);
    if (it == d->currval.constEnd()) {
        const QByteArray msg =
            QStringLiteral("ORA-08002: sequence %1.CURRVAL is not yet defined in this session")
                .arg(name)
                .toUtf8();
        sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
        return;
    }
    sqlite3_result_int64(ctx, it.value());
}

// ORA_STORE(value, table, column): a value written into a column by INSERT
// or UPDATE, converted and checked as Oracle assigns it. The column is a name
// or, for an INSERT without a column list, a position.
void storeFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    using Kind = oracle::ColumnRule::Kind;
    Database::Private *d = owner(ctx);
    try {
        // The rule is found once per statement run and kept with the call.
        oracle::ColumnRule found;
        // SQLite keeps auxiliary data on argument 2 while that argument stays the same, so later
        // rows of the same run skip the lookup.
        const auto *rule = static_cast<const oracle::ColumnRule *>(sqlite3_get_auxdata(ctx, 2));
        if (!rule) {
            const QString table = textArg(argv[1]);
            // An integer is a 1-based position in the table's declaration order, which rulesOf
            // keeps.
            found = sqlite3_value_type(argv[2]) == SQLITE_INTEGER
                        ? d->columnRule(table, sqlite3_value_int(argv[2]))
                        : d->columnRule(table, textArg(argv[2]));
            rule = &found;
            // This call reads the local copy through rule; SQLite owns the heap copy and deletes
            // it through the lambda when it drops the auxiliary data.
            auto kept = std::make_unique<oracle::ColumnRule>(found);
            sqlite3_set_auxdata(ctx, 2, kept.release(),
                                [](void *p) { delete static_cast<oracle::ColumnRule *>(p); });
        }
        sqlite3_value *value = argv[0];
        // NULL is stored as NULL whatever the column kind, before any type check.
        if (oracle::isNullValue(value)) {
            sqlite3_result_null(ctx);
            return;
        }
        switch (rule->kind) {
        case Kind::Number: {
            if (oracle::isDateValue(value))
                throw oracle::OracleError(oracle::ora::dateForNumber);
            // The value is read as a number under the session's NLS settings, then passed through
            // storedNumber with the column's rule.
            const oracle::Decimal number = oracle::toNumber(value, d->context.nls).toDecimal();
            oracle::setNumberResult(ctx, oracle::Number::fromDecimal(oracle::storedNumber(number, *rule)));
            return;
        }
        case Kind::Text: {
            // Text is kept as it is: a text that looks like a date is text here.
            const QString text =
                oracle::isNumericValue(value) ? oracle::toText(value, d->context) : oracle::rawText(value);
            resultValue(ctx, oracle::storedText(text, *rule));
            return;
        }
        case Kind::Date:
            resultValue(ctx, oracle::toDate(value, d->context));
            return;
        case Kind::None:
            // A column with no known type takes the value unchanged.
            sqlite3_result_value(ctx, value);
            return;
        }
    } catch (const std::exception &e) {
        // A failure that derives from std::exception becomes the SQL function's error with its own
        // text, and SQLite reports it from the statement's step.
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// One is created per registered routine as the user data routineFn reads to find its session and
// routine; destroyBinding frees it when SQLite drops the function.
struct RoutineBinding {
    Database::Private *owner;
    const Routine *routine;
};

void routineFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const auto *binding = static_cast<const RoutineBinding *>(sqlite3_user_data(ctx));
    const Routine &r = *binding->routine;
    // Routines are registered to take any number of arguments, so the count is checked here: with
    // minArgs 1 and maxArgs 2, a call with 3 arguments gets PLS-00306.
    if (argc < r.minArgs || argc > r.maxArgs) {
        const QByteArray msg = QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'")
                                   .arg(r.name)
                                   .toUtf8();
        sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
        return;
    }
    QVariantList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args << argValue(argv[i]);
    try {
        // The body gets the session and the converted arguments; its QVariant result goes back to
        // SQL through resultValue.
        resultValue(ctx, r.body(*binding->owner, args));
    } catch (const EngineError &e) {
        const QByteArray msg = e.message().toUtf8();
        sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void destroyBinding(void *p)
{
    delete static_cast<RoutineBinding *>(p);
}

// Used on error paths, where the first error is the one to report.
void execRawNoThrowImpl(sqlite3 *db, const char *sql)
{
    // The result is ignored, so a failed rollback cannot replace the error that the caller is
    // about to rethrow.
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

} // namespace

void Database::Private::setup()
{
    sqlite3 *h = db.get();
    // Oracle refuses a double-quoted name that is no column; so must we.
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // WAL lets readers work beside a writer, synchronous=FULL syncs at each commit, foreign_keys
    // enforces declared references, and case_sensitive_like makes LIKE compare case as Oracle
    // does.
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA foreign_keys=ON");
    exec("PRAGMA case_sensitive_like=ON");
    if (logStore)
        attachLogStore();
    // DUAL is a one-row temp table, so SELECT ... FROM DUAL returns exactly one row; as a temp
    // table, each connection has its own copy.
    exec("CREATE TEMP TABLE DUAL (DUMMY VARCHAR2(1))");
    exec("INSERT INTO temp.DUAL VALUES ('X')");
    createSessionTables();

    registerOracleFunctions(h, &context);
    // SQLITE_DIRECTONLY keeps these functions out of triggers, views and schema expressions, so
    // only SQL run directly can call them.
    const int flags = SQLITE_UTF8 | SQLITE_DIRECTONLY;
    sqlite3_create_function(h, "ORA_SYSDATE", 0, flags, this, sysdateFn, nullptr, nullptr);
    sqlite3_create_function(h, "ORA_USER", 0, flags, this, userFn, nullptr, nullptr);
    sqlite3_create_function(h, "ORA_NEXTVAL", 1, flags, this, nextvalFn, nullptr, nullptr);
    sqlite3_create_function(h, "ORA_CURRVAL", 1, flags, this, currvalFn, nullptr, nullptr);
    // SQLITE_SUBTYPE tells SQLite that ORA_STORE may read the subtypes of its arguments.
    sqlite3_create_function(h, "ORA_STORE", 3, flags | SQLITE_SUBTYPE, this, storeFn, nullptr, nullptr);

    // The cast maps kinds by position, so sql::ColumnHint::Type must list its kinds in the same
    // order as ColumnType::Kind.
    catalog.columnType = [this](const QString &column) {
        return static_cast<sql::ColumnHint::Type>(int(columnType(column).kind));
    };
    // These are the schema names the rewriter's catalog recognises.
    for (const QString &s :
         {QStringLiteral("ZANTO"), QStringLiteral("ZANTO_PEC"), QStringLiteral("ZANTO_PCP"),
          QStringLiteral("ZANTO_VEN"), QStringLiteral("ZANTO_MAT"), QStringLiteral("ZANTO_FIS"),
          QStringLiteral("ZANTO_FRO")})
        catalog.schemas.insert(s);
    // Each catalog routine becomes an SQL function under its own name, taking any number of
    // arguments, with a heap RoutineBinding as its user data.
    if (routines) {
        for (const QString &name : routines->names()) {
            const Routine *r = routines->find(name);
            catalog.routines.insert(name);
            const QByteArray utf8 = name.toUtf8();
            sqlite3_create_function_v2(h, utf8.constData(), -1, flags, new RoutineBinding{this, r}, routineFn,
                                       nullptr, nullptr, destroyBinding);
        }
    }
    rewriter = std::make_unique<sql::Rewriter>(catalog);
}

void Database::Private::createSessionTables()
{
    // The key lists are each session's own, as on the server, where the
    // table is a temporary one: each connection fills and clears its own
    // copy, declared as the shared table is and found before it, so two
    // stations never clear each other's lists and a list waits for no
    // durable commit. A file without the enterprise schema has none.
    for (const char *table : {"ZANTO.CLAUSULA_IN"}) {
        StatementLease ddl(
            this, QStringLiteral("SELECT sql FROM main.sqlite_schema WHERE type = 'table' AND name = ?"));
        sqlite3_bind_text(ddl.get(), 1, table, -1, SQLITE_STATIC);
        if (sqlite3_step(ddl.get()) != SQLITE_ROW)
            continue;
        const QByteArray sql = reinterpret_cast<const char *>(sqlite3_column_text(ddl.get(), 0));
        // The stored DDL is reused with only its opening words changed: CREATE TABLE x (...) runs
        // as CREATE TEMP TABLE x (...). DDL stored with any other opening is left alone.
        if (sql.startsWith("CREATE TABLE "))
            exec(("CREATE TEMP TABLE " + sql.mid(int(qstrlen("CREATE TABLE ")))).constData());
    }
}

// Binds a value that has no column rule: integer kinds and bool as 64-bit integers, reals as
// double, dates as toDateText text, and the rest as text.
void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QByteArray t = toDateText(value.toDateTime()).toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray t = value.toString().toUtf8();
        // Oracle: a text of length zero is NULL.
        if (t.isEmpty())
            sqlite3_bind_null(stmt, index);
        else
            sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

// Reads a result column back: integers as qlonglong, reals as double, text as QString with empty
// text read as null, blobs as QByteArray, and NULL as an invalid QVariant.
QVariant readValue(sqlite3_stmt *stmt, int index)
{
    switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, index));
    case SQLITE_TEXT: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, index));
        const QString t = QString::fromUtf8(p, sqlite3_column_bytes(stmt, index));
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, index)),
                                   sqlite3_column_bytes(stmt, index)));
    default:
        return {};
    }
}

namespace
{

// Powers of ten a double holds exactly.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Powers of ten an integer holds.
constexpr qint64 kIntegerPowersOfTen[] = {1LL,
                                          10LL,
                                          100LL,
                                          1000LL,
                                          10000LL,
                                          100000LL,
                                          1000000LL,
                                          10000000LL,
                                          100000000LL,
                                          1000000000LL,
                                          10000000000LL,
                                          100000000000LL,
                                          1000000000000LL,
                                          10000000000000LL,
                                          100000000000000LL,
                                          1000000000000000LL,
                                          10000000000000000LL,
                                          100000000000000000LL,
                                          1000000000000000000LL};

// An integer needs no rounding for a scale of zero or more; it only has to
// fit in the precision. False when the decimal path must decide.
bool bindIntegerAsIs(sqlite3_stmt *stmt, int index, qint64 v, const oracle::ColumnRule &rule)
{
    // -127 marks a column with no fixed scale, which takes the integer as it is; any other
    // negative scale rounds to tens or more, so the decimal path decides.
    if (rule.scale < 0 && rule.scale != -127)
        return false;
    if (rule.precision > 0 && rule.scale != -127) {
        // These are the digits left of the point. NUMBER(5,2) allows 3, so 999 binds and 1000,
        // which reaches 10^3, is refused. More than 18 digits is beyond the table and goes to the
        // decimal path, and a precision of 0 skips the check.
        const int integerDigits = rule.precision - rule.scale;
        if (integerDigits < 0 || integerDigits > 18)
            return false;
        if (v <= -kIntegerPowersOfTen[integerDigits] || v >= kIntegerPowersOfTen[integerDigits])
            throw EngineError(QString::fromLatin1(oracle::ora::valueLargerThanPrecision));
    }
    sqlite3_bind_int64(stmt, index, v);
    return true;
}

void bindText(sqlite3_stmt *stmt, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty())
        sqlite3_bind_null(stmt, index);
    else
        sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// An integer-valued Number binds as a 64-bit integer, so whole values read back as SQLITE_INTEGER.
void bindNumber(sqlite3_stmt *stmt, int index, const oracle::Number &n)
{
    if (n.isInteger())
        sqlite3_bind_int64(stmt, index, n.integer());
    else
        sqlite3_bind_double(stmt, index, n.toDouble());
}

// The double of a decimal with no more places than the scale needs no
// rounding: found without going through decimal text, as this is the common
// case on the insert path. n / 10^s == v holds exactly when v is the double
// nearest to the decimal n / 10^s, and a decimal of at most 15 digits is what
// the double's 15-digit form reads back.
bool bindDoubleAsIs(sqlite3_stmt *stmt, int index, double v, const oracle::ColumnRule &rule)
{
    if (rule.scale < 0 || rule.scale > 15)
        return false;
    // Example for scale 2: 12.34 scales to 1234, and 1234 / 100 gives 12.34 again, so it binds as
    // it is. 12.345 does not scale back to itself and goes to the decimal path, which rounds it.
    const double scaled = std::nearbyint(v * kPowersOfTen[rule.scale]);
    if (!(std::fabs(scaled) < 1e15) || scaled / kPowersOfTen[rule.scale] != v)
        return false;
    // With precision p, the scaled integer must stay below 10^p: NUMBER(4,2) takes 99.99 (9999)
    // but refuses 123.45 (12345). A precision above 15 needs no check, because scaled is already
    // below 10^15.
    if (rule.precision > 0 && rule.precision <= 15 && std::fabs(scaled) >= kPowersOfTen[rule.precision])
        throw EngineError(QString::fromLatin1(oracle::ora::valueLargerThanPrecision));
    // With scale 0 the integer is bound, so the value reads back as SQLITE_INTEGER.
    if (rule.scale == 0)
        sqlite3_bind_int64(stmt, index, qint64(scaled));
    else
        sqlite3_bind_double(stmt, index, v);
    return true;
}

} // namespace

void Database::Private::bindStored(sqlite3_stmt *stmt, int index, const QVariant &value,
                                   const oracle::ColumnRule &rule)
{
    using Kind = oracle::ColumnRule::Kind;
    // NULL, an invalid variant and an empty QString all bind NULL, as Oracle treats a text of
    // length zero.
    if (!value.isValid() || value.isNull() ||
        (value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    const int type = value.typeId();
    const bool isDate = type == QMetaType::QDateTime || type == QMetaType::QDate;
    const bool isInteger = type == QMetaType::Int || type == QMetaType::LongLong ||
                           type == QMetaType::Short || type == QMetaType::SChar || type == QMetaType::UInt ||
                           type == QMetaType::Bool;
    const bool isDouble = type == QMetaType::Double || type == QMetaType::Float;
    try {
        switch (rule.kind) {
        case Kind::Number: {
            if (isDate)
                throw EngineError(QString::fromLatin1(oracle::ora::dateForNumber));
            // The two fast paths bind only when no rounding is needed; when they return false, the
            // value goes through an exact Decimal and storedNumber.
            if (isDouble && bindDoubleAsIs(stmt, index, value.toDouble(), rule))
                return;
            if (isInteger && bindIntegerAsIs(stmt, index, value.toLongLong(), rule))
                return;
            oracle::Decimal number;
            if (isInteger) {
                number = oracle::Decimal::fromInteger(value.toLongLong());
            } else if (isDouble) {
                number = oracle::Decimal::fromDouble(value.toDouble());
            } else {
                // Text is parsed with the session's decimal character; text that does not parse
                // raises the invalid-number error.
                const auto parsed = oracle::parseNumberText(value.toString(), context.nls.decimalChar);
                if (!parsed)
                    throw EngineError(QString::fromLatin1(oracle::ora::invalidNumber));
                number = *parsed;
            }
            bindNumber(stmt, index, oracle::Number::fromDecimal(oracle::storedNumber(number, rule)));
            return;
        }
        case Kind::Text: {
            if (type == QMetaType::QString) {
                const QString text = value.toString();
                // Never more characters than UTF-16 units: most texts need no count.
                if (text.size() <= rule.size && !rule.blankPadded)
                    bindText(stmt, index, text);
                else
                    bindText(stmt, index, oracle::storedText(text, rule));
                return;
            }
            // A non-text value is first written as the session shows it, with dates in its date
            // format and numbers with its decimal character, and then passed through storedText.
            QString text;
            if (isDate)
                text = oracle::dateToSessionText(value.toDateTime(), context);
            else if (isInteger)
                text = oracleNumberText(qint64(value.toLongLong()), context.nls.decimalChar);
            else if (isDouble)
                text = oracleNumberText(value.toDouble(), context.nls.decimalChar);
            else
                text = value.toString();
            bindText(stmt, index, oracle::storedText(text, rule));
            return;
        }
        case Kind::Date:
            if (isInteger || isDouble)
                throw EngineError(QString::fromLatin1(oracle::ora::numberForDate));
            // Text that isDateText accepts binds unchanged; any other text is converted by
            // dateFromSessionText under the session's settings.
            if (type == QMetaType::QString && !isDateText(value.toString())) {
                bindValue(stmt, index, oracle::dateFromSessionText(value.toString(), context));
                return;
            }
            bindValue(stmt, index, value);
            return;
        case Kind::None:
            bindValue(stmt, index, value);
            return;
        }
    } catch (const EngineError &) {
        throw;
    } catch (const std::exception &e) {
        throw EngineError(QString::fromUtf8(e.what()));
    }
}

// Binds every parameter of a leased statement. On a statement's first use, the names are worked
// out, together with a column rule per parameter when the rewriter knows the target table. They
// are cached in parameters under the sqlite3_stmt pointer, so later runs only bind values.
void Database::Private::bindAll(sqlite3_stmt *stmt, const BindList &binds, const sql::Rewritten *written)
{
    auto it = parameters.find(stmt);
    if (it == parameters.end()) {
        Parameters p;
        const int count = sqlite3_bind_parameter_count(stmt);
        if (written && !written->parameters.empty()) {
            // The rewriter writes a plain ? for each place of a bind and lists
            // the names in order: asking SQLite for each name would scan all
            // of them each time.
            if (size_t(count) != written->parameters.size())
                throw EngineError(QStringLiteral("internal error: %1 parameters for %2 binds")
                                      .arg(count)
                                      .arg(written->parameters.size()));
            p.names = written->parameters;
        } else {
            // Parameter indexes are 1-based; an unnamed parameter gives a null pointer and so an
            // empty name.
            for (int i = 1; i <= count; ++i) {
                const char *name = sqlite3_bind_parameter_name(stmt, i);
                p.names.push_back(name ? QString::fromUtf8(name) : QString());
            }
        }
        if (written && !written->table.isEmpty() && !written->bindColumns.empty()) {
            // rules holds one slot per name; a name with no mapped column keeps a
            // default-constructed rule.
            p.rules.resize(p.names.size());
            QHash<QString, QString> columns; // the last pair of a bind wins, as in a scan of the list
            for (const auto &[bind, column] : written->bindColumns)
                columns.insert(bind, column);
            for (size_t i = 0; i < p.names.size(); ++i) {
                const auto column = columns.constFind(p.names[i]);
                if (column != columns.constEnd())
                    p.rules[i] = columnRule(written->table, column.value());
            }
        }
        it = parameters.insert(stmt, std::move(p));
    }
    const Parameters &p = it.value();
    // A statement with thousands of binds finds each by name once; a few are
    // found faster in the list itself.
    QHash<QString, const QVariant *> byName;
    // Example: 20 binds are put in a hash once, while 5 binds are searched in the list for each
    // parameter.
    if (binds.size() > 16) {
        byName.reserve(qsizetype(binds.size()));
        for (const auto &[name, v] : binds)
            byName.insert(name, &v);
    }
    for (size_t i = 0; i < p.names.size(); ++i) {
        const QVariant *value = byName.isEmpty() ? findBind(binds, p.names[i]) : byName.value(p.names[i]);
        if (!value)
            throw EngineError(QStringLiteral("ORA-01008: not all variables bound (%1)").arg(p.names[i]));
        // When there are no rules, or the rule's kind is None, the value binds plainly; otherwise
        // bindStored converts it as the column would store it.
        if (!p.rules.empty() && p.rules[i].kind != oracle::ColumnRule::Kind::None)
            bindStored(stmt, int(i) + 1, *value, p.rules[i]);
        else
            bindValue(stmt, int(i) + 1, *value);
    }
}

// Keys are compared exactly; a repeated key replaces the value in its first position, so a list
// built only through setBind holds each key once.
void setBind(BindList &binds, const QString &key, const QVariant &value)
{
    for (auto &[name, v] : binds) {
        if (name == key) {
            v = value;
            return;
        }
    }
    binds.emplace_back(key, value);
}

// Returns the first entry with exactly this key, or null when there is none; the pointer is valid
// only while the list is unchanged.
const QVariant *findBind(const BindList &binds, const QString &key)
{
    for (const auto &[name, v] : binds)
        if (name == key)
            return &v;
    return nullptr;
}

// Runs one rewritten statement according to its kind: plain statements are stepped to the end with
// their rows discarded, and the other kinds go to their own handlers.
void Database::Private::runRewritten(const sql::Rewritten &rw, const BindList &binds, qint64 *changes)
{
    using Kind = sql::Rewritten::Kind;
    switch (rw.kind) {
    case Kind::Query:
    case Kind::Command:
    case Kind::Call:
    case Kind::Ddl: {
        StatementLease lease(this, rw.sql);
        bindAll(lease.get(), binds, &rw);
        int rc;
        while ((rc = sqlite3_step(lease.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            throwSqlite(db.get());
        // Only a Command reports changed rows, because sqlite3_changes64 would otherwise return
        // the count left by an earlier write.
        if (changes)
            *changes = rw.kind == Kind::Command ? sqlite3_changes64(db.get()) : 0;
        if (rw.kind == Kind::Ddl)
            forgetSchema(); // compiled statements may refer to what changed
        return;
    }
    case Kind::Block:
        runBlock(rw, binds);
        return;
    case Kind::SetRole:
        setRole(rw.role, rw.password);
        return;
    case Kind::CreateSequence:
        createSequence(rw);
        return;
    case Kind::DropSequence: {
        StatementLease lease(this, QStringLiteral("DELETE FROM \"ZANTO$SEQUENCES\" WHERE NAME = :NAME"));
        // The sequence name binds through bindAll like any parameter; when no row is deleted,
        // there is no such sequence.
        bindAll(lease.get(), {{QStringLiteral(":NAME"), rw.sequence}});
        if (sqlite3_step(lease.get()) != SQLITE_DONE)
            throwSqlite(db.get());
        if (sqlite3_changes(db.get()) == 0)
            throw EngineError(QStringLiteral("ORA-02289: sequence %1 does not exist").arg(rw.sequence));
        return;
    }
    case Kind::Commit:
        // COMMIT and ROLLBACK outside a transaction are accepted and do nothing, where SQLite
        // itself would report an error.
        if (sqlite3_get_autocommit(db.get()) == 0)
            exec("COMMIT");
        return;
    case Kind::Rollback:
        if (sqlite3_get_autocommit(db.get()) == 0)
            exec("ROLLBACK");
        return;
    case Kind::Nothing:
        return;
    }
}

void Database::Private::runBlock(const sql::Rewritten &rw, const BindList &binds)
{
    // The block is one statement: all of it or none of it, except what a
    // COMMIT inside it has already made permanent.
    // Inside the caller's transaction the block is a savepoint; on its own
    // it is a transaction.
    bool savepoint = sqlite3_get_autocommit(db.get()) == 0;
    // A block that only writes the integration log (the service client's)
    // must not wait for another program's transaction on the database file.
    const bool onlyAutonomous = std::all_of(rw.statements.begin(), rw.statements.end(), [&](const auto &m) {
        // A block with no statements counts as only autonomous, because all_of is true on an empty
        // range.
        const Routine *r =
            m.kind == sql::Rewritten::Kind::Call && routines ? routines->find(m.routine) : nullptr;
        return r && r->autonomous;
    });
    // SAVEPOINT nests inside the caller's transaction. BEGIN IMMEDIATE takes the write lock at
    // once, so a competing writer is met at the start rather than midway, while plain BEGIN waits
    // until the first write.
    exec(savepoint ? "SAVEPOINT zanto_block" : onlyAutonomous ? "BEGIN" : "BEGIN IMMEDIATE");
    try {
        for (const sql::Rewritten &member : rw.statements) {
            if (member.kind == sql::Rewritten::Kind::Commit ||
                member.kind == sql::Rewritten::Kind::Rollback) {
                // A COMMIT or ROLLBACK in the block ends the whole transaction, the caller's
                // included, because no savepoint outlives it.
                exec(member.kind == sql::Rewritten::Kind::Commit ? "COMMIT" : "ROLLBACK");
                // What follows runs in a transaction of the block's own.
                savepoint = false;
                exec("BEGIN IMMEDIATE");
                continue;
            }
            runRewritten(member, binds, nullptr);
        }
    } catch (...) {
        // Undoes whatever is still open, which is only the block's savepoint when nested and
        // otherwise its own transaction, and then rethrows the original error.
        if (sqlite3_get_autocommit(db.get()) == 0) {
            if (savepoint)
                execRawNoThrowImpl(db.get(), "ROLLBACK TO zanto_block; RELEASE zanto_block");
            else
                execRawNoThrowImpl(db.get(), "ROLLBACK");
        }
        throw;
    }
    // On success a nested block releases its savepoint and leaves the caller's transaction open; a
    // block running on its own commits if its transaction is still active.
    if (savepoint)
        exec("RELEASE zanto_block");
    else if (sqlite3_get_autocommit(db.get()) == 0)
        exec("COMMIT");
}

// Gives a column's declared type from its name alone, for the rewriter's hints. The map over every
// table's columns is built on first use and kept in columnTypes. A name declared with a different
// kind, precision or scale in two tables is dropped as ambiguous, so looking it up gives a default
// ColumnType.
ColumnType Database::Private::columnType(const QString &name)
{
    if (!columnTypes) {
        QHash<QString, ColumnType> types;
        QSet<QString> ambiguous;
        std::vector<QByteArray> tables;
        {
            // The log store's tables are read through its attachment.
            StatementLease list(
                this, logStore
                          ? QStringLiteral("SELECT name FROM main.sqlite_schema WHERE type = 'table' UNION "
                                           "SELECT name FROM %1.sqlite_schema WHERE type = 'table'")
                                .arg(QLatin1String(LogStore::kSchema))
                          : QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"));
            while (sqlite3_step(list.get()) == SQLITE_ROW)
                tables.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(list.get(), 0)));
        }
        for (const QByteArray &table : tables) {
            sqlite3_stmt *info = nullptr;
            QByteArray escaped = table;
            escaped.replace('"', "\"\"");
            const QByteArray sql = "PRAGMA table_info(\"" + escaped + "\")";
            // A table whose info cannot be prepared is skipped.
            if (sqlite3_prepare_v2(db.get(), sql.constData(), -1, &info, nullptr) != SQLITE_OK)
                continue;
            while (sqlite3_step(info) == SQLITE_ROW) {
                const QString column =
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 1)));
                const ColumnType type =
                    parseDeclared(reinterpret_cast<const char *>(sqlite3_column_text(info, 2)));
                const auto it = types.constFind(column);
                if (it != types.constEnd() &&
                    (it->kind != type.kind || it->precision != type.precision || it->scale != type.scale))
                    ambiguous.insert(column);
                types.insert(column, type);
            }
            sqlite3_finalize(info);
        }
        for (const QString &column : ambiguous)
            types.remove(column);
        columnTypes = std::move(types);
    }
    return columnTypes->value(name.toUpper());
}

const std::vector<std::pair<QString, oracle::ColumnRule>> &Database::Private::rulesOf(const QString &table)
{
    const QString key = table.toUpper();
    auto it = tableRules.find(key);
    if (it != tableRules.end())
        return it.value();
    std::vector<std::pair<QString, oracle::ColumnRule>> rules;
    QByteArray escaped = table.toUtf8();
    escaped.replace('"', "\"\"");
    const QByteArray sql = "PRAGMA table_info(\"" + escaped + "\")";
    sqlite3_stmt *info = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.constData(), -1, &info, nullptr) == SQLITE_OK) {
        while (sqlite3_step(info) == SQLITE_ROW) {
            const QString column =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 1)));
            const ColumnType type =
                parseDeclared(reinterpret_cast<const char *>(sqlite3_column_text(info, 2)));
            // A column of unknown type keeps the kind of a default-constructed rule; the size,
            // precision, scale and padding come from the declared type, and the qualified name is
            // built for the session user.
            oracle::ColumnRule rule;
            switch (type.kind) {
            case ColumnType::Kind::Number:
                rule.kind = oracle::ColumnRule::Kind::Number;
                break;
            case ColumnType::Kind::Text:
                rule.kind = oracle::ColumnRule::Kind::Text;
                break;
            case ColumnType::Kind::Date:
                rule.kind = oracle::ColumnRule::Kind::Date;
                break;
            case ColumnType::Kind::Unknown:
                break;
            }
            rule.precision = type.precision;
            rule.scale = type.scale;
            rule.size = type.size;
            rule.blankPadded = type.blankPadded;
            rule.qualifiedName = oracle::qualifiedColumnName(table, column, user);
            rules.emplace_back(column, std::move(rule));
        }
    }
    sqlite3_finalize(info);
    return tableRules.insert(key, std::move(rules)).value();
}

oracle::ColumnRule Database::Private::columnRule(const QString &table, const QString &column)
{
    // Column names match without regard to case; an unknown table or column yields a default rule.
    for (const auto &[name, rule] : rulesOf(table))
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return rule;
    return {};
}

oracle::ColumnRule Database::Private::columnRule(const QString &table, int position)
{
    const auto &rules = rulesOf(table);
    // position is 1-based, so 1 is the first declared column; 0, or a position past the end, gives
    // a default rule.
    return position >= 1 && position <= int(rules.size()) ? rules[size_t(position - 1)].second
                                                          : oracle::ColumnRule{};
}

// Checks a SET ROLE: an unknown role raises ORA-01924 and a wrong password raises ORA-01979; on
// success nothing here changes the session.
void Database::Private::setRole(const QString &role, const QString &password)
{
    const auto stored = readSecret(db.get(), "ZANTO$ROLES", role);
    if (!stored)
        throw EngineError(QStringLiteral("ORA-01924: role '%1' not granted or does not exist").arg(role));
    if (!verifyPassword(password, *stored))
        throw EngineError(QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role));
}

void Database::Private::createSequence(const sql::Rewritten &rw)
{
    StatementLease lease(this, QStringLiteral("INSERT INTO \"ZANTO$SEQUENCES\" (NAME, VALUE, INCREMENT) "
                                              "VALUES (:NAME, :VALUE, :INCREMENT)"));
    // VALUE is stored one step back, so the first NEXTVAL, which adds INCREMENT before reading,
    // returns the start: START WITH 1 INCREMENT BY 1 stores 0, and the first NEXTVAL gives 1.
    bindAll(lease.get(), {{QStringLiteral(":NAME"), rw.sequence},
                          {QStringLiteral(":VALUE"), rw.start - rw.increment},
                          {QStringLiteral(":INCREMENT"), rw.increment}});
    if (sqlite3_step(lease.get()) != SQLITE_DONE) {
        // Masking the extended code with 0xff leaves the primary code, so any constraint failure,
        // such as a name already in the table, becomes ORA-00955.
        if ((sqlite3_extended_errcode(db.get()) & 0xff) == SQLITE_CONSTRAINT)
            throw EngineError(QStringLiteral("ORA-00955: name is already used by an existing object (%1)")
                                  .arg(rw.sequence));
        throwSqlite(db.get());
    }
}

// Turns a QVariantMap into a BindList with keys normalised by bindKey; when two map keys normalise
// alike, the later one in the map's key order keeps its value.
BindList bindList(const QVariantMap &binds)
{
    BindList keyed;
    keyed.reserve(size_t(binds.size()));
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        setBind(keyed, bindKey(it.key()), it.value());
    return keyed;
}

qint64 Database::Private::execute(const QString &sql, const QVariantMap &binds)
{
    const auto rw = rewriter->rewrite(sql);
    // running is created after rewriting and lives until the statement has run or thrown.
    const RunningStatement running(*this);
    qint64 changes = 0;
    // changes stays 0 for anything but a Command.
    runRewritten(*rw, bindList(binds), &changes);
    return changes;
}

std::vector<QVariantList> Database::Private::query(const QString &sql, const QVariantMap &binds)
{
    const auto rw = rewriter->rewrite(sql);
    // Only a Query is accepted; the error quotes at most the first 60 characters of the text.
    if (rw->kind != sql::Rewritten::Kind::Query)
        throw EngineError(QStringLiteral("not a query: %1").arg(sql.left(60)));
    StatementLease lease(this, rw->sql);
    bindAll(lease.get(), bindList(binds), rw.get());
    std::vector<QVariantList> rows;
    int rc;
    const int columns = sqlite3_column_count(lease.get());
    // Every row is read into memory before returning, and each value goes through readValue, so
    // empty texts come back as null.
    while ((rc = sqlite3_step(lease.get())) == SQLITE_ROW) {
        QVariantList row;
        for (int i = 0; i < columns; ++i)
            row << readValue(lease.get(), i);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        throwSqlite(db.get());
    return rows;
}

} // namespace zanto::engine
