#include "enterprise/routines/ZantoRoutines.h"

#include "enterprise/routines/RoutineQueries.h"

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine
{

namespace
{

// The transit documents of a lot: those registered against the lot itself
// and those of the receptions whose items fill the lot's pens.
const QString kLotDocuments =
    u"SELECT G.ID_GTA, G.ID_PROPRIEDADE_RURAL FROM ZANTO_PEC.GTA G "
    u"WHERE G.ID_LOTE_ABATE = :ID_LOTE_ABATE OR G.ID_RECEBIMENTO_GADO IN ("
    u"SELECT I.ID_RECEBIMENTO_GADO FROM ZANTO_PEC.LOTE_ABATE_CURRAL C "
    u"JOIN ZANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO "
    u"WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE)"_s;

// Where a farm lies, as the lot list shows it: city and state, or the
// farm's name when its city is not registered.
const QString kFarmPlace = u"NVL2(PR.CIDADE, PR.CIDADE || NVL2(PR.UF, '/' || PR.UF, NULL), PR.DESCRICAO)"_s;

// Distinct texts of a subquery's column TEXTO, ascending, joined with
// ", "; null when there is none.
QVariant joined(Session &session, const QString &subquery, const QVariantMap &binds)
{
    return firstValue(
        session,
        u"SELECT LISTAGG(TEXTO, ', ') WITHIN GROUP (ORDER BY TEXTO) FROM (SELECT DISTINCT TEXTO "
        u"FROM (%1) WHERE TEXTO IS NOT NULL)"_s.arg(subquery),
        binds);
}

QVariantMap lot(const QVariant &key)
{
    return {{u"ID_LOTE_ABATE"_s, key}};
}
QVariantMap order(const QVariant &key)
{
    return {{u"ID_ORDEM_COMPRA_GADO"_s, key}};
}

void addLotTexts(RoutineCatalog &catalog)
{
    // The lot's pens.
    catalog.add({u"ZANTO_PEC.PKG_LOTE_ABATE.CURRAIS"_s, 1, 1, [](Session &session, const QVariantList &args) {
                     return joined(session,
                                   u"SELECT C.CURRAL TEXTO FROM ZANTO_PEC.LOTE_ABATE_CURRAL C "
                                   u"WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE"_s,
                                   lot(args[0]));
                 }});
    // The producers of the lot's cattle: the owners of the farms its
    // transit documents come from. Null when the documents name no farm,
    // and the caller falls back to the purchase order's producer.
    catalog.add({u"ZANTO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE"_s, 1, 1,
                 [](Session &session, const QVariantList &args) {
                     return joined(
                         session,
                         u"SELECT E.NOME TEXTO FROM (%1) G "
                         u"JOIN ZANTO_PEC.PROPRIEDADE_RURAL PR "
                         u"ON PR.ID_PROPRIEDADE_RURAL = G.ID_PROPRIEDADE_RURAL "
                         u"JOIN ZANTO_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE"_s.arg(kLotDocuments),
                         lot(args[0]));
                 }});
    // Where the lot's cattle come from, by the farms of its transit documents.
    catalog.add({u"ZANTO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE"_s, 1, 1,
                 [](Session &session, const QVariantList &args) {
                     return joined(session,
                                   u"SELECT %1 TEXTO FROM (%2) G JOIN ZANTO_PEC.PROPRIEDADE_RURAL PR "
                                   u"ON PR.ID_PROPRIEDADE_RURAL = G.ID_PROPRIEDADE_RURAL"_s.arg(
                                       kFarmPlace, kLotDocuments),
                                   lot(args[0]));
                 }});
    // The purchase order's producer (the entity that owns the cattle).
    catalog.add(
        {u"ZANTO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA"_s, 1, 1, [](Session &session, const QVariantList &args) {
             return firstValue(session,
                               u"SELECT E.NOME FROM ZANTO_PEC.ORDEM_COMPRA_GADO O "
                               u"JOIN ZANTO_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
                               u"WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"_s,
                               order(args[0]));
         }});
    // Where the purchase order's cattle come from.
    catalog.add({u"ZANTO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL"_s, 1, 1,
                 [](Session &session, const QVariantList &args) {
                     return firstValue(
                         session,
                         u"SELECT %1 FROM ZANTO_PEC.ORDEM_COMPRA_GADO O "
                         u"JOIN ZANTO_PEC.PROPRIEDADE_RURAL PR "
                         u"ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
                         u"WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"_s.arg(kFarmPlace),
                         order(args[0]));
                 }});
}

void addSpecies(RoutineCatalog &catalog)
{
    // The species (genders) of a lot, of a reception or of a purchase
    // order, the narrowest that is given: (order, reception, lot).
    catalog.add(
        {u"ZANTO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO"_s, 1, 3, [](Session &session, const QVariantList &args) {
             const QVariant reception = args.value(1);
             const QVariant lotKey = args.value(2);
             if (keyGiven(lotKey))
                 return joined(session,
                               u"SELECT E.DESCRICAO TEXTO FROM ZANTO_PEC.LOTE_ABATE_CURRAL C "
                               u"JOIN ZANTO_PEC.ITEM_RECEBIMENTO_GADO I "
                               u"ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO "
                               u"JOIN ZANTO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
                               u"WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE"_s,
                               lot(lotKey));
             if (keyGiven(reception))
                 return joined(session,
                               u"SELECT E.DESCRICAO TEXTO FROM ZANTO_PEC.ITEM_RECEBIMENTO_GADO I "
                               u"JOIN ZANTO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
                               u"WHERE I.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO"_s,
                               {{u"ID_RECEBIMENTO_GADO"_s, reception}});
             return joined(session,
                           u"SELECT E.DESCRICAO TEXTO FROM ZANTO_PEC.ITEM_ORDEM_COMPRA_GADO I "
                           u"JOIN ZANTO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
                           u"WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"_s,
                           order(args[0]));
         }});
}

void addProducerInvoices(RoutineCatalog &catalog)
{
    // The producer's invoice numbers of a purchase order, ascending. The
    // traceability service receives them as one field, so they are joined
    // with a bare comma.
    catalog.add({u"ZANTO_PEC.PKG_NOTA_FISCAL_PRODUTOR.CONCATENA_NOTA_PRODUTOR"_s, 1, 1,
                 [](Session &session, const QVariantList &args) {
                     return firstValue(
                         session,
                         u"SELECT LISTAGG(NUMERO_NOTA, ',') WITHIN GROUP (ORDER BY NUMERO_NOTA) "
                         u"FROM (SELECT DISTINCT N.NUMERO_NOTA FROM ZANTO_PEC.NOTA_FISCAL_PRODUTOR N "
                         u"WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)"_s,
                         order(args[0]));
                 }});
}

} // namespace

void addLoteAbateRoutines(RoutineCatalog &catalog)
{
    addLotTexts(catalog);
    addSpecies(catalog);
    addProducerInvoices(catalog);
}

} // namespace zanto::engine
