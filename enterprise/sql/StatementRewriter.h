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

// Deepest nesting of parentheses (calls, subqueries, groups) and CASE a
// statement may have; no statement of the system comes near it, and the
// rewriter's recursion stays well inside a thread's stack.
constexpr int kMaxNesting = 200;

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
    QString rewriteSelectBranch(Range r, std::vector<ColumnHint> *hints, QString *limit, bool compound);
    QString rewriteSelectList(Range r, std::vector<ColumnHint> *hints);
    QString rewriteFrom(Range r);
    QString rewriteWhere(Range r, QString *limit);
    QString rewriteOrderBy(Range r);
    QString rewriteWindow(Range r);
    // The source's name for the rest of the query (alias, or the bare
    // table's name) goes to alias when asked.
    QString rewriteTableRef(Range r, int *next, QString *alias = nullptr);
    // ROWNUM limits the rows a query block finds before it groups, sorts
    // or removes duplicates: the block is split around a limited subquery.
    bool rownumNeedsSubquery(Range r, int selectListBegin, int selectListEnd) const;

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
    // Each argument rewritten once, with what is known of its type.
    std::vector<Expr> rewriteArguments(Range args);
    static ColumnHint typeFromFirstArgument(const QString &name, const std::vector<Expr> &args);
    static QString joinTexts(const std::vector<Expr> &items);
    Expr rewriteCast(Range args);
    Expr rewriteTrim(Range args);
    Expr rewriteListagg(Range args, int *next);
    QString rewriteList(Range r);
    QString tableName(const QStringList &parts) const;
    QString oracleName(Range r) const;

    // Token helpers. Past either end of the statement stands a token that
    // matches nothing, so a statement cut short reads as a syntax error.
    const Token &tok(int i) const
    {
        return i >= 0 && i < int(m_tokens.size()) ? m_tokens[size_t(i)] : endToken();
    }
    static const Token &endToken();
    bool isWord(int i, QStringView w) const { return tok(i).isWord(w); }
    bool isSymbol(int i, QStringView s) const { return tok(i).isSymbol(s); }
    int matching(int open) const { return m_match[size_t(open)]; }
    // Next index at depth 0 of r, skipping parenthesised groups.
    int skip(int i) const;
    // First depth-0 index in [from, end) holding one of the words, or end.
    int findWord(int from, int end, std::initializer_list<const char *> words) const;
    std::vector<Range> splitCommas(Range r) const;
    // The numbered parameter standing for a bind name while the text is
    // put together; placeParameters turns them into plain ? in the order
    // they appear, and lists the names in that order.
    QString parameter(const QString &bindName);
    void placeParameters(Rewritten &out);
    // Refuses a statement nested deeper than kMaxNesting before any
    // recursion starts, so the rewriter's stack stays bounded.
    void checkNesting() const;
    bool isKeyword(int i) const;
    [[noreturn]] void unsupported(const QString &what) const;
    [[noreturn]] void syntax(int i) const;

    const Catalog &m_catalog;
    std::vector<Token> m_tokens;
    std::vector<int> m_match;
    std::vector<QString> m_parameters; // of the statement being rewritten
    QHash<QString, int> m_parameterNumbers;
    QHash<QString, int> m_bindUses; // how often each bind name appears
    QSet<QString> m_sequencesUsed;
    std::vector<std::pair<QString, QString>> m_bindColumns;
    QString m_writeTable;
    QString m_callee; // the routine rewriteCall found last
};

} // namespace zanto::engine::sql
