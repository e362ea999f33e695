// Expressions: operators with Oracle's precedence, function names, names
// of schemas, tables, sequences and stored routines.

#include "enterprise/sql/StatementRewriter.h"

#include "enterprise/EngineError.h"

#include <QRegularExpression>

#include <optional>

namespace zanto::engine::sql
{

namespace
{

using Type = ColumnHint::Type;

// Builds a hint with only type, precision and scale set. The defaults, precision 0 and scale -127,
// are the pair rewriteCast also gives a bare NUMBER, where scale -127 means no rounding is
// written.
ColumnHint hintOf(Type t, int precision = 0, int scale = -127)
{
    ColumnHint h;
    h.type = t;
    h.precision = precision;
    h.scale = scale;
    return h;
}

// Functions that SQLite provides with Oracle's meaning; names kept.
const QSet<QString> &passThroughFunctions()
{
    // Built once on first call. rewriteCallAt writes these names unchanged, except that SUM and
    // AVG get the ORA_ prefix there.
    static const QSet<QString> names = {
        QStringLiteral("COUNT"), QStringLiteral("SUM"),         QStringLiteral("MIN"),
        QStringLiteral("MAX"),   QStringLiteral("AVG"),         QStringLiteral("ROW_NUMBER"),
        QStringLiteral("RANK"),  QStringLiteral("DENSE_RANK"),  QStringLiteral("LAG"),
        QStringLiteral("LEAD"),  QStringLiteral("FIRST_VALUE"), QStringLiteral("LAST_VALUE"),
        QStringLiteral("NTILE"), QStringLiteral("NULLIF"),
    };
    return names;
}

Type functionType(const QString &name)
{
    // Result type of a function by its upper-case name. A name not listed gives Unknown, and
    // rewriteCallAt then asks typeFromFirstArgument. For example, NVL is absent here, so NVL(QTD,
    // 0) is typed from QTD.
    static const QHash<QString, Type> types = {
        {QStringLiteral("TO_CHAR"), Type::Text},     {QStringLiteral("LPAD"), Type::Text},
        {QStringLiteral("RPAD"), Type::Text},        {QStringLiteral("SUBSTR"), Type::Text},
        {QStringLiteral("TRIM"), Type::Text},        {QStringLiteral("LTRIM"), Type::Text},
        {QStringLiteral("RTRIM"), Type::Text},       {QStringLiteral("UPPER"), Type::Text},
        {QStringLiteral("LOWER"), Type::Text},       {QStringLiteral("REPLACE"), Type::Text},
        {QStringLiteral("LISTAGG"), Type::Text},     {QStringLiteral("TO_DATE"), Type::Date},
        {QStringLiteral("ADD_MONTHS"), Type::Date},  {QStringLiteral("LAST_DAY"), Type::Date},
        {QStringLiteral("TO_NUMBER"), Type::Number}, {QStringLiteral("LENGTH"), Type::Number},
        {QStringLiteral("INSTR"), Type::Number},     {QStringLiteral("MONTHS_BETWEEN"), Type::Number},
        {QStringLiteral("COUNT"), Type::Number},     {QStringLiteral("SUM"), Type::Number},
        {QStringLiteral("AVG"), Type::Number},       {QStringLiteral("MOD"), Type::Number},
        {QStringLiteral("ABS"), Type::Number},       {QStringLiteral("SIGN"), Type::Number},
        {QStringLiteral("FLOOR"), Type::Number},     {QStringLiteral("CEIL"), Type::Number},
        {QStringLiteral("POWER"), Type::Number},     {QStringLiteral("ROW_NUMBER"), Type::Number},
        {QStringLiteral("RANK"), Type::Number},      {QStringLiteral("DENSE_RANK"), Type::Number},
    };
    return types.value(name, Type::Unknown);
}

// Typed like a column, but a number loses its declared precision.
ColumnHint derivedFrom(const ColumnHint &source)
{
    // Starts from an empty hint. Date and Number keep only their type, so precision and scale stay
    // at ColumnHint's defaults. Any other type, including Text, is not copied. A source column
    // name is kept and flagged as derived, so compareAsOracle can still look up its declared type
    // by name. With neither, the result is empty.
    ColumnHint h;
    if (source.type == Type::Date || source.type == Type::Number) {
        h.type = source.type;
    } else if (!source.sourceColumn.isEmpty()) {
        h.sourceColumn = source.sourceColumn;
        h.derived = true;
    }
    return h;
}

// Writes F2(F1(a, b), c) from left to right in time linear in its length:
// the calls' openings are kept apart and put in front once, instead of
// copying the text so far into each new call.
class CallChain
{
public:
    // m_rest starts with the first operand's text, which is always the innermost call's first
    // argument.
    explicit CallChain(QString first) : m_rest(std::move(first)) {}
    // Only records the opening. The text written so far becomes the new call's first argument when
    // text() puts the openings in front.
    void open(const QString &function) { m_openings << function + QLatin1Char('('); }
    // Every argument after the first is written with a leading comma, so open() needs no separator
    // of its own.
    void argument(const QString &text) { m_rest += QLatin1String(", ") + text; }
    void close() { m_rest += QLatin1Char(')'); }
    void call(const QString &function, const QString &operand)
    {
        open(function);
        argument(operand);
        close();
    }
    // Trace: CallChain("a"), call("F1", "b"), call("F2", "c") gives openings ["F1(", "F2("] and
    // rest "a, b), c)". Read in reverse, that yields "F2(F1(a, b), c)".
    QString text() const
    {
        QString out;
        for (auto it = m_openings.crbegin(); it != m_openings.crend(); ++it)
            out += *it;
        return out + m_rest;
    }

private:
    QStringList m_openings; // innermost first
    // Everything after the openings: the first operand, then each call's further arguments and its
    // closing parenthesis.
    QString m_rest;
};

// SQLite takes at most 100 arguments in a call: a longer run of operators
// is a chain of calls, 49 operators (99 arguments) each.
constexpr size_t kOperatorsPerCall = 49;

// The operands of a run of operators of one precedence (+ and -, or * and
// /), each with whether its operator is the inverse one (- or /).
using OperatorRun = std::vector<std::pair<bool, QString>>;

// The three function names used to write one run. The sign arguments 1 and -1 pick forward or
// inverse inside the many-operand function.
struct RunFunctions {
    QString forward; // one + or *
    QString inverse; // one - or /
    QString run;     // many: first value, then 1 or -1 and a value each
};

// A run is one call (in chunks), not one call per operator: nested calls
// overflow SQLite's parser stack at about forty terms.
void appendRun(CallChain &chain, const RunFunctions &functions, const OperatorRun &run)
{
    // One operator uses the two-argument form. For example, a - b becomes ORA_SUB(a, b).
    if (run.size() == 1) {
        chain.call(run.front().first ? functions.inverse : functions.forward, run.front().second);
        return;
    }
    // Every 49 operators, the open chunk is closed and a new run call is opened. Its first
    // argument is the chunk before it. Trace for a + b - c: ORA_ADDSUB(a, 1, b, -1, c). With 50
    // operators, the 50th goes into ORA_ADDSUB(ORA_ADDSUB(a, ...), 1, x).
    for (size_t at = 0; at < run.size(); ++at) {
        if (at % kOperatorsPerCall == 0) {
            if (at > 0)
                chain.close();
            chain.open(functions.run);
        }
        chain.argument(run[at].first ? QStringLiteral("-1") : QStringLiteral("1"));
        chain.argument(run[at].second);
    }
    // An empty run writes nothing and leaves the chain as it was. flush() relies on this when ||
    // comes first.
    if (!run.empty())
        chain.close();
}

// Both kinds can start or continue a dotted name. Keywords arrive as Identifier too, so callers
// test isKeyword first where that matters.
bool isNameToken(const Token &t)
{
    return t.kind == TokenKind::Identifier || t.kind == TokenKind::QuotedIdentifier;
}

} // namespace

// Maps each listed Oracle function name to the same name with an ORA_ prefix. The map is filled
// once by the lambda, and rewriteCallAt checks it before passThroughFunctions.
const QHash<QString, QString> &Rewriter::functionMap()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        for (const char *name :
             {"NVL",        "NVL2",     "DECODE",    "COALESCE", "LPAD",   "RPAD",  "SUBSTR",
              "INSTR",      "LENGTH",   "REPLACE",   "TRIM",     "LTRIM",  "RTRIM", "UPPER",
              "LOWER",      "TO_CHAR",  "TO_NUMBER", "TO_DATE",  "TRUNC",  "ROUND", "MONTHS_BETWEEN",
              "ADD_MONTHS", "LAST_DAY", "GREATEST",  "LEAST",    "MOD",    "SIGN",  "ABS",
              "FLOOR",      "CEIL",     "POWER",     "CONCAT",   "LISTAGG"}) {
            const QString n = QString::fromLatin1(name);
            m.insert(n, QStringLiteral("ORA_") + n);
        }
        return m;
    }();
    return map;
}

// Splits the range into pieces. A run of terms joined by +, - or || becomes one piece with a hint.
// Any other token (AND, IS, =, WHEN ...) is a piece of its own with no hint. compareAsOracle then
// adjusts the pieces, which are joined with spaces.
Expr StatementRewriter::rewriteExpr(Range r)
{
    // A range past the token list is reported as a syntax error at the end of the tokens.
    if (r.end > int(m_tokens.size()))
        syntax(int(m_tokens.size()));
    QStringList out;
    // One entry per piece in out, at the same index. Operator and keyword pieces hold nullopt, and
    // compareAsOracle depends on this index match.
    std::vector<std::optional<ColumnHint>> operands;
    // The hint of the last term seen. It becomes the result's hint only when that term was the
    // whole expression.
    ColumnHint single;
    int atoms = 0;
    int pieces = 0;
    int i = r.begin;
    while (i < r.end) {
        Expr acc;
        // -1 means the token cannot start a term, as with a keyword, a comparison symbol or a
        // comma.
        int j = parseTerm(i, r.end, &acc);
        if (j < 0) {
            const Token &t = tok(i);
            if (t.kind == TokenKind::Identifier) {
                // Hierarchical query words are rejected rather than passed through as keywords.
                if (t.isWord(u"PRIOR") || t.isWord(u"CONNECT") || t.isWord(u"LEVEL"))
                    unsupported(t.text.toUpper());
                // Any other word, such as AND, OR, NOT, IS, LIKE or THEN, is written upper case as
                // a piece of its own.
                out << t.text.toUpper();
                operands.emplace_back();
            } else if (t.kind == TokenKind::Symbol) {
                // Named-argument and assignment symbols are rejected. Other symbols such as = or
                // <> become operator pieces.
                if (t.text == QLatin1String("=>") || t.text == QLatin1String(":="))
                    unsupported(t.text);
                out << t.text;
                operands.emplace_back();
            } else {
                // Any other token kind here is a syntax error at that token.
                syntax(i);
            }
            ++pieces;
            ++i;
            continue;
        }
        // Additive level: + - and || share one precedence, left to right.
        CallChain chain(acc.text);
        // True while an ORA_CONCAT call is open and still taking arguments.
        bool concat = false;
        // Set once any additive operator follows the first term. A lone term keeps its own text
        // instead of being rebuilt through the chain.
        bool chained = false;
        OperatorRun run;
        // Writes the pending + and - run before a || starts, so the operands keep their
        // left-to-right order. Trace: a + b || c gives ORA_CONCAT(ORA_ADD(a, b), c), and a || b +
        // c gives ORA_ADD(ORA_CONCAT(a, b), c).
        const auto flush = [&chain, &run] {
            appendRun(chain,
                      {QStringLiteral("ORA_ADD"), QStringLiteral("ORA_SUB"), QStringLiteral("ORA_ADDSUB")},
                      run);
            run.clear();
        };
        while (j < r.end && (isSymbol(j, u"+") || isSymbol(j, u"-") || isSymbol(j, u"||"))) {
            chained = true;
            const QString op = tok(j).text;
            Expr rhs;
            // An operator with nothing after it that forms a term is a syntax error just past the
            // operator.
            const int k = parseTerm(j + 1, r.end, &rhs);
            if (k < 0)
                syntax(j + 1);
            if (op == QLatin1String("||")) {
                flush();
                // Consecutive || operators share one call, so a || b || c becomes ORA_CONCAT(a, b,
                // c).
                if (!concat) {
                    chain.open(QStringLiteral("ORA_CONCAT"));
                    concat = true;
                }
                chain.argument(rhs.text);
                // Any concatenation types the accumulated result as Text, whatever its operands
                // were.
                acc.hint = hintOf(Type::Text);
            } else {
                // A + or - ends an open concatenation, which then becomes the first operand of the
                // new run.
                if (concat) {
                    chain.close();
                    concat = false;
                }
                const Type a = acc.hint.type, b = rhs.hint.type;
                // The result type follows the operand types. Number with Number gives Number. Date
                // ± Number and Number + Date give Date. Date - Date gives Number. An untyped
                // column with a number keeps that column's name via derivedFrom. Anything else
                // leaves the hint empty; for example, a column of unknown type minus SYSDATE
                // matches no rule.
                ColumnHint h;
                if (a == Type::Number && b == Type::Number)
                    h = hintOf(Type::Number);
                else if ((a == Type::Date && b == Type::Number) ||
                         (op == QLatin1String("+") && a == Type::Number && b == Type::Date))
                    h = hintOf(Type::Date);
                else if (a == Type::Date && b == Type::Date && op == QLatin1String("-"))
                    h = hintOf(Type::Number);
                else if (a == Type::Unknown && b == Type::Number && !acc.hint.sourceColumn.isEmpty())
                    h = derivedFrom(acc.hint);
                else if (op == QLatin1String("+") && a == Type::Number && b == Type::Unknown &&
                         !rhs.hint.sourceColumn.isEmpty())
                    h = derivedFrom(rhs.hint);
                // Numbers too: the functions give NUMBER's decimal result.
                run.emplace_back(op == QLatin1String("-"), rhs.text);
                // The type so far is kept for the next operator in the same run. For example, in
                // SYSDATE - 1 + 2 the first step yields Date and the second also yields Date.
                acc.hint = h;
            }
            j = k;
        }
        // Writes the run still pending at the end, then closes any concatenation left open.
        flush();
        if (concat)
            chain.close();
        // The chain rebuilds the text only when an operator was seen.
        if (chained)
            acc.text = chain.text();
        out << acc.text;
        // The term's hint is stored at the same index as its text, for compareAsOracle.
        operands.push_back(acc.hint);
        single = acc.hint;
        ++atoms;
        ++pieces;
        i = j;
    }
    Expr result;
    // Must run on the separate pieces before they are joined, because it rewrites neighbours of
    // operator pieces in place.
    compareAsOracle(out, operands);
    result.text = out.join(QLatin1Char(' '));
    // The hint survives only when the whole range was exactly one term. Something like A = B or a
    // CASE body leaves it empty.
    if (atoms == 1 && pieces == 1)
        result.hint = single;
    return result;
}

// Parses one atom and any * or / operators after it. Returns the position after them, or -1 when
// no atom starts at pos.
int StatementRewriter::parseTerm(int pos, int end, Expr *out)
{
    int j = parseAtom(pos, end, out);
    if (j < 0)
        return -1;
    // Without * or /, the atom comes back with its own text and hint unchanged.
    if (!(j < end && (isSymbol(j, u"*") || isSymbol(j, u"/"))))
        return j;
    CallChain chain(out->text);
    OperatorRun run;
    while (j < end && (isSymbol(j, u"*") || isSymbol(j, u"/"))) {
        const bool divide = isSymbol(j, u"/");
        Expr rhs;
        const int k = parseAtom(j + 1, end, &rhs);
        if (k < 0)
            syntax(j + 1);
        run.emplace_back(divide, rhs.text);
        j = k;
    }
    // For example, a * b / c becomes ORA_MULDIV(a, 1, b, -1, c). Any product or quotient is typed
    // Number, whatever its operands.
    appendRun(chain, {QStringLiteral("ORA_MUL"), QStringLiteral("ORA_DIV"), QStringLiteral("ORA_MULDIV")},
              run);
    *out = Expr{chain.text(), hintOf(Type::Number)};
    return j;
}

// Returns the position after the atom it writes into out. It returns -1 when pos is past end, or
// at a keyword or a symbol that cannot start a value, so rewriteExpr emits that token as a piece.
int StatementRewriter::parseAtom(int pos, int end, Expr *out)
{
    if (pos >= end)
        return -1;
    const Token &t = tok(pos);
    switch (t.kind) {
    case TokenKind::String:
        // Oracle treats '' as NULL. The empty literal is therefore written as NULL, still typed
        // Text.
        if (t.text.isEmpty())
            *out = Expr{QStringLiteral("NULL"), hintOf(Type::Text)};
        else
            *out = Expr{quoteString(t.text), hintOf(Type::Text)};
        return pos + 1;
    case TokenKind::Number:
        *out = Expr{t.text, hintOf(Type::Number)};
        return pos + 1;
    // A bind variable has no known type, so its hint stays empty.
    case TokenKind::Bind:
        *out = Expr{parameter(t.text), {}};
        return pos + 1;
    // A quoted name can start a dotted chain or a call, just like an unquoted one.
    case TokenKind::QuotedIdentifier: {
        int next = pos;
        *out = rewriteNameChain(pos, end, &next);
        return next;
    }
    case TokenKind::Symbol:
        // The group's closing parenthesis is found with matching(). Parsing resumes just after it.
        if (t.text == QLatin1String("(")) {
            *out = rewriteGroup(pos);
            return matching(pos) + 1;
        }
        // A sign applies to the following atom alone, recursively, so - - 1 is allowed. Minus is
        // written as (- x) and unary plus is dropped. Both keep the operand's hint.
        if (t.text == QLatin1String("-") || t.text == QLatin1String("+")) {
            Expr inner;
            const int j = parseAtom(pos + 1, end, &inner);
            if (j < 0)
                return -1;
            *out = Expr{t.text == QLatin1String("-") ? QStringLiteral("(- %1)").arg(inner.text) : inner.text,
                        inner.hint};
            return j;
        }
        return -1;
    case TokenKind::Identifier:
        break;
    }
    // NULL carries no type, so comparisons next to it are never coerced.
    if (t.isWord(u"NULL")) {
        *out = Expr{QStringLiteral("NULL"), {}};
        return pos + 1;
    }
    // Scans for the END that closes this CASE, counting nested CASE words. The body between them
    // is rewritten as one expression, where WHEN, THEN and ELSE become keyword pieces. A missing
    // END is a syntax error at CASE.
    if (t.isWord(u"CASE")) {
        int depth = 0;
        int i = pos;
        for (; i < end; i = skip(i)) {
            if (isWord(i, u"CASE"))
                ++depth;
            else if (isWord(i, u"END") && --depth == 0)
                break;
        }
        if (i >= end)
            syntax(pos);
        *out = Expr{QStringLiteral("CASE %1 END").arg(rewriteExpr({pos + 1, i}).text), {}};
        return i + 1;
    }
    // DATE 'YYYY-MM-DD' literals must match that shape, or they raise ORA-01861. They are written
    // as text with a midnight time appended and typed Date.
    if (t.isWord(u"DATE") && pos + 1 < end && tok(pos + 1).kind == TokenKind::String) {
        const QString value = tok(pos + 1).text.trimmed();
        static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        if (!shape.match(value).hasMatch())
            throw EngineError(QStringLiteral("ORA-01861: literal does not match format string"));
        *out = Expr{quoteString(value + QStringLiteral(" 00:00:00")), hintOf(Type::Date)};
        return pos + 2;
    }
    // INTERVAL and TIMESTAMP followed by a string are rejected. Without a string they fall through
    // to the keyword and name checks.
    if ((t.isWord(u"INTERVAL") || t.isWord(u"TIMESTAMP")) && pos + 1 < end &&
        tok(pos + 1).kind == TokenKind::String)
        unsupported(t.text.toUpper() + QStringLiteral(" literal"));
    // Keywords end the atom, so rewriteExpr can emit them as pieces.
    if (isKeyword(pos))
        return -1;
    int next = pos;
    *out = rewriteNameChain(pos, end, &next);
    return next;
}

namespace
{

// The operators whose two neighbouring pieces compareAsOracle may convert to numbers.
bool isComparison(const QString &op)
{
    return op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("!=") ||
           op == QLatin1String("<") || op == QLatin1String(">") || op == QLatin1String("<=") ||
           op == QLatin1String(">=");
}

// The value of a rewritten piece that is one text literal.
std::optional<QString> literalValue(const QString &sql)
{
    // Gives the value inside one quoted literal, with doubled quotes undone, so 'it''s' yields
    // it's. Any other piece gives nullopt.
    if (sql.size() < 2 || !sql.startsWith(QLatin1Char('\'')) || !sql.endsWith(QLatin1Char('\'')))
        return std::nullopt;
    QString value;
    for (qsizetype i = 1; i + 1 < sql.size(); ++i) {
        if (sql[i] == QLatin1Char('\'')) {
            // A lone quote inside means two literals with text between them. A doubled quote that
            // uses the last character leaves the literal unclosed.
            if (sql[i + 1] != QLatin1Char('\'') || i + 2 >= sql.size())
                return std::nullopt; // two literals with something between
            ++i;
        }
        value += sql[i];
    }
    return value;
}

} // namespace

// Converts the text side of a text/number comparison with ORA_TO_NUMBER, which matches how Oracle
// compares such values. It also pads two compared text literals to equal width. Only pieces that
// are terms (non-null operands) are considered.
void StatementRewriter::compareAsOracle(QStringList &pieces,
                                        const std::vector<std::optional<ColumnHint>> &operands) const
{
    // An untyped hint that names a source column is typed through the catalog's columnType lookup
    // by column name. Without a lookup or a name, it stays Unknown.
    const auto typeOf = [this](const ColumnHint &h) {
        if (h.type != Type::Unknown || h.sourceColumn.isEmpty() || !m_catalog.columnType)
            return h.type;
        return m_catalog.columnType(h.sourceColumn);
    };
    const auto toNumber = [&](qsizetype at) {
        pieces[at] = QStringLiteral("ORA_TO_NUMBER(%1)").arg(pieces[at]);
    };
    // k starts at 1 and stops one before the end, so every operator piece has a left and a right
    // neighbour.
    for (qsizetype k = 1; k + 1 < pieces.size(); ++k) {
        // Expects the layout x [NOT] BETWEEN low AND high in pieces. For example, with CODE as
        // text, CODE BETWEEN 1 AND 9 becomes ORA_TO_NUMBER(CODE) BETWEEN 1 AND 9.
        if (pieces[k] == QLatin1String("BETWEEN") && k + 3 < pieces.size() &&
            pieces[k + 2] == QLatin1String("AND")) {
            // x [NOT] BETWEEN low AND high: x is compared with each bound.
            const qsizetype x = pieces[k - 1] == QLatin1String("NOT") ? k - 2 : k - 1;
            // Any side that is not a term, such as a keyword, leaves the whole BETWEEN unchanged.
            if (x < 0 || !operands[size_t(x)] || !operands[size_t(k + 1)] || !operands[size_t(k + 3)])
                continue;
            const Type value = typeOf(*operands[size_t(x)]);
            const Type low = typeOf(*operands[size_t(k + 1)]);
            const Type high = typeOf(*operands[size_t(k + 3)]);
            if (value == Type::Text && (low == Type::Number || high == Type::Number))
                toNumber(x);
            if (value == Type::Number && low == Type::Text)
                toNumber(k + 1);
            if (value == Type::Number && high == Type::Text)
                toNumber(k + 3);
            continue;
        }
        // Only applies when the list is written out as plain numbers. Then X IN (1, 2.5) with a
        // text X becomes ORA_TO_NUMBER(X) IN (1, 2.5). A subquery or a list of names is left
        // alone.
        if (pieces[k] == QLatin1String("IN") && k + 1 < pieces.size()) {
            // x [NOT] IN (1, 2.5, ...): a text x is compared with numbers.
            static const QRegularExpression numbers(
                QStringLiteral("^\\(\\s*-?[0-9.]+(\\s*,\\s*-?[0-9.]+)*\\s*\\)$"));
            const qsizetype x = pieces[k - 1] == QLatin1String("NOT") ? k - 2 : k - 1;
            if (x >= 0 && operands[size_t(x)] && typeOf(*operands[size_t(x)]) == Type::Text &&
                numbers.match(pieces[k + 1]).hasMatch())
                toNumber(x);
            continue;
        }
        // From here on, only a plain comparison between two term pieces is handled.
        if (!isComparison(pieces[k]) || !operands[size_t(k - 1)] || !operands[size_t(k + 1)])
            continue;
        QString &left = pieces[k - 1];
        QString &right = pieces[k + 1];
        const auto leftLiteral = literalValue(left);
        const auto rightLiteral = literalValue(right);
        // For example, 'AB' = 'AB ' is written as 'AB ' = 'AB ', so the two compare equal as they
        // do in Oracle.
        if (leftLiteral && rightLiteral) {
            // Blank-padded: the shorter literal is compared as if padded
            // with blanks to the length of the longer one.
            const qsizetype width = std::max(leftLiteral->size(), rightLiteral->size());
            left = quoteString(leftLiteral->leftJustified(width));
            right = quoteString(rightLiteral->leftJustified(width));
            continue;
        }
        // Only the number/text pairs are converted. Dates and untyped sides are compared as
        // written.
        const Type a = typeOf(*operands[size_t(k - 1)]);
        const Type b = typeOf(*operands[size_t(k + 1)]);
        if (a == Type::Number && b == Type::Text)
            right = QStringLiteral("ORA_TO_NUMBER(%1)").arg(right);
        else if (a == Type::Text && b == Type::Number)
            left = QStringLiteral("ORA_TO_NUMBER(%1)").arg(left);
    }
}

// Rewrites a parenthesised group starting at open: a subquery, a single expression, or a comma
// list.
Expr StatementRewriter::rewriteGroup(int open)
{
    const int close = matching(open);
    const Range inner{open + 1, close};
    // An empty pair of parentheses is a syntax error at the opening one.
    if (inner.empty())
        syntax(open);
    // The legacy outer-join marker (+) is rejected.
    if (inner.end - inner.begin == 1 && isSymbol(inner.begin, u"+"))
        unsupported(QStringLiteral("(+) outer join"));
    if (isWord(inner.begin, u"SELECT") || isWord(inner.begin, u"WITH"))
        return Expr{QStringLiteral("(%1)").arg(rewriteQuery(inner)), {}};
    const auto items = splitCommas(inner);
    // A single expression keeps its hint through the added parentheses. A list, as after IN, gets
    // none.
    if (items.size() == 1) {
        Expr e = rewriteExpr(items.front());
        return Expr{QStringLiteral("(%1)").arg(e.text), e.hint};
    }
    return Expr{QStringLiteral("(%1)").arg(rewriteList(inner)), {}};
}

// Each comma-separated item is rewritten as its own expression. Hints are dropped and only the
// texts are joined.
QString StatementRewriter::rewriteList(Range r)
{
    QStringList parts;
    for (const Range &item : splitCommas(r))
        parts << rewriteExpr(item).text;
    return parts.join(QLatin1String(", "));
}

// The dotted parts are passed to quoteIdentifier as one joined name.
QString StatementRewriter::tableName(const QStringList &parts) const
{
    return quoteIdentifier(parts.join(QLatin1Char('.')));
}

// Reads a dotted name from pos. parts holds the names for lookup, with unquoted ones upper case as
// Oracle folds them. written holds each name as it is output. *next is left after the chain, a
// trailing .* or a call.
Expr StatementRewriter::rewriteNameChain(int pos, int end, int *next)
{
    QStringList parts; // upper for unquoted names
    QStringList written;
    int i = pos;
    bool star = false;
    for (;;) {
        const Token &t = tok(i);
        // Each link of the chain must be a name token, or it is a syntax error at that token.
        if (!isNameToken(t))
            syntax(i);
        parts << (t.kind == TokenKind::Identifier ? t.text.toUpper() : t.text);
        written << (t.kind == TokenKind::Identifier ? t.text : quoteIdentifier(t.text));
        ++i;
        // A dot continues the chain only when a name or * follows it within the range. Otherwise
        // the dot is left unread.
        if (i + 1 < end && isSymbol(i, u".")) {
            if (isSymbol(i + 1, u"*")) {
                star = true;
                i += 2;
                break;
            }
            if (isNameToken(tok(i + 1))) {
                ++i;
                continue;
            }
        }
        break;
    }
    *next = i;
    const QString joined = parts.join(QLatin1Char('.'));
    // Only an unquoted first name can be a schema, and only one the catalog lists.
    const bool firstIsSchema =
        tok(pos).kind == TokenKind::Identifier && m_catalog.schemas.contains(parts.front());

    // A schema table without an alias is given its bare name as alias (see
    // the FROM clause), so qualified references go through that alias.
    if (star) {
        // SCHEMA.TABLE.* becomes TABLE.*, through the alias the table receives. Any other star
        // keeps every written part.
        if (firstIsSchema && parts.size() == 2)
            return Expr{written[1] + QStringLiteral(".*"), {}};
        return Expr{written.join(QLatin1Char('.')) + QStringLiteral(".*"), {}};
    }
    // A name followed by ( is a call. The upper-case dotted name decides how rewriteCallAt writes
    // it, and (+) after a name is rejected.
    if (i < end && isSymbol(i, u"(")) {
        if (matching(i) == i + 2 && isSymbol(i + 1, u"+"))
            unsupported(QStringLiteral("(+) outer join"));
        return rewriteCallAt(joined, i, next);
    }

    const Token &last = tok(i - 1);
    // The parts before NEXTVAL or CURRVAL name the sequence, which is passed as a text literal.
    if (parts.size() >= 2 && last.kind == TokenKind::Identifier &&
        (last.isWord(u"NEXTVAL") || last.isWord(u"CURRVAL"))) {
        const QString sequence = parts.mid(0, parts.size() - 1).join(QLatin1Char('.'));
        // A second NEXTVAL of the same sequence in one row yields the same value.
        const bool current = last.isWord(u"CURRVAL") || m_sequencesUsed.contains(sequence);
        if (!current)
            m_sequencesUsed.insert(sequence);
        return Expr{QStringLiteral("%1(%2)").arg(current ? QStringLiteral("ORA_CURRVAL")
                                                         : QStringLiteral("ORA_NEXTVAL"),
                                                 quoteString(sequence)),
                    hintOf(Type::Number)};
    }
    // Oracle pseudo-columns are recognised only as a single unquoted name. ROWNUM becomes a row
    // number over the whole result.
    if (parts.size() == 1 && tok(pos).kind == TokenKind::Identifier) {
        if (joined == QLatin1String("SYSDATE"))
            return Expr{QStringLiteral("ORA_SYSDATE()"), hintOf(Type::Date)};
        if (joined == QLatin1String("USER"))
            return Expr{QStringLiteral("ORA_USER()"), hintOf(Type::Text)};
        if (joined == QLatin1String("ROWNUM"))
            return Expr{QStringLiteral("row_number() OVER ()"), hintOf(Type::Number)};
        if (joined == QLatin1String("LEVEL") || joined == QLatin1String("SYSTIMESTAMP") ||
            joined == QLatin1String("ROWID"))
            unsupported(joined);
    }
    // A stored routine named without parentheses is still called, with no arguments.
    if (m_catalog.routines.contains(joined))
        return Expr{quoteIdentifier(joined) + QStringLiteral("()"), {}};
    // SCHEMA.TABLE becomes a table name. SCHEMA.TABLE.COLUMN becomes TABLE.COLUMN, typed later by
    // the column's name. Longer chains after a schema are a syntax error.
    if (firstIsSchema) {
        if (parts.size() == 2)
            return Expr{tableName(parts), {}};
        if (parts.size() == 3) {
            Expr column{written[1] + QLatin1Char('.') + written[2], {}};
            column.hint.sourceColumn = parts[2];
            return column;
        }
        syntax(pos);
    }
    // Any other name, such as T.CODE or CODE, is written as given. Its last part, upper-cased, is
    // kept for typing by column name.
    Expr plain{written.join(QLatin1Char('.')), {}};
    plain.hint.sourceColumn = parts.back();
    return plain;
}

// Rewrites a call whose argument list opens at open. *next is set just past the closing
// parenthesis and moved further when WITHIN GROUP or OVER follows.
Expr StatementRewriter::rewriteCallAt(const QString &name, int open, int *next)
{
    const int close = matching(open);
    const Range args{open + 1, close};
    *next = close + 1;
    // Unqualified names are tried in order: CAST, TRIM with a keyword form, LISTAGG, mapped
    // functions, pass-through functions, then stored routines. Anything left raises ORA-00904.
    if (!name.contains(QLatin1Char('.'))) {
        Expr result;
        if (name == QLatin1String("CAST")) {
            result = rewriteCast(args);
        } else if (name == QLatin1String("TRIM") &&
                   (findWord(args.begin, args.end, {"FROM"}) < args.end || isWord(args.begin, u"LEADING") ||
                    isWord(args.begin, u"TRAILING") || isWord(args.begin, u"BOTH"))) {
            result = rewriteTrim(args);
        } else if (name == QLatin1String("LISTAGG")) {
            return rewriteListagg(args, next);
        } else if (Rewriter::functionMap().contains(name)) {
            const std::vector<Expr> items = rewriteArguments(args);
            result = Expr{QStringLiteral("%1(%2)").arg(Rewriter::functionMap().value(name), joinTexts(items)),
                          hintOf(functionType(name))};
            if (result.hint.type == Type::Unknown)
                result.hint = typeFromFirstArgument(name, items);
        } else if (passThroughFunctions().contains(name)) {
            QString inner;
            std::vector<Expr> items;
            // COUNT(*) keeps its star. No arguments are parsed.
            if (name == QLatin1String("COUNT") && args.end - args.begin == 1 && isSymbol(args.begin, u"*")) {
                inner = QStringLiteral("*");
            } else if (isWord(args.begin, u"DISTINCT")) {
                items = rewriteArguments({args.begin + 1, args.end});
                inner = QStringLiteral("DISTINCT ") + joinTexts(items);
            } else if (!args.empty()) {
                items = rewriteArguments(args);
                inner = joinTexts(items);
            }
            // SUM and AVG add decimals as NUMBER does.
            const bool decimal = name == QLatin1String("SUM") || name == QLatin1String("AVG");
            result = Expr{QStringLiteral("%1(%2)").arg(decimal ? QStringLiteral("ORA_") + name : name, inner),
                          hintOf(functionType(name))};
            if (result.hint.type == Type::Unknown)
                result.hint = typeFromFirstArgument(name, items);
        } else if (m_catalog.routines.contains(name)) {
            result = Expr{QStringLiteral("%1(%2)").arg(quoteIdentifier(name), rewriteList(args)), {}};
        } else {
            throw EngineError(
                QStringLiteral(
                    "ORA-00904: \"%1\": invalid identifier (function not supported by this database)")
                    .arg(name));
        }
        // KEEP after an aggregate is rejected. An OVER clause has its window rewritten and
        // appended.
        if (isWord(*next, u"KEEP"))
            unsupported(QStringLiteral("KEEP"));
        if (isWord(*next, u"OVER") && isSymbol(*next + 1, u"(")) {
            const int wopen = *next + 1;
            result.text += QStringLiteral(" OVER (%1)").arg(rewriteWindow({wopen + 1, matching(wopen)}));
            *next = matching(wopen) + 1;
        }
        return result;
    }
    // A dotted call name can only be a stored routine. Otherwise it raises PLS-00201.
    if (!m_catalog.routines.contains(name))
        throw EngineError(QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name));
    return Expr{
        QStringLiteral("%1(%2)").arg(quoteIdentifier(name), args.empty() ? QString() : rewriteList(args)),
        {}};
}

// Like rewriteList, but each argument keeps its hint for typeFromFirstArgument.
std::vector<Expr> StatementRewriter::rewriteArguments(Range args)
{
    std::vector<Expr> items;
    for (const Range &item : splitCommas(args))
        items.push_back(rewriteExpr(item));
    return items;
}

QString StatementRewriter::joinTexts(const std::vector<Expr> &items)
{
    QStringList texts;
    texts.reserve(qsizetype(items.size()));
    for (const Expr &e : items)
        texts << e.text;
    return texts.join(QLatin1String(", "));
}

// Only functions whose result has their first argument's type are typed this way, through
// derivedFrom. So MAX of a column keeps that column's name for lookup, and a numeric first
// argument gives Number. Other names, or no arguments, give an empty hint.
ColumnHint StatementRewriter::typeFromFirstArgument(const QString &name, const std::vector<Expr> &args)
{
    if (args.empty())
        return {};
    // Oracle describes an expression over a column as an unconstrained
    // number when the column is numeric: MAX(N) of a NUMBER(9) is NUMBER.
    static const QSet<QString> typedByArgument = {
        QStringLiteral("MAX"),         QStringLiteral("MIN"),        QStringLiteral("NVL"),
        QStringLiteral("COALESCE"),    QStringLiteral("TRUNC"),      QStringLiteral("ROUND"),
        QStringLiteral("FIRST_VALUE"), QStringLiteral("LAST_VALUE"), QStringLiteral("LAG"),
        QStringLiteral("LEAD"),        QStringLiteral("NULLIF"),     QStringLiteral("GREATEST"),
        QStringLiteral("LEAST")};
    if (typedByArgument.contains(name))
        return derivedFrom(args.front().hint);
    return {};
}

// Rewrites CAST(x AS type [(p[, s])]). A missing AS, or nothing after it, is a syntax error.
Expr StatementRewriter::rewriteCast(Range args)
{
    const int as = findWord(args.begin, args.end, {"AS"});
    if (as >= args.end || as + 1 >= args.end)
        syntax(args.begin);
    const Expr value = rewriteExpr({args.begin, as});
    const QString type = tok(as + 1).text.toUpper();
    QList<int> numbers;
    // Every number token inside the type's parentheses is collected in order, as precision and
    // then scale.
    if (as + 2 < args.end && isSymbol(as + 2, u"(")) {
        for (int i = as + 3; i < matching(as + 2); ++i)
            if (tok(i).kind == TokenKind::Number)
                numbers << tok(i).text.toInt();
    }
    // NUMBER alone gets precision 0 and scale -127, written without rounding. NUMBER(5) gets scale
    // 0, and NUMBER(5,2) becomes ORA_ROUND(ORA_TO_NUMBER(x), 2). INTEGER and INT default to
    // precision 38 and scale 0.
    if (type == QLatin1String("NUMBER") || type == QLatin1String("INTEGER") || type == QLatin1String("INT")) {
        const int precision = numbers.value(0, type == QLatin1String("NUMBER") ? 0 : 38);
        const int scale = numbers.size() > 1
                              ? numbers[1]
                              : (numbers.isEmpty() && type == QLatin1String("NUMBER") ? -127 : 0);
        // Oracle rounds to the declared scale when casting.
        const QString text =
            scale == -127 ? QStringLiteral("ORA_TO_NUMBER(%1)").arg(value.text)
                          : QStringLiteral("ORA_ROUND(ORA_TO_NUMBER(%1), %2)").arg(value.text).arg(scale);
        return Expr{text, hintOf(Type::Number, precision, scale)};
    }
    // A character type's length is not used. Only the conversion is written.
    if (type == QLatin1String("VARCHAR2") || type == QLatin1String("VARCHAR") ||
        type == QLatin1String("CHAR"))
        return Expr{QStringLiteral("ORA_TO_CHAR(%1)").arg(value.text), hintOf(Type::Text)};
    if (type == QLatin1String("DATE"))
        return Expr{QStringLiteral("ORA_TO_DATE(%1)").arg(value.text), hintOf(Type::Date)};
    // Any other target type is rejected.
    unsupported(QStringLiteral("CAST AS ") + type);
}

// Rewrites TRIM([LEADING|TRAILING|BOTH] [c] FROM x) to ORA_TRIM_SPEC(mode, c, x). The mode
// defaults to BOTH and c to NULL. For example, TRIM(LEADING '0' FROM X) gives
// ORA_TRIM_SPEC('LEADING', '0', X).
Expr StatementRewriter::rewriteTrim(Range args)
{
    QString mode = QStringLiteral("BOTH");
    int i = args.begin;
    if (isWord(i, u"LEADING") || isWord(i, u"TRAILING") || isWord(i, u"BOTH"))
        mode = tok(i++).text.toUpper();
    const int from = findWord(i, args.end, {"FROM"});
    QString character = QStringLiteral("NULL");
    int source = i;
    // With FROM, any tokens before it are the character to trim and x follows FROM. Without FROM,
    // the whole rest is x.
    if (from < args.end) {
        if (from > i)
            character = rewriteExpr({i, from}).text;
        source = from + 1;
    }
    const Expr value = rewriteExpr({source, args.end});
    return Expr{QStringLiteral("ORA_TRIM_SPEC('%1', %2, %3)").arg(mode, character, value.text),
                hintOf(Type::Text)};
}

// Rewrites LISTAGG(x[, sep]) WITHIN GROUP (ORDER BY keys) [OVER (...)]. Each key is passed with
// its direction, so ORDER BY A DESC, B adds A, 'DESC', B, 'ASC'.
Expr StatementRewriter::rewriteListagg(Range args, int *next)
{
    auto items = splitCommas(args);
    // Only one or two arguments are accepted. The separator is NULL when absent.
    if (items.empty() || items.size() > 2)
        syntax(args.begin);
    QStringList out{rewriteExpr(items[0]).text,
                    items.size() > 1 ? rewriteExpr(items[1]).text : QStringLiteral("NULL")};
    int i = *next;
    // WITHIN GROUP and ORDER BY are required. Without them it is a syntax error at the first token
    // that does not match.
    if (!(isWord(i, u"WITHIN") && isWord(i + 1, u"GROUP") && isSymbol(i + 2, u"(")))
        syntax(i);
    const int open = i + 2;
    const int close = matching(open);
    if (!(isWord(open + 1, u"ORDER") && isWord(open + 2, u"BY")))
        syntax(open + 1);
    for (const Range &key : splitCommas({open + 3, close})) {
        Range k = key;
        QString direction = QStringLiteral("'ASC'");
        // A trailing ASC or DESC is stripped from the key. NULLS FIRST/LAST before it is rejected.
        if (isWord(k.end - 1, u"DESC")) {
            direction = QStringLiteral("'DESC'");
            --k.end;
        } else if (isWord(k.end - 1, u"ASC")) {
            --k.end;
        }
        if (k.end - 2 >= k.begin && isWord(k.end - 2, u"NULLS"))
            unsupported(QStringLiteral("NULLS FIRST/LAST in LISTAGG"));
        out << rewriteExpr(k).text << direction;
    }
    *next = close + 1;
    QString text = QStringLiteral("ORA_LISTAGG(%1)").arg(out.join(QLatin1String(", ")));
    if (isWord(*next, u"OVER") && isSymbol(*next + 1, u"(")) {
        const int wopen = *next + 1;
        text += QStringLiteral(" OVER (%1)").arg(rewriteWindow({wopen + 1, matching(wopen)}));
        *next = matching(wopen) + 1;
    }
    return Expr{text, hintOf(Type::Text)};
}

// Rebuilds a token range as Oracle would name it. Unquoted names are upper case and quoted names
// are in double quotes. String text is upper-cased inside single quotes, and other tokens are
// copied. Tokens are joined with no spaces between them.
QString StatementRewriter::oracleName(Range r) const
{
    QString name;
    for (int i = r.begin; i < r.end; ++i) {
        const Token &t = tok(i);
        switch (t.kind) {
        case TokenKind::Identifier:
            name += t.text.toUpper();
            break;
        case TokenKind::QuotedIdentifier:
            name += QLatin1Char('"') + t.text + QLatin1Char('"');
            break;
        case TokenKind::String:
            name += QLatin1Char('\'') + t.text.toUpper() + QLatin1Char('\'');
            break;
        default:
            name += t.text;
        }
    }
    return name;
}

} // namespace zanto::engine::sql
