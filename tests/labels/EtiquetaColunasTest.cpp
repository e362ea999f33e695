/*
 * Tests of column labels. montaLinhasColunas runs the layout's SQL with the day and company from
 * ValoresEtiqueta. For each row, it writes the layout's lines in their order number, each joining
 * fixed texts and formatted column values cut to their widths. imprimeEtiquetaColunas sends those
 * lines to a port, each ending in CRLF, and stamps the layout as used. The stamp comes after the
 * port opens but before the write.
 */
#include "LabelsFixture.h"

#include "db/DbError.h"
#include "labels/ErroEtiqueta.h"
#include "labels/EtiquetaColunas.h"

namespace
{

using namespace pcr1::labels;
using pcr1::test::LabelsFixture;
namespace smallplant = zanto::engine::demo::smallplant;
using smallplant::LayoutField;

// Two rows for the day, ordered by sequence; PESO is sequence × 1000.25, so 1000.25 and 2000.50.
const QString kSqlDoDia = QStringLiteral(
    "SELECT R.SEQUENCIA_ABATE, R.DATA_ABATE, R.NUMERO_BRINCO, R.CRACHA, R.SEQUENCIA_ABATE * 1000.25 PESO "
    "FROM ZANTO_PEC.REGISTRO_ABATE R WHERE R.DATA_ABATE = :DATA_ABATE AND R.CODIGO_EMPRESA = :EMPRESA "
    "ORDER BY R.SEQUENCIA_ABATE");

// A field of type "V" prints its content as fixed text.
LayoutField fixo(const char *texto, int largura)
{
    return {.type = QStringLiteral("V"), .content = QString::fromUtf8(texto), .width = largura};
}

// A column field names the SQL column in content, with an optional format.
LayoutField coluna(const char *nome, int largura, const QVariant &formato = {})
{
    return {.content = QString::fromUtf8(nome), .width = largura, .format = formato};
}

smallplant::Layout layout(qint64 id, std::vector<smallplant::LayoutLine> linhas)
{
    return {.id = id, .description = QStringLiteral("Couro"), .sql = kSqlDoDia, .lines = std::move(linhas)};
}

class EtiquetaColunasTest : public LabelsFixture
{
protected:
    void SetUp() override
    {
        // Layouts 22 and 23 are for refusal: 22 names a column the SQL does not return, and 23's
        // column name holds a double quote. Layout 24 has no lines.
        planta({// Two lines of two fields; the lines are listed out of order.
                layout(20, {{.order = 2,
                             .fields = {coluna("DATA_ABATE", 12, QStringLiteral("DD/MM/YYYY")),
                                        coluna("PESO", 10, QStringLiteral("FM9G990D00"))}},
                            {.order = 1,
                             .fields = {fixo("SEQ ", 4),
                                        coluna("SEQUENCIA_ABATE", 8, QStringLiteral("000000"))}}}),
                // A value cut to its width, a null one, the quote doubled.
                layout(21, {{.order = 1,
                             .fields = {coluna("NUMERO_BRINCO", 5), coluna("CRACHA", 5), fixo("'|", 2)}}}),
                layout(22, {{.order = 1, .fields = {coluna("NAO_EXISTE", 4)}}}),
                layout(23, {{.order = 1, .fields = {coluna("PESO\" FROM DUAL --", 4)}}}), layout(24, {})});
    }

    QStringList linhas(qint64 id) { return montaLinhasColunas(connection, id, kSqlDoDia, valores); }

    const ValoresEtiqueta valores{.dataAbate = QDateTime(kHoje, QTime(0, 0)), .empresa = kEmpresa};
};

TEST_F(EtiquetaColunasTest, twoLinesOfTwoFieldsForEachRow)
{
    EXPECT_EQ(linhas(20),
              QStringList({QStringLiteral("SEQ 000001"), QStringLiteral("15/12/2026  1.000,25"),
                           QStringLiteral("SEQ 000002"), QStringLiteral("15/12/2026  2.000,50")}));
}

TEST_F(EtiquetaColunasTest, valuesAreCutToTheirWidthAndNullsLeaveNoPadding)
{
    // The brinco is cut to its 5-character width, giving "10535"; the single quote of the fixed
    // text comes out once.
    EXPECT_EQ(linhas(21), QStringList({QStringLiteral("10535'|"), QStringLiteral("BR77 '|")}));
}

TEST_F(EtiquetaColunasTest, aLayoutWithoutFieldsPrintsAnEmptyLinePerRow)
{
    EXPECT_EQ(linhas(24), QStringList({QString(), QString()}));
}

TEST_F(EtiquetaColunasTest, aColumnTheSqlDoesNotReturnOrAQuotedNameIsRefused)
{
    // Both layouts are refused with ErroEtiqueta before any query runs with the column name; the
    // quoted name's message mentions "aspas duplas".
    EXPECT_THROW(linhas(22), ErroEtiqueta);
    try {
        linhas(23);
        ADD_FAILURE() << "a column name with a double quote was written into the statement";
    } catch (const ErroEtiqueta &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("aspas duplas"))) << e.what();
    }
}

TEST_F(EtiquetaColunasTest, printingWritesTheLinesAndStampsTheLayout)
{
    // The port name LPT2 is mapped in the context to a test file, so the lines land where conteudo
    // can read them.
    contexto.portas.insert(QStringLiteral("LPT2"), porta(QStringLiteral("lpt2")));
    imprimeEtiquetaColunas(connection, 20, kSqlDoDia, valores, QStringLiteral("LPT2"), contexto);
    EXPECT_EQ(conteudo(QStringLiteral("lpt2")),
              QByteArray("SEQ 000001\r\n15/12/2026  1.000,25\r\nSEQ 000002\r\n15/12/2026  2.000,50\r\n"));
    EXPECT_TRUE(usado(20));
}

TEST_F(EtiquetaColunasTest, aPortThatCannotOpenLeavesTheLayoutUnstamped)
{
    EXPECT_THROW(imprimeEtiquetaColunas(connection, 20, kSqlDoDia, valores, portaInexistente(), contexto),
                 ErroEntradaSaida);
    // When the port cannot open, nothing is stamped.
    EXPECT_FALSE(usado(20));
}

TEST_F(EtiquetaColunasTest, aFailedWriteStillStampsTheLayout)
{
    // /dev/full opens but refuses every write, which shows that the stamp is made before writing.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full to refuse the write";
    EXPECT_THROW(
        imprimeEtiquetaColunas(connection, 20, kSqlDoDia, valores, QStringLiteral("/dev/full"), contexto),
        ErroEntradaSaida);
    EXPECT_TRUE(usado(20));
}

TEST_F(EtiquetaColunasTest, aBadLayoutSqlIsTheDatabasesError)
{
    // SQL that cannot run surfaces as the database's own DbError, not as ErroEtiqueta.
    EXPECT_THROW(montaLinhasColunas(connection, 20, QStringLiteral("SELECT FROM"), valores),
                 zanto::db::DbError);
}

} // namespace
