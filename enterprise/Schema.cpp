#include "enterprise/Schema.h"

#include "enterprise/Database.h"

#include <QSet>
#include <QStringList>

#include <optional>
#include <vector>

namespace zanto::engine
{

namespace
{

// Declared types decide the types the module reads, so they are written as
// the enterprise system declares them. A column name keeps one declared type
// in every table: the engine types computed result columns by name.
struct Table {
    QString name;
    // "NAME TYPE [constraints]". Columns added to an existing table come
    // last and cannot be keys or NOT NULL without a default.
    QStringList columns;
};

std::vector<Table> tables()
{
    return {
        {QStringLiteral("ZANTO.CLAUSULA_IN"),
         {QStringLiteral("CHAVE NUMBER(9) NOT NULL"), QStringLiteral("NUMERO NUMBER(20,6)"),
          QStringLiteral("DATA DATE"), QStringLiteral("CARACTER VARCHAR2(4000)")}},
        {QStringLiteral("ZANTO.CONFIG_ZANTO"),
         {QStringLiteral("ID_CONFIG NUMBER(9) NOT NULL PRIMARY KEY"),
          QStringLiteral("BUSCAR_SEQ_RASTREABILIDADE VARCHAR2(1)"),
          QStringLiteral("TIPO_SEQUENCIA_ABATE NUMBER(1)"), QStringLiteral("CODIGO_PAIS_EMPRESA NUMBER(4)")}},
        {QStringLiteral("ZANTO_VEN.LAYOUT_EXP"),
         {QStringLiteral("ID_LAYOUT_EXP NUMBER(9) NOT NULL PRIMARY KEY"),
          QStringLiteral("DESCRICAO VARCHAR2(100)"), QStringLiteral("SQL VARCHAR2(4000)"),
          QStringLiteral("ATIVO NUMBER(1)"), QStringLiteral("NOVO_LAYOUT NUMBER(1)"),
          QStringLiteral("DATA_UTILIZACAO DATE")}},
    };
}

QStringList sequences()
{
    return {QStringLiteral("ZANTO_PEC.SQ_REGISTRO_ABATE"), QStringLiteral("ZANTO_PEC.SQ_HISTORICO_ANOMALIA"),
            QStringLiteral("ZANTO_PCP.SQ_ARQUIVOS_GRF_IMPRESSAO")};
}

QString columnName(const QString &definition)
{
    return definition.section(QLatin1Char(' '), 0, 0).toUpper();
}

// The table's columns, or nothing when there is no such table.
std::optional<QSet<QString>> existingColumns(Database &db, const QString &table)
{
    try {
        auto probe = db.prepare(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
        probe->execute();
        QSet<QString> columns;
        for (int i = 0; i < probe->columnCount(); ++i)
            columns.insert(probe->column(i).name.toUpper());
        return columns;
    } catch (const EngineError &e) {
        if (e.message().startsWith(QLatin1String("ORA-00942")))
            return std::nullopt;
        throw;
    }
}

void createTable(Database &db, const Table &table)
{
    const auto existing = existingColumns(db, table.name);
    if (!existing) {
        db.execute(
            QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, table.columns.join(QLatin1String(", "))));
        return;
    }
    for (const QString &column : table.columns) {
        if (!existing->contains(columnName(column)))
            db.execute(QStringLiteral("ALTER TABLE %1 ADD %2").arg(table.name, column));
    }
}

void createSequence(Database &db, const QString &name)
{
    try {
        db.execute(QStringLiteral("CREATE SEQUENCE %1 START WITH 1 INCREMENT BY 1 NOCACHE").arg(name));
    } catch (const EngineError &e) {
        if (!e.message().startsWith(QLatin1String("ORA-00955")))
            throw;
    }
}

} // namespace

void createEnterpriseSchema(Database &db)
{
    db.begin();
    try {
        for (const Table &table : tables())
            createTable(db, table);
        for (const QString &sequence : sequences())
            createSequence(db, sequence);
        db.commit();
    } catch (...) {
        if (db.inTransaction())
            db.rollback();
        throw;
    }
}

} // namespace zanto::engine
