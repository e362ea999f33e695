/*
 * Tests of template labels. The layout's SQL runs with parameters taken from ValoresEtiqueta, and
 * <<COLUMN>> placeholders in the ZPL code are filled from the row. The workstation's resolution
 * setting chooses the 203, 300 or 600 dpi code. A missing layout, a blank SQL or a blank code is
 * refused before the layout is stamped. An unknown parameter or a port failure is raised after the
 * stamp. TParametrosEtiquetaList holds the SQL's parameters and finds them by name in any case.
 */
#include "LabelsFixture.h"

#include "db/DbError.h"
#include "labels/ErroEtiqueta.h"
#include "labels/U_EtiquetaZPLD7.h"

#include <QLocale>

namespace
{

using namespace pcr1::labels;
using pcr1::test::LabelsFixture;
namespace smallplant = zanto::engine::demo::smallplant;
using zanto::db::ParamType;

// NOME_HEX is a fixed text column that the <<UNICODE ...>> placeholder turns into the expected
// "ABC".
const QString kSql = QStringLiteral(
    "SELECT R.NUMERO_BRINCO, R.SEQUENCIA_ABATE, '410042004300' NOME_HEX FROM ZANTO_PEC.REGISTRO_ABATE R "
    "WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE");

smallplant::Layout modelo(qint64 id, const QString &sql, const QVariant &zpl203, const QVariant &zpl300 = {},
                          const QVariant &zpl600 = {})
{
    return {.id = id,
            .description = QStringLiteral("Identificação"),
            .sql = sql,
            .newLayout = true,
            .code203 = zpl203,
            .code300 = zpl300,
            .code600 = zpl600};
}

// Layout 30 has all three codes. Layout 31 has a blank SQL, and layout 32 a blank 203 code, a null
// 300 code and a newline 600 code. Layout 33 returns one row per slaughter of the day. Layout 34
// is not a template.
std::vector<smallplant::Layout> layouts()
{
    return {modelo(30, kSql,
                   QStringLiteral("^XA^FD<<NUMERO_BRINCO>>|<<numero_brinco>>|<<Sequencia_Abate>>|"
                                  "<<UNICODE NOME_HEX>>|<<unicode nome_hex>>|<<SEM_COLUNA>>^XZ"),
                   QStringLiteral("300 <<NUMERO_BRINCO>>"), QStringLiteral("600 <<NUMERO_BRINCO>>")),
            modelo(31, QStringLiteral("  "), QStringLiteral("^XA")),
            modelo(32, kSql, QStringLiteral(" "), QVariant(), QStringLiteral("\n")),
            // One label per row of the day.
            modelo(33,
                   QStringLiteral("SELECT SEQUENCIA_ABATE FROM ZANTO_PEC.REGISTRO_ABATE WHERE DATA_ABATE = "
                                  ":data_abate ORDER BY SEQUENCIA_ABATE"),
                   QStringLiteral("SEQ <<SEQUENCIA_ABATE>>")),
            // A column layout is no template.
            {.id = 34, .sql = kSql}};
}

class EtiquetaModeloTest : public LabelsFixture
{
protected:
    void prepara(const QString &resolucao = QStringLiteral("1"))
    {
        // The resolution text is handed to the plant setup, and it decides which ZPL code is sent;
        // "1" gives 203 dpi.
        planta(layouts(), resolucao);
        valores = {.idRegistroAbate = idRegistro(1),
                   .dataAbate = QDateTime(kHoje, QTime(0, 0)),
                   .empresa = kEmpresa};
        contexto.portas.insert(QStringLiteral("LPT1"), porta(QStringLiteral("lpt1")));
    }

    void imprime(qint64 id)
    {
        imprimeEtiquetaModelo(connection, sqlDe(id), valores, QStringLiteral("LPT1"), id, contexto);
    }

    QString sqlDe(qint64 id)
    {
        // The SQL is read back from the stored layout, so each test runs the same text the layout
        // holds.
        return valor(QStringLiteral("SELECT SQL FROM ZANTO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = %1").arg(id))
            .toString();
    }

    // Only ErroEtiqueta is caught; any other exception still fails the test.
    QString erro(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const ErroEtiqueta &e) {
            return e.message();
        }
        return QStringLiteral("<no error>");
    }

    ValoresEtiqueta valores;
};

TEST_F(EtiquetaModeloTest, placeholdersAreFilledByTheColumnsExactNames)
{
    prepara();
    // The all-caps and the all-lowercase placeholders are both filled, while the mixed-case
    // <<Sequencia_Abate>> and the unknown <<SEM_COLUNA>> stay as written.
    imprime(30);
    EXPECT_EQ(QString::fromUtf8(conteudo(QStringLiteral("lpt1"))),
              QStringLiteral(
                  "^XA^FD105350012345678|105350012345678|<<Sequencia_Abate>>|ABC|ABC|<<SEM_COLUNA>>^XZ\r\n"));
    EXPECT_TRUE(usado(30));
}

struct CasoResolucao {
    const char *resolucao;
    const char *estacao;
    const char *enviado; // empty: nothing sent
};

class ResolucaoTest : public EtiquetaModeloTest, public ::testing::WithParamInterface<CasoResolucao>
{
};

// "2" sends the 300 code and "3" the 600 code. A workstation without a row, or a blank resolution,
// falls back to 203, and "9" sends nothing. In every case the layout is stamped.
TEST_P(ResolucaoTest, theWorkstationsResolutionChoosesTheCode)
{
    const CasoResolucao &c = GetParam();
    prepara(QString::fromUtf8(c.resolucao));
    contexto.estacao = QString::fromUtf8(c.estacao);
    imprime(30);
    // An empty expected text means that the port file must not even be created.
    if (*c.enviado) {
        EXPECT_EQ(conteudo(QStringLiteral("lpt1")), QByteArray(c.enviado));
    } else {
        EXPECT_FALSE(existe(QStringLiteral("lpt1")));
    }
    EXPECT_TRUE(usado(30));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ResolucaoTest,
    ::testing::Values(CasoResolucao{"2", "ABATE01", "300 105350012345678\r\n"},
                      CasoResolucao{"3", "ABATE01", "600 105350012345678\r\n"},
                      // No row for the workstation, or a row without a resolution: 203 dpi.
                      CasoResolucao{"3", "OUTRA",
                                    "^XA^FD105350012345678|105350012345678|<<Sequencia_Abate>>|"
                                    "ABC|ABC|<<SEM_COLUNA>>^XZ\r\n"},
                      CasoResolucao{"", "ABATE01",
                                    "^XA^FD105350012345678|105350012345678|<<Sequencia_Abate>>|"
                                    "ABC|ABC|<<SEM_COLUNA>>^XZ\r\n"},
                      // Another resolution sends nothing and is no error.
                      CasoResolucao{"9", "ABATE01", ""}));

struct CasoMensagem {
    qint64 layout;
    const char *resolucao;
    const char *mensagem;
};

class MensagemTest : public EtiquetaModeloTest, public ::testing::WithParamInterface<CasoMensagem>
{
};

TEST_P(MensagemTest, aLayoutThatFailsItsChecksIsNotStamped)
{
    const CasoMensagem &c = GetParam();
    prepara(QString::fromUtf8(c.resolucao));
    EXPECT_EQ(erro([&] { imprime(c.layout); }), QString::fromUtf8(c.mensagem));
    EXPECT_FALSE(existe(QStringLiteral("lpt1")));
    // Layout 99 does not exist, so there is nothing whose stamp could be checked.
    if (c.layout != 99) {
        EXPECT_FALSE(usado(c.layout));
    }
}

// Layout 34, which is not a template, is reported as not found. Blank SQL, a blank or newline code
// and a null code all count as empty, and the resolution decides which code field is checked.
INSTANTIATE_TEST_SUITE_P(
    Casos, MensagemTest,
    ::testing::Values(
        CasoMensagem{99, "1", "Layout Etiqueta (99) não localizado. Por favor verifique."},
        CasoMensagem{34, "1", "Layout Etiqueta (34) não localizado. Por favor verifique."},
        CasoMensagem{31, "1", "O campo Comando SQL do Layout Etiqueta (31) está vazio. Por favor verifique."},
        CasoMensagem{32, "1",
                     "O campo Código ZPL 203 dpi do Layout Etiqueta (32) está vazio. Por favor verifique."},
        CasoMensagem{32, "2",
                     "O campo Código ZPL 300 dpi do Layout Etiqueta (32) está vazio. Por favor verifique."},
        CasoMensagem{32, "3",
                     "O campo Código ZPL 600 dpi do Layout Etiqueta (32) está vazio. Por favor verifique."}));

TEST_F(EtiquetaModeloTest, aParameterNotInTheListIsRefusedAfterTheStamp)
{
    prepara();
    TParametrosEtiquetaList lista;
    lista.Add({QStringLiteral("CRACHA"), QStringLiteral("X"), ParamType::Text});
    // The list holds only CRACHA, while the SQL needs ID_REGISTRO_ABATE, so the layout is refused
    // only after it has been stamped.
    EXPECT_EQ(erro([&] { lista.ImprimeEtiqueta(connection, QStringLiteral("LPT1"), 30, contexto); }),
              QStringLiteral("Parâmetro (ID_REGISTRO_ABATE) informado no SQL do Layout de Etiqueta (30) não "
                             "previsto na Rotina de Impressão"));
    EXPECT_TRUE(usado(30));
}

TEST_F(EtiquetaModeloTest, aPortFailureIsRaisedAfterTheStamp)
{
    prepara();
    contexto.portas.insert(QStringLiteral("LPT1"), portaInexistente());
    EXPECT_EQ(erro([&] { imprime(30); }),
              QStringLiteral("Problemas ao abrir conexão com a porta LPT1 da impressora !"));
    EXPECT_TRUE(usado(30));
}

TEST_F(EtiquetaModeloTest, buildingGivesOneLabelPerRowWithoutPrintingOrStamping)
{
    prepara();
    // One text per row, with no CRLF and nothing sent or stamped.
    const QStringList textos = listaParametros(sqlDe(33), valores).MontaEtiquetas(connection, 33, contexto);
    EXPECT_EQ(textos, QStringList({QStringLiteral("SEQ 1"), QStringLiteral("SEQ 2")}));
    EXPECT_FALSE(usado(33));
}

TEST(ParametrosEtiquetaList, keepsItsItemsInOrderAndFindsThemByNameInAnyCase)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TParametrosEtiquetaList lista;
    // Add returns each item's index in order, and a second CRACHA in another case is kept as its
    // own item.
    EXPECT_EQ(lista.Add({QStringLiteral("CRACHA"), QStringLiteral("77"), ParamType::Text}), 0);
    EXPECT_EQ(lista.Add(std::make_unique<TParametrosEtiqueta>(
                  TParametrosEtiqueta{QStringLiteral("Ação"), 1, ParamType::Integer})),
              1);
    EXPECT_EQ(lista.Add({QStringLiteral("cracha"), QStringLiteral("segundo"), ParamType::Text}), 2);
    EXPECT_EQ(lista.Get(1)->nome, QStringLiteral("Ação"));
    // Lookup ignores case, accented letters included, and returns the first match ("77", not
    // "segundo"); an unknown name gives nullptr, while Get past the end throws.
    EXPECT_EQ(lista.GetParam(QStringLiteral("Cracha"))->valor, QVariant(QStringLiteral("77")));
    EXPECT_EQ(lista.GetParam(QStringLiteral("AÇÃO")), lista.Get(1));
    EXPECT_EQ(lista.GetParam(QStringLiteral("EMPRESA")), nullptr);
    EXPECT_THROW(lista.Get(3), std::out_of_range);
}

TEST(ParametrosEtiquetaList, theBuilderListsTheSqlsParametersWithTheCallersValues)
{
    const ValoresEtiqueta valores{.idRegistroAbate = 81, .cracha = QStringLiteral("C-9")};
    const TParametrosEtiquetaList lista = listaParametros(
        QStringLiteral(
            "SELECT 1 FROM T WHERE A = :Cracha AND B = :OUTRO AND C = :ID_REGISTRO_ABATE AND D = :cracha"),
        valores);
    // Parameters are listed in order of first appearance, and a name already listed in another
    // case is dropped, so four references give three items named as first written.
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.Get(0)->nome, QStringLiteral("Cracha"));
    EXPECT_EQ(lista.Get(0)->tipoDados, ParamType::Text);
    EXPECT_EQ(lista.Get(0)->valor, QVariant(QStringLiteral("C-9")));
    // A parameter the caller does not know is unbound: Null.
    EXPECT_EQ(lista.Get(1)->nome, QStringLiteral("OUTRO"));
    EXPECT_TRUE(lista.Get(1)->valor.isNull());
    // ID_REGISTRO_ABATE is typed Float and takes the caller's 81; CRACHA is Text with "C-9".
    EXPECT_EQ(lista.Get(2)->tipoDados, ParamType::Float);
    EXPECT_EQ(lista.Get(2)->valor, QVariant(81));
}

} // namespace
