#include "enterprise/routines/ZantoRoutines.h"

#include "enterprise/EngineError.h"
#include "enterprise/routines/RoutineQueries.h"

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine
{

namespace
{

// The caller sends its local time as "dd/mm/yyyy  hh:mm:ss". A stamp that
// cannot be read is replaced by the server's time: a log row with the time
// it was written is worth more than none.
QVariant callTime(Session &session, const QVariant &text)
{
    if (text.isNull())
        return {};
    try {
        return firstValue(session, u"SELECT TO_DATE(:DATAHORA, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL"_s,
                          {{u"DATAHORA"_s, text}});
    } catch (const EngineError &) {
        return {};
    }
}

} // namespace

void addIntegracaoLogRoutines(RoutineCatalog &catalog)
{
    // One row per call to an outside service, in a transaction of its own
    // (Oracle's PRAGMA AUTONOMOUS_TRANSACTION): when a confirmation is rolled
    // back because its report to the service failed, the failed attempts
    // stay on record for the traceability office.
    catalog.add({u"ZANTO_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG_ECOTRACE"_s, 8, 8,
                 [](Session &session, const QVariantList &args) {
                     const QVariant stamp = callTime(session, args[1]);
                     session.insertAutonomous(u"ZANTO_MAT.INTEGRACAO_LOG"_s, u"ID_INTEGRACAO_LOG"_s,
                                              {{u"ID_INTEGRACAO_RECURSO"_s, args[0]},
                                               {u"DATA_HORA"_s, stamp.isNull() ? session.now() : stamp},
                                               {u"IDENTIFICADOR"_s, args[2]},
                                               {u"CHAVE"_s, args[3]},
                                               {u"SITUACAO"_s, args[4]},
                                               {u"JSON_ENVIO"_s, args[5]},
                                               {u"JSON_RETORNO"_s, args[6]},
                                               {u"MENSAGEM_RETORNO"_s, args[7]},
                                               {u"USUARIO"_s, session.userName()},
                                               {u"DATA_REGISTRO"_s, session.now()}});
                     return QVariant();
                 },
                 true});
}

} // namespace zanto::engine
