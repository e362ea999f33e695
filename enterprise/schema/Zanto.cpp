#include "enterprise/schema/SchemaObjects.h"

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::schema
{

Objects zantoObjects()
{
    Objects o;
    o.tables = {
        // Server-side lists of values passed into queries as
        // "IN (SELECT NUMERO FROM ZANTO.CLAUSULA_IN WHERE CHAVE = n)".
        {u"ZANTO.CLAUSULA_IN"_s,
         {u"CHAVE NUMBER(9) NOT NULL"_s, u"NUMERO NUMBER(20,6)"_s, u"DATA DATE"_s,
          u"CARACTER VARCHAR2(4000)"_s}},
        // One configuration item per column; the first row counts.
        // BUSCAR_SEQ_RASTREABILIDADE is 'S' when the sequence continues
        // within the lot; TIPO_SEQUENCIA_ABATE 'E' numbers per company.
        {u"ZANTO.CONFIG_ZANTO"_s,
         {u"ID_CONFIG NUMBER(9) NOT NULL PRIMARY KEY"_s, u"BUSCAR_SEQ_RASTREABILIDADE VARCHAR2(1)"_s,
          u"TIPO_SEQUENCIA_ABATE VARCHAR2(1)"_s, u"CODIGO_PAIS_EMPRESA NUMBER(4)"_s}},
        {u"ZANTO_FIS.EMPRESA"_s,
         {u"CODIGO_EMPRESA NUMBER(5) NOT NULL PRIMARY KEY"_s, u"RAZAO_SOCIAL VARCHAR2(200)"_s,
          u"NOME_FANTASIA VARCHAR2(100)"_s,
          // The tax number as registered, with its punctuation.
          u"CGC VARCHAR2(20)"_s}},
        // Trucks that deliver cattle; their stamp identifies a reception.
        {u"ZANTO_FRO.EQUIPAMENTO"_s,
         {u"CODIGO_EQUIPAMENTO NUMBER(9) NOT NULL PRIMARY KEY"_s, u"DESCRICAO VARCHAR2(100)"_s,
          u"PLACA VARCHAR2(10)"_s, u"CARIMBO_RECEPCAO VARCHAR2(30)"_s}},
    };
    o.indexes = {
        {u"ZANTO.IX_CLAUSULA_IN_CHAVE"_s, u"ZANTO.CLAUSULA_IN"_s, u"CHAVE"_s},
    };
    return o;
}

} // namespace zanto::engine::schema
