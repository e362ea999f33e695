// The rewriter on text it must refuse: statements cut short, nested past
// its limit, and the bounds of what it keeps.

#include "EngineFixture.h"

#include "enterprise/EngineError.h"
#include "enterprise/sql/Rewriter.h"
#include "enterprise/sql/StatementRewriter.h"

namespace zanto::engine::test
{

namespace
{

// Builds a catalog with only its schema list set, naming two schemas; every standalone Rewriter in
// this file is constructed from it.
sql::Catalog catalog()
{
    sql::Catalog c;
    c.schemas = {QStringLiteral("ZANTO"), QStringLiteral("ZANTO_PEC")};
    return c;
}

// The message of the error the statement fails with, or "" when it runs.
QString failure(Database &db, const QString &sql)
{
    // Preparing and executing both sit inside the try, so a refusal at either stage is reported.
    // Only EngineError is caught; any other exception escapes to the test. An error with an empty
    // message gets a placeholder, so it can never be mistaken for the "" returned when the
    // statement ran.
    try {
        auto c = db.prepare(sql);
        c->execute();
    } catch (const EngineError &e) {
        return e.message().isEmpty() ? QStringLiteral("(empty message)") : e.message();
    }
    return {};
}

// One refused statement: its SQL and a fragment the error message must contain. A bare "ORA-"
// accepts any numbered error.
struct CutShort {
    const char *sql;
    const char *error; // part of the message
};

// Lets gtest print a failing case as its quoted SQL instead of the raw bytes of the struct.
void PrintTo(const CutShort &c, std::ostream *os)
{
    *os << '"' << c.sql << '"';
}

class CutShortStatement : public EngineFixture, public ::testing::WithParamInterface<CutShort>
{
};

} // namespace

// Under AddressSanitizer these once read past the end of the token list.
TEST_P(CutShortStatement, FailsWithASyntaxError)
{
    // A statement that runs yields an empty message, which contains none of the listed fragments.
    // The expectation then fails and prints that message.
    const QString message = failure(*db, QString::fromLatin1(GetParam().sql));
    EXPECT_TRUE(message.contains(QLatin1String(GetParam().error))) << message.toStdString();
}

// Each statement either stops right after a keyword that needs more tokens or leaves a list or
// clause unfinished. The last three put the cut-short statement inside a BEGIN ... END block,
// where the ";" ends it early.
INSTANTIATE_TEST_SUITE_P(
    Engine, CutShortStatement,
    ::testing::Values(CutShort{"INSERT INTO", "ORA-00921"}, CutShort{"INSERT", "ORA-00921"},
                      CutShort{"DELETE FROM", "ORA-00921"}, CutShort{"DELETE", "ORA-00921"},
                      CutShort{"UPDATE", "ORA-00921"}, CutShort{"TRUNCATE TABLE", "ORA-00921"},
                      CutShort{"UPDATE DUAL SET", "ORA-"}, CutShort{"UPDATE DUAL SET = 1", "ORA-00933"},
                      CutShort{"UPDATE DUAL SET (DUMMY,) = (SELECT 1 FROM DUAL)", "ORA-"},
                      CutShort{"INSERT INTO DUAL (", "ORA-00907"}, CutShort{"SELECT", "ORA-00921"},
                      CutShort{"SELECT * FROM", "ORA-00921"}, CutShort{"SELECT * FROM DUAL OFFSET", "ORA-"},
                      CutShort{"SELECT * FROM DUAL FETCH FIRST", "ORA-"},
                      CutShort{"SELECT * FROM DUAL WHERE ROWNUM <=", "ROWNUM"},
                      CutShort{"SELECT CAST(1 AS) FROM DUAL", "ORA-"},
                      CutShort{"CREATE SEQUENCE", "ORA-00921"},
                      CutShort{"BEGIN DELETE FROM; END;", "ORA-00933"},
                      CutShort{"BEGIN INSERT INTO; END;", "ORA-00933"},
                      CutShort{"BEGIN UPDATE; END;", "ORA-00933"}));

namespace
{

// One nesting shape: a name that becomes the test-name suffix, and a builder that nests the
// construct depth times.
struct Nesting {
    const char *name;
    QString (*build)(int depth);
};

// Open and close are each repeated depth times around middle, so repeat("(", 2, "1", ")") gives
// "((1))". With an empty close, as for Signs, only the opening repeats: depth 2 gives "- - 1".
QString repeat(const char *open, int depth, const char *middle, const char *close)
{
    return QString::fromLatin1(open).repeated(depth) + QString::fromLatin1(middle) +
           QString::fromLatin1(close).repeated(depth);
}

// Each builder wraps a minimal statement that is valid at any depth, so depth is the only thing
// that can make the rewriter refuse it.
const Nesting nestings[] = {
    {"Parentheses",
     [](int d) { return QStringLiteral("SELECT %1 FROM DUAL").arg(repeat("(", d, "1", ")")); }},
    {"Calls",
     [](int d) { return QStringLiteral("SELECT %1 FROM DUAL").arg(repeat("NVL(", d, "1", ", 0)")); }},
    {"FirstArgumentCalls",
     [](int d) { return QStringLiteral("SELECT %1 X FROM DUAL").arg(repeat("ROUND(", d, "1", ", 2)")); }},
    {"Case",
     [](int d) {
         return QStringLiteral("SELECT %1 FROM DUAL").arg(repeat("CASE WHEN 1 = 1 THEN ", d, "1", " END"));
     }},
    {"FromSubqueries", [](int d) { return repeat("SELECT * FROM (", d, "SELECT 1 X FROM DUAL", ")"); }},
    {"InSubqueries",
     [](int d) { return repeat("SELECT 1 FROM DUAL WHERE 1 IN (", d, "SELECT 1 FROM DUAL", ")"); }},
    {"Signs", [](int d) { return QStringLiteral("SELECT %1 FROM DUAL").arg(repeat("- ", d, "1", "")); }},
};

// There is no EngineFixture here, because these tests only rewrite text and never run it.
class NestedStatement : public ::testing::TestWithParam<Nesting>
{
};

} // namespace

TEST_P(NestedStatement, RewritesUpToTheLimitAndRefusesBeyondIt)
{
    sql::Rewriter rewriter(catalog());
    // Exactly kMaxNesting levels must still be rewritten, which makes the limit inclusive.
    EXPECT_NO_THROW(rewriter.rewrite(GetParam().build(sql::kMaxNesting)));
    // The test tries one level past the limit and a depth far beyond it. Both must raise an
    // EngineError; any other exception fails the test.
    for (int depth : {sql::kMaxNesting + 1, 100000}) {
        SCOPED_TRACE(depth);
        try {
            rewriter.rewrite(GetParam().build(depth));
            ADD_FAILURE() << "rewritten";
        } catch (const EngineError &e) {
            // Checking for the number itself means the test keeps passing if kMaxNesting changes.
            EXPECT_TRUE(e.message().contains(QString::number(sql::kMaxNesting))) << e.message().toStdString();
        }
    }
}

// The name generator makes each instantiation's name end in its shape's name, such as Parentheses
// or Signs.
INSTANTIATE_TEST_SUITE_P(Engine, NestedStatement, ::testing::ValuesIn(nestings),
                         [](const ::testing::TestParamInfo<Nesting> &info) {
                             return std::string(info.param.name);
                         });

namespace
{

class RewriterTyping : public EngineFixture
{
};

} // namespace

// Arguments are rewritten once: the type still comes from the first one,
// and a NEXTVAL inside it counts once for the row.
TEST_F(RewriterTyping, CallsTakeTheirTypeFromTheFirstArgumentRewrittenOnce)
{
    db->execute(QStringLiteral("CREATE TABLE ZANTO.PESOS (PESO NUMBER(9,2))"));
    // NVL wraps ROUND, which wraps NVL, so the column's Number kind must pass through three calls,
    // each typed from its first argument.
    auto c = db->prepare(QStringLiteral("SELECT NVL(ROUND(NVL(PESO, 0), 1), 0) P FROM ZANTO.PESOS"));
    c->execute();
    EXPECT_EQ(c->column(0).type.kind, ColumnType::Kind::Number);
    // The sequence starts at 7, and NEXTVAL appears twice in one row: once inside NVL and once
    // bare. Both columns reading 7 shows the row advanced the sequence only once, NVL's argument
    // included.
    db->execute(QStringLiteral("CREATE SEQUENCE ZANTO.SQ_PESO START WITH 7"));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT NVL(ZANTO.SQ_PESO.NEXTVAL, 0) A, ZANTO.SQ_PESO.NEXTVAL B FROM DUAL")),
        (QList<QVariantList>{{7, 7}}));
}

// Binds are numbered places in the SQLite text, matched to their names:
// a name used twice, thousands of names, and a ? inside a literal.
TEST_F(RewriterTyping, ManyBindsAreBoundByName)
{
    db->execute(QStringLiteral("CREATE TABLE ZANTO.CHAVES (N NUMBER(9))"));
    // Inserts the rows 3, 500, 1999 and 5000.
    for (int n : {3, 500, 1999, 5000})
        db->execute(QStringLiteral("INSERT INTO ZANTO.CHAVES (N) VALUES (:N)"), {{QStringLiteral("N"), n}});
    QStringList names;
    // 2000 named binds, :B0 to :B1999, fill the IN list. The same statement also uses :B3 in the
    // select list, :b3 in lower case, and :LAST.
    for (int i = 0; i < 2000; ++i)
        names << QStringLiteral(":B%1").arg(i);
    auto c = db->prepare(
        QStringLiteral("SELECT COUNT(*), '?1 :B1' || :B3 FROM ZANTO.CHAVES WHERE N IN (%1) OR N = "
                       ":b3 + :LAST")
            .arg(names.join(QLatin1String(", "))));
    for (int i = 0; i < 2000; ++i)
        c->bind(QStringLiteral("B%1").arg(i), i);
    c->bind(QStringLiteral("last"), 4997);
    c->execute();
    ASSERT_TRUE(c->next());
    // Trace: the IN list matches 3, 500 and 1999. Then 3 + 4997 from :b3 + :LAST matches 5000, so
    // the count is 4. The lower-case :b3 and the bind name "last" show that names match regardless
    // of case.
    EXPECT_EQ(c->value(0).toInt(), 4);
    // The literal '?1 :B1' must pass through untouched, neither taken as a placeholder nor bound.
    // Concatenated with :B3's value it gives "?1 :B13".
    EXPECT_EQ(c->value(1).toString(), QStringLiteral("?1 :B13"));
}

TEST(RewriteCache, StaysWithinItsCountAndTextBounds)
{
    sql::Rewriter rewriter(catalog());
    // Ten more distinct statements than the cache may hold. The count must stay within its bound
    // without the cache being emptied.
    for (int i = 0; i < sql::Rewriter::kCacheStatements + 10; ++i)
        rewriter.rewrite(QStringLiteral("SELECT %1 FROM DUAL").arg(i));
    EXPECT_LE(rewriter.cachedStatements(), sql::Rewriter::kCacheStatements);
    EXPECT_GT(rewriter.cachedStatements(), 0);

    // " + 1" is four characters, so this padding is about a quarter of kCachedStatementLimit in
    // source length. The total of cached text must stay within kCacheTextLimit after each of 200
    // distinct statements.
    const QString padding = QStringLiteral(" + 1").repeated(int(sql::Rewriter::kCachedStatementLimit / 16));
    for (int i = 0; i < 200; ++i) {
        rewriter.rewrite(QStringLiteral("SELECT %1%2 FROM DUAL").arg(i).arg(padding));
        ASSERT_LE(rewriter.cachedText(), sql::Rewriter::kCacheTextLimit);
    }
    const qsizetype before = rewriter.cachedText();
    // huge is four times kCachedStatementLimit long, so caching it must leave cachedText exactly
    // where it was.
    const QString huge = QStringLiteral(" + 1").repeated(int(sql::Rewriter::kCachedStatementLimit));
    auto first = rewriter.rewrite(QStringLiteral("SELECT 1%1 FROM DUAL").arg(huge));
    EXPECT_EQ(rewriter.cachedText(), before);
    // Rewriting the same huge text a second time must not compare equal to the first result. This
    // is the test's sign that it was not served from the cache.
    EXPECT_NE(rewriter.rewrite(QStringLiteral("SELECT 1%1 FROM DUAL").arg(huge)), first);
}

} // namespace zanto::engine::test
