/*
 * Turns statement text into a flat vector of Token values in one left-to-right pass, and writes
 * string literals and quoted identifiers back out with doubled-quote escaping. tokenize skips
 * whitespace and both comment styles. It only remembers that a gap occurred, which sets the next
 * token's spaceBefore flag. Every other character starts one token whose kind is chosen by its
 * first one or two characters. Token::is and Token::isWord compare text ignoring case, so keywords
 * match however they were typed. Errors throw EngineError with Oracle-style codes, and positions
 * are one-based.
 */
#include "enterprise/sql/SqlLexer.h"

#include "enterprise/EngineError.h"

namespace zanto::engine::sql
{

bool Token::is(TokenKind k, QStringView t) const
{
    return kind == k && text.compare(t, Qt::CaseInsensitive) == 0;
}

// Only unquoted identifiers count as words, so a quoted "SELECT" or a string 'SELECT' is never
// taken for the keyword.
bool Token::isWord(QStringView keyword) const
{
    return kind == TokenKind::Identifier && text.compare(keyword, Qt::CaseInsensitive) == 0;
}

namespace
{

// Digits are excluded here so that a leading digit goes to the number branch instead.
bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}
// Later characters also accept digits, $ and #, so A$B and A#1 each stay one identifier; the bind
// branches reuse this test after the colon.
bool isIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// The offset is zero-based and the message one-based: offset 0 is reported as position 1.
QString syntaxError(const QString &what, int offset)
{
    return QStringLiteral("ORA-00911: %1 at position %2").arg(what).arg(offset + 1);
}

} // namespace

std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> tokens;
    const int n = int(s.size());
    int i = 0;
    bool space = false;
    // The flag is reset after every token, so spaceBefore describes only the gap directly before
    // that token.
    auto push = [&](TokenKind kind, QString text, int offset) {
        tokens.push_back(Token{kind, std::move(text), offset, space});
        space = false;
    };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            space = true;
            ++i;
            continue;
        }
        // The line comment stops at the newline without consuming it, so the newline is then read
        // as whitespace; with no newline the scan simply ends.
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n'))
                ++i;
            space = true;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int end = int(s.indexOf(QLatin1String("*/"), i + 2));
            if (end < 0)
                throw EngineError(syntaxError(QStringLiteral("unterminated comment"), i));
            i = end + 2;
            space = true;
            continue;
        }
        const int start = i;
        // A doubled quote inside the literal yields one quote, e.g. 'it''s' gives the value it's;
        // the value is stored without the outer quotes.
        if (c == QLatin1Char('\'')) {
            QString value;
            ++i;
            for (;;) {
                if (i >= n)
                    throw EngineError(QStringLiteral("ORA-01756: quoted string not properly terminated"));
                if (s[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
                        value += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += s[i++];
            }
            push(TokenKind::String, value, start);
            continue;
        }
        // The name is kept exactly as written, with no case folding; "" is rejected as a
        // zero-length name.
        if (c == QLatin1Char('"')) {
            const int end = int(s.indexOf(QLatin1Char('"'), i + 1));
            if (end < 0)
                throw EngineError(QStringLiteral("ORA-01740: missing double quote in identifier"));
            if (end == i + 1)
                throw EngineError(QStringLiteral("ORA-01741: illegal zero-length identifier"));
            push(TokenKind::QuotedIdentifier, s.mid(i + 1, end - i - 1), start);
            i = end + 1;
            continue;
        }
        // A leading '.' starts a number only when a digit follows, so .5 is a number while the dot
        // in t.col stays a symbol.
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && s[i].isDigit())
                ++i;
            // The fraction is skipped when another '.' follows, so 1..10 lexes as 1, .. and 10.
            if (i < n && s[i] == QLatin1Char('.') && !(i + 1 < n && s[i + 1] == QLatin1Char('.'))) {
                ++i;
                while (i < n && s[i].isDigit())
                    ++i;
            }
            // The exponent is taken only if a digit follows the optional sign: in 2e+x the number
            // is just 2, and e starts an identifier.
            if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
                int j = i + 1;
                if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
                    ++j;
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit())
                        ++i;
                }
            }
            push(TokenKind::Number, s.mid(start, i - start), start);
            continue;
        }
        if (isIdentStart(c)) {
            while (i < n && isIdentPart(s[i]))
                ++i;
            push(TokenKind::Identifier, s.mid(start, i - start), start);
            continue;
        }
        // The colon is kept and the name upper-cased, so :abc and :ABC are the same bind; :1 is
        // accepted too, since digits pass isIdentPart.
        if (c == QLatin1Char(':') && i + 1 < n && (isIdentPart(s[i + 1]))) {
            ++i;
            while (i < n && isIdentPart(s[i]))
                ++i;
            push(TokenKind::Bind, s.mid(start, i - start).toUpper(), start);
            continue;
        }
        // In :"name" form the quotes are dropped and the name is upper-cased, so :"abc" and :ABC
        // are one bind.
        if (c == QLatin1Char(':') && i + 1 < n && s[i + 1] == QLatin1Char('"')) {
            const int end = int(s.indexOf(QLatin1Char('"'), i + 2));
            if (end < 0)
                throw EngineError(QStringLiteral("ORA-01740: missing double quote in identifier"));
            push(TokenKind::Bind, QLatin1Char(':') + s.mid(i + 2, end - i - 2).toUpper(), start);
            i = end + 1;
            continue;
        }
        // Two-character operators are tried before single characters so that <= is not split in
        // two. != and ^= are stored as <>, so later checks need only test one spelling.
        static const char *const twoChar[] = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>", ".."};
        bool matched = false;
        for (const char *op : twoChar) {
            if (i + 1 < n && s[i] == QLatin1Char(op[0]) && s[i + 1] == QLatin1Char(op[1])) {
                QString text = QString::fromLatin1(op);
                if (text == QLatin1String("!=") || text == QLatin1String("^="))
                    text = QStringLiteral("<>");
                push(TokenKind::Symbol, text, start);
                i += 2;
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        // Anything not in this set and not matched above, including a lone ':' before a non-name
        // character, ends in the invalid-character error.
        if (QStringLiteral("(),;.+-*/=<>%@").contains(c)) {
            push(TokenKind::Symbol, QString(c), start);
            ++i;
            continue;
        }
        throw EngineError(syntaxError(QStringLiteral("invalid character '%1'").arg(c), i));
    }
    return tokens;
}

// This is the inverse of the string branch of tokenize: it's becomes 'it''s'.
QString quoteString(const QString &value)
{
    QString out = value;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// Embedded double quotes are doubled: a"b becomes "a""b".
QString quoteIdentifier(const QString &name)
{
    QString out = name;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

} // namespace zanto::engine::sql
