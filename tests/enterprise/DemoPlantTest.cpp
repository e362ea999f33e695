// The demo plant: what the station finds in it must hold together as a
// plant's own data would, and the same seed must give the same database.

#include "enterprise/demo/DemoPlant.h"
#include "enterprise/Database.h"
#include "enterprise/EngineError.h"
#include "enterprise/Schema.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::test
{

namespace
{

using demo::DemoLogins;
using demo::DemoOptions;

// A fixed working day, so the dates the demo writes and the dates bound as :TODAY and :DATA agree,
// whatever the real date.
const QDate kToday(2026, 12, 15);

// Defaults to seed 11 with two past days, so that together with the working day the demo spans
// three slaughter dates.
DemoOptions options(std::uint32_t seed = 11, int history = 2)
{
    DemoOptions o;
    o.date = kToday;
    o.seed = seed;
    o.historyDays = history;
    o.workstation = u"ABATE-PC01"_s;
    o.serviceUser = u"abate@frigovale.demo"_s;
    o.servicePassword = u"service-secret"_s;
    return o;
}

// The station login and password, and the role password that StatementsTheStationQuotesRunOnIt
// passes to SET ROLE.
DemoLogins logins()
{
    DemoLogins l;
    l.user = u"OPERADOR"_s;
    l.password = u"operator-secret"_s;
    l.rolePassword = u"RoleSecret1"_s;
    return l;
}

using Rows = QList<QVariantList>;

// Binds each map entry by name, executes, and collects every column of every row. A command yields
// no rows, so the list comes back empty.
Rows rows(Database &db, const QString &sql, const QVariantMap &binds = {})
{
    auto c = db.prepare(sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        c->bind(it.key(), it.value());
    c->execute();
    Rows out;
    while (c->next()) {
        QVariantList row;
        for (int i = 0; i < c->columnCount(); ++i)
            row << c->value(i);
        out << row;
    }
    return out;
}

// The first column of the first row, or a null QVariant when the query returns nothing.
QVariant scalar(Database &db, const QString &sql, const QVariantMap &binds = {})
{
    const Rows r = rows(db, sql, binds);
    return r.isEmpty() ? QVariant() : r.front().value(0);
}

// Every enterprise table's rows in a fixed order, and the sequences.
QByteArray digest(Database &db)
{
    // Hashes every enterprise table and the sequence table. Each table's name goes in before its
    // rows, and each value goes in as its type name, '=', its text and '|'. A change of type,
    // value or table boundary therefore changes the hash.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList sources = enterpriseTables();
    sources << u"\"ZANTO$SEQUENCES\""_s;
    for (const QString &table : sources) {
        // WHERE 1 = 0 returns no rows but still describes the columns, which gives the table's
        // column count.
        auto probe = db.prepare(u"SELECT * FROM %1 WHERE 1 = 0"_s.arg(table));
        probe->execute();
        QStringList order;
        // Orders by every column position in turn (three columns give "1, 2, 3"), so the rows come
        // out in a fixed order whatever order they were stored in.
        for (int i = 1; i <= probe->columnCount(); ++i)
            order << QString::number(i);
        hash.addData(table.toUtf8());
        for (const QVariantList &row :
             rows(db, u"SELECT * FROM %1 ORDER BY %2"_s.arg(table, order.join(u", "_s))))
            for (const QVariant &v : row)
                hash.addData((QString::fromLatin1(v.typeName()) + u'=' + v.toString() + u'|').toUtf8());
    }
    return hash.result();
}

class DemoPlant : public ::testing::Test
{
protected:
    // Every test builds a new demo file from the default options in its own temporary directory,
    // then opens it as owner to read every schema.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(u"demo.db"_s);
        demo::createDemoDatabase(path, options(), logins());
        db = Database::openAsOwner(path);
    }

    Rows query(const QString &sql, const QVariantMap &binds = {}) { return rows(*db, sql, binds); }

    // Members are destroyed in reverse order, so db closes before the temporary directory is
    // removed.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> db;
};

// Each query lists what breaks a rule; a plant's data breaks none.
TEST_F(DemoPlant, LotsHoldWhatTheirPensReceptionsAndDocumentsSay)
{
    // Both fragments are correlated on alias L, so they only work inside queries where L is the
    // LOTE_ABATE row. lotHeads sums the lot's pens, and receptions lists the receptions of the
    // lot's purchase order.
    const QString lotHeads = u"(SELECT SUM(C.QUANTIDADE) FROM ZANTO_PEC.LOTE_ABATE_CURRAL C "
                             u"WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE)"_s;
    const QString receptions = u"SELECT R.ID_RECEBIMENTO_GADO FROM ZANTO_PEC.RECEBIMENTO_GADO R "
                               u"WHERE R.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"_s;
    // Each rule's SQL gets lotHeads as %1 and receptions as %2. The traced-lot rule needs between
    // 1 and the lot's heads of animal documents when RASTREADO is 1, and exactly 0 otherwise. The
    // sequence rule keeps a running total of heads per day and company in SEQUENCIA order, so a
    // lot owns MAXIMA - CAB + 1 through MAXIMA. With lots of 10 and 15 heads, they own 1–10 and
    // 11–25.
    const struct {
        const char *rule;
        QString violations;
    } rules[] = {
        {"the lot's heads are the sum of its pens, of its receptions' items and of its order's items",
         u"SELECT L.ID_LOTE_ABATE FROM ZANTO_PEC.LOTE_ABATE L WHERE %1 IS NULL "
         u"OR %1 <> (SELECT SUM(I.QUANTIDADE) FROM ZANTO_PEC.ITEM_RECEBIMENTO_GADO I "
         u"WHERE I.ID_RECEBIMENTO_GADO IN (%2)) "
         u"OR %1 <> (SELECT SUM(I.QUANTIDADE) FROM ZANTO_PEC.ITEM_ORDEM_COMPRA_GADO I "
         u"WHERE I.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO)"_s.arg(lotHeads, receptions)},
        {"each pen row takes one item of the lot's own receptions, its heads of that item",
         u"SELECT C.ID_LOTE_ABATE_CURRAL FROM ZANTO_PEC.LOTE_ABATE_CURRAL C "
         u"JOIN ZANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE "
         u"JOIN ZANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO "
         u"WHERE I.ID_RECEBIMENTO_GADO NOT IN (%1) OR C.QUANTIDADE <> I.QUANTIDADE"_s.arg(receptions)},
        {"the transit documents of the lot's receptions count its heads by sex",
         u"SELECT L.ID_LOTE_ABATE FROM ZANTO_PEC.LOTE_ABATE L WHERE %1 <> (SELECT SUM(G.FAIXA1_M + "
         u"G.FAIXA2_M "
         u"+ G.FAIXA3_M + G.FAIXA4_M + G.FAIXA5_M + G.FAIXA1_F + G.FAIXA2_F + G.FAIXA3_F + G.FAIXA4_F + "
         u"G.FAIXA5_F) FROM ZANTO_PEC.GTA G WHERE G.ID_RECEBIMENTO_GADO IN (%2)) "
         u"OR NVL((SELECT SUM(C.QUANTIDADE) FROM ZANTO_PEC.LOTE_ABATE_CURRAL C "
         u"JOIN ZANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO "
         u"JOIN ZANTO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
         u"WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND E.SEXO = 'M'), 0) <> (SELECT SUM(G.FAIXA1_M + "
         u"G.FAIXA2_M + G.FAIXA3_M + G.FAIXA4_M + G.FAIXA5_M) FROM ZANTO_PEC.GTA G "
         u"WHERE G.ID_RECEBIMENTO_GADO IN (%2))"_s.arg(lotHeads, receptions)},
        {"animal documents belong to transit documents of the lot's receptions, never more than its heads, "
         "and only traced lots have them",
         u"SELECT L.ID_LOTE_ABATE FROM ZANTO_PEC.LOTE_ABATE L WHERE (SELECT COUNT(*) FROM ZANTO_PEC.DIA D "
         u"JOIN ZANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA WHERE G.ID_RECEBIMENTO_GADO IN (%2)) "
         u"NOT BETWEEN DECODE(L.RASTREADO, 1, 1, 0) AND DECODE(L.RASTREADO, 1, %1, 0)"_s.arg(lotHeads,
                                                                                             receptions)},
        {"every document's transit document comes with a reception",
         u"SELECT D.ID_DIA FROM ZANTO_PEC.DIA D JOIN ZANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA "
         u"WHERE G.ID_RECEBIMENTO_GADO IS NULL"_s},
        {"where documents are registered per lot, the transit document names its lot",
         u"SELECT G.ID_GTA FROM ZANTO_PEC.GTA G JOIN ZANTO_PEC.RECEBIMENTO_GADO R "
         u"ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO JOIN ZANTO_PEC.PARAMETROS P "
         u"ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA LEFT JOIN ZANTO_PEC.LOTE_ABATE L "
         u"ON L.ID_LOTE_ABATE = G.ID_LOTE_ABATE WHERE DECODE(P.CADASTRAR_GTA_LOTE_ABATE, 1, "
         u"DECODE(L.ID_ORDEM_COMPRA_GADO, R.ID_ORDEM_COMPRA_GADO, 0, 1), NVL2(G.ID_LOTE_ABATE, 1, 0)) = 1"_s},
        {"pens register documents of their own lot",
         u"SELECT RC.ID_REGISTRO_CURRAL FROM ZANTO_PEC.REGISTRO_CURRAL RC JOIN ZANTO_PEC.DIA D "
         u"ON D.ID_DIA = RC.ID_DIA JOIN ZANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA "
         u"JOIN ZANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = RC.ID_LOTE_ABATE "
         u"WHERE G.ID_RECEBIMENTO_GADO NOT IN (%1)"_s.arg(receptions)},
        {"past lots are slaughtered whole, each record once per document, in its lot",
         u"SELECT L.ID_LOTE_ABATE FROM ZANTO_PEC.LOTE_ABATE L WHERE L.DATA < :TODAY AND %1 <> "
         u"(SELECT COUNT(*) FROM ZANTO_PEC.REGISTRO_ABATE R WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
         u"AND R.DATA_ABATE = L.DATA) UNION SELECT R.ID_DIA FROM ZANTO_PEC.REGISTRO_ABATE R "
         u"WHERE R.ID_DIA IS NOT NULL GROUP BY R.ID_DIA HAVING COUNT(*) > 1 UNION "
         u"SELECT R.ID_REGISTRO_ABATE FROM ZANTO_PEC.REGISTRO_ABATE R JOIN ZANTO_PEC.DIA D ON D.ID_DIA = "
         u"R.ID_DIA "
         u"JOIN ZANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA JOIN ZANTO_PEC.LOTE_ABATE L "
         u"ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE WHERE G.ID_RECEBIMENTO_GADO NOT IN (%2)"_s.arg(lotHeads,
                                                                                               receptions)},
        // The schedule's rule: a lot owns the sequences after the heads of
        // the company's lots before it.
        {"every record's sequence lies in its lot's range of the day's schedule",
         u"SELECT R.ID_REGISTRO_ABATE FROM ZANTO_PEC.REGISTRO_ABATE R JOIN (SELECT L.ID_LOTE_ABATE, "
         u"SUM(Q.CAB) OVER (PARTITION BY L.DATA, O.CODIGO_EMPRESA ORDER BY L.SEQUENCIA) MAXIMA, Q.CAB "
         u"FROM ZANTO_PEC.LOTE_ABATE L JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O "
         u"ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO JOIN (SELECT C.ID_LOTE_ABATE, "
         u"SUM(C.QUANTIDADE) CAB "
         u"FROM ZANTO_PEC.LOTE_ABATE_CURRAL C GROUP BY C.ID_LOTE_ABATE) Q ON Q.ID_LOTE_ABATE = "
         u"L.ID_LOTE_ABATE) S "
         u"ON S.ID_LOTE_ABATE = R.ID_LOTE_ABATE "
         u"WHERE R.SEQUENCIA_ABATE NOT BETWEEN S.MAXIMA - S.CAB + 1 AND S.MAXIMA"_s},
        {"sequences and badges are each used once a day by a company",
         u"SELECT R.DATA_ABATE FROM ZANTO_PEC.REGISTRO_ABATE R GROUP BY R.DATA_ABATE, R.CODIGO_EMPRESA, "
         u"R.SEQUENCIA_ABATE HAVING COUNT(*) > 1 UNION SELECT R.DATA_ABATE FROM ZANTO_PEC.REGISTRO_ABATE R "
         u"GROUP BY R.DATA_ABATE, R.CRACHA HAVING COUNT(*) > 1"_s},
        {"orders, lots and receptions keep to one company and one slaughter day",
         u"SELECT L.ID_LOTE_ABATE FROM ZANTO_PEC.LOTE_ABATE L JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O "
         u"ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO JOIN ZANTO_PEC.RECEBIMENTO_GADO R "
         u"ON R.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO WHERE O.DATA_ABATE <> L.DATA "
         u"OR R.CODIGO_EMPRESA <> O.CODIGO_EMPRESA OR R.DATA_RECEBIMENTO >= L.DATA "
         u"OR O.DATA_COMPRA >= R.DATA_RECEBIMENTO"_s},
    };
    // The same bind map goes to every rule; :TODAY is the midnight of the working day.
    for (const auto &r : rules)
        EXPECT_EQ(query(r.violations, {{u"TODAY"_s, QDateTime(kToday, QTime(0, 0))}}), Rows()) << r.rule;

    // Past days and the working day are both there.
    EXPECT_EQ(query(u"SELECT COUNT(DISTINCT L.DATA) FROM ZANTO_PEC.LOTE_ABATE L"_s), (Rows{{qlonglong(3)}}));
}

TEST_F(DemoPlant, TodaysScheduleHasLotsOfDifferentSizesBegunAsTheStationLeftThem)
{
    const QVariantMap today{{u"DATA"_s, QDateTime(kToday, QTime(0, 0))}};
    for (int company : {1, 2}) {
        // One row per lot of the day and company: its schedule position, its heads summed over its
        // pens, and how many slaughter records it has.
        const Rows lots =
            query(u"SELECT L.SEQUENCIA, SUM(C.QUANTIDADE), (SELECT COUNT(*) FROM "
                  u"ZANTO_PEC.REGISTRO_ABATE R WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE) "
                  u"FROM ZANTO_PEC.LOTE_ABATE L JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O "
                  u"ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO JOIN ZANTO_PEC.LOTE_ABATE_CURRAL C "
                  u"ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE WHERE L.DATA = :DATA AND O.CODIGO_EMPRESA = :E "
                  u"GROUP BY L.ID_LOTE_ABATE, L.SEQUENCIA ORDER BY L.SEQUENCIA"_s,
                  {{u"DATA"_s, today.value(u"DATA"_s)}, {u"E"_s, company}});
        ASSERT_GE(lots.size(), 5) << company;
        QSet<qlonglong> sizes;
        for (const QVariantList &lot : lots)
            sizes.insert(lot[1].toLongLong());
        // At least three distinct head counts among the company's lots.
        EXPECT_GE(sizes.size(), 3) << company;
        // Company 1 slaughtered its first lot and began the second;
        // company 2 began its first lot and, out of turn, its third.
        const QList<int> begun = company == 1 ? QList<int>{1, 2} : QList<int>{1, 3};
        // Lots outside begun must have no records. Company 1's first lot must be complete, and
        // every other begun lot partly done.
        for (const QVariantList &lot : lots) {
            const int position = lot[0].toInt();
            const qlonglong heads = lot[1].toLongLong(), slaughtered = lot[2].toLongLong();
            if (!begun.contains(position))
                EXPECT_EQ(slaughtered, 0) << company << " lot " << position;
            else if (company == 1 && position == 1)
                EXPECT_EQ(slaughtered, heads);
            else
                EXPECT_TRUE(slaughtered > 0 && slaughtered < heads) << company << " lot " << position;
        }
    }
    // The schedule hands company 1's next animal to its second lot: the
    // day's highest sequence plus one lies in that lot's range.
    const Rows next =
        query(u"SELECT L.SEQUENCIA FROM ZANTO_PEC.LOTE_ABATE L JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O "
              u"ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO WHERE L.DATA = :DATA "
              u"AND O.CODIGO_EMPRESA = 1 AND (SELECT NVL(MAX(R.SEQUENCIA_ABATE), 0) + 1 "
              u"FROM ZANTO_PEC.REGISTRO_ABATE R WHERE R.DATA_ABATE = :DATA AND R.CODIGO_EMPRESA = 1) "
              u"BETWEEN (SELECT NVL(SUM(C.QUANTIDADE), 0) + 1 FROM ZANTO_PEC.LOTE_ABATE_CURRAL C "
              u"JOIN ZANTO_PEC.LOTE_ABATE L2 ON L2.ID_LOTE_ABATE = C.ID_LOTE_ABATE "
              u"JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O2 ON O2.ID_ORDEM_COMPRA_GADO = L2.ID_ORDEM_COMPRA_GADO "
              u"WHERE L2.DATA = :DATA AND O2.CODIGO_EMPRESA = 1 AND L2.SEQUENCIA < L.SEQUENCIA) "
              u"AND (SELECT SUM(C.QUANTIDADE) FROM ZANTO_PEC.LOTE_ABATE_CURRAL C "
              u"JOIN ZANTO_PEC.LOTE_ABATE L2 ON L2.ID_LOTE_ABATE = C.ID_LOTE_ABATE "
              u"JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O2 ON O2.ID_ORDEM_COMPRA_GADO = L2.ID_ORDEM_COMPRA_GADO "
              u"WHERE L2.DATA = :DATA AND O2.CODIGO_EMPRESA = 1 AND L2.SEQUENCIA <= L.SEQUENCIA)"_s,
              today);
    // The one today map serves every :DATA in the query.
    EXPECT_EQ(next, (Rows{{qlonglong(2)}}));
}

TEST_F(DemoPlant, TheTwoCompaniesWorkInTheirTwoWays)
{
    // Exactly one configuration row.
    EXPECT_EQ(query(u"SELECT BUSCAR_SEQ_RASTREABILIDADE, TIPO_SEQUENCIA_ABATE FROM ZANTO.CONFIG_ZANTO"_s),
              (Rows{{u"S"_s, u"E"_s}}));
    // One parameter row per company, ordered by company code, with each company's own way of
    // identifying and labelling animals.
    EXPECT_EQ(query(u"SELECT CODIGO_EMPRESA, METODO_IDENTIFICA_ANIMAL_ABATE, PONTO_LEITURA_CRACHA_RASTREAB, "
                    u"UTILIZA_SEQ_ESCALA_ABATE, IMPRIMIR_ETIQUETA_COURO_P1, INFORMA_GENERO_PRIMEIRO_PONTO, "
                    u"INFORMAR_VEICULO_PONTO1, NAO_ALTERA_CLASSIF_PONTO_ANT FROM ZANTO_PEC.PARAMETROS "
                    u"ORDER BY CODIGO_EMPRESA"_s),
              (Rows{{qlonglong(1), u"E"_s, qlonglong(1), qlonglong(1), qlonglong(1), qlonglong(0),
                     qlonglong(0), qlonglong(0)},
                    {qlonglong(2), u"C"_s, qlonglong(1), qlonglong(0), qlonglong(0), qlonglong(1),
                     qlonglong(1), qlonglong(1)}}));
    // Leather labels on some of company 1's orders, never on company 2's.
    EXPECT_EQ(query(u"SELECT O.CODIGO_EMPRESA, O.IMPRIMIR_ETIQUETA_COURO, SIGN(COUNT(*)) FROM "
                    u"ZANTO_PEC.ORDEM_COMPRA_GADO O GROUP BY O.CODIGO_EMPRESA, O.IMPRIMIR_ETIQUETA_COURO "
                    u"ORDER BY 1, 2"_s),
              (Rows{{qlonglong(1), qlonglong(0), qlonglong(1)},
                    {qlonglong(1), qlonglong(1), qlonglong(1)},
                    {qlonglong(2), qlonglong(0), qlonglong(1)}}));
    // Records as each way of working writes them: the label's sequence as
    // the badge, or a badge read with gender, stamp, RFID tag, typification
    // and quality.
    const QString wrong =
        u"SELECT R.ID_REGISTRO_ABATE FROM ZANTO_PEC.REGISTRO_ABATE R WHERE R.CODIGO_EMPRESA = 1 AND "
        u"(R.CRACHA <> LPAD(R.SEQUENCIA_ABATE, 4, '0') OR R.ID_ESPECIE IS NOT NULL OR R.ID_RECEBIMENTO_GADO "
        u"IS NOT NULL "
        u"OR R.TAG_RFID IS NOT NULL OR R.ID_TIPIFICACAO IS NOT NULL OR R.ID_RACA IS NULL) "
        u"UNION SELECT R.ID_REGISTRO_ABATE FROM ZANTO_PEC.REGISTRO_ABATE R "
        u"JOIN ZANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE "
        u"JOIN ZANTO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = R.ID_ESPECIE "
        u"JOIN ZANTO_PEC.RECEBIMENTO_GADO RG ON RG.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO "
        u"WHERE R.CODIGO_EMPRESA = 2 AND (LENGTH(R.CRACHA) <> 5 OR LENGTH(R.TAG_RFID) <> 15 "
        u"OR R.ID_TIPIFICACAO IS NULL OR R.ID_QUALIDADE IS NULL OR E.SEXO <> R.SEXO "
        u"OR RG.ID_ORDEM_COMPRA_GADO <> L.ID_ORDEM_COMPRA_GADO "
        u"OR NOT EXISTS (SELECT 1 FROM ZANTO_PEC.CLASSIFICACAO_PESAGEM CP WHERE CP.CODIGO_EMPRESA = 2 "
        u"AND CP.ID_ESPECIE_GADO = R.ID_ESPECIE) "
        u"OR NOT EXISTS (SELECT 1 FROM ZANTO_PEC.GENERO_IDADE GI WHERE GI.ID_GENERO = E.ID_GENERO "
        u"AND GI.ID_IDADE = R.ID_IDADE))"_s;
    // Any row returned breaks one of those rules.
    EXPECT_EQ(query(wrong), Rows());
    // The second branch above joins on ID_ESPECIE and so skips company 2 records without one;
    // equal counts show that no such record exists.
    EXPECT_EQ(query(u"SELECT COUNT(*) FROM ZANTO_PEC.REGISTRO_ABATE R WHERE R.CODIGO_EMPRESA = 2 "
                    u"AND R.ID_ESPECIE IS NOT NULL"_s),
              query(u"SELECT COUNT(*) FROM ZANTO_PEC.REGISTRO_ABATE R WHERE R.CODIGO_EMPRESA = 2"_s));
    // Each company's workstation row keys this station's devices.
    EXPECT_EQ(query(u"SELECT CODIGO_EMPRESA, TIPO_LEITOR, ATIVA_LEITOR_2 FROM ZANTO_PCP.PARAMETRO_BALANCA "
                    u"WHERE ESTACAO = 'ABATE-PC01' ORDER BY 1"_s),
              (Rows{{qlonglong(1), u"L"_s, qlonglong(0)}, {qlonglong(2), u"S"_s, qlonglong(1)}}));
}

TEST_F(DemoPlant, ShortNumbersAreSharedOnlyWhereMeantTo)
{
    // The station's lookup of a short number among documents not yet
    // slaughtered: the newest slaughter date first, with how many share it.
    const QString lookup =
        u"SELECT * FROM (SELECT D.NUMERO_DIA, O.DATA_ABATE, COUNT(*) OVER (PARTITION BY O.DATA_ABATE) "
        u"QTDE_DATA "
        u"FROM ZANTO_PEC.DIA D JOIN ZANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA JOIN ZANTO_PEC.RECEBIMENTO_GADO R "
        u"ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O "
        u"ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO WHERE NOT EXISTS (SELECT 1 "
        u"FROM ZANTO_PEC.REGISTRO_ABATE RA WHERE RA.ID_DIA = D.ID_DIA) AND D.SISBOV = :SISBOV "
        u"ORDER BY O.DATA_ABATE DESC) WHERE ROWNUM = 1"_s;
    // Short numbers shared by documents of the working day, with how many
    // of the sharers are slaughtered and of how many companies they are.
    const Rows shared = query(
        u"SELECT D.SISBOV, COUNT(*), COUNT(RA.ID_REGISTRO_ABATE), COUNT(DISTINCT O.CODIGO_EMPRESA) "
        u"FROM ZANTO_PEC.DIA D JOIN ZANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA JOIN ZANTO_PEC.RECEBIMENTO_GADO R "
        u"ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O "
        u"ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO LEFT JOIN ZANTO_PEC.REGISTRO_ABATE RA "
        u"ON RA.ID_DIA = D.ID_DIA WHERE O.DATA_ABATE = :DATA GROUP BY D.SISBOV HAVING COUNT(*) > 1 "
        u"ORDER BY 3, 4"_s,
        {{u"DATA"_s, QDateTime(kToday, QTime(0, 0))}});
    // Exactly four short numbers are shared on the working day.
    ASSERT_EQ(shared.size(), 4);
    // Two not yet slaughtered within one company, one pair of the two
    // companies: the station must ask for the whole number.
    EXPECT_EQ(shared[0].mid(1), (QVariantList{qlonglong(2), qlonglong(0), qlonglong(1)}));
    EXPECT_EQ(shared[1].mid(1), (QVariantList{qlonglong(2), qlonglong(0), qlonglong(1)}));
    EXPECT_EQ(shared[2].mid(1), (QVariantList{qlonglong(2), qlonglong(0), qlonglong(2)}));
    // For the three with no slaughtered sharer, the lookup must report two documents on the newest
    // date.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(query(lookup, {{u"SISBOV"_s, shared[i][0]}}).value(0).value(2), QVariant(qlonglong(2)));
    // One shared with an animal already slaughtered: the other is found.
    EXPECT_EQ(shared[3].mid(1), (QVariantList{qlonglong(2), qlonglong(1), qlonglong(1)}));
    // The slaughtered sharer is excluded by NOT EXISTS, so the lookup reports a single document.
    EXPECT_EQ(query(lookup, {{u"SISBOV"_s, shared[3][0]}}).value(0).value(2), QVariant(qlonglong(1)));

    // A few documents hold 16 digits with a leading zero, none slaughtered.
    EXPECT_EQ(query(u"SELECT COUNT(*), COUNT(RA.ID_REGISTRO_ABATE), MIN(SUBSTR(D.NUMERO_DIA, 1, 1)) "
                    u"FROM ZANTO_PEC.DIA D LEFT JOIN ZANTO_PEC.REGISTRO_ABATE RA ON RA.ID_DIA = D.ID_DIA "
                    u"WHERE LENGTH(D.NUMERO_DIA) = 16"_s),
              (Rows{{qlonglong(3), qlonglong(0), u"0"_s}}));
    // Every number has 15 or 16 characters, and none matches both LIKE patterns.
    EXPECT_EQ(query(u"SELECT COUNT(*) FROM ZANTO_PEC.DIA D WHERE LENGTH(D.NUMERO_DIA) NOT IN (15, 16) "
                    u"OR D.NUMERO_DIA LIKE '%9999%' AND D.SISBOV LIKE '99999%'"_s),
              (Rows{{qlonglong(0)}}));
}

TEST_F(DemoPlant, AnomaliesBeforeSlaughterAndPensThatDisagreeAreAtHand)
{
    // Bound as :DATA by the queries below that filter on the working day.
    const QVariantMap today{{u"DATA"_s, QDateTime(kToday, QTime(0, 0))}};
    // Disqualified transit documents send their lot down the chain: Europe
    // to the list for a farm off the list, to the home market for an
    // expired document.
    EXPECT_EQ(
        query(u"SELECT O.CODIGO_EMPRESA, L.SEQUENCIA, D.SIGLA, H.MOTIVO_DESCLASSIFICACAO, DR.SIGLA "
              u"FROM ZANTO_PEC.HISTORICO_ANOMALIA_GTA H JOIN ZANTO_PEC.GTA G ON G.ID_GTA = H.ID_GTA "
              u"JOIN ZANTO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO "
              u"JOIN ZANTO_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO "
              u"JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
              u"JOIN ZANTO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE "
              u"JOIN ZANTO_PEC.DESTINO_ABATE DR ON DR.ID_DESTINO_ABATE = "
              u"ZANTO_PEC.PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA(0, 0, L.ID_LOTE_ABATE) "
              u"WHERE L.DATA = :DATA AND G.DESCLASSIFICADO = 1 ORDER BY 1"_s,
              today),
        (Rows{{qlonglong(1), qlonglong(3), u"UE"_s, u"ERAS"_s, u"LISTA"_s},
              {qlonglong(2), qlonglong(5), u"UE"_s, u"GTA-VENC"_s, u"MI"_s}}));
    // Documents disqualified before slaughter carry their motive.
    EXPECT_EQ(query(u"SELECT COUNT(*) FROM ZANTO_PEC.DIA D WHERE D.DESCLASSIFICADO = 1 AND NOT EXISTS "
                    u"(SELECT 1 FROM ZANTO_PEC.HISTORICO_ANOMALIA_DIA H WHERE H.ID_DIA = D.ID_DIA)"_s),
              (Rows{{qlonglong(0)}}));
    // Every disqualified document not yet slaughtered has the same motive, and there are three of
    // them.
    EXPECT_EQ(
        query(u"SELECT H.MOTIVO_DESCLASSIFICACAO, COUNT(*) FROM ZANTO_PEC.HISTORICO_ANOMALIA_DIA H "
              u"WHERE NOT EXISTS (SELECT 1 FROM ZANTO_PEC.REGISTRO_ABATE RA WHERE RA.ID_DIA = H.ID_DIA) "
              u"GROUP BY H.MOTIVO_DESCLASSIFICACAO"_s),
        (Rows{{u"CARENCIA"_s, qlonglong(3)}}));
    // Pens registered animals not yet slaughtered otherwise than their
    // documents say: sex, age band and breed, in both companies.
    EXPECT_EQ(query(u"SELECT O.CODIGO_EMPRESA, SUM(CASE WHEN RC.SEXO <> D.SEXO THEN 1 ELSE 0 END), "
                    u"SUM(CASE WHEN RC.ID_IDADE <> I.ID_IDADE THEN 1 ELSE 0 END), "
                    u"SUM(CASE WHEN RC.ID_RACA <> D.ID_RACA THEN 1 ELSE 0 END) "
                    u"FROM ZANTO_PEC.REGISTRO_CURRAL RC JOIN ZANTO_PEC.DIA D ON D.ID_DIA = RC.ID_DIA "
                    u"LEFT JOIN ZANTO_PEC.IDADE I ON D.IDADE_MESES BETWEEN I.MESES_INICIO AND I.MESES_FIM "
                    u"JOIN ZANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = RC.ID_LOTE_ABATE "
                    u"JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
                    u"WHERE L.DATA = :DATA AND NOT EXISTS (SELECT 1 FROM ZANTO_PEC.REGISTRO_ABATE RA "
                    u"WHERE RA.ID_DIA = D.ID_DIA) GROUP BY O.CODIGO_EMPRESA ORDER BY 1"_s,
                    today),
              (Rows{{qlonglong(1), qlonglong(1), qlonglong(1), qlonglong(1)},
                    {qlonglong(2), qlonglong(2), qlonglong(1), qlonglong(1)}}));
    // The station's fixed motives, destinations with and without
    // chronology, and the identifications read for animals without a tag.
    EXPECT_EQ(query(u"SELECT COUNT(*) FROM ZANTO_PEC.MOTIVO_DESCLASSIFICACAO WHERE SIGLA IN ('B#D.I.A.', "
                    u"'S#D.I.A.', 'I#D.I.A.', 'R#D.I.A.', 'S#RECEB', 'SB') AND ATIVO = 1"_s),
              (Rows{{qlonglong(6)}}));
    // Active destinations of type 'P' in id order; those with no chronology requirement have a
    // null maximum month.
    EXPECT_EQ(query(u"SELECT SIGLA, EXIGENCIA_CRONOLOGIA, MES_MAXIMO_CRONOLOGIA FROM ZANTO_PEC.DESTINO_ABATE "
                    u"WHERE ATIVO = 1 AND TIPO_DESTINO = 'P' ORDER BY ID_DESTINO_ABATE"_s),
              (Rows{{u"UE"_s, qlonglong(1), qlonglong(30)},
                    {u"LISTA"_s, qlonglong(0), QVariant()},
                    {u"CHINA"_s, qlonglong(1), qlonglong(30)},
                    {u"MI"_s, qlonglong(0), QVariant()}}));
    // The view's identification values for one destination, ordered by code.
    EXPECT_EQ(
        query(
            u"SELECT SIGLA_DESTINO, SIGLA, IDENTIFICACAO_SIGLA FROM ZANTO_PEC.V_SIGLA_IDENT_RASTREABILIDADE "
            u"WHERE SIGLA_DESTINO = 'UE' ORDER BY SIGLA"_s),
        (Rows{{u"UE"_s, u"NR"_s, u"999990"_s},
              {u"UE"_s, u"SB"_s, u"999991"_s},
              {u"UE"_s, u"SB-EX"_s, u"999992"_s}}));
}

TEST_F(DemoPlant, LayoutsGraphicsAndServiceRegistryServeTheStation)
{
    // The newest record id, used as the record for every layout query and for the sequence check
    // below.
    const QVariant record = scalar(*db, u"SELECT MAX(ID_REGISTRO_ABATE) FROM ZANTO_PEC.REGISTRO_ABATE"_s);
    // Every column a template or a column layout takes is one its query
    // gives, for a record of the demo.
    const Rows layouts =
        query(u"SELECT ID_LAYOUT_EXP, SQL, NOVO_LAYOUT, LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300DPI, "
              u"LAYOUT_ETIQUETA_600DPI FROM ZANTO_VEN.LAYOUT_EXP WHERE ATIVO = 1 ORDER BY 1"_s);
    // Exactly two active layouts.
    ASSERT_EQ(layouts.size(), 2);
    for (const QVariantList &layout : layouts) {
        // Each layout's own SQL, bound to one demo record, must return at least one row; its
        // column names are what the layout may use.
        auto data = db->prepare(layout[1].toString());
        data->bind(u"ID_REGISTRO_ABATE"_s, record);
        data->execute();
        ASSERT_TRUE(data->next()) << layout[0].toInt();
        QStringList columns;
        for (int i = 0; i < data->columnCount(); ++i)
            columns << data->column(i).name;
        QStringList used;
        if (layout[2].toInt() == 1) {
            // Matches both <<NAME>> and <<UNICODE NAME>> and captures only NAME.
            static const QRegularExpression placeholder(u"<<(?:UNICODE )?([A-Z_0-9]+)>>"_s);
            // The loop index walks the result columns 3 to 5, the three label templates of the
            // query.
            for (int dpi = 3; dpi <= 5; ++dpi) {
                const QString zpl = layout[dpi].toString();
                EXPECT_TRUE(zpl.startsWith(u"^XA"_s) && zpl.endsWith(u"^XZ"_s)) << dpi;
                EXPECT_TRUE(zpl.contains(u"<<UNICODE EMPRESA_HEX>>"_s));
                for (auto m = placeholder.globalMatch(zpl); m.hasNext();)
                    used << m.next().captured(1);
            }
            // The Unicode column holds the company's name, UTF-16 in hex.
            const QByteArray hex = QByteArray::fromHex(
                data->value(int(columns.indexOf(u"EMPRESA_HEX"_s))).toString().toLatin1());
            EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(hex.constData()), hex.size() / 2),
                      scalar(*db,
                             u"SELECT RAZAO_SOCIAL FROM ZANTO_FIS.EMPRESA E JOIN ZANTO_PEC.REGISTRO_ABATE R "
                             u"ON R.CODIGO_EMPRESA = E.CODIGO_EMPRESA WHERE R.ID_REGISTRO_ABATE = :ID"_s,
                             {{u"ID"_s, record}})
                          .toString());
        } else {
            // Older layouts list their fields in rows; those with TIPO other than 'V' name columns
            // of the query.
            const Rows fields =
                query(u"SELECT R.ORDEM, F.CONTEUDO FROM ZANTO_VEN.LAYOUT_EXP_CAMPO F "
                      u"JOIN ZANTO_VEN.LAYOUT_EXP_REGISTRO R ON R.ID_LAYOUT_EXP_REGISTRO = "
                      u"F.ID_LAYOUT_EXP_REGISTRO WHERE R.ID_LAYOUT_EXP = :ID AND F.TIPO <> 'V'"_s,
                      {{u"ID"_s, layout[0]}});
            QSet<int> lines;
            for (const QVariantList &f : fields) {
                lines.insert(f[0].toInt());
                used << f[1].toString();
            }
            // Those fields must spread over exactly two record lines.
            EXPECT_EQ(lines.size(), 2);
        }
        // Every placeholder or field column must appear among the query's columns.
        for (const QString &c : used)
            EXPECT_TRUE(columns.contains(c)) << layout[0].toInt() << " " << c.toStdString();
    }

    // Graphics: "~DG" with the total bytes, the bytes per row and as many
    // bytes in hex.
    static const QRegularExpression grf(u"^~DGR:([A-Z]+\\.GRF),(\\d+),(\\d+),([0-9A-F]+)$"_s);
    const Rows files = query(u"SELECT NOME_ARQUIVO, ARQUIVO FROM ZANTO_PCP.ARQUIVOS_GRF"_s);
    ASSERT_FALSE(files.isEmpty());
    for (const QVariantList &f : files) {
        // The header must give the file's own name, a total byte count that is a whole number of
        // rows, and exactly two hex digits per byte. For example, "32,4," must be followed by 64
        // hex digits.
        const auto m = grf.match(f[1].toString());
        ASSERT_TRUE(m.hasMatch()) << f[0].toString().toStdString();
        EXPECT_EQ(m.captured(1), f[0].toString());
        EXPECT_EQ(m.captured(2).toInt() % m.captured(3).toInt(), 0);
        EXPECT_EQ(m.captured(4).size(), 2 * m.captured(2).toInt());
    }
    // Layout 1 uses graphic packages 1 and 2.
    EXPECT_EQ(
        query(u"SELECT ID_PACOTE_GRF FROM ZANTO_VEN.LAYOUT_EXP_GRF WHERE ID_LAYOUT_EXP = 1 ORDER BY 1"_s),
        (Rows{{qlonglong(1)}, {qlonglong(2)}}));

    // The service registry names the local service and its nine operations.
    EXPECT_EQ(
        query(u"SELECT NOME, USUARIO, SENHA, URL FROM ZANTO_MAT.INTEGRACAO_API"_s),
        (Rows{{u"ECOTRACE"_s, u"abate@frigovale.demo"_s, u"service-secret"_s, u"https://127.0.0.1:8443"_s}}));
    // Each operation name adds its one row when a resource of that name under the service has a
    // procedure text that begins with '/'. A count of 9 means all nine were found.
    Rows resources;
    for (const char *name :
         {"AtualizaPesoResgate", "AtualizaPeso", "CancelaPeso", "CancelaPesoMorto", "ConsultaSequencial",
          "EnviaClassificacaoAbate", "EnviaCorrelacionamentoAbate", "EscalaAbate", "SolicitaCodigoBarras"})
        resources << query(
            u"SELECT R.NOME_RECURSO FROM ZANTO_MAT.INTEGRACAO_RECURSO R JOIN ZANTO_MAT.INTEGRACAO_API A "
            u"ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API WHERE UPPER(A.NOME) = 'ECOTRACE' "
            u"AND R.NOME_RECURSO = :N AND TRIM(R.STORED_PROCEDURE) LIKE '/%'"_s,
            {{u"N"_s, QString::fromLatin1(name)}});
    EXPECT_EQ(resources.size(), 9);

    // The station's keys go on after those of the demo's records.
    EXPECT_EQ(scalar(*db, u"SELECT ZANTO_PEC.SQ_REGISTRO_ABATE.NEXTVAL FROM DUAL"_s).toLongLong(),
              record.toLongLong() + 1);
    // The anomaly sequence must already be past every history id the demo wrote.
    EXPECT_GT(
        scalar(*db, u"SELECT ZANTO_PEC.SQ_HISTORICO_ANOMALIA.NEXTVAL FROM DUAL"_s).toLongLong(),
        scalar(*db, u"SELECT MAX(ID_HISTORICO_ANOMALIA) FROM ZANTO_PEC.HISTORICO_ANOMALIA"_s).toLongLong());
    // The demo's logins open it.
    EXPECT_NO_THROW(Database(path, u"OPERADOR"_s, u"operator-secret"_s));
}

TEST_F(DemoPlant, StatementsTheStationQuotesRunOnIt)
{
    // Logs in as the station's user rather than as owner, so every statement below runs with that
    // user's rights once the role is set.
    auto station = std::make_unique<Database>(path, u"OPERADOR"_s, u"operator-secret"_s);
    station->execute(u"SET ROLE ZANTO_USER IDENTIFIED BY RoleSecret1"_s);
    const struct {
        QString sql;
        QVariantMap binds;
        QString column; // the column the station reads; empty for a command
        QVariant first; // its value in the first row
        int rows;       // rows returned or touched
    } statements[] = {
        {u"BEGIN ZANTO.SET_NLS_PARAMETERS; END;"_s, {}, {}, {}, 0},
        {u"BEGIN ZANTO.PKG_ZANTO.SET_EMPRESA(:empresa); END;"_s, {{u"empresa"_s, 2.0}}, {}, {}, 0},
        {u"select ZANTO.PKG_ZANTO.Get_Empresa EMPRESA from dual"_s, {}, u"EMPRESA"_s, 2, 1},
        {u"SELECT CGC FROM ZANTO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"_s,
         {{u"CODIGO_EMPRESA"_s, 1}},
         u"CGC"_s,
         scalar(*db, u"SELECT CGC FROM ZANTO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"_s),
         1},
        {u"SELECT BUSCAR_SEQ_RASTREABILIDADE FROM ZANTO.CONFIG_ZANTO"_s,
         {},
         u"BUSCAR_SEQ_RASTREABILIDADE"_s,
         u"S"_s,
         1},
        {u"SELECT 0 SELECIONADO, P.* FROM ZANTO_PCP.PACOTE_GRF P ORDER BY P.ID_PACOTE_GRF"_s,
         {},
         u"DESCRICAO"_s,
         u"Logotipo e carimbo SIF"_s,
         3},
        {u"DELETE ZANTO.CLAUSULA_IN WHERE CHAVE = :Chave"_s, {{u"Chave"_s, 10}}, {}, {}, 0},
        // The record of an animal whose label failed goes with its history.
        {u"delete from zanto_pec.registro_abate where id_registro_abate = :id_registro_abate"_s,
         {{u"id_registro_abate"_s,
           scalar(*db, u"SELECT MIN(ID_REGISTRO_ABATE) FROM ZANTO_PEC.HISTORICO_ANOMALIA"_s)}},
         {},
         {},
         1},
    };
    // Commands are checked by rows touched. For queries, the named column must exist, its
    // first-row value must match as text, and the number of rows must match.
    for (const auto &s : statements) {
        auto c = station->prepare(s.sql);
        for (auto it = s.binds.cbegin(); it != s.binds.cend(); ++it)
            c->bind(it.key(), it.value());
        c->execute();
        if (s.column.isEmpty()) {
            // For PL/SQL blocks the expected count is 0.
            EXPECT_EQ(c->rowsAffected(), s.rows) << s.sql.toStdString();
            continue;
        }
        int rowCount = 0;
        int index = -1;
        // Names are compared with ==, so the case must match; if a name repeats, the last column
        // with it wins.
        for (int i = 0; i < c->columnCount(); ++i)
            if (c->column(i).name == s.column)
                index = i;
        ASSERT_GE(index, 0) << s.sql.toStdString();
        while (c->next()) {
            if (rowCount++ == 0) {
                // Compared as text, so 2 bound as a double and read back under another numeric
                // type still matches.
                EXPECT_EQ(c->value(index).toString(), s.first.toString()) << s.sql.toStdString();
            }
        }
        EXPECT_EQ(rowCount, s.rows) << s.sql.toStdString();
    }
    // The deleted record's history went with it: no history row is left pointing at a missing
    // record.
    EXPECT_EQ(scalar(*station, u"SELECT COUNT(*) FROM ZANTO_PEC.HISTORICO_ANOMALIA H WHERE NOT EXISTS "
                               u"(SELECT 1 FROM ZANTO_PEC.REGISTRO_ABATE R "
                               u"WHERE R.ID_REGISTRO_ABATE = H.ID_REGISTRO_ABATE)"_s),
              QVariant(qlonglong(0)));
}

TEST(DemoPlantSeed, SameSeedGivesTheSameDatabase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each build writes a new file in the shared directory, with one past day.
    const auto build = [&dir](const QString &name, std::uint32_t seed) {
        const QString path = dir.filePath(name);
        demo::createDemoDatabase(path, options(seed, 1), logins());
        // The Database from openAsOwner is a temporary, so it closes as soon as the digest has
        // been taken.
        return digest(*Database::openAsOwner(path));
    };
    const QByteArray first = build(u"a.db"_s, 11);
    EXPECT_EQ(build(u"b.db"_s, 11), first);
    // A different seed must change at least one hashed value.
    EXPECT_NE(build(u"c.db"_s, 12), first);
}

// A long shift needs a larger working day: company 1's lots hold at least
// the heads asked for, each truck still in a pen of its own.
TEST(DemoPlantSize, TheWorkingDayHoldsTheHeadsAskedFor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No past days, so only the working day is built, with 1800 heads asked for.
    DemoOptions o = options(11, 0);
    o.dayHeads = 1800;
    const QString path = dir.filePath(u"large.db"_s);
    demo::createDemoDatabase(path, o, logins());
    const auto db = Database::openAsOwner(path);
    const QVariantMap binds{{u"DATA"_s, QDateTime(kToday, QTime(0, 0))}};
    // The FROM and WHERE tail for company 1's pens on the working day, shared by the two queries
    // below.
    const QString ofCompany1 = u"FROM ZANTO_PEC.LOTE_ABATE_CURRAL C JOIN ZANTO_PEC.LOTE_ABATE L "
                               u"ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O "
                               u"ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
                               u"WHERE L.DATA = :DATA AND O.CODIGO_EMPRESA = 1"_s;
    const qlonglong heads = scalar(*db, u"SELECT SUM(C.QUANTIDADE) "_s + ofCompany1, binds).toLongLong();
    EXPECT_GE(heads, 1800);
    // The heads may exceed the 1800 asked for, but by less than 4 * 38 = 152.
    EXPECT_LT(heads, 1800 + 4 * 38);
    // A pen holds one lot's truck: no pen of the day is shared by two lots.
    EXPECT_EQ(scalar(*db,
                     u"SELECT COUNT(*) FROM (SELECT C.CURRAL "_s + ofCompany1 +
                         u" GROUP BY C.CURRAL HAVING COUNT(DISTINCT C.ID_LOTE_ABATE) > 1)"_s,
                     binds)
                  .toLongLong(),
              0);
}

TEST(DemoPlantInput, BadInputIsRefusedBeforeAnythingIsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char *what;
        // Each case spoils exactly one field of otherwise valid options or logins.
        void (*spoil)(DemoOptions &, DemoLogins &);
    } cases[] = {
        {"no date", [](DemoOptions &o, DemoLogins &) { o.date = QDate(); }},
        {"a date out of range", [](DemoOptions &o, DemoLogins &) { o.date = QDate(1999, 12, 31); }},
        {"a negative history", [](DemoOptions &o, DemoLogins &) { o.historyDays = -1; }},
        {"too long a history",
         [](DemoOptions &o, DemoLogins &) { o.historyDays = DemoOptions::kMaxHistoryDays + 1; }},
        {"too small a working day",
         [](DemoOptions &o, DemoLogins &) { o.dayHeads = DemoOptions::kMinDayHeads - 1; }},
        {"too large a working day",
         [](DemoOptions &o, DemoLogins &) { o.dayHeads = DemoOptions::kMaxDayHeads + 1; }},
        {"no workstation", [](DemoOptions &o, DemoLogins &) { o.workstation = u"  "_s; }},
        {"a service address that is not http",
         [](DemoOptions &o, DemoLogins &) { o.serviceUrl = u"ftp://h:21"_s; }},
        {"no password", [](DemoOptions &, DemoLogins &l) { l.password.clear(); }},
    };
    for (const auto &c : cases) {
        DemoOptions o = options();
        DemoLogins l = logins();
        c.spoil(o, l);
        // The same path serves every case; each one must throw EngineError and leave no file
        // there.
        const QString path = dir.filePath(u"bad.db"_s);
        EXPECT_THROW(demo::createDemoDatabase(path, o, l), EngineError) << c.what;
        EXPECT_FALSE(QFile::exists(path)) << c.what;
    }

    // An existing file is left as it was.
    const QString existing = dir.filePath(u"existing.db"_s);
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database");
    }
    // createDemoDatabase must refuse a path that already exists, with a message that says so.
    try {
        demo::createDemoDatabase(existing, options(), logins());
        ADD_FAILURE() << "an existing file was overwritten";
    } catch (const EngineError &e) {
        EXPECT_TRUE(e.message().contains(u"exists already"_s)) << e.message().toStdString();
    }
    // The file's bytes are unchanged after the refusal.
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not a database"));
}

} // namespace

} // namespace zanto::engine::test
