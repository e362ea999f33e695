#pragma once

// The backend on the embedded Oracle-dialect engine: the database is the
// path of its file.

#include "db/Backend.h"
#include "enterprise/Database.h"

#include <memory>

namespace zanto::db
{

class EmbeddedBackend : public Backend
{
public:
    explicit EmbeddedBackend(
        std::shared_ptr<const engine::RoutineCatalog> routines = engine::standardCatalog());

    std::unique_ptr<BackendConnection> connect(const ConnectionParams &params) const override;
    QString name() const override;

private:
    std::shared_ptr<const engine::RoutineCatalog> m_routines;
};

class EmbeddedConnection : public BackendConnection
{
public:
    explicit EmbeddedConnection(std::unique_ptr<engine::Database> database);

    std::unique_ptr<BackendStatement> prepare(const QString &sql) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;

    // For what only the embedded engine offers, such as replacing its clock.
    engine::Database &database() { return *m_database; }

private:
    std::unique_ptr<engine::Database> m_database;
};

} // namespace zanto::db
