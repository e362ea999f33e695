#pragma once

namespace zanto::db
{

class Connection;

// Starts a transaction and undoes it on leaving the scope unless it was
// committed, so an error anywhere between leaves nothing half written.
class TransactionGuard
{
public:
    explicit TransactionGuard(Connection &connection);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();
    bool committed() const { return m_committed; }

private:
    Connection &m_connection;
    bool m_committed = false;
};

} // namespace zanto::db
