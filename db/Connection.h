#pragma once

#include "db/Backend.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zanto::db
{

class Statement;

// A login to one database. Statements created on it are closed when it
// closes, so none outlives the backend connection it runs on. Not shared
// between threads.
class Connection
{
public:
    using AfterConnect = std::function<void(Connection &)>;

    // Without a backend, the embedded engine is used.
    explicit Connection(std::shared_ptr<const Backend> backend = {});
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // For the embedded backend, the path of the database file.
    void setDatabase(const QString &database) { m_params.database = database; }
    QString database() const { return m_params.database; }
    void setUserName(const QString &user) { m_params.user = user; }
    QString userName() const { return m_params.user; }
    // Kept only to log in; there is no way to read it back.
    void setPassword(const QString &password) { m_params.password = password; }

    // Extra named parameters such as "DEFAULT COMPANY"; names are matched
    // without regard to case.
    void setParam(const QString &name, const QString &value);
    QString param(const QString &name) const;
    bool hasParam(const QString &name) const;
    void clearParams();

    // Runs on every open, after the login; may run statements on the
    // connection. If it throws, the connection is closed again and the
    // error goes to the caller of open().
    void setAfterConnect(AfterConnect hook) { m_afterConnect = std::move(hook); }

    // Opening an open connection first closes it.
    void open();
    // Rolls back what is not committed and closes every statement on it.
    void close() noexcept;
    bool isOpen() const { return m_backend != nullptr; }

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // The open backend connection, for what only one backend offers (for
    // example the embedded engine's clock); null while closed.
    BackendConnection *backendConnection() const { return m_backend.get(); }

private:
    friend class Statement;
    BackendConnection &requireOpen() const;
    void attach(Statement *statement);
    void detach(Statement *statement);

    std::shared_ptr<const Backend> m_driver;
    ConnectionParams m_params;
    AfterConnect m_afterConnect;
    std::unique_ptr<BackendConnection> m_backend;
    std::vector<Statement *> m_statements;
};

} // namespace zanto::db
