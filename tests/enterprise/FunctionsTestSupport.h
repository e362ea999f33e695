/*
 * Tests are written as Case rows, each pairing an SQL expression with an Outcome built by the
 * Null, Int, Real, Text or Error helpers. expectCases runs each expression as 'SELECT
 * <expression>' through evaluate and rows. It turns the first column into an Outcome by its SQLite
 * storage class and compares that with matches, printing both sides through operator<< when they
 * differ. The fixture owns the connection and the FunctionContext given to the registered
 * functions, so a test may change context.nls before it evaluates.
 */
#pragma once

// Shared fixture for the Oracle-semantics function tests: a real SQLite
// connection in memory with the functions registered, and tables of
// expression -> expected outcome (value and SQLite type, or error).

#include "enterprise/functions/OracleFunctions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zanto::engine::test
{

struct Outcome {
    enum class Kind { Null, Integer, Real, Text, Error };
    Kind kind = Kind::Null;
    std::string text; // text value, or error message (expected: its start)
    long long integer = 0;
    double real = 0.0;
};

inline Outcome Null()
{
    return {};
}

inline Outcome Text(std::string value)
{
    return {Outcome::Kind::Text, std::move(value)};
}

inline Outcome Int(long long value)
{
    // Aggregate initialisation fills fields in declaration order, so Int and Real pass empty text,
    // and Real also passes a zero integer, to reach their own field.
    return {Outcome::Kind::Integer, {}, value};
}

inline Outcome Real(double value)
{
    return {Outcome::Kind::Real, {}, 0, value};
}

// An error whose message starts with `prefix` (usually just "ORA-01722").
inline Outcome Error(std::string prefix)
{
    return {Outcome::Kind::Error, std::move(prefix)};
}

inline std::ostream &operator<<(std::ostream &out, const Outcome &outcome)
{
    switch (outcome.kind) {
    case Outcome::Kind::Null:
        return out << "NULL";
    case Outcome::Kind::Integer:
        return out << "INTEGER " << outcome.integer;
    case Outcome::Kind::Real:
        // std::to_string gives fixed six-decimal notation and the stream gives its general form,
        // so both very large and very small values stay readable.
        return out << "REAL " << std::to_string(outcome.real) << " (" << outcome.real << ")";
    case Outcome::Kind::Text:
        return out << "TEXT '" << outcome.text << "'";
    case Outcome::Kind::Error:
        return out << "ERROR " << outcome.text;
    }
    return out;
}

inline bool matches(const Outcome &actual, const Outcome &expected)
{
    // A kind mismatch fails at once, so REAL 3.0 never matches INTEGER 3; storage class is part of
    // every expectation.
    if (actual.kind != expected.kind)
        return false;
    switch (expected.kind) {
    case Outcome::Kind::Null:
        return true;
    case Outcome::Kind::Integer:
        return actual.integer == expected.integer;
    // For expected 0.333333333333333 the allowance is 1e-13, well above the gap of about 3.3e-16
    // to the double nearest 1/3.
    case Outcome::Kind::Real:
        // Results are 15-significant-digit values; compare to that precision.
        return std::fabs(actual.real - expected.real) <= 1e-13 * std::max(1.0, std::fabs(expected.real));
    case Outcome::Kind::Text:
        return actual.text == expected.text;
    case Outcome::Kind::Error:
        // rfind with position 0 only finds a match starting at index 0, which makes this a prefix
        // test: 'ORA-01722' matches 'ORA-01722: invalid number'.
        return actual.text.rfind(expected.text, 0) == 0;
    }
    return false;
}

struct Case {
    std::string expression;
    Outcome expected;
};

class OracleFunctionsTest : public ::testing::Test
{
protected:
    OracleFunctionsTest()
    {
        sqlite3 *raw = nullptr;
        if (sqlite3_open(":memory:", &raw) != SQLITE_OK)
            throw std::runtime_error("cannot open an in-memory database");
        m_db.reset(raw);
        // A fixed statement time: 2024-03-17 09:08:07 (TO_DATE defaults).
        context.statementTime = QDateTime(QDate(2024, 3, 17), QTime(9, 8, 7));
        // Registration receives the address of context, and m_db is declared after context, so the
        // connection closes before the context it points to is destroyed.
        registerOracleFunctions(m_db.get(), &context);
    }

    sqlite3 *db() const { return m_db.get(); }

    void useDecimalComma()
    {
        context.nls.decimalChar = QLatin1Char(',');
        context.nls.groupChar = QLatin1Char('.');
    }

    void exec(const std::string &sql)
    {
        char *message = nullptr;
        const int rc = sqlite3_exec(db(), sql.c_str(), nullptr, nullptr, &message);
        const std::string error = message ? message : "";
        sqlite3_free(message);
        ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << error;
    }

    // The first column of every row the statement returns (or its error).
    std::vector<Outcome> rows(const std::string &sql)
    {
        sqlite3_stmt *raw = nullptr;
        if (sqlite3_prepare_v2(db(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
            return {Error(std::string("prepare: ") + sqlite3_errmsg(db()))};
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(raw, sqlite3_finalize);
        std::vector<Outcome> result;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
            result.push_back(columnOutcome(raw));
        // A failing step appends its error after any rows already collected, so evaluate reports
        // the error only when it occurs before the first row.
        if (rc != SQLITE_DONE)
            result.push_back(Error(sqlite3_errmsg(db())));
        return result;
    }

    Outcome evaluate(const std::string &expression)
    {
        const std::vector<Outcome> result = rows("SELECT " + expression);
        // A statement that yields no row is reported as an error rather than as NULL.
        return result.empty() ? Error("no row") : result.front();
    }

    void expectCases(const std::vector<Case> &cases)
    {
        for (const Case &c : cases) {
            const Outcome actual = evaluate(c.expression);
            EXPECT_TRUE(matches(actual, c.expected))
                << c.expression << "\n  gave     " << actual << "\n  expected " << c.expected;
        }
    }

    FunctionContext context;

private:
    static Outcome columnOutcome(sqlite3_stmt *statement)
    {
        switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER:
            return Int(sqlite3_column_int64(statement, 0));
        case SQLITE_FLOAT:
            return Real(sqlite3_column_double(statement, 0));
        case SQLITE_NULL:
            return Null();
        default:
            // This branch covers SQLITE_TEXT and SQLITE_BLOB. The length comes from
            // sqlite3_column_bytes rather than a terminating zero byte.
            return Text(std::string(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)),
                                    std::size_t(sqlite3_column_bytes(statement, 0))));
        }
    }

    struct Closer {
        void operator()(sqlite3 *db) const { sqlite3_close(db); }
    };
    std::unique_ptr<sqlite3, Closer> m_db;
};

} // namespace zanto::engine::test
