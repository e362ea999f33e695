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
    // One row per call to an outside service. The row is written in the
    // caller's transaction, so a rollback of the caller removes it too:
    // this database has one connection per program and no autonomous
    // transactions.
    catalog.add(
        {u"ZANTO_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG_ECOTRACE"_s, 8, 8,
         [](Session &session, const QVariantList &args) {
             session.execute(
                 u"INSERT INTO ZANTO_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, "
                 u"DATA_HORA, "
                 u"IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, USUARIO, "
                 u"DATA_REGISTRO) VALUES (ZANTO_MAT.SQ_INTEGRACAO_LOG.NEXTVAL, :ID_INTEGRACAO_RECURSO, "
                 u"NVL(:DATA_HORA, SYSDATE), :IDENTIFICADOR, :CHAVE, :SITUACAO, :JSON_ENVIO, :JSON_RETORNO, "
                 u":MENSAGEM_RETORNO, USER, SYSDATE)"_s,
                 {{u"ID_INTEGRACAO_RECURSO"_s, args[0]},
                  {u"DATA_HORA"_s, callTime(session, args[1])},
                  {u"IDENTIFICADOR"_s, args[2]},
                  {u"CHAVE"_s, args[3]},
                  {u"SITUACAO"_s, args[4]},
                  {u"JSON_ENVIO"_s, args[5]},
                  {u"JSON_RETORNO"_s, args[6]},
                  {u"MENSAGEM_RETORNO"_s, args[7]}});
             return QVariant();
         }});
}

} // namespace zanto::engine
