// Queries: select lists with Oracle's result names, FROM with schema
// tables, ROWNUM limits, ORDER BY with Oracle's NULL placement.

#include "enterprise/sql/StatementRewriter.h"

#include "enterprise/EngineError.h"

namespace zanto::engine::sql
{

// Rewrites a full query: an optional WITH prefix, then one or more SELECT branches joined by set
// operators, then a trailing LIMIT taken from ROWNUM or FETCH. Only the first branch fills hints,
// since the result columns take their names from it. Example: "SELECT a FROM t WHERE ROWNUM <= 5"
// leaves limit "5" and ends in " LIMIT 5".
QString StatementRewriter::rewriteQuery(Range r, std::vector<ColumnHint> *hints)
{
    QString prefix;
    int i = r.begin;
    // Each CTE is a name, an optional parenthesised column list, then AS with a parenthesised
    // query whose body is rewritten recursively. A comma after the body starts the next CTE.
    if (isWord(i, u"WITH")) {
        QStringList ctes;
        ++i;
        for (;;) {
            if (i >= r.end ||
                !(tok(i).kind == TokenKind::Identifier || tok(i).kind == TokenKind::QuotedIdentifier))
                syntax(i);
            QString cte = tok(i).text;
            ++i;
            if (isSymbol(i, u"(")) {
                cte += QStringLiteral(" (%1)").arg(rewriteList({i + 1, matching(i)}));
                i = matching(i) + 1;
            }
            if (!isWord(i, u"AS") || !isSymbol(i + 1, u"("))
                syntax(i);
            const int open = i + 1;
            cte += QStringLiteral(" AS (%1)").arg(rewriteQuery({open + 1, matching(open)}));
            ctes << cte;
            i = matching(open) + 1;
            if (isSymbol(i, u",")) {
                ++i;
                continue;
            }
            break;
        }
        prefix = QStringLiteral("WITH ") + ctes.join(QLatin1String(", ")) + QLatin1Char(' ');
    }

    // Compound queries: UNION [ALL], INTERSECT, MINUS.
    std::vector<Range> branches;
    QStringList operators;
    int branchStart = i;
    for (int j = i; j < r.end; j = skip(j)) {
        if (isWord(j, u"UNION") || isWord(j, u"INTERSECT") || isWord(j, u"MINUS") || isWord(j, u"EXCEPT")) {
            branches.push_back({branchStart, j});
            QString op = tok(j).text.toUpper();
            // SQLite spells Oracle's MINUS as EXCEPT.
            if (op == QLatin1String("MINUS"))
                op = QStringLiteral("EXCEPT");
            // ALL is consumed here, so the next branch starts after it rather than at it.
            if (isWord(j + 1, u"ALL")) {
                op += QStringLiteral(" ALL");
                ++j;
            }
            operators << op;
            branchStart = j + 1;
        }
    }
    branches.push_back({branchStart, r.end});
    const bool compound = branches.size() > 1;
    QStringList parts;
    QString limit;
    for (size_t b = 0; b < branches.size(); ++b) {
        const Range &branch = branches[b];
        // A branch refused here is one whose first "(" closes on its last token, e.g. "(SELECT
        // ...) UNION ...".
        if (branch.end - branch.begin >= 2 && isSymbol(branch.begin, u"(") &&
            matching(branch.begin) == branch.end - 1)
            unsupported(QStringLiteral("parenthesised query in a compound query"));
        // Branch b is preceded by operator b-1, so parts alternate branch, operator, branch.
        if (b > 0)
            parts << operators[int(b) - 1];
        parts << rewriteSelectBranch(branch, b == 0 ? hints : nullptr, &limit, compound);
        // FETCH FIRST ends a compound query and limits all of it.
        if (!limit.isEmpty() && b + 1 < branches.size())
            unsupported(QStringLiteral("FETCH FIRST inside a branch of a compound query"));
    }
    QString sql = prefix + parts.join(QLatin1Char(' '));
    // In a compound query a branch's ROWNUM always goes into a subquery, so the limit here comes
    // only from FETCH/OFFSET. It may already carry an offset, e.g. "10 OFFSET 5".
    if (!limit.isEmpty())
        sql += QStringLiteral(" LIMIT ") + limit;
    return sql;
}

// Decides whether a ROWNUM limit must be applied to the source rows in a subquery instead of as a
// trailing LIMIT. Example: "SELECT COUNT(*) FROM t WHERE ROWNUM <= 10" counts at most 10 rows in
// Oracle, while a trailing LIMIT 10 would only cap the single count row. r.begin is the SELECT
// token.
bool StatementRewriter::rownumNeedsSubquery(Range r, int selectListBegin, int selectListEnd) const
{
    // Anything that works on the rows as a set must see only the rows
    // ROWNUM lets through, so a LIMIT at the end of the query is too late.
    if (isWord(r.begin + 1, u"DISTINCT") || isWord(r.begin + 1, u"UNIQUE"))
        return true;
    // Grouping, ordering or FETCH/OFFSET anywhere after the select list work on the set of rows.
    if (findWord(selectListEnd, r.end, {"GROUP", "HAVING", "ORDER", "FETCH", "OFFSET"}) < r.end)
        return true;
    for (int k = selectListBegin; k < selectListEnd; ++k) {
        if (isSymbol(k, u"(") && (isWord(k + 1, u"SELECT") || isWord(k + 1, u"WITH"))) {
            k = matching(k); // a subquery aggregates its own rows
            continue;
        }
        if (isWord(k, u"OVER"))
            return true;
        for (const char16_t *aggregate : {u"COUNT", u"SUM", u"MIN", u"MAX", u"AVG", u"LISTAGG"})
            if (isWord(k, aggregate) && isSymbol(k + 1, u"("))
                return true;
    }
    return false;
}

// Rewrites one SELECT branch clause by clause. A ROWNUM limit either goes into a subquery over the
// single source or is handed back through limit for a trailing LIMIT. FETCH/OFFSET also set limit.
// compound forces the subquery, because a trailing LIMIT would cut the whole compound query.
QString StatementRewriter::rewriteSelectBranch(Range r, std::vector<ColumnHint> *hints, QString *limit,
                                               bool compound)
{
    if (!isWord(r.begin, u"SELECT"))
        syntax(r.begin);
    int i = r.begin + 1;
    QString head = QStringLiteral("SELECT ");
    if (isWord(i, u"DISTINCT") || isWord(i, u"UNIQUE")) {
        head += QStringLiteral("DISTINCT ");
        ++i;
    } else if (isWord(i, u"ALL")) {
        ++i;
    }
    // Clause boundaries at depth 0.
    const int from = findWord(i, r.end, {"FROM"});
    const int where = findWord(i, r.end, {"WHERE"});
    int group = findWord(i, r.end, {"GROUP"});
    // Skips the GROUP of LISTAGG's WITHIN GROUP, which sits at depth 0 in the select list and is
    // not a GROUP BY.
    while (group < r.end && isWord(group - 1, u"WITHIN"))
        group = findWord(group + 1, r.end, {"GROUP"});
    const int having = findWord(i, r.end, {"HAVING"});
    const int order = findWord(i, r.end, {"ORDER"});
    // FOR only marks FOR UPDATE, which is checked and then dropped.
    const int forUpdate = findWord(i, r.end, {"FOR"});
    const int fetch = findWord(i, r.end, {"FETCH", "OFFSET"});
    // Hierarchical queries, PIVOT/UNPIVOT, MODEL and SELECT INTO are refused wherever they appear
    // at depth 0.
    for (const char *word : {"CONNECT", "START", "PIVOT", "UNPIVOT", "MODEL", "INTO"}) {
        const int at = findWord(i, r.end, {word});
        if (at < r.end)
            unsupported(QString::fromLatin1(word));
    }
    // Clauses that are absent sit at r.end, so they never cut another clause short.
    const std::vector<int> bounds = {from, where, group, having, order, forUpdate, fetch, r.end};
    // A clause ends at the nearest boundary after its start, whatever the order. Example: from=3
    // and where=6 give clauseEnd(3)=6.
    auto clauseEnd = [&](int start) {
        int e = r.end;
        for (int b : bounds)
            if (b > start && b < e)
                e = b;
        return e;
    };

    QString sql = head + rewriteSelectList({i, clauseEnd(i)}, hints);
    QString rownum;
    QString condition;
    if (where < r.end)
        condition = rewriteWhere({where + 1, clauseEnd(where)}, &rownum);
    if (!rownum.isEmpty() && (compound || rownumNeedsSubquery(r, i, clauseEnd(i)))) {
        // Oracle numbers the rows the FROM and WHERE clauses find, before
        // grouping, DISTINCT and ORDER BY: the limit goes on a subquery of
        // the one source, under that source's name. OFFSET 0 keeps SQLite
        // from merging the subquery into the query and sorting first.
        const Range source{from + 1, clauseEnd(from)};
        int next = source.begin;
        QString alias;
        // next shows whether the table reference used up the whole FROM; a join or a comma leaves
        // tokens after it.
        const QString table = from < r.end ? rewriteTableRef(source, &next, &alias) : QString();
        if (from >= r.end || next != source.end)
            unsupported(QStringLiteral("ROWNUM over a join together with GROUP BY, DISTINCT, ORDER BY, an "
                                       "aggregate, an analytic function or a compound query"));
        // Example: "... FROM t x WHERE b = 1 AND ROWNUM <= 5" becomes "FROM (SELECT * FROM T WHERE
        // b = 1 LIMIT 5 OFFSET 0) AS x", so the outer clauses see only those 5 rows.
        sql +=
            QStringLiteral(" FROM (SELECT * FROM %1%2 LIMIT %3 OFFSET 0)")
                .arg(table, condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition, rownum);
        // Keeps references qualified by the alias, or by the bare table name, pointing at the
        // subquery.
        if (!alias.isEmpty())
            sql += QStringLiteral(" AS ") + alias;
    } else {
        if (from < r.end)
            sql += QStringLiteral(" FROM ") + rewriteFrom({from + 1, clauseEnd(from)});
        if (!condition.isEmpty())
            sql += QStringLiteral(" WHERE ") + condition;
        *limit = rownum;
    }
    if (group < r.end) {
        if (!isWord(group + 1, u"BY"))
            syntax(group + 1);
        // Skips the BY. The same holds for ORDER BY below.
        sql += QStringLiteral(" GROUP BY ") + rewriteList({group + 2, clauseEnd(group)});
    }
    if (having < r.end)
        sql += QStringLiteral(" HAVING ") + rewriteExpr({having + 1, clauseEnd(having)}).text;
    if (order < r.end) {
        if (!isWord(order + 1, u"BY"))
            syntax(order + 1);
        if (isWord(order + 2, u"SIBLINGS"))
            unsupported(QStringLiteral("ORDER SIBLINGS BY"));
        // rewriteOrderBy adds Oracle's NULL placement to each key.
        sql += QStringLiteral(" ORDER BY ") + rewriteOrderBy({order + 2, clauseEnd(order)});
    }
    // FOR UPDATE: a transaction holds the database's write lock from its
    // start, so the rows are already safe from other writers.
    if (forUpdate < r.end && !isWord(forUpdate + 1, u"UPDATE"))
        syntax(forUpdate + 1);
    // Token positions: OFFSET n ROWS take j..j+2, and FETCH FIRST n ROWS ONLY takes j..j+4, with
    // PERCENT at j+3 and WITH TIES at j+4..j+5. The offset and the count are each one token.
    if (fetch < r.end) {
        // [OFFSET n ROWS] FETCH {FIRST|NEXT} n {ROW|ROWS} ONLY
        QString offset;
        int j = fetch;
        auto isRows = [&](int k) { return k < r.end && (isWord(k, u"ROW") || isWord(k, u"ROWS")); };
        if (isWord(j, u"OFFSET")) {
            if (!isRows(j + 2))
                syntax(qMin(j + 2, r.end));
            offset = rewriteExpr({j + 1, j + 2}).text;
            j += 3;
        }
        // OFFSET with no FETCH gets limit -1, which SQLite reads as no upper bound, because SQLite
        // accepts OFFSET only after a LIMIT. Example: "OFFSET 5 ROWS" gives "-1 OFFSET 5".
        if (j < r.end) {
            if (!isWord(j, u"FETCH") || !(isWord(j + 1, u"FIRST") || isWord(j + 1, u"NEXT")))
                syntax(j);
            if (isWord(j + 3, u"PERCENT") || isWord(j + 5, u"TIES"))
                unsupported(QStringLiteral("FETCH ... PERCENT / WITH TIES"));
            if (!isRows(j + 3) || !(j + 4 < r.end && isWord(j + 4, u"ONLY")))
                syntax(qMin(j + 3, r.end));
            *limit = rewriteExpr({j + 2, j + 3}).text;
        } else {
            *limit = QStringLiteral("-1");
        }
        if (!offset.isEmpty())
            *limit += QStringLiteral(" OFFSET ") + offset;
    }
    return sql;
}

// Rewrites each comma-separated select item into "expr AS name", with the name Oracle would give
// the column. An alias is a trailing name, optionally after AS, that is not a keyword and does not
// follow an operator. Unquoted aliases are upper-cased. Items without an alias keep their source
// column's name, or take a name built from their text.
QString StatementRewriter::rewriteSelectList(Range r, std::vector<ColumnHint> *hints)
{
    if (r.empty())
        syntax(r.begin);
    QStringList out;
    for (const Range &item : splitCommas(r)) {
        if (item.empty())
            syntax(item.begin);
        if (item.end - item.begin == 1 && isSymbol(item.begin, u"*")) {
            out << QStringLiteral("*");
            continue;
        }
        Range expr = item;
        QString name;
        const Token &last = tok(item.end - 1);
        // AS counts only when some expression token comes before it.
        const bool afterAs = item.end - 2 > item.begin && isWord(item.end - 2, u"AS");
        // After an operator ("a || b", "x + y") the last name is an
        // operand, not an alias; only ")" ends an expression among symbols.
        const bool afterOperator =
            tok(item.end - 2).kind == TokenKind::Symbol && !isSymbol(item.end - 2, u")");
        // Examples: "a b" gives expression a and name B; "a || b" has no alias; "SUM(x) AS total"
        // gives name TOTAL.
        if (item.end - item.begin >= 2 &&
            (last.kind == TokenKind::QuotedIdentifier || last.kind == TokenKind::Identifier) &&
            !isKeyword(item.end - 1) && !afterOperator) {
            name = last.kind == TokenKind::QuotedIdentifier ? last.text : last.text.toUpper();
            expr.end = afterAs ? item.end - 2 : item.end - 1;
        }
        Expr e = rewriteExpr(expr);
        // "t.*" with no alias passes as is, since it stands for several columns.
        if (e.text.endsWith(QLatin1String(".*")) && name.isEmpty()) {
            out << e.text;
            continue;
        }
        if (name.isEmpty()) {
            // A plain column keeps its name; an expression is named by its text.
            const bool plainColumn = !e.hint.sourceColumn.isEmpty() && !e.hint.derived &&
                                     tok(expr.begin).kind != TokenKind::Symbol;
            name = plainColumn ? e.hint.sourceColumn : oracleName(expr);
        }
        out << e.text + QStringLiteral(" AS ") + quoteIdentifier(name);
        // A hint is recorded only when it says something, and it is filed under the result name
        // just given.
        if (hints && (e.hint.type != ColumnHint::Type::Unknown || !e.hint.sourceColumn.isEmpty())) {
            ColumnHint h = e.hint;
            h.name = name;
            hints->push_back(h);
        }
    }
    return out.join(QLatin1String(", "));
}

// Rewrites a FROM clause by alternating between expecting a table reference and expecting what
// follows one: a comma, a run of join keywords, an ON condition or a USING list. RIGHT and FULL
// joins are refused. The pieces are joined with spaces.
QString StatementRewriter::rewriteFrom(Range r)
{
    if (r.empty())
        syntax(r.begin);
    QStringList out;
    bool expectTable = true;
    int i = r.begin;
    auto isJoinWord = [&](int k) {
        return isWord(k, u"JOIN") || isWord(k, u"LEFT") || isWord(k, u"RIGHT") || isWord(k, u"INNER") ||
               isWord(k, u"FULL") || isWord(k, u"CROSS") || isWord(k, u"NATURAL") || isWord(k, u"OUTER");
    };
    while (i < r.end) {
        if (expectTable) {
            int next = i;
            out << rewriteTableRef({i, r.end}, &next);
            i = next;
            expectTable = false;
        } else if (isSymbol(i, u",")) {
            out << QStringLiteral(",");
            expectTable = true;
            ++i;
        } else if (isJoinWord(i)) {
            if (isWord(i, u"RIGHT") || isWord(i, u"FULL"))
                unsupported(tok(i).text.toUpper() + QStringLiteral(" JOIN"));
            while (i < r.end && isJoinWord(i)) {
                out << tok(i).text.toUpper();
                // The post-increment means the run stops just after the JOIN keyword, with i on
                // the table that follows it.
                if (isWord(i++, u"JOIN"))
                    break;
            }
            expectTable = true;
        } else if (isWord(i, u"ON")) {
            int e = i + 1;
            // An ON condition reaches to the next join keyword or comma at this level.
            while (e < r.end && !isJoinWord(e) && !isSymbol(e, u","))
                e = skip(e);
            out << QStringLiteral("ON") << rewriteExpr({i + 1, e}).text;
            i = e;
        } else if (isWord(i, u"USING") && isSymbol(i + 1, u"(")) {
            out << QStringLiteral("USING (%1)").arg(rewriteList({i + 2, matching(i + 1)}));
            i = matching(i + 1) + 1;
        } else {
            syntax(i);
        }
    }
    return out.join(QLatin1Char(' '));
}

// Parses one table reference starting at r.begin and sets next just past it. alias, when given,
// receives the name the outer query can use for it. The reference is either a parenthesised
// subquery, a two-part name whose first part is a catalog schema, or a single name; any other
// dotted name raises ORA-00942. Then comes an optional alias, with or without AS.
QString StatementRewriter::rewriteTableRef(Range r, int *next, QString *alias)
{
    QString text;
    int i = r.begin;
    QString implicitAlias;
    QString implicitName; // a bare table is known by its own name
    if (i >= r.end)
        syntax(i);
    if (isSymbol(i, u"(")) {
        const int close = matching(i);
        text = QStringLiteral("(%1)").arg(rewriteQuery({i + 1, close}));
        i = close + 1;
    } else {
        if (isWord(i, u"TABLE") && isSymbol(i + 1, u"("))
            unsupported(QStringLiteral("TABLE()"));
        if (isWord(i, u"LATERAL"))
            unsupported(QStringLiteral("LATERAL"));
        QStringList parts;
        // Only an unquoted first name is checked against the catalog's upper-case schema names.
        const bool schema =
            tok(i).kind == TokenKind::Identifier && m_catalog.schemas.contains(tok(i).text.toUpper());
        for (;;) {
            const Token &t = tok(i);
            if (i >= r.end || !(t.kind == TokenKind::Identifier || t.kind == TokenKind::QuotedIdentifier))
                syntax(i);
            parts << (t.kind == TokenKind::Identifier ? t.text.toUpper() : t.text);
            ++i;
            // A dot continues the name only when a token follows it.
            if (i + 1 < r.end && isSymbol(i, u".")) {
                ++i;
                continue;
            }
            break;
        }
        if (isSymbol(i, u"@"))
            unsupported(QStringLiteral("database link"));
        // Example: ZANTO.CLIENTE, with ZANTO in the catalog, gets the implicit alias CLIENTE.
        if (schema && parts.size() == 2) {
            text = tableName(parts);
            implicitAlias = parts[1];
        } else if (parts.size() == 1) {
            // A quoted single name keeps its quoting and case; an unquoted one was upper-cased
            // above.
            text = tok(i - 1).kind == TokenKind::QuotedIdentifier ? quoteIdentifier(parts[0]) : parts[0];
            implicitName = text;
        } else {
            throw EngineError(QStringLiteral("ORA-00942: table or view does not exist: %1")
                                  .arg(parts.join(QLatin1Char('.'))));
        }
    }
    if (isWord(i, u"AS"))
        ++i;
    // An explicit alias wins over the implicit one. An unquoted alias is kept as written.
    if (i < r.end && (tok(i).kind == TokenKind::QuotedIdentifier ||
                      (tok(i).kind == TokenKind::Identifier && !isKeyword(i)))) {
        const QString name =
            tok(i).kind == TokenKind::QuotedIdentifier ? quoteIdentifier(tok(i).text) : tok(i).text;
        text += QStringLiteral(" AS ") + name;
        if (alias)
            *alias = name;
        ++i;
    } else if (!implicitAlias.isEmpty()) {
        // Oracle lets columns be qualified by the bare table name.
        text += QStringLiteral(" AS ") + implicitAlias;
        if (alias)
            *alias = implicitAlias;
    } else if (alias) {
        *alias = implicitName;
    }
    *next = i;
    return text;
}

// Splits the condition at depth-0 AND and removes the ROWNUM conjuncts, turning each into a row
// count in limit. The other conjuncts are rewritten and returned, joined by AND; the result is
// empty when every conjunct is a ROWNUM one. With no ROWNUM, the whole condition is rewritten as
// one expression.
QString StatementRewriter::rewriteWhere(Range r, QString *limit)
{
    // Split into conjuncts at depth-0 AND, leaving BETWEEN's AND alone.
    std::vector<Range> conjuncts;
    bool hasOr = false;
    bool hasRownum = false;
    int start = r.begin;
    // Counts open BETWEENs. In "a BETWEEN 1 AND 2 AND b = 3", the first AND closes the BETWEEN and
    // the second splits the condition.
    int between = 0;
    for (int i = r.begin; i < r.end; i = skip(i)) {
        if (isWord(i, u"BETWEEN"))
            ++between;
        else if (isWord(i, u"OR"))
            hasOr = true;
        else if (isWord(i, u"ROWNUM"))
            hasRownum = true;
        else if (isWord(i, u"AND")) {
            if (between > 0) {
                --between;
                continue;
            }
            conjuncts.push_back({start, i});
            start = i + 1;
        }
    }
    conjuncts.push_back({start, r.end});
    if (!hasRownum)
        return rewriteExpr(r).text;
    if (hasOr)
        unsupported(QStringLiteral("ROWNUM under OR"));

    QStringList kept;
    for (const Range &c : conjuncts) {
        bool rownumHere = false;
        for (int i = c.begin; i < c.end; i = skip(i))
            rownumHere = rownumHere || isWord(i, u"ROWNUM");
        if (!rownumHere) {
            kept << rewriteExpr(c).text;
            continue;
        }
        // Only the exact three-token forms "ROWNUM op value" and "value op ROWNUM" are accepted.
        if (c.end - c.begin != 3)
            unsupported(QStringLiteral("this use of ROWNUM"));
        int rn = c.begin, value = c.begin + 2;
        QString op = tok(c.begin + 1).text;
        // The value came first, so the operator is mirrored: "5 >= ROWNUM" becomes "ROWNUM <= 5".
        // Operators missing from the table give an empty string, which lands in the final branch.
        if (!isWord(rn, u"ROWNUM")) {
            std::swap(rn, value);
            static const QHash<QString, QString> mirror = {{QStringLiteral(">="), QStringLiteral("<=")},
                                                           {QStringLiteral(">"), QStringLiteral("<")},
                                                           {QStringLiteral("="), QStringLiteral("=")}};
            op = mirror.value(op);
        }
        const Token &v = tok(value);
        if (!isWord(rn, u"ROWNUM") || !(v.kind == TokenKind::Number || v.kind == TokenKind::Bind))
            unsupported(QStringLiteral("this use of ROWNUM"));
        QString n;
        if (op == QLatin1String("<=")) {
            n = v.kind == TokenKind::Number ? v.text : parameter(v.text);
        } else if (op == QLatin1String("<")) {
            // Example: "ROWNUM < 3.5" gives ceil 4 minus 1, so 3; "ROWNUM < 0" gives 0. A bind
            // becomes its parameter minus one.
            n = v.kind == TokenKind::Number ? QString::number(qMax(0.0, std::ceil(v.text.toDouble()) - 1))
                                            : QStringLiteral("(%1 - 1)").arg(parameter(v.text));
        } else if (op == QLatin1String("=")) {
            if (v.kind != TokenKind::Number)
                unsupported(QStringLiteral("ROWNUM = :bind"));
            // ROWNUM = 1 keeps one row; any other number keeps none.
            n = v.text.toDouble() == 1.0 ? QStringLiteral("1") : QStringLiteral("0");
        } else {
            // ROWNUM > n and the like never hold in Oracle.
            n = QStringLiteral("0");
        }
        *limit = limit->isEmpty() ? n : QStringLiteral("MIN(%1, %2)").arg(*limit, n);
    }
    return kept.join(QLatin1String(" AND "));
}

// Oracle sorts NULL as the largest value, so a key with no NULLS clause gets NULLS LAST when
// ascending and NULLS FIRST when descending. An explicit NULLS clause is kept. Examples: "x DESC"
// gives "x DESC NULLS FIRST"; "y NULLS FIRST" gives "y ASC NULLS FIRST".
QString StatementRewriter::rewriteOrderBy(Range r)
{
    QStringList out;
    for (const Range &item : splitCommas(r)) {
        Range e = item;
        QString suffix;
        if (e.end - e.begin >= 2 && isWord(e.end - 2, u"NULLS")) {
            suffix = QStringLiteral(" NULLS ") + tok(e.end - 1).text.toUpper();
            e.end -= 2;
        }
        if (isWord(e.end - 1, u"DESC")) {
            suffix = QStringLiteral(" DESC") + (suffix.isEmpty() ? QStringLiteral(" NULLS FIRST") : suffix);
            --e.end;
        } else {
            if (isWord(e.end - 1, u"ASC"))
                --e.end;
            suffix = QStringLiteral(" ASC") + (suffix.isEmpty() ? QStringLiteral(" NULLS LAST") : suffix);
        }
        if (e.empty())
            syntax(item.begin);
        out << rewriteExpr(e).text + suffix;
    }
    return out.join(QLatin1String(", "));
}

// Rewrites the inside of OVER(...). PARTITION BY runs up to ORDER or the frame. ORDER BY goes
// through rewriteOrderBy for NULL placement. Frame tokens are copied upper-cased, with binds
// turned into parameters.
QString StatementRewriter::rewriteWindow(Range r)
{
    QString out;
    const int order = findWord(r.begin, r.end, {"ORDER"});
    const int frame = findWord(r.begin, r.end, {"ROWS", "RANGE", "GROUPS"});
    int i = r.begin;
    if (isWord(i, u"PARTITION")) {
        if (!isWord(i + 1, u"BY"))
            syntax(i + 1);
        // When ORDER and the frame are absent, both are r.end, so the partition list runs to the
        // end.
        out += QStringLiteral("PARTITION BY ") + rewriteList({i + 2, qMin(order, frame)});
    }
    if (order < r.end) {
        out += QStringLiteral(" ORDER BY ") + rewriteOrderBy({order + 2, frame});
    }
    for (int k = frame; k < r.end; ++k)
        out += QLatin1Char(' ') +
               (tok(k).kind == TokenKind::Bind ? parameter(tok(k).text) : tok(k).text.toUpper());
    return out;
}

} // namespace zanto::engine::sql
