/*
 * Wraps one database login: a shared backend driver opens a backend connection from the stored
 * parameters, and each Statement created on the connection registers itself by raw pointer. open()
 * always closes first, then logs in and runs the after-connect hook, closing again if the hook
 * throws. close() releases every registered statement before rolling back and dropping the backend
 * connection. The destructor also clears each statement's back pointer, so statements that outlive
 * the connection no longer reach it.
 */
#include "db/Connection.h"

#include "db/DbError.h"
#include "db/DbLogging.h"
#include "db/EmbeddedBackend.h"
#include "db/Statement.h"

#include <algorithm>

namespace zanto::db
{

namespace
{

// Parameter names are trimmed and upper-cased, so " default company" and "DEFAULT COMPANY" share
// one key.
QString paramKey(const QString &name)
{
    return name.trimmed().toUpper();
}

} // namespace

// A null backend falls back to the embedded engine.
Connection::Connection(std::shared_ptr<const Backend> backend)
    : m_driver(backend ? std::move(backend) : std::make_shared<EmbeddedBackend>())
{
}

Connection::~Connection()
{
    close();
    for (Statement *s : m_statements)
        s->m_connection = nullptr;
}

void Connection::setParam(const QString &name, const QString &value)
{
    m_params.extra.insert(paramKey(name), value);
}

QString Connection::param(const QString &name) const
{
    return m_params.extra.value(paramKey(name));
}

bool Connection::hasParam(const QString &name) const
{
    return m_params.extra.contains(paramKey(name));
}

void Connection::clearParams()
{
    m_params.extra.clear();
}

void Connection::open()
{
    // Reopening an open connection first rolls back its uncommitted work.
    close();
    m_backend = m_driver->connect(m_params);
    qCInfo(lcDb).noquote() << QStringLiteral("Connected to %1 as %2 through the %3 backend.")
                                  .arg(m_params.database, m_params.user, m_driver->name());
    if (!m_afterConnect)
        return;
    try {
        m_afterConnect(*this);
    } catch (...) {
        // A failing hook leaves the connection closed before the error reaches the caller.
        close();
        throw;
    }
}

void Connection::close() noexcept
{
    if (!m_backend)
        return;
    // Statements are released while the backend connection they run on still exists.
    for (Statement *s : m_statements)
        s->release();
    // Because close() is noexcept, a failed rollback is only logged.
    try {
        // Closing never commits: what was not committed is undone.
        if (m_backend->inTransaction())
            m_backend->rollback();
    } catch (const DbError &e) {
        qCWarning(lcDb).noquote() << QStringLiteral("Rolling back on close failed: %1").arg(e.message());
    } catch (...) {
        qCWarning(lcDb) << "Rolling back on close failed.";
    }
    m_backend.reset();
    qCInfo(lcDb).noquote() << QStringLiteral("Closed the connection to %1.").arg(m_params.database);
}

// Gives every transaction call the same DbError when the connection is closed.
BackendConnection &Connection::requireOpen() const
{
    if (!m_backend)
        throw DbError(QStringLiteral("the database connection is not open"));
    return *m_backend;
}

void Connection::startTransaction()
{
    requireOpen().begin();
}

void Connection::commit()
{
    requireOpen().commit();
}

void Connection::rollback()
{
    requireOpen().rollback();
}

bool Connection::inTransaction() const
{
    // A closed connection reports no transaction instead of throwing.
    return m_backend && m_backend->inTransaction();
}

void Connection::attach(Statement *statement)
{
    m_statements.push_back(statement);
}

void Connection::detach(Statement *statement)
{
    // The erase-remove idiom drops every copy of the pointer; a pointer that was never attached
    // changes nothing.
    m_statements.erase(std::remove(m_statements.begin(), m_statements.end(), statement), m_statements.end());
}

} // namespace zanto::db
