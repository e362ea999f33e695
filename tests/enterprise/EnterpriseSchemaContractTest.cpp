// The enterprise schema as the module relies on it: the types it reads,
// one declared type per column name, and indexed per-animal lookups.

#include "PlantFixture.h"

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::test
{

namespace
{

// Adds to the plant fixture one helper that reads a table's column descriptions through the same
// run path the other checks use.
class SchemaContract : public PlantFixture
{
protected:
    // Runs a query whose WHERE clause is always false, so no rows are read and only the column
    // list with declared types comes back. The table name is spliced into the text rather than
    // bound, so it must be written the way run accepts it, e.g. "ZANTO_PEC.GTA".
    std::vector<Column> columnsOf(const QString &table)
    {
        return run(u"SELECT * FROM %1 WHERE 1 = 0"_s.arg(table)).columns;
    }
};

} // namespace

// Each entry groups the columns of one table that should all map to one Seen category. A table can
// appear in several entries, one per category.
TEST_F(SchemaContract, ColumnsAreReadWithTheTypesTheModuleExpects)
{
    // Anonymous row type: the table as a C string, the column names that must exist in it, and the
    // one category every one of those columns must map to.
    const struct {
        const char *table;
        QStringList columns;
        Seen type;
    } expected[] = {
        // The workstation's device record keeps these as 32-bit integers,
        // stop bits as doubles, flags compared with 1.
        {"ZANTO_PCP.PARAMETRO_BALANCA",
         {u"SLEEP"_s,
          u"UTILIZA_ESTABILIZACAO_BALANCA"_s,
          u"UTILIZA_ESTABILIZACAO_BALANCAO"_s,
          u"TAMANHO_STRING"_s,
          u"NUMERO_DECIMAIS"_s,
          u"INICIO_STRING"_s,
          u"FIM_STRING"_s,
          u"POSICOES_PESO"_s,
          u"POSICOES_ESTAB"_s,
          u"QUANTIDADE_VERIFICACAO_PESO"_s,
          u"VARIACAO_VERIFICACAO_PESO"_s,
          u"BITS_SEGUNDOS"_s,
          u"BITS_DADOS"_s,
          u"BITS_SEGUNDOS_LEITOR"_s,
          u"BITS_DADOS_LEITOR"_s,
          u"ENVIAR_FEEDBACK_LEITOR_SERIAL"_s,
          u"ATIVA_LEITOR_2"_s,
          u"BITS_SEGUNDOS_LEITOR_2"_s,
          u"BITS_DADOS_LEITOR_2"_s,
          u"ENV_FEEDBACK_LEITOR_SERIAL_2"_s,
          u"BITS_SEGUNDOS_LEITOR_PH"_s,
          u"BITS_DADOS_LEITOR_PH"_s,
          u"UTILIZA_LEITOR_PH"_s,
          u"TAMANHO_MEDICAO_PH"_s,
          u"POSICAO_INICIO_MEDICAO_PH"_s,
          u"NUMERO_DECIMAIS_MEDICAO_PH"_s,
          u"TERMINAL_SEM_PORTA_SERIAL"_s,
          u"TERMINAL_DIF"_s},
         Seen::Int32},
        {"ZANTO_PCP.PARAMETRO_BALANCA",
         {u"BITS_PARADA"_s, u"BITS_PARADA_LEITOR"_s, u"BITS_PARADA_LEITOR_2"_s, u"BITS_PARADA_LEITOR_PH"_s},
         Seen::Double},
        {"ZANTO_PCP.PARAMETRO_BALANCA",
         {u"ARMAZENA_BUFFER"_s, u"USA_SPOOL_IMPRESSAO_ETIQUETA"_s},
         Seen::Int8},
        {"ZANTO_PCP.PARAMETRO_BALANCA",
         {u"ESTACAO"_s,
          u"BALANCA"_s,
          u"PORTA"_s,
          u"CARACTER_ESTAB"_s,
          u"CARACTER_ZERADA"_s,
          u"MASCARA_STRING_PESO"_s,
          u"PARIDADE"_s,
          u"CONTROLE_FLUXO"_s,
          u"PORTA_LEITOR"_s,
          u"TIPO_LEITOR"_s,
          u"STRING_INICIO_LEITOR"_s,
          u"STRING_FIM_LEITOR"_s,
          u"PARIDADE_LEITOR"_s,
          u"CONTROLE_FLUXO_LEITOR"_s,
          u"PORTA_LEITOR_2"_s,
          u"TIPO_LEITOR_2"_s,
          u"STRING_INICIO_LEITOR_2"_s,
          u"STRING_FIM_LEITOR_2"_s,
          u"PARIDADE_LEITOR_2"_s,
          u"CONTROLE_FLUXO_LEITOR_2"_s,
          u"PORTA_LEITOR_PH"_s,
          u"TIPO_LEITOR_PH"_s,
          u"PARIDADE_LEITOR_PH"_s,
          u"CONTROLE_FLUXO_LEITOR_PH"_s,
          u"STRING_INICIO_LEITOR_PH"_s,
          u"STRING_FIM_LEITOR_PH"_s,
          u"RESOLUCAO_IMPRESSORA_ZEBRA"_s},
         Seen::Text},
        // Configuration compared with texts ("E", "5860") or read as such.
        {"ZANTO.CONFIG_ZANTO", {u"BUSCAR_SEQ_RASTREABILIDADE"_s, u"TIPO_SEQUENCIA_ABATE"_s}, Seen::Text},
        {"ZANTO.CONFIG_ZANTO", {u"CODIGO_PAIS_EMPRESA"_s}, Seen::Int16},
        {"ZANTO_PEC.PARAMETROS",
         {u"METODO_IDENTIFICA_ANIMAL_ABATE"_s, u"PONTO_DESCLASS_CRONOLOGIA"_s,
          u"PORTA_IMPRESSAO_PONTO1_COURO"_s},
         Seen::Text},
        // The service log names its resource as a 32-bit integer.
        {"ZANTO_MAT.INTEGRACAO_API", {u"ID_INTEGRACAO_API"_s}, Seen::Int32},
        {"ZANTO_MAT.INTEGRACAO_RECURSO", {u"ID_INTEGRACAO_RECURSO"_s, u"ID_INTEGRACAO_API"_s}, Seen::Int32},
        {"ZANTO_MAT.INTEGRACAO_API", {u"NOME"_s, u"USUARIO"_s, u"SENHA"_s, u"URL"_s}, Seen::Text},
        // The correlation's sequence is formatted as an integer; the
        // record's integer binds come back as integers.
        {"ZANTO_PEC.REGISTRO_ABATE", {u"SEQUENCIA_ABATE"_s, u"IDADE_MESES"_s}, Seen::Int32},
        {"ZANTO_PEC.REGISTRO_ABATE", {u"MANUAL"_s}, Seen::Int8},
        {"ZANTO_PEC.REGISTRO_ABATE", {u"DATA_ABATE"_s}, Seen::Date},
        {"ZANTO_PEC.REGISTRO_ABATE",
         {u"CRACHA"_s, u"NUMERO_BRINCO"_s, u"SEXO"_s, u"RESULTADO_CLASSIFICACAO"_s, u"TAG_RFID"_s},
         Seen::Text},
        {"ZANTO_PEC.GTA",
         {u"FAIXA1_M"_s, u"FAIXA2_M"_s, u"FAIXA3_M"_s, u"FAIXA4_M"_s, u"FAIXA5_M"_s, u"FAIXA1_F"_s,
          u"FAIXA2_F"_s, u"FAIXA3_F"_s, u"FAIXA4_F"_s, u"FAIXA5_F"_s},
         Seen::Int32},
        // Codes shown as typed: never an 8-bit value that reads as a character.
        {"ZANTO_PEC.IDADE", {u"CODIGO_IDADE"_s, u"MESES_INICIO"_s, u"MESES_FIM"_s}, Seen::Int16},
        {"ZANTO_PEC.RACA", {u"CODIGO_RACA"_s}, Seen::Int16},
        {"ZANTO_PEC.LOTE_ABATE", {u"SEQUENCIA"_s}, Seen::Int32},
        {"ZANTO_VEN.LAYOUT_EXP",
         {u"SQL"_s, u"LAYOUT_ETIQUETA"_s, u"LAYOUT_ETIQUETA_300DPI"_s, u"LAYOUT_ETIQUETA_600DPI"_s},
         Seen::Text},
        {"ZANTO_VEN.LAYOUT_EXP", {u"ATIVO"_s, u"NOVO_LAYOUT"_s}, Seen::Int8},
        {"ZANTO_VEN.LAYOUT_EXP_CAMPO", {u"ORDEM"_s, u"TAMANHO"_s}, Seen::Int16},
        {"ZANTO_PCP.ARQUIVOS_GRF", {u"ARQUIVO"_s, u"NOME_ARQUIVO"_s}, Seen::Text},
        {"ZANTO_PEC.CARCACA_PESAGEM_ECOTRACE",
         {u"PESO_VIVO"_s, u"PESO_CARCACA"_s, u"PESO_PAGADORIA"_s},
         Seen::Double},
    };
    // The table is described again for each entry, so a table listed in four entries is queried
    // four times. Entries are independent of each other.
    for (const auto &e : expected) {
        const std::vector<Column> described = columnsOf(QLatin1String(e.table));
        for (const QString &name : e.columns) {
            // Exact, case-sensitive name match with QString ==, so the names above must be spelled
            // in the case the schema reports.
            const auto it = std::find_if(described.begin(), described.end(),
                                         [&](const Column &c) { return c.name == name; });
            // A missing column stops the whole test here, so later entries are not checked until
            // it is fixed. The message names the table and the column.
            ASSERT_NE(it, described.end()) << e.table << " " << name.toStdString();
            // Compares the category names as C strings rather than the enum values, so a failure
            // prints readable names for both sides.
            EXPECT_STREQ(seenName(seen(it->type)), seenName(e.type)) << e.table << " " << name.toStdString();
        }
    }
}

// Walks every table in enterpriseTables(). The first table that declares a column name fixes its
// type, and any later table with the same name must declare identical kind, precision, scale and
// size.
TEST_F(SchemaContract, EachColumnNameHasOneDeclaredType)
{
    // Maps a column name to the table where it was first seen and the type it had there.
    QHash<QString, std::pair<QString, ColumnType>> first;
    for (const QString &table : enterpriseTables()) {
        for (const Column &c : columnsOf(table)) {
            const auto it = first.constFind(c.name);
            // On the first sighting the name is only recorded. Nothing is compared for it.
            if (it == first.constEnd()) {
                first.insert(c.name, {table, c.type});
                continue;
            }
            const ColumnType &t = it->second;
            // Each later table is compared with the first one, not with the one before it. With
            // three tables, a mismatch in the third reports the third and the first.
            EXPECT_TRUE(t.kind == c.type.kind && t.precision == c.type.precision && t.scale == c.type.scale &&
                        t.size == c.type.size)
                << c.name.toStdString() << " in " << table.toStdString() << " and "
                << it->first.toStdString();
        }
    }
}

// Opens the fixture's database file directly through SQLite and asks for the query plan of each
// per-animal lookup. It then checks that the plan text names the expected index.
TEST_F(SchemaContract, PerAnimalLookupsUseAnIndex)
{
    sqlite3 *raw = nullptr;
    // Read-only, so asking for plans cannot change the file the fixture uses.
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // The deleter closes the handle on every exit from the test, including an assertion failing in
    // the loop below.
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> file(raw, sqlite3_close);
    // The table names are double-quoted, so SQLite takes "ZANTO_PEC.DIA" as one identifier with a
    // dot in it rather than as schema ZANTO_PEC and table DIA.
    const struct {
        const char *lookup;
        const char *index;
    } cases[] = {
        {R"(SELECT * FROM "ZANTO_PEC.DIA" WHERE NUMERO_DIA = ?)", "IX_DIA_NUMERO"},
        {R"(SELECT * FROM "ZANTO_PEC.DIA" WHERE SISBOV = ?)", "IX_DIA_SISBOV"},
        {R"(SELECT 1 FROM "ZANTO_PEC.REGISTRO_ABATE" WHERE DATA_ABATE = ? AND ID_DIA = ?)",
         "IX_REG_ABATE_DIA"},
        {R"(SELECT MAX(SEQUENCIA_ABATE) FROM "ZANTO_PEC.REGISTRO_ABATE" WHERE DATA_ABATE = ? AND CODIGO_EMPRESA = ?)",
         "IX_REG_ABATE_DATA_SEQ"},
        {R"(SELECT COUNT(*) FROM "ZANTO_PEC.REGISTRO_ABATE" WHERE ID_LOTE_ABATE = ? AND DATA_ABATE = ?)",
         "IX_REG_ABATE_LOTE"},
        {R"(SELECT 1 FROM "ZANTO_PEC.REGISTRO_ABATE" WHERE CRACHA = ? AND DATA_ABATE = ?)",
         "IX_REG_ABATE_CRACHA"},
        {R"(SELECT * FROM "ZANTO_PEC.GTA" WHERE ID_LOTE_ABATE = ?)", "IX_GTA_LOTE"},
        {R"(SELECT * FROM "ZANTO_PEC.GTA" WHERE ID_RECEBIMENTO_GADO = ?)", "IX_GTA_RECEBIMENTO"},
        {R"(SELECT * FROM "ZANTO_PEC.REGISTRO_CURRAL" WHERE ID_LOTE_ABATE = ? AND ID_DIA = ?)",
         "IX_REGISTRO_CURRAL_LOTE"},
        {R"(SELECT 1 FROM "ZANTO_PEC.HISTORICO_ANOMALIA" WHERE ID_REGISTRO_ABATE = ?
            AND MOTIVO_DESCLASSIFICACAO = ? AND PONTO_CONTROLE = ?)",
         "IX_HIST_ANOMALIA_REG"},
    };
    for (const auto &c : cases) {
        sqlite3_stmt *plan = nullptr;
        // The prefix makes SQLite describe the plan instead of running the lookup. The ?
        // placeholders can stay unbound, since nothing is executed.
        ASSERT_EQ(sqlite3_prepare_v2(file.get(), (std::string("EXPLAIN QUERY PLAN ") + c.lookup).c_str(), -1,
                                     &plan, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(file.get());
        QString detail;
        // Column 3 of each plan row is the detail text, such as "SEARCH ... USING INDEX
        // IX_DIA_NUMERO (NUMERO_DIA=?)". The rows are concatenated, so the index may appear in any
        // step.
        while (sqlite3_step(plan) == SQLITE_ROW)
            detail += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
        // Each statement must be finalized. A statement left open would make the sqlite3_close in
        // the deleter return SQLITE_BUSY and leave the file open.
        sqlite3_finalize(plan);
        // Substring match: an index whose name contains the expected one would pass as well.
        EXPECT_TRUE(detail.contains(QLatin1String(c.index))) << c.lookup << ": " << detail.toStdString();
    }
}

TEST_F(SchemaContract, ShortNumberIsCharactersTenToFifteenOfTheDocument)
{
    EXPECT_EQ(rows(u"SELECT ID_DIA, SISBOV FROM ZANTO_PEC.DIA WHERE SISBOV = :SISBOV"_s,
                   {{u"SISBOV"_s, u"345679"_s}}),
              (QList<QVariantList>{{qlonglong(801), u"345679"_s}}));
}

} // namespace zanto::engine::test
