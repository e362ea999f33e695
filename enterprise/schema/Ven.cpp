#include "enterprise/schema/SchemaObjects.h"

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::schema
{

Objects venObjects()
{
    Objects o;
    o.tables = {
        // Label layouts: a column layout (NOVO_LAYOUT not 1) is built from
        // its lines and fields, a template layout (1) holds printer code per
        // resolution with <<COLUMN>> placeholders.
        {u"ZANTO_VEN.LAYOUT_EXP"_s,
         {u"ID_LAYOUT_EXP NUMBER(9) NOT NULL PRIMARY KEY"_s, u"DESCRICAO VARCHAR2(100)"_s,
          u"SQL VARCHAR2(4000)"_s, u"ATIVO NUMBER(1)"_s, u"NOVO_LAYOUT NUMBER(1)"_s,
          u"DATA_UTILIZACAO DATE"_s, u"LAYOUT_ETIQUETA CLOB"_s, u"LAYOUT_ETIQUETA_300DPI CLOB"_s,
          u"LAYOUT_ETIQUETA_600DPI CLOB"_s}},
        {u"ZANTO_VEN.LAYOUT_EXP_REGISTRO"_s,
         {u"ID_LAYOUT_EXP_REGISTRO NUMBER(9) NOT NULL PRIMARY KEY"_s,
          u"ID_LAYOUT_EXP NUMBER(9) NOT NULL REFERENCES ZANTO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP) ON DELETE CASCADE"_s,
          u"ORDEM NUMBER(4)"_s, u"DESCRICAO VARCHAR2(100)"_s}},
        // TIPO 'V': CONTEUDO is fixed text; otherwise the name of a column
        // of the layout's query, formatted with FORMATO.
        {u"ZANTO_VEN.LAYOUT_EXP_CAMPO"_s,
         {u"ID_LAYOUT_EXP_CAMPO NUMBER(9) NOT NULL PRIMARY KEY"_s,
          u"ID_LAYOUT_EXP_REGISTRO NUMBER(9) NOT NULL REFERENCES ZANTO_VEN.LAYOUT_EXP_REGISTRO "
          u"(ID_LAYOUT_EXP_REGISTRO) ON DELETE CASCADE"_s,
          u"ORDEM NUMBER(4)"_s, u"TIPO VARCHAR2(1)"_s, u"CONTEUDO VARCHAR2(4000)"_s, u"TAMANHO NUMBER(4)"_s,
          u"FORMATO VARCHAR2(50)"_s, u"NOME VARCHAR2(200)"_s}},
        {u"ZANTO_VEN.LAYOUT_EXP_GRF"_s,
         {u"ID_LAYOUT_EXP NUMBER(9) NOT NULL REFERENCES ZANTO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP) ON DELETE CASCADE"_s,
          u"ID_PACOTE_GRF NUMBER(9) NOT NULL REFERENCES ZANTO_PCP.PACOTE_GRF (ID_PACOTE_GRF) ON DELETE CASCADE"_s},
         {u"PRIMARY KEY (ID_LAYOUT_EXP, ID_PACOTE_GRF)"_s}},
        // Producers, suppliers and agents.
        {u"ZANTO_VEN.ENTIDADE"_s,
         {u"ID_ENTIDADE NUMBER(9) NOT NULL PRIMARY KEY"_s, u"NOME VARCHAR2(200)"_s,
          u"CPF_CNPJ VARCHAR2(20)"_s, u"RG_INSCRICAO VARCHAR2(20)"_s}},
    };
    o.indexes = {
        {u"ZANTO_VEN.IX_LAYOUT_EXP_REGISTRO"_s, u"ZANTO_VEN.LAYOUT_EXP_REGISTRO"_s,
         u"ID_LAYOUT_EXP, ORDEM"_s},
        {u"ZANTO_VEN.IX_LAYOUT_EXP_CAMPO"_s, u"ZANTO_VEN.LAYOUT_EXP_CAMPO"_s,
         u"ID_LAYOUT_EXP_REGISTRO, ORDEM"_s},
    };
    return o;
}

} // namespace zanto::engine::schema
