// Statements: DML, anonymous blocks, role and sequence commands, DDL.

#include "enterprise/sql/StatementRewriter.h"

#include "enterprise/EngineError.h"

namespace zanto::engine::sql
{

namespace
{

// Built once, on first use, as a function-local static. Entries are upper case, and isKeyword
// upper-cases the token text before looking it up.
const QSet<QString> &keywords()
{
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char *w :
             {"SELECT",  "FROM",      "WHERE",   "GROUP",  "BY",       "HAVING",    "ORDER",  "UNION",
              "ALL",     "INTERSECT", "MINUS",   "EXCEPT", "AND",      "OR",        "NOT",    "IS",
              "IN",      "LIKE",      "BETWEEN", "EXISTS", "CASE",     "WHEN",      "THEN",   "ELSE",
              "END",     "AS",        "ON",      "JOIN",   "INNER",    "LEFT",      "RIGHT",  "FULL",
              "OUTER",   "CROSS",     "NATURAL", "USING",  "DISTINCT", "UNIQUE",    "ASC",    "DESC",
              "NULLS",   "INTO",      "VALUES",  "SET",    "UPDATE",   "DELETE",    "INSERT", "WITH",
              "PRIOR",   "CONNECT",   "START",   "FOR",    "OVER",     "PARTITION", "ROWS",   "RANGE",
              "ESCAPE",  "FETCH",     "OFFSET",  "NULL",   "WITHIN",   "KEEP",      "MERGE",  "BEGIN",
              "DECLARE", "COMMIT",    "ROLLBACK"}) {
            s.insert(QString::fromLatin1(w));
        }
        return s;
    }();
    return words;
}

} // namespace

// Every parenthesis is paired up front, so m_match maps each '(' to its ')' and each ')' back to
// its '(', while all other tokens stay -1. skip depends on these pairs, and unbalanced or
// over-nested statements are rejected before any rewriting starts.
StatementRewriter::StatementRewriter(const Catalog &catalog, std::vector<Token> tokens)
    : m_catalog(catalog), m_tokens(std::move(tokens)), m_match(m_tokens.size(), -1)
{
    std::vector<int> open;
    for (int i = 0; i < int(m_tokens.size()); ++i) {
        if (isSymbol(i, u"(")) {
            open.push_back(i);
        } else if (isSymbol(i, u")")) {
            // A ')' with nothing open fails at once, e.g. f(a)) fails at the second ')'; any '('
            // still open after the scan fails below.
            if (open.empty())
                throw EngineError(
                    QStringLiteral("ORA-00933: SQL command not properly ended (unbalanced ')')"));
            m_match[size_t(open.back())] = i;
            m_match[size_t(i)] = open.back();
            open.pop_back();
        }
    }
    if (!open.empty())
        throw EngineError(QStringLiteral("ORA-00907: missing right parenthesis"));
    checkNesting();
}

// Each distinct bind name gets a one-based number in the order it is first seen, and the same name
// always gets the same number: :A, :B, :A give ?1, ?2, ?1.
QString StatementRewriter::parameter(const QString &bindName)
{
    auto it = m_parameterNumbers.constFind(bindName);
    if (it == m_parameterNumbers.constEnd()) {
        m_parameters.push_back(bindName);
        it = m_parameterNumbers.insert(bindName, int(m_parameters.size()));
    }
    return QLatin1Char('?') + QString::number(it.value());
}

// Turns the numbered ?N markers back into plain ? and lists the bind name for each occurrence in
// text order, so that values can be bound by position: ?1 … ?2 … ?1 becomes ? … ? … ? with
// parameters A, B, A.
void StatementRewriter::placeParameters(Rewritten &out)
{
    out.parameters.clear();
    // With no recorded parameters the text is left untouched, even if it contains ?.
    if (m_parameters.empty())
        return;
    // The text is the rewriter's own: literals in '...', names in "...",
    // no comments, so a ? outside them is one of its parameters.
    QString sql;
    sql.reserve(out.sql.size());
    const QString &in = out.sql;
    const qsizetype n = in.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = in[i];
        // Quoted runs are copied unchanged, doubled quotes included, so a ? inside a literal or a
        // name is never replaced; qMin keeps an unclosed run within the text.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (in[j] == c) {
                    if (j + 1 < n && in[j + 1] == c) {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            sql += QStringView(in).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('?')) {
            qsizetype j = i + 1;
            int number = 0;
            while (j < n && in[j].isDigit())
                number = number * 10 + in[j++].digitValue();
            // Only numbers that name a recorded parameter are replaced; a bare ? or an
            // out-of-range number is copied as it stands.
            if (number >= 1 && size_t(number) <= m_parameters.size()) {
                out.parameters.push_back(m_parameters[size_t(number) - 1]);
                sql += QLatin1Char('?');
                i = j;
                continue;
            }
        }
        sql += c;
        ++i;
    }
    out.sql = std::move(sql);
}

// A single shared Symbol token with empty text; isSymbol and isWord checks against any non-empty
// text fail on it.
const Token &StatementRewriter::endToken()
{
    static const Token end{TokenKind::Symbol, QString(), 0, false};
    return end;
}

// Depth is the sum of the open parentheses, the open CASE expressions and the current run of
// consecutive + or - signs. Any other token resets the run. END only closes a level when a CASE is
// open, so the END of a block cannot push the count below zero.
void StatementRewriter::checkNesting() const
{
    // Parentheses and CASE open a level each; a run of signs (- - - 1)
    // nests as deeply as parentheses do.
    int parentheses = 0;
    int cases = 0;
    int signs = 0;
    for (const Token &t : m_tokens) {
        if (t.isSymbol(u"("))
            ++parentheses;
        else if (t.isSymbol(u")"))
            --parentheses;
        else if (t.isWord(u"CASE"))
            ++cases;
        else if (t.isWord(u"END") && cases > 0)
            --cases;
        signs = t.isSymbol(u"-") || t.isSymbol(u"+") ? signs + 1 : 0;
        if (parentheses + cases + signs > kMaxNesting)
            throw EngineError(
                QStringLiteral("ORA-03001: unimplemented feature: statement nested more than %1 "
                               "levels deep (parentheses, calls, CASE, subqueries) at position %2")
                    .arg(kMaxNesting)
                    .arg(t.offset + 1));
    }
}

// From a '(' the scan jumps just past its matching ')', so every loop stepping with skip sees only
// tokens at its own level; the check m_match > i lets only opening parentheses jump.
int StatementRewriter::skip(int i) const
{
    if (i < int(m_tokens.size()) && isSymbol(i, u"(") && m_match[size_t(i)] > i)
        return m_match[size_t(i)] + 1;
    return i + 1;
}

// Returns the first top-level unquoted identifier in [from, end) that matches any of the words,
// ignoring case, or end when none does; callers test the result against end.
int StatementRewriter::findWord(int from, int end, std::initializer_list<const char *> words) const
{
    for (int i = from; i < end; i = skip(i)) {
        if (tok(i).kind != TokenKind::Identifier)
            continue;
        for (const char *w : words)
            if (tok(i).text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
                return i;
    }
    return end;
}

// Splits on top-level commas only, since commas inside parentheses are stepped over by skip. An
// empty range gives no pieces, while a,,b gives an empty middle piece and a trailing comma an
// empty last one.
std::vector<Range> StatementRewriter::splitCommas(Range r) const
{
    std::vector<Range> out;
    if (r.empty())
        return out;
    int start = r.begin;
    for (int i = r.begin; i < r.end; i = skip(i)) {
        if (isSymbol(i, u",")) {
            out.push_back({start, i});
            start = i + 1;
        }
    }
    out.push_back({start, r.end});
    return out;
}

bool StatementRewriter::isKeyword(int i) const
{
    return tok(i).kind == TokenKind::Identifier && keywords().contains(tok(i).text.toUpper());
}

// Both this and syntax always throw; callers rely on their not returning.
void StatementRewriter::unsupported(const QString &what) const
{
    throw EngineError(
        QStringLiteral("ORA-03001: unimplemented feature: %1 is not supported by this database").arg(what));
}

// An index at or past the end means the statement stopped early and is reported as an unexpected
// end.
void StatementRewriter::syntax(int i) const
{
    if (i >= int(m_tokens.size()))
        throw EngineError(QStringLiteral("ORA-00921: unexpected end of SQL command"));
    throw EngineError(QStringLiteral("ORA-00933: SQL command not properly ended near \"%1\" at position %2")
                          .arg(tok(i).text)
                          .arg(tok(i).offset + 1));
}

// Chooses the rewrite by the first one or two tokens. Query, DML, COMMIT, ROLLBACK and CALL
// results pass through placeParameters at the end. Blocks, SET ROLE and DDL return directly from
// their own rewrites.
Rewritten StatementRewriter::rewriteStatement()
{
    int end = int(m_tokens.size());
    if (end == 0)
        throw EngineError(QStringLiteral("ORA-00900: invalid SQL statement"));
    // Blocks are split off before the semicolon handling below, because inside a block semicolons
    // separate the member statements.
    if (isWord(0, u"BEGIN") || isWord(0, u"DECLARE"))
        return rewriteBlock({0, end});
    // Plain statements may carry a trailing semicolon; Oracle refuses it but
    // nothing is gained by refusing it here.
    while (end > 0 && isSymbol(end - 1, u";"))
        --end;
    // A semicolon still left at top level means more than one statement; semicolons inside
    // parentheses are stepped over by skip.
    for (int i = 0; i < end; i = skip(i))
        if (isSymbol(i, u";"))
            throw EngineError(QStringLiteral("ORA-00911: invalid character ';' (one statement at a time)"));
    const Range r{0, end};
    Rewritten out;
    if (isWord(0, u"SELECT") || isWord(0, u"WITH")) {
        out.kind = Rewritten::Kind::Query;
        out.sql = rewriteQuery(r, &out.hints);
    } else if (isSymbol(0, u"(")) {
        out.kind = Rewritten::Kind::Query;
        out.sql = rewriteQuery(r, &out.hints);
    } else if (isWord(0, u"INSERT")) {
        out.sql = rewriteInsert(r);
        out.bindColumns = std::move(m_bindColumns);
        out.table = m_writeTable;
    } else if (isWord(0, u"UPDATE")) {
        out.sql = rewriteUpdate(r);
        out.bindColumns = std::move(m_bindColumns);
        out.table = m_writeTable;
    } else if (isWord(0, u"DELETE")) {
        out.sql = rewriteDelete(r);
    } else if (isWord(0, u"SET") && isWord(1, u"ROLE")) {
        return rewriteSetRole(r);
    } else if (isWord(0, u"COMMIT") && end <= 2) {
        out.kind = Rewritten::Kind::Commit;
    } else if (isWord(0, u"ROLLBACK") && end <= 2) {
        out.kind = Rewritten::Kind::Rollback;
    } else if ((isWord(0, u"CREATE") || isWord(0, u"DROP")) &&
               findWord(1, qMin(end, 3), {"SEQUENCE"}) < qMin(end, 3)) {
        return rewriteSequenceDdl(r);
    } else if (isWord(0, u"CREATE") || isWord(0, u"DROP") || isWord(0, u"ALTER")) {
        return rewriteDdl(r);
    } else if (isWord(0, u"TRUNCATE") && isWord(1, u"TABLE")) {
        // The range starts at TABLE so that it sits where DELETE would, and rewriteDelete's scan
        // from begin + 1 lands on the table name.
        out.sql = rewriteDelete({1, end});
    } else if (isWord(0, u"CALL") || isWord(0, u"EXEC") || isWord(0, u"EXECUTE")) {
        out.kind = Rewritten::Kind::Call;
        out.sql = rewriteCall({1, end});
        out.routine = m_callee;
    } else {
        throw EngineError(
            QStringLiteral("ORA-00900: invalid SQL statement: %1 is not supported by this database")
                .arg(tok(0).text.toUpper()));
    }
    placeParameters(out);
    return out;
}

// Accepts only BEGIN, then plain statements each ended by ';', then END. Each member is rewritten
// on its own into block.statements. PL/SQL control words and := at top level are refused, and
// empty members such as those from ;; are skipped.
Rewritten StatementRewriter::rewriteBlock(Range r)
{
    if (isWord(r.begin, u"DECLARE"))
        unsupported(QStringLiteral("DECLARE section in a block"));
    int end = r.end;
    if (isSymbol(end - 1, u";"))
        --end;
    // After an optional final semicolon the last token must be END, which is then left out of the
    // member scan.
    if (!isWord(end - 1, u"END"))
        throw EngineError(QStringLiteral("PLS-00103: block does not end with END;"));
    --end;
    Rewritten block;
    block.kind = Rewritten::Kind::Block;
    int start = r.begin + 1;
    for (int i = start; i < end; i = skip(i)) {
        if (isWord(i, u"BEGIN") || isWord(i, u"IF") || isWord(i, u"LOOP") || isWord(i, u"EXCEPTION") ||
            isWord(i, u"WHILE") || isWord(i, u"RAISE") || isWord(i, u"RETURN") || isWord(i, u"EXIT") ||
            isSymbol(i, u":=")) {
            unsupported(QStringLiteral("PL/SQL %1 in a block").arg(tok(i).text.toUpper()));
        }
        if (isSymbol(i, u";")) {
            if (i > start)
                block.statements.push_back(rewriteBlockMember({start, i}));
            start = i + 1;
        }
    }
    // The last member must also end with ';': BEGIN COMMIT END; fails here because COMMIT has no
    // semicolon.
    if (start < end)
        throw EngineError(QStringLiteral("PLS-00103: missing ';' after the last statement of the block"));
    return block;
}

// Resets the per-statement state so that each member numbers its parameters from ?1. A member that
// matches none of the known forms is handled as a routine call, e.g. pkg.proc(:a).
Rewritten StatementRewriter::rewriteBlockMember(Range r)
{
    Rewritten out;
    const int n = r.end - r.begin;
    m_sequencesUsed.clear();
    // Each statement of a block is compiled alone, with its own numbers.
    m_parameters.clear();
    m_parameterNumbers.clear();
    if (isWord(r.begin, u"COMMIT") && n == 1) {
        out.kind = Rewritten::Kind::Commit;
    } else if (isWord(r.begin, u"ROLLBACK") && n == 1) {
        out.kind = Rewritten::Kind::Rollback;
    } else if (isWord(r.begin, u"NULL") && n == 1) {
        out.kind = Rewritten::Kind::Nothing;
    } else if (isWord(r.begin, u"INSERT")) {
        m_bindColumns.clear();
        out.sql = rewriteInsert(r);
        out.bindColumns = std::move(m_bindColumns);
        out.table = m_writeTable;
    } else if (isWord(r.begin, u"UPDATE")) {
        m_bindColumns.clear();
        out.sql = rewriteUpdate(r);
        out.bindColumns = std::move(m_bindColumns);
        out.table = m_writeTable;
    } else if (isWord(r.begin, u"DELETE")) {
        out.sql = rewriteDelete(r);
    } else if (isWord(r.begin, u"SELECT")) {
        unsupported(QStringLiteral("SELECT INTO in a block"));
    } else {
        out.kind = Rewritten::Kind::Call;
        out.sql = rewriteCall(r);
        out.routine = m_callee;
    }
    placeParameters(out);
    return out;
}

// The dotted name is upper-cased and must appear in m_catalog.routines. Any argument list must be
// one parenthesized group reaching the end of the range. proc(1) becomes SELECT "PROC"(1), with
// the whole dotted name quoted as one identifier.
QString StatementRewriter::rewriteCall(Range r)
{
    if (r.empty() || tok(r.begin).kind != TokenKind::Identifier)
        syntax(r.begin);
    QStringList parts;
    int i = r.begin;
    for (;;) {
        if (tok(i).kind != TokenKind::Identifier)
            syntax(i);
        parts << tok(i).text.toUpper();
        ++i;
        // A dot only continues the name when at least one token follows it.
        if (i + 1 < r.end && isSymbol(i, u".")) {
            ++i;
            continue;
        }
        break;
    }
    const QString name = parts.join(QLatin1Char('.'));
    if (!m_catalog.routines.contains(name))
        throw EngineError(QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name));
    m_callee = name;
    QString args;
    if (i < r.end) {
        if (!isSymbol(i, u"(") || matching(i) != r.end - 1)
            syntax(i);
        args = rewriteList({i + 1, r.end - 1});
    }
    return QStringLiteral("SELECT %1(%2)").arg(quoteIdentifier(name), args);
}

// Absolute indices are used because this is reached only from rewriteStatement, where the range
// starts at 0. An unquoted role is upper-cased and a quoted one kept as written. The password is
// taken as lexed, unquoted or quoted, with no case folding, and a number is accepted too.
Rewritten StatementRewriter::rewriteSetRole(Range r)
{
    // SET ROLE name IDENTIFIED BY password
    if (r.end - r.begin != 6 || !isWord(3, u"IDENTIFIED") || !isWord(4, u"BY"))
        throw EngineError(QStringLiteral("ORA-00933: expected SET ROLE <role> IDENTIFIED BY <password>"));
    Rewritten out;
    out.kind = Rewritten::Kind::SetRole;
    const Token &role = tok(2);
    const Token &password = tok(5);
    if (!(role.kind == TokenKind::Identifier || role.kind == TokenKind::QuotedIdentifier) ||
        !(password.kind == TokenKind::Identifier || password.kind == TokenKind::QuotedIdentifier ||
          password.kind == TokenKind::Number))
        throw EngineError(QStringLiteral("ORA-00933: expected SET ROLE <role> IDENTIFIED BY <password>"));
    out.role = role.kind == TokenKind::Identifier ? role.text.toUpper() : role.text;
    out.password = password.text;
    return out;
}

// The name begins two tokens in, after CREATE SEQUENCE or DROP SEQUENCE, with each dotted part
// upper-cased. START WITH and INCREMENT BY read their numbers with toLongLong, which gives 0 for
// text that is not a number. Since '-' is lexed as its own token, INCREMENT BY -5 is read as sign
// plus 5, giving -5.
Rewritten StatementRewriter::rewriteSequenceDdl(Range r)
{
    Rewritten out;
    const bool create = isWord(r.begin, u"CREATE");
    out.kind = create ? Rewritten::Kind::CreateSequence : Rewritten::Kind::DropSequence;
    int i = r.begin + 2;
    QStringList parts;
    for (;;) {
        if (i >= r.end || tok(i).kind != TokenKind::Identifier)
            syntax(i);
        parts << tok(i).text.toUpper();
        ++i;
        if (isSymbol(i, u".")) {
            ++i;
            continue;
        }
        break;
    }
    out.sequence = parts.join(QLatin1Char('.'));
    while (i < r.end) {
        if (isWord(i, u"START") && isWord(i + 1, u"WITH") && i + 2 < r.end) {
            out.start = tok(i + 2).text.toLongLong();
            i += 3;
        } else if (isWord(i, u"INCREMENT") && isWord(i + 1, u"BY") && i + 2 < r.end) {
            int k = i + 2;
            const bool negative = isSymbol(k, u"-");
            if (negative)
                ++k;
            out.increment = tok(k).text.toLongLong() * (negative ? -1 : 1);
            i = k + 1;
        } else if (isWord(i, u"CACHE") || isWord(i, u"MINVALUE") || isWord(i, u"MAXVALUE")) {
            i += 2; // caching and bounds do not change which values come out here
        } else {
            ++i; // NOCACHE, NOCYCLE, ORDER, NOORDER
        }
    }
    // INCREMENT BY 0, or a value that fails to parse, is refused here.
    if (out.increment == 0)
        throw EngineError(QStringLiteral("ORA-04002: INCREMENT must be a non-zero integer"));
    return out;
}

// Writes the tokens back one by one, restoring a single space wherever the source had a gap, and
// upper-cases unquoted words. schema.name pairs go through tableName, and the query after AS in
// CREATE VIEW is rewritten by rewriteQuery, which ends the loop. An empty string literal is
// written as NULL, as Oracle treats '' as null.
Rewritten StatementRewriter::rewriteDdl(Range r)
{
    Rewritten out;
    out.kind = Rewritten::Kind::Ddl;
    QStringList parts;
    int i = r.begin;
    while (i < r.end) {
        const Token &t = tok(i);
        if (t.isWord(u"AS") && findWord(r.begin, i, {"VIEW"}) < i) {
            // CREATE VIEW name AS <query>
            parts << QStringLiteral(" AS ") + rewriteQuery({i + 1, r.end});
            break;
        }
        const QString space = t.spaceBefore ? QStringLiteral(" ") : QString();
        // A dotted pair is treated as schema-qualified only when its first part is a schema in the
        // catalog; otherwise its tokens are written one by one.
        if (t.kind == TokenKind::Identifier && m_catalog.schemas.contains(t.text.toUpper()) &&
            isSymbol(i + 1, u".") && i + 2 < r.end &&
            (tok(i + 2).kind == TokenKind::Identifier || tok(i + 2).kind == TokenKind::QuotedIdentifier)) {
            const Token &n = tok(i + 2);
            parts << space + tableName({t.text.toUpper(),
                                        n.kind == TokenKind::Identifier ? n.text.toUpper() : n.text});
            i += 3;
            continue;
        }
        switch (t.kind) {
        case TokenKind::String:
            parts << space + (t.text.isEmpty() ? QStringLiteral("NULL") : quoteString(t.text));
            break;
        case TokenKind::QuotedIdentifier:
            parts << space + quoteIdentifier(t.text);
            break;
        case TokenKind::Bind:
            throw EngineError(
                QStringLiteral("ORA-01027: bind variables not allowed for data definition operations"));
        case TokenKind::Identifier:
            if (t.isWord(u"SYSDATE"))
                unsupported(QStringLiteral("SYSDATE in a definition"));
            parts << space + t.text.toUpper();
            break;
        default:
            parts << space + t.text;
        }
        ++i;
    }
    out.sql = parts.join(QString());
    return out;
}

// The target may come back from rewriteTableRef with an alias, which is cut off. Listed columns
// are kept twice: in SQL form for the column list, and plain for the table and column names that
// ORA_STORE receives.
QString StatementRewriter::rewriteInsert(Range r)
{
    if (r.end - r.begin < 2)
        syntax(r.end);
    if (!isWord(r.begin + 1, u"INTO"))
        unsupported(QStringLiteral("multi-table INSERT"));
    int next = r.begin + 2;
    QString table = rewriteTableRef({r.begin + 2, r.end}, &next);
    // INSERT targets take no alias in SQLite's grammar when not needed.
    const int asAt = int(table.indexOf(QLatin1String(" AS ")));
    if (asAt >= 0)
        table.truncate(asAt);
    m_writeTable = plainTableName(table);
    int i = next;
    QString sql = QStringLiteral("INSERT INTO ") + table;
    QStringList columns;
    QStringList plainColumns;
    // A parenthesis after the table is a column list unless a subquery begins inside it, as in
    // INSERT INTO t (SELECT …).
    if (isSymbol(i, u"(") && !(isWord(i + 1, u"SELECT") || isWord(i + 1, u"WITH"))) {
        for (const Range &c : splitCommas({i + 1, matching(i)})) {
            if (c.end - c.begin != 1)
                syntax(c.begin);
            const Token &t = tok(c.begin);
            columns << (t.kind == TokenKind::QuotedIdentifier ? quoteIdentifier(t.text) : t.text.toUpper());
            plainColumns << (t.kind == TokenKind::QuotedIdentifier ? t.text : t.text.toUpper());
        }
        sql += QStringLiteral(" (%1)").arg(columns.join(QLatin1String(", ")));
        i = matching(i) + 1;
    }
    if (findWord(i, r.end, {"RETURNING", "RETURN"}) < r.end)
        unsupported(QStringLiteral("RETURNING INTO"));
    // The VALUES group must reach the end of the statement. plainColumns.value gives an empty name
    // past the last listed column, so storedValue then falls back to the value's position.
    if (isWord(i, u"VALUES")) {
        if (!isSymbol(i + 1, u"(") || matching(i + 1) != r.end - 1)
            syntax(i + 1);
        const auto values = splitCommas({i + 2, r.end - 1});
        QStringList stored;
        for (size_t k = 0; k < values.size(); ++k)
            stored << storedValue(values[k], plainColumns.value(int(k)), int(k) + 1);
        sql += QStringLiteral(" VALUES (%1)").arg(stored.join(QLatin1String(", ")));
    } else if (!columns.isEmpty()) {
        // The query's columns get names of their own, so that each can be
        // written with its column's rules.
        QStringList names;
        QStringList stored;
        for (int k = 0; k < plainColumns.size(); ++k) {
            // For columns A, B of table T this produces INSERT INTO T (A, B) WITH ORA_ROWS
            // (ORA_C1, ORA_C2) AS (query) SELECT ORA_STORE(ORA_C1, 'T', 'A'), ORA_STORE(ORA_C2,
            // 'T', 'B') FROM ORA_ROWS.
            names << QStringLiteral("ORA_C%1").arg(k + 1);
            stored << QStringLiteral("ORA_STORE(ORA_C%1, %2, %3)")
                          .arg(k + 1)
                          .arg(quoteString(m_writeTable), quoteString(plainColumns[k]));
        }
        sql += QStringLiteral(" WITH ORA_ROWS (%1) AS (%2) SELECT %3 FROM ORA_ROWS")
                   .arg(names.join(QLatin1String(", ")), rewriteQuery({i, r.end}),
                        stored.join(QLatin1String(", ")));
    } else {
        // With neither VALUES nor a column list, the query's rows are inserted without ORA_STORE
        // wrapping.
        sql += QLatin1Char(' ') + rewriteQuery({i, r.end});
    }
    return sql;
}

// Strips the outer quotes and undoes doubling, so "My""T" becomes My"T; a name not starting with a
// quote is returned unchanged.
QString StatementRewriter::plainTableName(const QString &table)
{
    if (!table.startsWith(QLatin1Char('"')))
        return table;
    return table.mid(1, table.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
}

// A value that is a lone bind used once is recorded against its column and returned bare. Any
// other value is wrapped as ORA_STORE(value, 'table', 'column'), or with the one-based position
// when no column name is known. UPDATE passes position 0, but always with a column name.
QString StatementRewriter::storedValue(Range value, const QString &column, int position)
{
    const QString text = rewriteExpr(value).text;
    if (!column.isEmpty() && noteBindColumn(value, column))
        return text;
    // Without a column list the column is known by its place in the table.
    return QStringLiteral("ORA_STORE(%1, %2, %3)")
        .arg(text, quoteString(m_writeTable),
             column.isEmpty() ? QString::number(position) : quoteString(column));
}

bool StatementRewriter::noteBindColumn(Range value, const QString &column)
{
    if (value.end - value.begin != 1 || tok(value.begin).kind != TokenKind::Bind)
        return false;
    // A bind read elsewhere in the statement must keep the value as bound;
    // the column's rules then apply in SQL instead.
    const QString &name = tok(value.begin).text;
    // An empty map means the counts are not made yet, so they are filled on the first call for the
    // whole token list. VALUES (:A, :A) counts :A twice, so both values are wrapped in ORA_STORE.
    if (m_bindUses.isEmpty()) {
        // Counted once for the statement: an INSERT may have thousands.
        for (const Token &t : m_tokens)
            if (t.kind == TokenKind::Bind)
                ++m_bindUses[t.text]; // upper case already
    }
    if (m_bindUses.value(name) > 1)
        return false;
    m_bindColumns.emplace_back(name, column);
    return true;
}

// The UPDATE keeps the table with its alias, while m_writeTable uses only the part before " AS ".
// The SET list runs to the first top-level WHERE or to the end, and SET directly followed by WHERE
// is a syntax error.
QString StatementRewriter::rewriteUpdate(Range r)
{
    int next = r.begin + 1;
    const QString table = rewriteTableRef({r.begin + 1, r.end}, &next);
    m_writeTable = plainTableName(table.section(QLatin1String(" AS "), 0, 0));
    if (!isWord(next, u"SET"))
        syntax(next);
    const int where = findWord(next, r.end, {"WHERE"});
    if (where == next + 1)
        syntax(where);
    if (findWord(next, r.end, {"RETURNING", "RETURN"}) < r.end)
        unsupported(QStringLiteral("RETURNING INTO"));
    QStringList assignments;
    for (const Range &a : splitCommas({next + 1, where})) {
        int eq = a.begin;
        // Finds the top-level '=' of one assignment; an '=' in first place means there is no
        // target.
        while (eq < a.end && !isSymbol(eq, u"="))
            eq = skip(eq);
        if (eq >= a.end || eq == a.begin)
            syntax(a.begin);
        QString target;
        // A tuple target takes the last token of each listed column, upper-cased, so any qualifier
        // is dropped. Its value goes through rewriteExpr without ORA_STORE.
        if (isSymbol(a.begin, u"(")) {
            QStringList cols;
            for (const Range &c : splitCommas({a.begin + 1, matching(a.begin)})) {
                if (c.empty())
                    syntax(c.begin);
                cols << tok(c.end - 1).text.toUpper();
            }
            target = QStringLiteral("(%1)").arg(cols.join(QLatin1String(", ")));
        } else {
            // SQLite takes no qualifier on the assigned column.
            const Token &col = tok(eq - 1);
            target = col.kind == TokenKind::QuotedIdentifier ? quoteIdentifier(col.text) : col.text.toUpper();
            assignments << target + QStringLiteral(" = ") +
                               storedValue({eq + 1, a.end},
                                           col.kind == TokenKind::QuotedIdentifier ? col.text
                                                                                   : col.text.toUpper(),
                                           0);
            continue;
        }
        assignments << target + QStringLiteral(" = ") + rewriteExpr({eq + 1, a.end}).text;
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table, assignments.join(QLatin1String(", ")));
    if (where < r.end) {
        QString limit;
        // A row limit reported through limit is refused for UPDATE, and an empty condition drops
        // the WHERE clause altogether.
        const QString condition = rewriteWhere({where + 1, r.end}, &limit);
        if (!limit.isEmpty())
            unsupported(QStringLiteral("ROWNUM in UPDATE"));
        if (!condition.isEmpty())
            sql += QStringLiteral(" WHERE ") + condition;
    }
    return sql;
}

QString StatementRewriter::rewriteDelete(Range r)
{
    // FROM is optional, so DELETE t and DELETE FROM t give the same result; anything after the
    // table must begin with WHERE.
    int i = r.begin + 1;
    if (isWord(i, u"FROM"))
        ++i;
    int next = i;
    const QString table = rewriteTableRef({i, r.end}, &next);
    QString sql = QStringLiteral("DELETE FROM ") + table;
    if (next < r.end) {
        if (!isWord(next, u"WHERE"))
            syntax(next);
        QString limit;
        const QString condition = rewriteWhere({next + 1, r.end}, &limit);
        if (!limit.isEmpty())
            unsupported(QStringLiteral("ROWNUM in DELETE"));
        if (!condition.isEmpty())
            sql += QStringLiteral(" WHERE ") + condition;
    }
    return sql;
}

} // namespace zanto::engine::sql
