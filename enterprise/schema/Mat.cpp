#include "enterprise/schema/SchemaObjects.h"

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::schema
{

Objects matObjects()
{
    Objects o;
    o.tables = {
        // Outside services and their operations. The keys are read as
        // 32-bit integers, hence eight digits.
        {u"ZANTO_MAT.INTEGRACAO_API"_s,
         {u"ID_INTEGRACAO_API NUMBER(8) NOT NULL PRIMARY KEY"_s, u"NOME VARCHAR2(200)"_s,
          u"USUARIO VARCHAR2(200)"_s, u"SENHA VARCHAR2(200)"_s, u"URL VARCHAR2(500)"_s}},
        // STORED_PROCEDURE holds the operation's address, not a procedure.
        {u"ZANTO_MAT.INTEGRACAO_RECURSO"_s,
         {u"ID_INTEGRACAO_RECURSO NUMBER(8) NOT NULL PRIMARY KEY"_s,
          u"ID_INTEGRACAO_API NUMBER(8) NOT NULL REFERENCES ZANTO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API) "
          u"ON DELETE CASCADE"_s,
          u"NOME_RECURSO VARCHAR2(100)"_s, u"STORED_PROCEDURE VARCHAR2(500)"_s}},
    };
    o.indexes = {
        {u"ZANTO_MAT.UX_INTEGRACAO_RECURSO_NOME"_s, u"ZANTO_MAT.INTEGRACAO_RECURSO"_s,
         u"ID_INTEGRACAO_API, NOME_RECURSO"_s, true},
    };
    return o;
}

// The log procedure writes here in transactions of its own. Keys are the
// store's next free ones: a sequence in the database file would be rolled
// back with the caller and hand a key out twice.
Objects logStoreObjects()
{
    Objects o;
    o.tables = {
        // Every call to an outside service. The resource is the one looked
        // up last, 0 when none was found, so it has no foreign key.
        {u"ZANTO_MAT.INTEGRACAO_LOG"_s,
         {u"ID_INTEGRACAO_LOG NUMBER(9) NOT NULL PRIMARY KEY"_s, u"ID_INTEGRACAO_RECURSO NUMBER(8)"_s,
          u"DATA_HORA DATE"_s, u"IDENTIFICADOR VARCHAR2(500)"_s, u"CHAVE NUMBER(9)"_s,
          u"SITUACAO VARCHAR2(50)"_s, u"JSON_ENVIO CLOB"_s, u"JSON_RETORNO CLOB"_s,
          u"MENSAGEM_RETORNO CLOB"_s, u"USUARIO VARCHAR2(200)"_s, u"DATA_REGISTRO DATE"_s}},
    };
    o.indexes = {
        {u"ZANTO_MAT.IX_INTEGRACAO_LOG_RECURSO"_s, u"ZANTO_MAT.INTEGRACAO_LOG"_s,
         u"ID_INTEGRACAO_RECURSO, DATA_HORA"_s},
    };
    return o;
}

} // namespace zanto::engine::schema
