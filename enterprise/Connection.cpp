// Connection set-up and statement execution behind Database and Cursor.

#include "enterprise/Auth.h"
#include "enterprise/DatabasePrivate.h"
#include "enterprise/DateText.h"
#include "enterprise/functions/Conversions.h"

#include <QDebug>

namespace zanto::engine
{

namespace
{

QString textArg(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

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

Database::Private *owner(sqlite3_context *ctx)
{
    return static_cast<Database::Private *>(sqlite3_user_data(ctx));
}

void sysdateFn(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultValue(ctx, owner(ctx)->context.now());
}

void userFn(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultValue(ctx, owner(ctx)->user);
}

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
            rc = sqlite3_step(stmt);
            d->currval.insert(name, value);
            sqlite3_result_int64(ctx, value);
            return;
        }
        if (rc != SQLITE_DONE) {
            sqlite3_result_error(ctx, sqlite3_errmsg(d->db.get()), -1);
            return;
        }
    } catch (const EngineError &e) {
        const QByteArray msg = e.message().toUtf8();
        sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
        return;
    }
    const QByteArray msg = QStringLiteral("ORA-02289: sequence %1 does not exist").arg(name).toUtf8();
    sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
}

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

struct RoutineBinding {
    Database::Private *owner;
    const Routine *routine;
};

void routineFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const auto *binding = static_cast<const RoutineBinding *>(sqlite3_user_data(ctx));
    const Routine &r = *binding->routine;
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
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

} // namespace

void Database::Private::setup()
{
    sqlite3 *h = db.get();
    // Oracle refuses a double-quoted name that is no column; so must we.
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA foreign_keys=ON");
    exec("PRAGMA case_sensitive_like=ON");
    exec("CREATE TEMP TABLE DUAL (DUMMY VARCHAR2(1))");
    exec("INSERT INTO temp.DUAL VALUES ('X')");

    registerOracleFunctions(h, &context);
    const int flags = SQLITE_UTF8 | SQLITE_DIRECTONLY;
    sqlite3_create_function(h, "ORA_SYSDATE", 0, flags, this, sysdateFn, nullptr, nullptr);
    sqlite3_create_function(h, "ORA_USER", 0, flags, this, userFn, nullptr, nullptr);
    sqlite3_create_function(h, "ORA_NEXTVAL", 1, flags, this, nextvalFn, nullptr, nullptr);
    sqlite3_create_function(h, "ORA_CURRVAL", 1, flags, this, currvalFn, nullptr, nullptr);

    sql::Catalog catalog;
    for (const QString &s :
         {QStringLiteral("ZANTO"), QStringLiteral("ZANTO_PEC"), QStringLiteral("ZANTO_PCP"),
          QStringLiteral("ZANTO_VEN"), QStringLiteral("ZANTO_MAT"), QStringLiteral("ZANTO_FIS"),
          QStringLiteral("ZANTO_FRO")})
        catalog.schemas.insert(s);
    if (routines) {
        for (const QString &name : routines->names()) {
            const Routine *r = routines->find(name);
            catalog.routines.insert(name);
            const QByteArray utf8 = name.toUtf8();
            sqlite3_create_function_v2(h, utf8.constData(), -1, flags, new RoutineBinding{this, r}, routineFn,
                                       nullptr, nullptr, destroyBinding);
        }
    }
    rewriter = std::make_unique<sql::Rewriter>(std::move(catalog));
}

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

QVariant Database::Private::valueForColumn(const QVariant &value, const QString &column)
{
    if (value.typeId() != QMetaType::QString || value.toString().isEmpty())
        return value;
    const QString text = value.toString();
    switch (columnType(column).kind) {
    case ColumnType::Kind::Date:
        if (isDateText(text))
            return value;
        try {
            return oracle::dateFromSessionText(text, context);
        } catch (const std::exception &e) {
            throw EngineError(QString::fromUtf8(e.what()));
        }
    case ColumnType::Kind::Number: {
        const auto number = oracle::parseNumberText(text, context.nls.decimalChar);
        if (!number)
            throw EngineError(QStringLiteral("ORA-01722: invalid number (%1)").arg(column));
        return number->toDouble();
    }
    default:
        return value;
    }
}

void Database::Private::bindAll(sqlite3_stmt *stmt, const BindList &binds,
                                const std::vector<std::pair<QString, QString>> *bindColumns)
{
    auto it = parameterNames.find(stmt);
    if (it == parameterNames.end()) {
        std::vector<QString> names;
        const int count = sqlite3_bind_parameter_count(stmt);
        for (int i = 1; i <= count; ++i) {
            const char *name = sqlite3_bind_parameter_name(stmt, i);
            names.push_back(name ? QString::fromUtf8(name) : QString());
        }
        it = parameterNames.insert(stmt, std::move(names));
    }
    const std::vector<QString> &names = it.value();
    for (size_t i = 0; i < names.size(); ++i) {
        const QVariant *value = findBind(binds, names[i]);
        if (!value)
            throw EngineError(QStringLiteral("ORA-01008: not all variables bound (%1)").arg(names[i]));
        const QString *column = nullptr;
        if (bindColumns && value->typeId() == QMetaType::QString) {
            for (const auto &[bind, target] : *bindColumns)
                if (bind == names[i])
                    column = &target;
        }
        bindValue(stmt, int(i) + 1, column ? valueForColumn(*value, *column) : *value);
    }
}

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

const QVariant *findBind(const BindList &binds, const QString &key)
{
    for (const auto &[name, v] : binds)
        if (name == key)
            return &v;
    return nullptr;
}

void Database::Private::runRewritten(const sql::Rewritten &rw, const BindList &binds, qint64 *changes)
{
    using Kind = sql::Rewritten::Kind;
    switch (rw.kind) {
    case Kind::Query:
    case Kind::Command:
    case Kind::Call:
    case Kind::Ddl: {
        StatementLease lease(this, rw.sql);
        bindAll(lease.get(), binds, &rw.bindColumns);
        int rc;
        while ((rc = sqlite3_step(lease.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            throwSqlite(db.get());
        if (changes)
            *changes = rw.kind == Kind::Command ? sqlite3_changes64(db.get()) : 0;
        if (rw.kind == Kind::Ddl)
            clearStatementCache(); // compiled statements may refer to what changed
        if (rw.kind == Kind::Ddl) {
            columnTypes.reset();
            describedColumns.clear();
        }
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
        bindAll(lease.get(), {{QStringLiteral(":NAME"), rw.sequence}});
        if (sqlite3_step(lease.get()) != SQLITE_DONE)
            throwSqlite(db.get());
        if (sqlite3_changes(db.get()) == 0)
            throw EngineError(QStringLiteral("ORA-02289: sequence %1 does not exist").arg(rw.sequence));
        return;
    }
    case Kind::Commit:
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
    exec(savepoint ? "SAVEPOINT zanto_block" : "BEGIN IMMEDIATE");
    try {
        for (const sql::Rewritten &member : rw.statements) {
            if (member.kind == sql::Rewritten::Kind::Commit ||
                member.kind == sql::Rewritten::Kind::Rollback) {
                exec(member.kind == sql::Rewritten::Kind::Commit ? "COMMIT" : "ROLLBACK");
                // What follows runs in a transaction of the block's own.
                savepoint = false;
                exec("BEGIN IMMEDIATE");
                continue;
            }
            runRewritten(member, binds, nullptr);
        }
    } catch (...) {
        if (sqlite3_get_autocommit(db.get()) == 0) {
            if (savepoint)
                execRawNoThrowImpl(db.get(), "ROLLBACK TO zanto_block; RELEASE zanto_block");
            else
                execRawNoThrowImpl(db.get(), "ROLLBACK");
        }
        throw;
    }
    if (savepoint)
        exec("RELEASE zanto_block");
    else if (sqlite3_get_autocommit(db.get()) == 0)
        exec("COMMIT");
}

ColumnType Database::Private::columnType(const QString &name)
{
    if (!columnTypes) {
        QHash<QString, ColumnType> types;
        QSet<QString> ambiguous;
        std::vector<QByteArray> tables;
        {
            StatementLease list(this, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"));
            while (sqlite3_step(list.get()) == SQLITE_ROW)
                tables.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(list.get(), 0)));
        }
        for (const QByteArray &table : tables) {
            sqlite3_stmt *info = nullptr;
            QByteArray escaped = table;
            escaped.replace('"', "\"\"");
            const QByteArray sql = "PRAGMA table_info(\"" + escaped + "\")";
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
    bindAll(lease.get(), {{QStringLiteral(":NAME"), rw.sequence},
                          {QStringLiteral(":VALUE"), rw.start - rw.increment},
                          {QStringLiteral(":INCREMENT"), rw.increment}});
    if (sqlite3_step(lease.get()) != SQLITE_DONE) {
        if ((sqlite3_extended_errcode(db.get()) & 0xff) == SQLITE_CONSTRAINT)
            throw EngineError(QStringLiteral("ORA-00955: name is already used by an existing object (%1)")
                                  .arg(rw.sequence));
        throwSqlite(db.get());
    }
}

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
    const RunningStatement running(*this);
    qint64 changes = 0;
    runRewritten(*rw, bindList(binds), &changes);
    return changes;
}

std::vector<QVariantList> Database::Private::query(const QString &sql, const QVariantMap &binds)
{
    const auto rw = rewriter->rewrite(sql);
    if (rw->kind != sql::Rewritten::Kind::Query)
        throw EngineError(QStringLiteral("not a query: %1").arg(sql.left(60)));
    StatementLease lease(this, rw->sql);
    bindAll(lease.get(), bindList(binds));
    std::vector<QVariantList> rows;
    int rc;
    const int columns = sqlite3_column_count(lease.get());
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
