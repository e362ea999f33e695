/*
 * Builds the report's SQL statements as text at static initialization. Shared pieces are spliced
 * in with QString::arg: the day's lots as L, their records as R, and the test that a transit
 * document belongs to L. Each table's statement is kept unordered so Q_RelatorioTotal can count or
 * sum it, and the exported names add ORDER BY.
 */
#include "report/RelatorioQueries.h"

namespace pcr1::consultas
{

namespace
{

// The lots of the report, as a derived table L.
const QString LotesDoDia =
    QStringLiteral("(SELECT LA.ID_LOTE_ABATE, LA.NUMERO_LOTE, LA.SEQUENCIA, LA.ID_ORDEM_COMPRA_GADO "
                   "FROM ZANTO_PEC.LOTE_ABATE LA "
                   "JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO "
                   "WHERE LA.DATA = :DATA AND O.CODIGO_EMPRESA = :EMPRESA "
                   "AND LA.NUMERO_LOTE = NVL(:NUMERO_LOTE, LA.NUMERO_LOTE)) L");

// The records of lot L on the date, as R.
const QString RegistrosDoLote = QStringLiteral("JOIN ZANTO_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE = "
                                               "L.ID_LOTE_ABATE AND R.DATA_ABATE = :DATA ");

// Whether transit document G is one of lot L's: registered for the lot,
// or of a reception whose heads are penned for it (as the station's head
// counts of the lot's documents take them).
const QString GtaDoLote = QStringLiteral(
    "(G.ID_LOTE_ABATE = L.ID_LOTE_ABATE OR G.ID_RECEBIMENTO_GADO IN ("
    "SELECT I.ID_RECEBIMENTO_GADO FROM ZANTO_PEC.LOTE_ABATE_CURRAL C "
    "JOIN ZANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO "
    "WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE))");

// condicao is appended after the date test and must start with AND; an empty one counts all of the
// lot's records on the date.
QString contaRegistros(const QString &condicao)
{
    return QStringLiteral("(SELECT COUNT(*) FROM ZANTO_PEC.REGISTRO_ABATE R WHERE R.ID_LOTE_ABATE = "
                          "L.ID_LOTE_ABATE AND R.DATA_ABATE = :DATA%1)")
        .arg(condicao);
}

// RESTANTES is worked out in the outer select: 30 heads in the lot's pens with 28 records gives 2.
// NVL makes a lot with no pens show 0 expected.
const QString Lotes =
    QStringLiteral("SELECT X.NUMERO_LOTE, X.SEQUENCIA, X.PREVISTOS, X.REGISTRADOS, "
                   "X.PREVISTOS - X.REGISTRADOS RESTANTES, X.EX, X.NE, X.NR FROM ("
                   "SELECT L.NUMERO_LOTE, L.SEQUENCIA, NVL((SELECT SUM(C.QUANTIDADE) FROM "
                   "ZANTO_PEC.LOTE_ABATE_CURRAL C WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE), 0) PREVISTOS, "
                   "%2 REGISTRADOS, %3 EX, %4 NE, %5 NR FROM %1) X")
        .arg(LotesDoDia, contaRegistros(QString()),
             contaRegistros(QStringLiteral(" AND R.RESULTADO_CLASSIFICACAO = 'EX'")),
             contaRegistros(QStringLiteral(" AND R.RESULTADO_CLASSIFICACAO = 'NE'")),
             contaRegistros(QStringLiteral(" AND R.RESULTADO_CLASSIFICACAO = 'NR'")));

// L.SEQUENCIA is grouped, though not shown, so that the exported statement can order by it.
const QString Anomalias =
    QStringLiteral("SELECT L.NUMERO_LOTE, H.MOTIVO_DESCLASSIFICACAO, H.PONTO_CONTROLE, COUNT(*) QUANTIDADE "
                   "FROM %1 %2"
                   "JOIN ZANTO_PEC.HISTORICO_ANOMALIA H ON H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE "
                   "GROUP BY L.SEQUENCIA, L.NUMERO_LOTE, H.MOTIVO_DESCLASSIFICACAO, H.PONTO_CONTROLE")
        .arg(LotesDoDia, RegistrosDoLote);

const QString DocumentosPendentes =
    QStringLiteral("SELECT L.NUMERO_LOTE, G.NUMERO_GTA, D.NUMERO_DIA FROM %1 "
                   "JOIN ZANTO_PEC.GTA G ON %2 "
                   "JOIN ZANTO_PEC.DIA D ON D.ID_GTA = G.ID_GTA "
                   "WHERE NOT EXISTS (SELECT 1 FROM ZANTO_PEC.REGISTRO_ABATE RD WHERE RD.ID_DIA = D.ID_DIA "
                   "AND RD.ID_LOTE_ABATE = L.ID_LOTE_ABATE)")
        .arg(LotesDoDia, GtaDoLote);

// A record counts when it has no animal document, or when its document's transit document is not
// one of its lot's.
const QString SemDocumento =
    QStringLiteral("SELECT L.NUMERO_LOTE, R.SEQUENCIA_ABATE, R.NUMERO_BRINCO, R.RESULTADO_CLASSIFICACAO "
                   "FROM %1 %2"
                   "WHERE R.ID_DIA IS NULL OR NOT EXISTS (SELECT 1 FROM ZANTO_PEC.DIA D "
                   "JOIN ZANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA WHERE D.ID_DIA = R.ID_DIA AND %3)")
        .arg(LotesDoDia, RegistrosDoLote, GtaDoLote);

const QString CrachasRepetidos =
    QStringLiteral("SELECT R.CRACHA, COUNT(*) REGISTROS, MIN(R.SEQUENCIA_ABATE) PRIMEIRA, "
                   "MAX(R.SEQUENCIA_ABATE) ULTIMA FROM %1 %2"
                   "WHERE R.CRACHA IS NOT NULL GROUP BY R.CRACHA HAVING COUNT(*) > 1")
        .arg(LotesDoDia, RegistrosDoLote);

// The service client logs each attempt as "Lote <order>-<lot's place in
// the schedule> - Sequêncial <sequence>"; a sequence failed when no
// attempt for it succeeded. A failed report rolls its record back, so the
// log is the only trace of it. Grouped once, then matched to the lots.
const QString PrefixoLog =
    QStringLiteral("'Lote ' || L.ID_ORDEM_COMPRA_GADO || '-' || L.SEQUENCIA || ' - Sequêncial '");
// The prefix is rebuilt from each lot, and the identifier is cut after it to leave the sequence:
// with order 15 and place 2, "Lote 15-2 - Sequêncial 37" gives "37". The trailing " - Sequêncial "
// keeps place 2 from matching place 21. The bare percent signs are LIKE wildcards that arg leaves
// alone, since no digit follows them.
const QString FalhasServico =
    QStringLiteral("SELECT L.NUMERO_LOTE, SUBSTR(G.IDENTIFICADOR, LENGTH(%2) + 1) SEQUENCIA_ABATE, "
                   "G.FALHAS, G.ULTIMA FROM %1 "
                   "JOIN (SELECT GL.IDENTIFICADOR, "
                   "SUM(CASE WHEN GL.SITUACAO = 'Executada' THEN 1 ELSE 0 END) EXECUTADAS, "
                   "SUM(CASE WHEN GL.SITUACAO = 'Executada' THEN 0 ELSE 1 END) FALHAS, "
                   "MAX(GL.DATA_HORA) ULTIMA FROM ZANTO_MAT.INTEGRACAO_LOG GL "
                   "WHERE GL.DATA_HORA >= :DATA AND GL.IDENTIFICADOR LIKE 'Lote %' "
                   "GROUP BY GL.IDENTIFICADOR) G ON G.IDENTIFICADOR LIKE %2 || '%' "
                   "WHERE G.EXECUTADAS = 0")
        .arg(LotesDoDia, PrefixoLog);

// Wraps a statement so it yields its row count as a scalar subquery.
QString conta(const QString &consulta)
{
    return QStringLiteral("(SELECT COUNT(*) FROM (%1))").arg(consulta);
}

} // namespace

const QString Q_RelatorioLotes = Lotes + QStringLiteral(" ORDER BY X.SEQUENCIA, X.NUMERO_LOTE");
// Positional ORDER BY: 2 and 3 are the second and third selected columns.
const QString Q_RelatorioAnomalias = Anomalias + QStringLiteral(" ORDER BY L.SEQUENCIA, 2, 3");
const QString Q_RelatorioDocumentosPendentes =
    DocumentosPendentes + QStringLiteral(" ORDER BY L.SEQUENCIA, 2, 3");
const QString Q_RelatorioSemDocumento = SemDocumento + QStringLiteral(" ORDER BY L.SEQUENCIA, 2");
const QString Q_RelatorioCrachasRepetidos = CrachasRepetidos + QStringLiteral(" ORDER BY 1");
const QString Q_RelatorioFalhasServico =
    FalhasServico + QStringLiteral(" ORDER BY L.SEQUENCIA, G.IDENTIFICADOR");

// Always one row: COUNT gives 0 when there are no lots, and NVL turns the sums' null into 0.
// ANOMALIAS adds the grouped counts, so it is the number of anomaly entries, not of groups.
const QString Q_RelatorioTotal =
    QStringLiteral(
        "SELECT COUNT(*) LOTES, NVL(SUM(T.PREVISTOS), 0) PREVISTOS, NVL(SUM(T.REGISTRADOS), 0) "
        "REGISTRADOS, NVL(SUM(T.RESTANTES), 0) RESTANTES, NVL(SUM(T.EX), 0) EX, NVL(SUM(T.NE), 0) NE, "
        "NVL(SUM(T.NR), 0) NR, "
        "NVL((SELECT SUM(A.QUANTIDADE) FROM (%2) A), 0) ANOMALIAS, %3 DOCUMENTOS_PENDENTES, "
        "%4 SEM_DOCUMENTO, %5 CRACHAS_REPETIDOS, %6 FALHAS_SERVICO FROM (%1) T")
        .arg(Lotes, Anomalias, conta(DocumentosPendentes), conta(SemDocumento), conta(CrachasRepetidos),
             conta(FalhasServico));

} // namespace pcr1::consultas
