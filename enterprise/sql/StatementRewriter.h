#pragma once

// Internal to the rewriter: rewrites one tokenized statement.

#include "enterprise/sql/Rewriter.h"

#include <QStringList>

namespace zanto::engine::sql
{

struct Range {
    int begin;
    int end; // one past the last token
    bool empty() const { return begin >= end; }
};

// A rewritten expression and what is known of its type.
struct Expr {
    QString text;
    ColumnHint hint;
};

class StatementRewriter
{
public:
    StatementRewriter(const Catalog &catalog, std::vector<Token> tokens);

    Rewritten rewriteStatement();

private:
    // Statements (StatementRewriter.cpp)
    Rewritten rewriteBlock(Range r);
    Rewritten rewriteBlockMember(Range r);
    Rewritten rewriteSetRole(Range r);
    Rewritten rewriteSequenceDdl(Range r);
    Rewritten rewriteDdl(Range r);
    QString rewriteInsert(Range r);
    QString rewriteUpdate(Range r);
    QString rewriteDelete(Range r);
    QString rewriteCall(Range r);
    bool noteBindColumn(Range value, const QString &column);
    // A value written into a column, with the column's write rules.
    QString storedValue(Range value, const QString &column, int position);
    static QString plainTableName(const QString &table);

    // Queries (QueryRewriter.cpp)
    QString rewriteQuery(Range r, std::vector<ColumnHint> *hints = nullptr);
    QString rewriteSelectBranch(Range r, std::vector<ColumnHint> *hints, QString *limit);
    QString rewriteSelectList(Range r, std::vector<ColumnHint> *hints);
    QString rewriteFrom(Range r);
    QString rewriteWhere(Range r, QString *limit);
    QString rewriteOrderBy(Range r);
    QString rewriteWindow(Range r);
    QString rewriteTableRef(Range r, int *next);

    // Expressions (ExpressionRewriter.cpp)
    Expr rewriteExpr(Range r);
    // Oracle's comparison rules on the pieces of an expression: two text
    // literals blank-padded, a text compared with a number converted to a
    // number. Operands carry their hint; other pieces none.
    void compareAsOracle(QStringList &pieces, const std::vector<std::optional<ColumnHint>> &operands) const;
    int parseAtom(int pos, int end, Expr *out);
    int parseTerm(int pos, int end, Expr *out);
    Expr rewriteNameChain(int pos, int end, int *next);
    Expr rewriteCallAt(const QString &name, int open, int *next);
    Expr rewriteGroup(int open);
    ColumnHint typeFromFirstArgument(const QString &name, Range args);
    Expr rewriteCast(Range args);
    Expr rewriteTrim(Range args);
    Expr rewriteListagg(Range args, int *next);
    QString rewriteList(Range r);
    QString tableName(const QStringList &parts) const;
    QString oracleName(Range r) const;

    // Token helpers
    const Token &tok(int i) const { return m_tokens[size_t(i)]; }
    bool isWord(int i, QStringView w) const { return i < int(m_tokens.size()) && tok(i).isWord(w); }
    bool isSymbol(int i, QStringView s) const { return i < int(m_tokens.size()) && tok(i).isSymbol(s); }
    int matching(int open) const { return m_match[size_t(open)]; }
    // Next index at depth 0 of r, skipping parenthesised groups.
    int skip(int i) const;
    // First depth-0 index in [from, end) holding one of the words, or end.
    int findWord(int from, int end, std::initializer_list<const char *> words) const;
    std::vector<Range> splitCommas(Range r) const;
    bool isKeyword(int i) const;
    [[noreturn]] void unsupported(const QString &what) const;
    [[noreturn]] void syntax(int i) const;

    const Catalog &m_catalog;
    std::vector<Token> m_tokens;
    std::vector<int> m_match;
    QSet<QString> m_sequencesUsed;
    std::vector<std::pair<QString, QString>> m_bindColumns;
    QString m_writeTable;
};

} // namespace zanto::engine::sql
