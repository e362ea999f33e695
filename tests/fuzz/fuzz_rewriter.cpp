// Fuzz target: any text through the statement path of the enterprise
// engine. The rewriter turns it into SQLite text, and what it accepts is
// compiled and run on a database with the enterprise schema, inside a
// transaction that is rolled back. Errors are the expected outcome;
// crashes, sanitizer reports and hangs are faults.

#include "enterprise/Database.h"
#include "enterprise/EngineError.h"
#include "enterprise/Schema.h"
#include "enterprise/sql/Rewriter.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{

using zanto::engine::Database;
using zanto::engine::EngineError;
using zanto::engine::sql::Rewritten;

// Rows read from a query: enough to run every function on a few rows, and
// a bound on what a query that never ends could cost.
constexpr int kRowsRead = 16;

class Engine
{
public:
    Engine()
    {
        const QString path = m_dir.filePath(QStringLiteral("fuzz.db"));
        Database::create(path);
        Database::addUser(path, QStringLiteral("FUZZ"), QStringLiteral("fuzz"));
        Database::addRole(path, QStringLiteral("ZANTO_USER"), QStringLiteral("role-secret"));
        zanto::engine::createEnterpriseSchema(*Database::openAsOwner(path));
        m_db = std::make_unique<Database>(path, QStringLiteral("FUZZ"), QStringLiteral("fuzz"));
        m_rewriter = std::make_unique<zanto::engine::sql::Rewriter>(catalog());
    }

    void run(const QString &sql)
    {
        std::shared_ptr<const Rewritten> rewritten;
        try {
            rewritten = m_rewriter->rewrite(sql);
        } catch (const EngineError &) {
            return;
        }
        if (!runs(*rewritten))
            return;
        try {
            m_db->begin();
            auto cursor = m_db->prepare(sql);
            // Every bind gets a value, so that statements get past binding.
            for (const QString &name : rewritten->parameters)
                cursor->bind(name, 1);
            cursor->execute();
            for (int row = 0; row < kRowsRead && cursor->isQuery() && cursor->next(); ++row)
                for (int column = 0; column < cursor->columnCount(); ++column)
                    cursor->value(column);
        } catch (const EngineError &) {
        }
        try {
            m_db->rollback();
        } catch (const EngineError &) {
        }
    }

private:
    static zanto::engine::sql::Catalog catalog()
    {
        zanto::engine::sql::Catalog c;
        for (const char *schema :
             {"ZANTO", "ZANTO_PEC", "ZANTO_PCP", "ZANTO_VEN", "ZANTO_MAT", "ZANTO_FIS", "ZANTO_FRO"})
            c.schemas.insert(QString::fromLatin1(schema));
        c.routines.insert(QStringLiteral("ZANTO.PKG_ZANTO.GET_EMPRESA"));
        return c;
    }

    // Statements that would end the transaction, or check a role password
    // with its deliberately slow hash, are only rewritten. A WITH query may
    // recurse without end in SQLite, so it is only rewritten too.
    static bool runs(const Rewritten &r)
    {
        using Kind = Rewritten::Kind;
        if (r.kind == Kind::Commit || r.kind == Kind::Rollback || r.kind == Kind::Block ||
            r.kind == Kind::SetRole || r.kind == Kind::Call || r.kind == Kind::Nothing)
            return false;
        static const QRegularExpression with(QStringLiteral("\\bWITH\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
        return !with.match(r.sql).hasMatch();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<zanto::engine::sql::Rewriter> m_rewriter;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Engine engine;
    engine.run(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
