// The integration log's companion file: rows written by the log procedure
// are committed on their own, beside the caller's transaction.

#include "EngineFixture.h"

#include "enterprise/Schema.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::test
{

namespace
{

// A plain SQLite handle on one file, as another program would open it.
class RawFile
{
public:
    explicit RawFile(const QString &path)
    {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
    }
    ~RawFile() { sqlite3_close_v2(m_db); }
    RawFile(const RawFile &) = delete;
    RawFile &operator=(const RawFile &) = delete;

    int exec(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    qint64 count(const QString &sql)
    {
        sqlite3_stmt *stmt = nullptr;
        qint64 n = -1;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            n = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return n;
    }

private:
    sqlite3 *m_db = nullptr;
};

class IntegrationLogStore : public EngineFixture
{
protected:
    IntegrationLogStore() : EngineFixture(true) {}

    // The block as the service client writes it.
    void log(Database &on, const QString &identifier, const QVariant &stamp = u"07/03/2024  10:11:12"_s)
    {
        on.execute(u"begin zanto_mat.pkg_integracao_log.inserir_log_ecotrace(:id_integracao_recurso, "
                   u":datahora, :identificador, :chave, :situacao, :json_envio, :json_retorno, "
                   u":mensagem_retorno); end;"_s,
                   {{u"id_integracao_recurso"_s, 11},
                    {u"datahora"_s, stamp},
                    {u"identificador"_s, identifier},
                    {u"chave"_s, u"101"_s},
                    {u"situacao"_s, u"Erro"_s},
                    {u"json_envio"_s, u"{}"_s},
                    {u"json_retorno"_s, QVariant()},
                    {u"mensagem_retorno"_s, u"timeout"_s}});
    }

    QVariantList identifiers(Database &on)
    {
        QVariantList out;
        auto c =
            on.prepare(u"SELECT IDENTIFICADOR FROM ZANTO_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG"_s);
        c->execute();
        while (c->next())
            out << c->value(0);
        return out;
    }

    const QString logPath = Database::logStorePath(path);
};

} // namespace

TEST_F(IntegrationLogStore, RowsOutliveTheCallersRollbackAndAreSeenByOthersAtOnce)
{
    const auto other = connect();
    db->begin();
    db->execute(u"INSERT INTO ZANTO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME) VALUES (1, 'ECOTRACE')"_s);
    log(*db, u"tentativa 1"_s);
    log(*db, u"tentativa 2"_s);
    // Committed before the caller's transaction ends.
    EXPECT_EQ(identifiers(*other), (QVariantList{u"tentativa 1"_s, u"tentativa 2"_s}));
    db->rollback();
    EXPECT_EQ(identifiers(*db), (QVariantList{u"tentativa 1"_s, u"tentativa 2"_s}));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM ZANTO_MAT.INTEGRACAO_API"_s), QVariant(qlonglong(0)));
    // Keys go on after the rows that stayed.
    log(*db, u"tentativa 3"_s);
    EXPECT_EQ(scalar(u"SELECT MAX(ID_INTEGRACAO_LOG) FROM ZANTO_MAT.INTEGRACAO_LOG"_s),
              QVariant(qlonglong(3)));
}

TEST_F(IntegrationLogStore, AWriteTransactionLocksTheDatabaseFileButNotTheLogStore)
{
    db->begin();
    {
        RawFile main(path);
        EXPECT_EQ(main.exec("BEGIN IMMEDIATE"), SQLITE_BUSY);
        RawFile store(logPath);
        EXPECT_EQ(store.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        EXPECT_EQ(store.exec("ROLLBACK"), SQLITE_OK);
    }
    log(*db, u"na transação"_s);
    db->commit();

    // A second program in a write transaction on the same file.
    const auto other = connect();
    other->begin();
    log(*db, u"de outro"_s);
    log(*other, u"do que grava"_s);
    other->rollback();
    EXPECT_EQ(identifiers(*db), (QVariantList{u"na transação"_s, u"de outro"_s, u"do que grava"_s}));
}

TEST_F(IntegrationLogStore, ReadsAreTypedAsTheDeclaredColumns)
{
    log(*db, u"tipado"_s);
    // A computed column is typed by the column it comes from, which only the
    // log store declares.
    auto c =
        db->prepare(u"SELECT ID_INTEGRACAO_LOG, CHAVE, DATA_REGISTRO, IDENTIFICADOR, MAX(DATA_HORA) ULTIMO "
                    u"FROM ZANTO_MAT.INTEGRACAO_LOG GROUP BY ID_INTEGRACAO_LOG, CHAVE, DATA_REGISTRO, "
                    u"IDENTIFICADOR"_s);
    c->execute();
    ASSERT_TRUE(c->next());
    using Kind = ColumnType::Kind;
    const Kind kinds[] = {Kind::Number, Kind::Number, Kind::Date, Kind::Text, Kind::Date};
    for (int i = 0; i < c->columnCount(); ++i)
        EXPECT_EQ(int(c->column(i).type.kind), int(kinds[i])) << c->column(i).name.toStdString();
    EXPECT_EQ(c->value(0), QVariant(qlonglong(1)));
    // Text bound for a number column is stored as the number.
    EXPECT_EQ(c->value(1), QVariant(qlonglong(101)));
    EXPECT_EQ(c->value(2), QVariant(pcr1::test::TestDatabaseFile::clock()));
    EXPECT_EQ(c->value(4), QVariant(QDateTime(QDate(2024, 3, 7), QTime(10, 11, 12))));
}

TEST_F(IntegrationLogStore, AnInFileLogOfAnEarlierVersionMovesToTheStore)
{
    log(*db, u"já no arquivo de log"_s);
    db.reset();
    {
        // The layout of an earlier version: the table in the database file.
        const auto owner = Database::openAsOwner(path);
        owner->execute(
            u"CREATE TABLE ZANTO_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG NUMBER(9) NOT NULL PRIMARY "
            u"KEY, ID_INTEGRACAO_RECURSO NUMBER(8), DATA_HORA DATE, IDENTIFICADOR VARCHAR2(500))"_s);
        owner->execute(u"INSERT INTO ZANTO_MAT.INTEGRACAO_LOG VALUES (1, 11, TO_DATE('01/02/2024 08:00:00', "
                       u"'DD/MM/YYYY HH24:MI:SS'), 'antigo 1')"_s);
        owner->execute(u"INSERT INTO ZANTO_MAT.INTEGRACAO_LOG VALUES (2, 11, NULL, 'antigo 2')"_s);
        // An attempt whose schema transaction was rolled back after the
        // rows were copied.
        owner->begin();
        owner->moveInFileLog();
        owner->rollback();
        createEnterpriseSchema(*owner);
        createEnterpriseSchema(*owner);
    }
    RawFile main(path);
    EXPECT_EQ(main.count(u"SELECT COUNT(*) FROM sqlite_schema WHERE name LIKE '%INTEGRACAO_LOG%'"_s), 0);
    RawFile store(logPath);
    EXPECT_EQ(store.count(u"SELECT COUNT(*) FROM \"ZANTO_MAT.INTEGRACAO_LOG\""_s), 3);

    db = connect();
    // The old row whose key the store had given away takes the next one.
    EXPECT_EQ(identifiers(*db), (QVariantList{u"já no arquivo de log"_s, u"antigo 2"_s, u"antigo 1"_s}));
    EXPECT_EQ(scalar(u"SELECT DATA_HORA FROM ZANTO_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'antigo 1'"_s),
              QVariant(QDateTime(QDate(2024, 2, 1), QTime(8, 0))));
}

TEST_F(IntegrationLogStore, TheStoreFollowsItsDatabaseFile)
{
    log(*db, u"primeiro"_s);
    db.reset();
    EXPECT_EQ(QFileInfo(logPath).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    // A lost store is made again, empty, when the database is opened.
    ASSERT_TRUE(QFile::remove(logPath));
    QFile::remove(logPath + u"-wal"_s);
    QFile::remove(logPath + u"-shm"_s);
    db = connect();
    EXPECT_EQ(identifiers(*db), QVariantList());
    log(*db, u"depois"_s);
    EXPECT_EQ(identifiers(*db), QVariantList{u"depois"_s});
    db.reset();

    // A new database in its place starts with an empty log; a store left
    // behind is not taken over without being told to.
    EXPECT_THROW(Database::create(path), EngineError);
    Database::create(path, true);
    Database::addUser(path, u"tester"_s, u"secret"_s);
    db = connect();
    EXPECT_EQ(identifiers(*db), QVariantList());
    db.reset();
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_THROW(Database::create(path), EngineError);
    Database::remove(path);
    EXPECT_FALSE(QFileInfo::exists(logPath));
}

} // namespace zanto::engine::test
