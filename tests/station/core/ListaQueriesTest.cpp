// The statements behind the station's lookup fields and grids on the test
// plant.

#include "QueriesFixture.h"

#include "station/core/ListaQueries.h"

using namespace Qt::Literals::StringLiterals;

namespace pcr1::test
{

namespace
{

using namespace pcr1::consultas;

// Runs the statements behind the lookup fields and grids on the test plant and compares the rows
// they return. The fixture adds one active and one inactive typification and a quality to the base
// plant. Parameterized suites pair a statement with expected rows (Lista), or vary the sex and the
// non-bought-gender parameter for the gender lookup (Genero). The other tests bind their own
// parameters and check single statements.
class ListaQueries : public QueriesFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first so the plant exists before it is written to.
        QueriesFixture::SetUp();
        // The inactive typification "Sem tipificação" must not appear in CDS_Tipificacao.
        plant().write({.typifications = {{.id = 1, .description = u"Macho jovem"_s},
                                         {.id = 2, .description = u"Sem tipificação"_s, .active = false}},
                       .qualities = {{.id = 1, .description = u"Boa"_s}}});
    }
};

struct Lista {
    const char *nome;
    // Points at one of the namespace-scope statements of pcr1::consultas.
    const QString *sql;
    QList<QVariantList> linhas;
};

// Gives gtest the case name in failure messages.
void PrintTo(const Lista &caso, std::ostream *os)
{
    *os << caso.nome;
}

class ListaQueriesRegistros : public ListaQueries, public ::testing::WithParamInterface<Lista>
{
};

TEST_P(ListaQueriesRegistros, ListsWhatThePlantRegistered)
{
    EXPECT_EQ(rows(*GetParam().sql), GetParam().linhas);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ListaQueriesRegistros,
    ::testing::Values(
        Lista{"TestaMetodo", &Q_TestaMetodo, {{qlonglong(1)}}},
        Lista{"Raca", &CDS_Raca, {{qlonglong(1), u"Nelore"_s, qlonglong(10)}}},
        // Only the motives offered on the line, cut to 20 characters.
        Lista{"MotivoDesclassificacao", &Q_MotivoDesclassificacao, {{u"ANTIB"_s, u"Carência de antibiót"_s}}},
        Lista{"Tipificacao", &CDS_Tipificacao, {{qlonglong(1), u"Macho jovem"_s}}},
        Lista{"Qualidade", &CDS_Qualidade, {{qlonglong(1), u"Boa"_s}}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(ListaQueries, TestaMetodoReadsTheServiceKeyAsA32BitInteger)
{
    // The key column arrives as a 32-bit Int, not the LongLong other integer columns give.
    EXPECT_EQ(run(Q_TestaMetodo).types, std::vector<QMetaType>{QMetaType(QMetaType::Int)});
}

struct Genero {
    const char *nome;
    const char16_t *sexo;
    bool qualquerGenero; // the plant slaughters genders it did not buy
    QList<QVariantList> linhas;
};

void PrintTo(const Genero &caso, std::ostream *os)
{
    *os << caso.nome;
}

class ListaQueriesGenero : public ListaQueries, public ::testing::WithParamInterface<Genero>
{
};

// The lot's order bought Boi and Novilha; Vaca came along.
TEST_P(ListaQueriesGenero, GeneroOffersTheGendersBoughtOfTheSexGiven)
{
    // Adds the CLAUSULA_IN row with key 10 and number 1 that the gender lookup reads.
    execute(u"INSERT INTO ZANTO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 1)"_s);
    if (GetParam().qualquerGenero)
        plant().setParameter(kEmpresa, u"ABATE_GENERO_NAO_NEGOCIADO"_s, 1);
    // SEXO "X" asks for either sex.
    EXPECT_EQ(rows(CDS_Genero, {{u"SEXO"_s, QString::fromUtf16(GetParam().sexo)}, {u"ID_LOTE_ABATE"_s, 500}}),
              GetParam().linhas);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ListaQueriesGenero,
    ::testing::Values(
        Genero{"EitherSex", u"X", false, {{qlonglong(1), u"Boi"_s}, {qlonglong(3), u"Novilha"_s}}},
        Genero{"Females", u"F", false, {{qlonglong(3), u"Novilha"_s}}},
        Genero{"Males", u"M", false, {{qlonglong(1), u"Boi"_s}}},
        Genero{"AnyGenderAllowed",
               u"X",
               true,
               {{qlonglong(1), u"Boi"_s}, {qlonglong(3), u"Novilha"_s}, {qlonglong(2), u"Vaca"_s}}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(ListaQueries, CarimboGivesTheReceivingStampsOfTheLotsTrucks)
{
    // The stamp row carries the lot id as its third column.
    EXPECT_EQ(rows(CDS_Carimbo, {{u"ID_LOTE_ABATE"_s, 500}}),
              (QList<QVariantList>{{qlonglong(200), u"CAR-0007"_s, qlonglong(500)}}));
}

TEST_F(ListaQueries, SequenciaGeradaShowsWhereTheLineSentACarcass)
{
    // The second record has chute destination 3.
    plant().records({{.date = hoje().date(),
                      .company = kEmpresa,
                      .lot = 500,
                      .sequence = 1,
                      .earTag = u"105350012345678"_s,
                      .document = 800,
                      .age = 3,
                      .sex = u"M"_s},
                     {.date = hoje().date(),
                      .company = kEmpresa,
                      .lot = 500,
                      .sequence = 2,
                      .earTag = u"105350012345679"_s,
                      .document = 801,
                      .age = 3,
                      .sex = u"M"_s,
                      .chuteDestination = 3}});
    // Rows come newest sequence first. The carcass sent to destination 3 shows MI, and the other
    // shows the lot's own destination, UE.
    const Result r = run(Q_SequenciaGerada, {{u"codigo_empresa"_s, kEmpresa}, {u"data_abate"_s, hoje()}});
    EXPECT_EQ(r.columns({u"SEQUENCIA_ABATE"_s, u"NUMERO_LOTE"_s, u"NUMERO_BRINCO"_s, u"SIGLA"_s,
                         u"ID_REGISTRO_ABATE"_s, u"IDADE_DESCRICAO"_s, u"SEXO"_s}),
              (QList<QVariantList>{{qlonglong(2), qlonglong(2), u"105350012345679"_s, u"MI"_s, qlonglong(2),
                                    u"25 a 36 meses"_s, u"M"_s},
                                   {qlonglong(1), qlonglong(2), u"105350012345678"_s, u"UE"_s, qlonglong(1),
                                    u"25 a 36 meses"_s, u"M"_s}}));
}

TEST_F(ListaQueries, GrfGivesTheGraphicsPackagesOfALayout)
{
    execute(u"INSERT INTO ZANTO_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) VALUES (2, 'Selos')"_s);
    execute(u"INSERT INTO ZANTO_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) VALUES (1, 'Logotipos')"_s);
    execute(u"INSERT INTO ZANTO_VEN.LAYOUT_EXP_GRF (ID_LAYOUT_EXP, ID_PACOTE_GRF) VALUES (3, 2)"_s);
    // The layout is bound as a double, 3.0; a layout with no package gives no rows.
    EXPECT_EQ(rows(Q_Grf, {{u"ID_LAYOUT_EXP"_s, 3.0}}), QList<QVariantList>{{qlonglong(2)}});
    EXPECT_TRUE(rows(Q_Grf, {{u"ID_LAYOUT_EXP"_s, 4.0}}).isEmpty());
}

} // namespace

} // namespace pcr1::test
