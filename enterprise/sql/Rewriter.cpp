/*
 * Caches rewritten statements by their exact text. On a miss, rewrite tokenizes the text, runs a
 * StatementRewriter with the catalog and stores the shared result, unless it is a role statement
 * or too large. The cache counts its statements and characters and is emptied whole when either
 * bound would be passed.
 */
#include "enterprise/sql/Rewriter.h"

#include "enterprise/sql/StatementRewriter.h"

namespace zanto::engine::sql
{

namespace
{

// Counts the SQLite text of a result and, recursively, of every block member, so a block is
// charged for all it holds.
qsizetype textSize(const Rewritten &r)
{
    qsizetype size = r.sql.size();
    for (const Rewritten &member : r.statements)
        size += textSize(member);
    return size;
}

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
    // The key's characters count as well as the rewritten text, since the cache holds both.
    const qsizetype size = statement.size() + textSize(*result);
    if (size > kCachedStatementLimit)
        return result;
    // No entry is evicted on its own: reaching 2000 statements or the text limit drops everything,
    // and the new entry starts a fresh cache.
    if (m_cache.size() >= kCacheStatements || m_cacheText + size > kCacheTextLimit) {
        m_cache.clear();
        m_cacheText = 0;
    }
    m_cache.insert(statement, result);
    m_cacheText += size;
    return result;
}

qsizetype Rewriter::cachedText() const
{
    return m_cacheText;
}

int Rewriter::cachedStatements() const
{
    return int(m_cache.size());
}

} // namespace zanto::engine::sql
