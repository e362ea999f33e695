// The parameters the station reads when it is shown, on the test plant:
// company 12 prints its identification label with layout 3 and has no
// leather-label layout; workstation ABATE01 has a serial reader.

#include "QueriesFixture.h"

#include "station/core/ParametrosQueries.h"

using namespace Qt::Literals::StringLiterals;

namespace pcr1::test
{

namespace
{

using namespace pcr1::consultas;

using ParametrosQueries = QueriesFixture;

TEST_F(ParametrosQueries, ParametrosGivesThePlantParametersWithTheirLayouts)
{
    // EMPRESA is bound as a double, so the fixture's bind() takes the bindFloat path; 12 is the
    // test plant's company, kEmpresa.
    const Result r = run(Q_Parametros, {{u"EMPRESA"_s, 12.0}});
    ASSERT_EQ(r.rows.size(), 1);
    // 23 is the whole field count of the parameters row, so adding or dropping a column in the
    // query breaks this check.
    EXPECT_EQ(r.names.size(), 23);
    EXPECT_EQ(r.at(0, u"METODO_IDENTIFICA_ANIMAL_ABATE"_s), QVariant(u"E"_s));
    EXPECT_EQ(r.at(0, u"LAYOUT_ATIVO"_s), QVariant(qlonglong(1)));
    // The plant's company has no leather-label layout, so that field reads as null and compares
    // equal to an invalid QVariant.
    EXPECT_EQ(r.at(0, u"LAYOUT_ATIVO_COURO"_s), QVariant());
    EXPECT_EQ(r.at(0, u"PORTA_IMPRESSAO_PONTO1_COURO"_s), QVariant(u"LPT2"_s));
    // type() checks the type each field reaches the module in: a signed 8-bit char for the badge
    // point, a 64-bit integer for the layout key and a string for the port.
    EXPECT_EQ(r.type(u"PONTO_LEITURA_CRACHA_RASTREAB"_s), QMetaType::SChar);
    EXPECT_EQ(r.type(u"ID_LAYOUT_ETQ_IDENTIFICA_ABATE"_s), QMetaType::LongLong);
    EXPECT_EQ(r.type(u"PORTA_IMPRESSAO_PONTO1_COURO"_s), QMetaType::QString);

    // Any other company gives no row at all rather than a row of nulls.
    EXPECT_TRUE(run(Q_Parametros, {{u"EMPRESA"_s, 13.0}}).rows.isEmpty());
}

TEST_F(ParametrosQueries, TipoLeitorIsReadForTheWorkstationOfTheCompany)
{
    const auto tipo = [this](const QString &estacao, int empresa) {
        return rows(Q_TipoLeitor, {{u"ESTACAO"_s, estacao}, {u"CODIGO_EMPRESA"_s, empresa}});
    };
    // Each row is the list of its fields; this query has one field, the reader type.
    EXPECT_EQ(tipo(u"ABATE01"_s, kEmpresa), QList<QVariantList>{{u"S"_s}});
    EXPECT_TRUE(tipo(u"ABATE02"_s, kEmpresa).isEmpty());
    // The same workstation under another company gives nothing, so both binds filter the rows.
    EXPECT_TRUE(tipo(u"ABATE01"_s, 13).isEmpty());
}

TEST_F(ParametrosQueries, LegendaIdadeListsTheAgeBandsYoungestFirst)
{
    const Result r = run(Q_LegendaIdade);
    EXPECT_EQ(r.names, QStringList{u"LEGENDA"_s});
    EXPECT_EQ(r.type(u"LEGENDA"_s), QMetaType::QString);
    EXPECT_EQ(r.rows, (QList<QVariantList>{
                          {u"1 - 0 a 12 meses"_s}, {u"2 - 13 a 24 meses"_s}, {u"36 - 25 a 36 meses"_s}}));
}

} // namespace

} // namespace pcr1::test
