/*
 * Adapts the embedded engine to the backend interfaces. EmbeddedBackend opens an engine::Database
 * with the shared routine catalog and wraps it in an EmbeddedConnection. That connection's prepare
 * hands each engine cursor to an EmbeddedStatement, which forwards binding, execution, row
 * stepping and column reads. Calls made through guarded turn an engine::EngineError into a DbError
 * with the same message; the other calls forward the engine's result directly. Each wrapper owns
 * the engine object it was given, so a cursor or database is destroyed with its wrapper.
 */
#include "db/EmbeddedBackend.h"

#include "db/DbError.h"

#include <utility>

namespace zanto::db
{

namespace
{

// Runs an engine call; the engine's text reaches the user unchanged.
template <typename F> decltype(auto) guarded(F &&call)
{
    // decltype(auto) makes the wrapper return exactly what the call returns, including void for
    // the bind and execute lambdas; any exception other than EngineError passes through untouched.
    try {
        return std::forward<F>(call)();
    } catch (const engine::EngineError &e) {
        throw DbError(e.message());
    }
}

// Maps the engine's column kinds one to one; Unknown, and any value outside the listed cases,
// falls through to Unknown after the switch.
ColumnInfo::Kind kindOf(engine::ColumnType::Kind kind)
{
    switch (kind) {
    case engine::ColumnType::Kind::Number:
        return ColumnInfo::Kind::Number;
    case engine::ColumnType::Kind::Text:
        return ColumnInfo::Kind::Text;
    case engine::ColumnType::Kind::Date:
        return ColumnInfo::Kind::Date;
    case engine::ColumnType::Kind::Unknown:
        break;
    }
    return ColumnInfo::Kind::Unknown;
}

class EmbeddedStatement : public BackendStatement
{
public:
    explicit EmbeddedStatement(std::unique_ptr<engine::Cursor> cursor) : m_cursor(std::move(cursor)) {}

    void bind(const QString &name, const QVariant &value) override
    {
        guarded([&] { m_cursor->bind(name, value); });
    }
    void execute() override
    {
        guarded([&] { m_cursor->execute(); });
    }
    bool isQuery() const override { return m_cursor->isQuery(); }
    bool next() override
    {
        return guarded([&] { return m_cursor->next(); });
    }
    int columnCount() const override { return m_cursor->columnCount(); }
    ColumnInfo column(int index) const override
    {
        const engine::Column &c = m_cursor->column(index);
        // Copies the cursor's column description field by field, so precision, scale and size
        // reach fieldTypeFor exactly as the engine declared them.
        return ColumnInfo{c.name, kindOf(c.type.kind), c.type.precision, c.type.scale, c.type.size};
    }
    QVariant value(int index) const override
    {
        return guarded([&] { return m_cursor->value(index); });
    }
    qint64 rowsAffected() const override { return m_cursor->rowsAffected(); }

private:
    std::unique_ptr<engine::Cursor> m_cursor;
};

} // namespace

EmbeddedBackend::EmbeddedBackend(std::shared_ptr<const engine::RoutineCatalog> routines)
    : m_routines(std::move(routines))
{
}

std::unique_ptr<BackendConnection> EmbeddedBackend::connect(const ConnectionParams &params) const
{
    auto database = guarded([&] {
        return std::make_unique<engine::Database>(params.database, params.user, params.password, m_routines);
    });
    return std::make_unique<EmbeddedConnection>(std::move(database));
}

QString EmbeddedBackend::name() const
{
    return QStringLiteral("embedded");
}

EmbeddedConnection::EmbeddedConnection(std::unique_ptr<engine::Database> database)
    : m_database(std::move(database))
{
}

std::unique_ptr<BackendStatement> EmbeddedConnection::prepare(const QString &sql)
{
    auto cursor = guarded([&] { return m_database->prepare(sql); });
    return std::make_unique<EmbeddedStatement>(std::move(cursor));
}

void EmbeddedConnection::begin()
{
    guarded([&] { m_database->begin(); });
}

void EmbeddedConnection::commit()
{
    guarded([&] { m_database->commit(); });
}

void EmbeddedConnection::rollback()
{
    guarded([&] { m_database->rollback(); });
}

bool EmbeddedConnection::inTransaction() const
{
    return m_database->inTransaction();
}

} // namespace zanto::db
