#pragma once

#include "enterprise/sql/SqlLexer.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zanto::engine::sql
{

// What the rewriter can tell about a select item's type before any row is
// read; plain table columns are described by their declared type instead.
struct ColumnHint {
    enum class Type { Unknown, Number, Text, Date };
    QString name; // result column name the hint belongs to
    Type type = Type::Unknown;
    int precision = 0; // 0: not declared
    int scale = -127;  // -127: not declared
    // When the type is that of a table column the rewriter cannot see
    // (MAX(T.PESO), TRUNC(DATA_ABATE), N + 1): the column's name. With
    // `derived`, a number becomes an unconstrained number.
    QString sourceColumn;
    bool derived = false;
};

// An Oracle-dialect statement turned into what the SQLite engine runs.
struct Rewritten {
    enum class Kind {
        Query,
        Command,
        Block,
        Call,
        SetRole,
        CreateSequence,
        DropSequence,
        Commit,
        Rollback,
        Ddl,
        Nothing
    };
    Kind kind = Kind::Command;
    QString sql;                       // SQLite text (Query, Command, Call, Ddl)
    std::vector<ColumnHint> hints;     // by result column name, for the items the rewriter could type
    std::vector<Rewritten> statements; // members of a block, in order
    // Binds written straight into a column (INSERT VALUES, UPDATE SET): the
    // engine converts a text bound for a DATE or NUMBER column as Oracle
    // would, with the session's formats. Pairs of bind name and column name.
    std::vector<std::pair<QString, QString>> bindColumns;
    // The statement's binds are plain ? in its SQLite text, one per place:
    // the n-th ? takes the bind named parameters[n] (upper case, with the
    // colon; a name used twice is there twice). SQLite looks a named or
    // numbered parameter up by scanning all of them, which costs seconds
    // for a statement with thousands.
    std::vector<QString> parameters;
    // INSERT and UPDATE: the table written, as SQLite names it (SCHEMA.NAME).
    // Every other value written goes through ORA_STORE(value, table, column),
    // which applies the column's declared type.
    QString table;
    QString routine;  // Call: the routine called, as SCHEMA.PACKAGE.NAME
    QString role;     // SetRole
    QString password; // SetRole; never logged
    QString sequence; // CreateSequence / DropSequence: SCHEMA.NAME
    qint64 start = 1;
    qint64 increment = 1;
};

// Names the rewriter must know to tell a routine call or a schema from a
// column reference.
struct Catalog {
    QSet<QString> schemas;  // upper case
    QSet<QString> routines; // upper case, dotted: ZANTO.PKG_ZANTO.GET_EMPRESA
    // Declared type of a column name, to compare a text column with a
    // number as Oracle does; Unknown when the name has no single type.
    std::function<ColumnHint::Type(const QString &column)> columnType;
};

// Turns Oracle-dialect statement text into SQLite text with the engine's
// functions. Rewriting is a pure function of the text and the catalog, so
// results are cached by text. One per connection, like the connection not
// shared between threads.
class Rewriter
{
public:
    explicit Rewriter(Catalog catalog);

    // Throws EngineError for text it cannot run with Oracle's meaning.
    std::shared_ptr<const Rewritten> rewrite(const QString &statement);

    // Names of the Oracle functions with an engine implementation.
    static const QHash<QString, QString> &functionMap();

    // Statements are a fixed set per program; the cache's bounds only guard
    // against a caller that builds statement text with values in it. Both
    // count: many small statements, or a few very long ones. A statement
    // longer than kCachedStatementLimit (with its SQLite text) is rewritten
    // each time rather than pushing out the program's own statements.
    static constexpr int kCacheStatements = 2000;
    static constexpr qsizetype kCacheTextLimit = 4 * 1024 * 1024; // characters
    static constexpr qsizetype kCachedStatementLimit = 64 * 1024;

    // What the cache holds: statements, and characters of their texts.
    int cachedStatements() const;
    qsizetype cachedText() const;

private:
    Catalog m_catalog;
    QHash<QString, std::shared_ptr<const Rewritten>> m_cache;
    qsizetype m_cacheText = 0;
};

} // namespace zanto::engine::sql
