#include "db/TransactionGuard.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/DbLogging.h"

namespace zanto::db
{

TransactionGuard::TransactionGuard(Connection &connection) : m_connection(connection)
{
    m_connection.startTransaction();
}

TransactionGuard::~TransactionGuard()
{
    if (m_committed)
        return;
    // Often runs while an exception is on its way: a failed rollback is
    // logged, never thrown over it.
    try {
        if (m_connection.inTransaction())
            m_connection.rollback();
    } catch (const DbError &e) {
        qCWarning(lcDb).noquote()
            << QStringLiteral("Rolling back an unfinished transaction failed: %1").arg(e.message());
    } catch (...) {
        qCWarning(lcDb) << "Rolling back an unfinished transaction failed.";
    }
}

void TransactionGuard::commit()
{
    m_connection.commit();
    m_committed = true;
}

} // namespace zanto::db
