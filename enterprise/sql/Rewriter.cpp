#include "enterprise/sql/Rewriter.h"

#include "enterprise/sql/StatementRewriter.h"

namespace zanto::engine::sql
{

namespace
{
// Statements are a fixed set per program; the bound only guards against a
// caller that builds statement text with values in it.
constexpr int kCacheLimit = 2000;
} // namespace

Rewriter::Rewriter(Catalog catalog) : m_catalog(std::move(catalog)) {}

std::shared_ptr<const Rewritten> Rewriter::rewrite(const QString &statement)
{
    const auto it = m_cache.constFind(statement);
    if (it != m_cache.constEnd())
        return it.value();
    StatementRewriter rewriter(m_catalog, tokenize(statement));
    auto result = std::make_shared<const Rewritten>(rewriter.rewriteStatement());
    // A role statement holds a password: it is never kept.
    if (result->kind == Rewritten::Kind::SetRole)
        return result;
    if (m_cache.size() >= kCacheLimit)
        m_cache.clear();
    m_cache.insert(statement, result);
    return result;
}

} // namespace zanto::engine::sql
