#include "enterprise/routines/ZantoRoutines.h"

#include "enterprise/routines/RoutineQueries.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine
{

namespace
{

QSet<QString> texts(const std::vector<QVariantList> &rows)
{
    QSet<QString> out;
    for (const QVariantList &row : rows)
        out.insert(row.value(0).toString());
    return out;
}

// The motives recorded against the documents in question: of one animal
// document (and its transit document), of one transit document, or of every
// transit document of the lot. Only documents marked disqualified count.
QSet<QString> anomalies(Session &session, const QVariant &dia, const QVariant &gta, const QVariant &lot)
{
    const QString ofTransitDocuments =
        u"SELECT HG.MOTIVO_DESCLASSIFICACAO FROM ZANTO_PEC.HISTORICO_ANOMALIA_GTA HG "
        u"JOIN ZANTO_PEC.GTA G ON G.ID_GTA = HG.ID_GTA WHERE G.DESCLASSIFICADO = 1 AND G.ID_GTA IN (%1)"_s;
    if (keyGiven(dia)) {
        return texts(session.query(
            u"SELECT HD.MOTIVO_DESCLASSIFICACAO FROM ZANTO_PEC.HISTORICO_ANOMALIA_DIA HD "
            u"JOIN ZANTO_PEC.DIA D ON D.ID_DIA = HD.ID_DIA WHERE D.DESCLASSIFICADO = 1 AND D.ID_DIA = "
            u":ID_DIA "
            u"UNION "_s +
                ofTransitDocuments.arg(u"SELECT D.ID_GTA FROM ZANTO_PEC.DIA D WHERE D.ID_DIA = :ID_DIA"_s),
            {{u"ID_DIA"_s, dia}}));
    }
    if (keyGiven(gta))
        return texts(session.query(ofTransitDocuments.arg(u":ID_GTA"_s), {{u"ID_GTA"_s, gta}}));
    return texts(
        session.query(ofTransitDocuments.arg(
                          u"SELECT G2.ID_GTA FROM ZANTO_PEC.GTA G2 WHERE G2.ID_LOTE_ABATE = :ID_LOTE_ABATE "
                          u"OR G2.ID_RECEBIMENTO_GADO IN (SELECT I.ID_RECEBIMENTO_GADO "
                          u"FROM ZANTO_PEC.LOTE_ABATE_CURRAL C JOIN ZANTO_PEC.ITEM_RECEBIMENTO_GADO I "
                          u"ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO "
                          u"WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE)"_s),
                      {{u"ID_LOTE_ABATE"_s, lot}}));
}

// The active motives for which a destination disqualifies animals.
QSet<QString> refusedBy(Session &session, const QVariant &destination)
{
    return texts(
        session.query(u"SELECT DM.MOTIVO_DESCLASSIFICACAO FROM ZANTO_PEC.DESTINO_ABATE_MOTIVO DM "
                      u"JOIN ZANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = DM.MOTIVO_DESCLASSIFICACAO "
                      u"WHERE DM.ID_DESTINO_ABATE = :ID_DESTINO_ABATE AND DM.DESCLASSIFICA = 1 "
                      u"AND NVL(M.ATIVO, 1) = 1"_s,
                      {{u"ID_DESTINO_ABATE"_s, destination}}));
}

// The destination a lot goes to once its anomalies are known: its own
// destination when that accepts them, else the first destination down the
// downgrade chain that does. When no destination down the chain accepts
// them, the lot keeps its own.
QVariant nextDestination(Session &session, const QVariant &dia, const QVariant &gta, const QVariant &lot)
{
    const QVariant own = firstValue(
        session,
        u"SELECT L.ID_DESTINO_ABATE FROM ZANTO_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"_s,
        {{u"ID_LOTE_ABATE"_s, lot}});
    if (own.isNull())
        return own;
    const QSet<QString> found = anomalies(session, dia, gta, lot);
    if (found.isEmpty())
        return own;
    QSet<qlonglong> visited;
    QVariant destination = own;
    // The chain is data: a loop in it ends the walk instead of hanging.
    while (!destination.isNull() && !visited.contains(destination.toLongLong())) {
        if (!refusedBy(session, destination).intersects(found))
            return destination;
        visited.insert(destination.toLongLong());
        destination = firstValue(session,
                                 u"SELECT D.ID_DESTINO_REBAIXAMENTO FROM ZANTO_PEC.DESTINO_ABATE D "
                                 u"WHERE D.ID_DESTINO_ABATE = :ID_DESTINO_ABATE"_s,
                                 {{u"ID_DESTINO_ABATE"_s, destination}});
    }
    return own;
}

} // namespace

void addHistoricoAnomaliaRoutines(RoutineCatalog &catalog)
{
    // Arguments: animal document, transit document, lot (0 for none).
    catalog.add({u"ZANTO_PEC.PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA"_s, 3, 3,
                 [](Session &session, const QVariantList &args) {
                     return nextDestination(session, args[0], args[1], args[2]);
                 }});
}

} // namespace zanto::engine
