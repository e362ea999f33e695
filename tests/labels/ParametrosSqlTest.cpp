#include "labels/ParametrosSql.h"

#include <gtest/gtest.h>

namespace
{

using pcr1::labels::parametrosSql;

struct Caso {
    const char *sql;
    QStringList nomes;
};

class ParametrosSqlTest : public ::testing::TestWithParam<Caso>
{
};

TEST_P(ParametrosSqlTest, findsTheBindsInOrderOfFirstUse)
{
    EXPECT_EQ(parametrosSql(QString::fromUtf8(GetParam().sql)), GetParam().nomes);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ParametrosSqlTest,
    ::testing::Values(
        Caso{"SELECT 1 FROM DUAL", {}},
        Caso{"SELECT * FROM T WHERE ID = :ID_REGISTRO_ABATE AND E = :empresa",
             {"ID_REGISTRO_ABATE", "empresa"}},
        // A repeated bind is one parameter, whatever its case.
        Caso{"SELECT :Cracha, :CRACHA, :1 FROM DUAL", {"Cracha", "1"}},
        // Text, quoted names and comments hold no binds.
        Caso{"SELECT ':NAO', 'it''s :NAO', \"A:NAO\" FROM T -- :NAO\n WHERE X = :SIM /* :NAO */", {"SIM"}},
        // Times in a format mask and PL/SQL assignments are no binds.
        Caso{"BEGIN X := TO_CHAR(:DATA_ABATE, 'HH24:MI'); END;", {"DATA_ABATE"}},
        Caso{"SELECT 'unclosed :NAO", {}}));

} // namespace
