// What a layout makes for one slaughter record without printing it (the
// preview's text): the same text printing sends, for both kinds of layout.

#include "LabelsFixture.h"

#include "labels/ErroEtiqueta.h"
#include "labels/EtiquetaColunas.h"
#include "labels/TextosEtiqueta.h"
#include "labels/U_EtiquetaZPLD7.h"

namespace
{

using namespace pcr1::labels;
using pcr1::test::LabelsFixture;
namespace smallplant = zanto::engine::demo::smallplant;

// The three binds are the values valoresDoRegistro returns: the record id, the slaughter date and
// the company, which the test checks first.
const QString kSql =
    QStringLiteral("SELECT R.NUMERO_BRINCO, R.SEQUENCIA_ABATE FROM ZANTO_PEC.REGISTRO_ABATE R "
                   "WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND R.DATA_ABATE = :DATA_ABATE "
                   "AND R.CODIGO_EMPRESA = :EMPRESA");

class TextosEtiquetaTest : public LabelsFixture
{
protected:
    void SetUp() override
    {
        // Layout 50 is a template whose <<COLUMN>> markers are replaced by the query's columns.
        // Layout 51 is built from columns: fixed text SEQ  of width 4, then SEQUENCIA_ABATE padded
        // to 3 by the mask 000.
        planta({{.id = 50,
                 .sql = kSql,
                 .newLayout = true,
                 .code203 = QStringLiteral("^XA^FD<<NUMERO_BRINCO>> <<SEQUENCIA_ABATE>>^XZ")},
                {.id = 51,
                 .sql = kSql,
                 .lines = {
                     {.order = 1,
                      .fields = {{.type = QStringLiteral("V"), .content = QStringLiteral("SEQ "), .width = 4},
                                 {.content = QStringLiteral("SEQUENCIA_ABATE"),
                                  .width = 3,
                                  .format = QStringLiteral("000")}}}}}});
        contexto.portas.insert(QStringLiteral("LPT1"), porta(QStringLiteral("lpt1")));
    }
};

TEST_F(TextosEtiquetaTest, theRecordsValuesFillBothKindsOfLayoutAsPrintingDoes)
{
    // Record 2 is the one tagged BR77. Traced through layout 50 it gives ^XA^FDBR77 2^XZ, and
    // through layout 51 it gives SEQ 002.
    const ValoresEtiqueta valores = valoresDoRegistro(connection, idRegistro(2).toLongLong());
    EXPECT_EQ(valores.dataAbate.toDateTime().date(), kHoje);
    EXPECT_EQ(valores.empresa.toInt(), 12);

    const LayoutExp modelo = leLayoutExp(connection, 50);
    ASSERT_TRUE(modelo.modelo);
    const QStringList textos = textosEtiqueta(connection, 50, modelo.sql, true, valores, contexto);
    EXPECT_EQ(textos, QStringList{QStringLiteral("^XA^FDBR77 2^XZ")});
    imprimeEtiquetaModelo(connection, modelo.sql, valores, QStringLiteral("LPT1"), 50, contexto);
    // Printing a template adds CR LF after the joined texts. Column lines already end in CR LF, so
    // the second print equals their plain join. Each print replaces the port file's content.
    EXPECT_EQ(QString::fromUtf8(conteudo(QStringLiteral("lpt1"))),
              textos.join(QString()) + QStringLiteral("\r\n"));

    const LayoutExp colunas = leLayoutExp(connection, 51);
    ASSERT_FALSE(colunas.modelo);
    const QStringList linhas = textosEtiqueta(connection, 51, colunas.sql, false, valores, contexto);
    EXPECT_EQ(linhas, QStringList{QStringLiteral("SEQ 002\r\n")});
    imprimeEtiquetaColunas(connection, 51, colunas.sql, valores, QStringLiteral("LPT1"), contexto);
    EXPECT_EQ(QString::fromUtf8(conteudo(QStringLiteral("lpt1"))), linhas.join(QString()));
}

TEST_F(TextosEtiquetaTest, unknownRecordOrLayoutIsALabelError)
{
    // Neither id exists in the plant written by SetUp.
    EXPECT_THROW(valoresDoRegistro(connection, 999999), ErroEtiqueta);
    EXPECT_THROW(leLayoutExp(connection, 99), ErroEtiqueta);
}

} // namespace
