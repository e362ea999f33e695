#pragma once

#include <QString>

#include <vector>

namespace zanto::engine::sql
{

enum class TokenKind {
    Identifier,       // unquoted name or keyword
    QuotedIdentifier, // "Name", text holds the name without quotes
    String,           // 'text', text holds the value without quotes
    Number,
    Bind,   // :NAME, text holds the upper-cased name with the colon
    Symbol, // operators and punctuation
};

struct Token {
    TokenKind kind;
    QString text;
    // Offset of the token in the original statement, for error messages.
    int offset = 0;
    // Whether whitespace or a comment came before the token.
    bool spaceBefore = false;

    bool is(TokenKind k, QStringView t) const;
    bool isWord(QStringView keyword) const; // case-insensitive unquoted identifier
    bool isSymbol(QStringView s) const { return kind == TokenKind::Symbol && text == s; }
};

// Splits an Oracle-dialect statement into tokens; comments are dropped.
// Throws EngineError on an unterminated literal or an unknown character.
std::vector<Token> tokenize(const QString &statement);

// Writes a string literal with Oracle/SQLite quoting.
QString quoteString(const QString &value);
// Writes a quoted identifier.
QString quoteIdentifier(const QString &name);

} // namespace zanto::engine::sql
