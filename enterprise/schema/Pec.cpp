#include "enterprise/schema/SchemaObjects.h"

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::schema
{

namespace
{

std::vector<Table> registries()
{
    return {
        {u"ZANTO_PEC.IDADE"_s,
         {u"ID_IDADE NUMBER(9) NOT NULL PRIMARY KEY"_s,
          // The band's code as the operator types it; three digits so it
          // is read as a number and never as a character.
          u"CODIGO_IDADE NUMBER(3) NOT NULL"_s, u"DESCRICAO VARCHAR2(100)"_s, u"MESES_INICIO NUMBER(3)"_s,
          u"MESES_FIM NUMBER(3)"_s}},
        {u"ZANTO_PEC.LINHA_ABATE"_s,
         {u"ID_LINHA_ABATE NUMBER(9) NOT NULL PRIMARY KEY"_s, u"DESCRICAO VARCHAR2(100)"_s,
          // 1: the line of breeds that name none.
          u"PADRAO NUMBER(1)"_s, u"ATIVO NUMBER(1)"_s}},
        {u"ZANTO_PEC.RACA"_s,
         {u"ID_RACA NUMBER(9) NOT NULL PRIMARY KEY"_s, u"CODIGO_RACA NUMBER(4)"_s,
          u"DESCRICAO VARCHAR2(100)"_s,
          u"ID_LINHA_ABATE NUMBER(9) REFERENCES ZANTO_PEC.LINHA_ABATE (ID_LINHA_ABATE)"_s,
          u"ATIVO NUMBER(1)"_s}},
        {u"ZANTO_PEC.GENERO"_s,
         {u"ID_GENERO NUMBER(9) NOT NULL PRIMARY KEY"_s, u"DESCRICAO VARCHAR2(100)"_s, u"ATIVO NUMBER(1)"_s}},
        // The gender (animal category) the station records, with its sex.
        {u"ZANTO_PEC.ESPECIE_GADO"_s,
         {u"ID_ESPECIE_GADO NUMBER(9) NOT NULL PRIMARY KEY"_s, u"DESCRICAO VARCHAR2(100)"_s,
          u"SEXO VARCHAR2(1)"_s, u"ATIVO NUMBER(1)"_s,
          u"ID_GENERO NUMBER(9) REFERENCES ZANTO_PEC.GENERO (ID_GENERO)"_s}},
        // Age bands of a gender; a gender without rows takes every band.
        {u"ZANTO_PEC.GENERO_IDADE"_s,
         {u"ID_GENERO NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.GENERO (ID_GENERO) ON DELETE CASCADE"_s,
          u"ID_IDADE NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.IDADE (ID_IDADE)"_s},
         {u"PRIMARY KEY (ID_GENERO, ID_IDADE)"_s}},
        {u"ZANTO_PEC.CLASSIFICACAO_PESAGEM"_s,
         {u"ID_CLASSIFICACAO_PESAGEM NUMBER(9) NOT NULL PRIMARY KEY"_s,
          u"CODIGO_EMPRESA NUMBER(5) NOT NULL"_s,
          u"ID_ESPECIE_GADO NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO)"_s,
          u"DESCRICAO VARCHAR2(100)"_s}},
        {u"ZANTO_PEC.TIPIFICACAO_CARCACA"_s,
         {u"ID_TIPIFICACAO_CARCACA NUMBER(9) NOT NULL PRIMARY KEY"_s, u"DESCRICAO VARCHAR2(100)"_s,
          u"ATIVO NUMBER(1)"_s}},
        {u"ZANTO_PEC.QUALIDADE_CARCACA"_s,
         {u"ID_QUALIDADE_CARCACA NUMBER(9) NOT NULL PRIMARY KEY"_s, u"DESCRICAO VARCHAR2(100)"_s,
          u"ATIVO NUMBER(1)"_s}},
        {u"ZANTO_PEC.MOTIVO_DESCLASSIFICACAO"_s,
         {u"ID_MOTIVO_DESCLASSIFICACAO NUMBER(9) NOT NULL PRIMARY KEY"_s, u"SIGLA VARCHAR2(20) NOT NULL"_s,
          u"DESCRICAO VARCHAR2(100)"_s, u"ATIVO NUMBER(1)"_s,
          // 1: offered for the manual disqualification on the slaughter line.
          u"VISIB_CALHA NUMBER(1)"_s}},
        // Slaughter destinations (markets). A lot whose anomalies the
        // destination does not accept goes down to ID_DESTINO_REBAIXAMENTO.
        {u"ZANTO_PEC.DESTINO_ABATE"_s,
         {u"ID_DESTINO_ABATE NUMBER(9) NOT NULL PRIMARY KEY"_s, u"SIGLA VARCHAR2(20) NOT NULL"_s,
          u"DESCRICAO VARCHAR2(100)"_s, u"TIPO_DESTINO VARCHAR2(1)"_s, u"ATIVO NUMBER(1)"_s,
          u"DESTINO_UTILIZA_CRONOLOGIA NUMBER(1)"_s, u"FORMA_CLASSIFICACAO_CRONOLOGIA VARCHAR2(3)"_s,
          u"EXIGENCIA_CRONOLOGIA NUMBER(1)"_s, u"MES_MININO_CRONOLOGIA NUMBER(3)"_s,
          u"MES_MAXIMO_CRONOLOGIA NUMBER(3)"_s, u"MOTIVO_DESCLASS_CRONOLOGIA VARCHAR2(20)"_s,
          u"ID_DESTINO_REBAIXAMENTO NUMBER(9) REFERENCES ZANTO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE)"_s}},
        // Which motives disqualify animals of a destination (DESCLASSIFICA = 1).
        {u"ZANTO_PEC.DESTINO_ABATE_MOTIVO"_s,
         {u"ID_DESTINO_ABATE NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE) "
          u"ON DELETE CASCADE"_s,
          u"MOTIVO_DESCLASSIFICACAO VARCHAR2(20) NOT NULL"_s, u"DESCLASSIFICA NUMBER(1)"_s},
         {u"PRIMARY KEY (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO)"_s}},
        // What the operator reads in place of an ear tag for animals without
        // one ('NR', 'SB', 'SB-EX'), per destination.
        {u"ZANTO_PEC.DESTINO_ABATE_SIGLA"_s,
         {u"ID_DESTINO_ABATE NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE) "
          u"ON DELETE CASCADE"_s,
          u"SIGLA VARCHAR2(20) NOT NULL"_s, u"IDENTIFICACAO_SIGLA VARCHAR2(30) NOT NULL"_s},
         {u"PRIMARY KEY (ID_DESTINO_ABATE, SIGLA)"_s}},
    };
}

std::vector<Table> purchases()
{
    return {
        // The plant's options per company.
        {u"ZANTO_PEC.PARAMETROS"_s,
         {u"CODIGO_EMPRESA NUMBER(5) NOT NULL PRIMARY KEY"_s, u"UTILIZA_SEQ_ESCALA_ABATE NUMBER(1)"_s,
          u"PERMITE_ALTERAR_SEQ_ABATE NUMBER(1)"_s, u"PONTO_LEITURA_CRACHA_RASTREAB NUMBER(1)"_s,
          u"METODO_IDENTIFICA_ANIMAL_ABATE VARCHAR2(1)"_s, u"ID_LAYOUT_ETQ_IDENTIFICA_ABATE NUMBER(9)"_s,
          u"MODO_DESCLASSIFICACAO_RASTREAB NUMBER(1)"_s, u"MOTIVO_DESCLASSIFICA_CANALETA VARCHAR2(20)"_s,
          u"LIMPA_BRINCO_PRIMEIRO_PONTO NUMBER(1)"_s, u"OBRIGA_RACA_PRIMEIRO_PONTO NUMBER(1)"_s,
          u"INFORMA_GENERO_PRIMEIRO_PONTO NUMBER(1)"_s, u"TOLERANCIA_MES NUMBER(3)"_s,
          u"UTILIZA_TOLERANCIA_DESCL_IDADE NUMBER(1)"_s, u"INFORMAR_VEICULO_PONTO1 NUMBER(1)"_s,
          u"EXIBIR_QUADRO_PONTO1 NUMBER(1)"_s, u"PONTO_DESCLASS_CRONOLOGIA VARCHAR2(3)"_s,
          u"NAO_ALTERA_CLASSIF_PONTO_ANT NUMBER(1)"_s, u"IMPRIMIR_ETIQUETA_COURO_P1 NUMBER(1)"_s,
          u"ID_LAYOUT_ETIQUETA_COURO NUMBER(9)"_s, u"PORTA_IMPRESSAO_PONTO1_COURO VARCHAR2(100)"_s,
          // 1: transit documents are registered against the lot itself.
          u"CADASTRAR_GTA_LOTE_ABATE NUMBER(1)"_s,
          // 1: any gender may be slaughtered, not only those bought.
          u"ABATE_GENERO_NAO_NEGOCIADO NUMBER(1)"_s}},
        {u"ZANTO_PEC.PROPRIEDADE_RURAL"_s,
         {u"ID_PROPRIEDADE_RURAL NUMBER(9) NOT NULL PRIMARY KEY"_s, u"DESCRICAO VARCHAR2(100)"_s,
          u"ID_ENTIDADE NUMBER(9) REFERENCES ZANTO_VEN.ENTIDADE (ID_ENTIDADE)"_s,
          u"CNPJ_PROPRIEDADE VARCHAR2(20)"_s, u"INSCRICAO_PRODUTOR VARCHAR2(20)"_s, u"CIDADE VARCHAR2(60)"_s,
          u"UF VARCHAR2(2)"_s}},
        {u"ZANTO_PEC.ORDEM_COMPRA_GADO"_s,
         {u"ID_ORDEM_COMPRA_GADO NUMBER(9) NOT NULL PRIMARY KEY"_s, u"CODIGO_EMPRESA NUMBER(5) NOT NULL"_s,
          u"DATA_COMPRA DATE"_s, u"DATA_ABATE DATE"_s,
          // The producer who owns the cattle, and the agent who sold them.
          u"ID_ENTIDADE_PROPRIETARIO NUMBER(9) REFERENCES ZANTO_VEN.ENTIDADE (ID_ENTIDADE)"_s,
          u"ID_ENTIDADE_ACESSOR NUMBER(9) REFERENCES ZANTO_VEN.ENTIDADE (ID_ENTIDADE)"_s,
          u"ID_PROPRIEDADE_RURAL NUMBER(9) REFERENCES ZANTO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL)"_s,
          u"IMPRIMIR_ETIQUETA_COURO NUMBER(1)"_s}},
        {u"ZANTO_PEC.ITEM_ORDEM_COMPRA_GADO"_s,
         {u"ID_ITEM_ORDEM_COMPRA_GADO NUMBER(9) NOT NULL PRIMARY KEY"_s,
          u"ID_ORDEM_COMPRA_GADO NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.ORDEM_COMPRA_GADO "
          u"(ID_ORDEM_COMPRA_GADO) ON DELETE CASCADE"_s,
          u"ID_ESPECIE_GADO NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO)"_s,
          u"QUANTIDADE NUMBER(5)"_s}},
        {u"ZANTO_PEC.RECEBIMENTO_GADO"_s,
         {u"ID_RECEBIMENTO_GADO NUMBER(9) NOT NULL PRIMARY KEY"_s,
          u"ID_ORDEM_COMPRA_GADO NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.ORDEM_COMPRA_GADO "
          u"(ID_ORDEM_COMPRA_GADO)"_s,
          u"CODIGO_EMPRESA NUMBER(5)"_s, u"DATA_RECEBIMENTO DATE"_s,
          u"EQUIPAMENTO_CODIGO NUMBER(9) REFERENCES ZANTO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO)"_s}},
        {u"ZANTO_PEC.ITEM_RECEBIMENTO_GADO"_s,
         {u"ID_ITEM_RECEBIMENTO_GADO NUMBER(9) NOT NULL PRIMARY KEY"_s,
          u"ID_RECEBIMENTO_GADO NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.RECEBIMENTO_GADO "
          u"(ID_RECEBIMENTO_GADO) "
          u"ON DELETE CASCADE"_s,
          u"ID_ESPECIE_GADO NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO)"_s,
          u"QUANTIDADE NUMBER(5)"_s}},
        // The producer's invoices that came with the cattle.
        {u"ZANTO_PEC.NOTA_FISCAL_PRODUTOR"_s,
         {u"ID_NOTA_FISCAL_PRODUTOR NUMBER(9) NOT NULL PRIMARY KEY"_s,
          u"ID_ORDEM_COMPRA_GADO NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.ORDEM_COMPRA_GADO "
          u"(ID_ORDEM_COMPRA_GADO) ON DELETE CASCADE"_s,
          u"ID_RECEBIMENTO_GADO NUMBER(9) REFERENCES ZANTO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO)"_s,
          u"NUMERO_NOTA NUMBER(9) NOT NULL"_s, u"SERIE_NOTA VARCHAR2(3)"_s, u"DATA_EMISSAO DATE"_s}},
    };
}

std::vector<Table> lotsAndDocuments()
{
    return {
        // A slaughter lot of one purchase order, in the day's schedule at
        // position SEQUENCIA.
        {u"ZANTO_PEC.LOTE_ABATE"_s,
         {u"ID_LOTE_ABATE NUMBER(9) NOT NULL PRIMARY KEY"_s,
          u"ID_ORDEM_COMPRA_GADO NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.ORDEM_COMPRA_GADO "
          u"(ID_ORDEM_COMPRA_GADO)"_s,
          u"DATA DATE NOT NULL"_s, u"SEQUENCIA NUMBER(5)"_s, u"NUMERO_LOTE NUMBER(9)"_s,
          u"RASTREADO NUMBER(1)"_s,
          u"ID_DESTINO_ABATE NUMBER(9) REFERENCES ZANTO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE)"_s}},
        // The lot's pens: how many heads of which reception item each holds.
        {u"ZANTO_PEC.LOTE_ABATE_CURRAL"_s,
         {u"ID_LOTE_ABATE_CURRAL NUMBER(9) NOT NULL PRIMARY KEY"_s,
          u"ID_LOTE_ABATE NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.LOTE_ABATE (ID_LOTE_ABATE) ON DELETE CASCADE"_s,
          u"ID_ITEM_RECEBIMENTO_GADO NUMBER(9) REFERENCES ZANTO_PEC.ITEM_RECEBIMENTO_GADO "
          u"(ID_ITEM_RECEBIMENTO_GADO)"_s,
          u"CURRAL VARCHAR2(20)"_s, u"QUANTIDADE NUMBER(5)"_s}},
        // Animal transit documents: heads per age band (1 to 5) and sex.
        // A document belongs to a reception, or to a lot directly where the
        // company registers documents per lot.
        {u"ZANTO_PEC.GTA"_s,
         {u"ID_GTA NUMBER(9) NOT NULL PRIMARY KEY"_s,
          u"ID_RECEBIMENTO_GADO NUMBER(9) REFERENCES ZANTO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO)"_s,
          u"ID_LOTE_ABATE NUMBER(9) REFERENCES ZANTO_PEC.LOTE_ABATE (ID_LOTE_ABATE)"_s,
          u"ID_PROPRIEDADE_RURAL NUMBER(9) REFERENCES ZANTO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL)"_s,
          u"NUMERO_GTA VARCHAR2(20)"_s, u"SERIE_GTA VARCHAR2(5)"_s, u"DATA_EMISSAO DATE"_s,
          u"DESCLASSIFICADO NUMBER(1)"_s, u"FAIXA1_M NUMBER(5)"_s, u"FAIXA2_M NUMBER(5)"_s,
          u"FAIXA3_M NUMBER(5)"_s, u"FAIXA4_M NUMBER(5)"_s, u"FAIXA5_M NUMBER(5)"_s, u"FAIXA1_F NUMBER(5)"_s,
          u"FAIXA2_F NUMBER(5)"_s, u"FAIXA3_F NUMBER(5)"_s, u"FAIXA4_F NUMBER(5)"_s,
          u"FAIXA5_F NUMBER(5)"_s}},
        // Animal identification documents, one per ear tag. SISBOV is the
        // short number the operator may type (characters 10 to 15), kept
        // as an indexed column so that lookups by it need no scan.
        {u"ZANTO_PEC.DIA"_s,
         {u"ID_DIA NUMBER(9) NOT NULL PRIMARY KEY"_s, u"ID_GTA NUMBER(9) REFERENCES ZANTO_PEC.GTA (ID_GTA)"_s,
          u"NUMERO_DIA VARCHAR2(20) NOT NULL"_s,
          u"SISBOV VARCHAR2(6) GENERATED ALWAYS AS (SUBSTR(NUMERO_DIA, 10, 6)) VIRTUAL"_s,
          u"SEXO VARCHAR2(1)"_s, u"DATA_NASCIMENTO DATE"_s, u"IDADE_MESES NUMBER(5)"_s,
          u"ID_RACA NUMBER(9) REFERENCES ZANTO_PEC.RACA (ID_RACA)"_s, u"DESCLASSIFICADO NUMBER(1)"_s,
          // The short number of a 14-character ear tag sits two places
          // earlier (characters 8 to 13); indexed like SISBOV.
          u"SISBOV14 VARCHAR2(6) GENERATED ALWAYS AS "
          u"(CASE WHEN LENGTH(NUMERO_DIA) = 14 THEN SUBSTR(NUMERO_DIA, 8, 6) END) VIRTUAL"_s}},
        // What the pens registered of each animal before slaughter.
        {u"ZANTO_PEC.REGISTRO_CURRAL"_s,
         {u"ID_REGISTRO_CURRAL NUMBER(9) NOT NULL PRIMARY KEY"_s,
          u"ID_LOTE_ABATE NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.LOTE_ABATE (ID_LOTE_ABATE) ON DELETE CASCADE"_s,
          u"ID_DIA NUMBER(9) REFERENCES ZANTO_PEC.DIA (ID_DIA)"_s, u"CURRAL VARCHAR2(20)"_s,
          u"SEXO VARCHAR2(1)"_s, u"ID_IDADE NUMBER(9) REFERENCES ZANTO_PEC.IDADE (ID_IDADE)"_s,
          u"IDADE_MESES NUMBER(5)"_s, u"DATA_NASCIMENTO DATE"_s,
          u"ID_RACA NUMBER(9) REFERENCES ZANTO_PEC.RACA (ID_RACA)"_s, u"DATA_REGISTRO DATE"_s}},
        // Anomalies found before slaughter, per document and per transit
        // document.
        {u"ZANTO_PEC.HISTORICO_ANOMALIA_DIA"_s,
         {u"ID_HISTORICO_ANOMALIA_DIA NUMBER(9) NOT NULL PRIMARY KEY"_s,
          u"ID_DIA NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.DIA (ID_DIA) ON DELETE CASCADE"_s,
          u"MOTIVO_DESCLASSIFICACAO VARCHAR2(20) NOT NULL"_s, u"RESULTADO_CLASSIFICACAO VARCHAR2(2)"_s,
          u"PONTO_CONTROLE VARCHAR2(3)"_s, u"DATA_ANOMALIA DATE"_s}},
        {u"ZANTO_PEC.HISTORICO_ANOMALIA_GTA"_s,
         {u"ID_HISTORICO_ANOMALIA_GTA NUMBER(9) NOT NULL PRIMARY KEY"_s,
          u"ID_GTA NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.GTA (ID_GTA) ON DELETE CASCADE"_s,
          u"MOTIVO_DESCLASSIFICACAO VARCHAR2(20) NOT NULL"_s, u"RESULTADO_CLASSIFICACAO VARCHAR2(2)"_s,
          u"PONTO_CONTROLE VARCHAR2(3)"_s, u"DATA_ANOMALIA DATE"_s}},
    };
}

std::vector<Table> slaughter()
{
    return {
        // One row per animal confirmed at the control point.
        {u"ZANTO_PEC.REGISTRO_ABATE"_s,
         {u"ID_REGISTRO_ABATE NUMBER(9) NOT NULL PRIMARY KEY"_s, u"DATA_ABATE DATE NOT NULL"_s,
          u"CODIGO_EMPRESA NUMBER(5) NOT NULL"_s, u"CRACHA VARCHAR2(30)"_s, u"NUMERO_BRINCO VARCHAR2(30)"_s,
          u"ID_DIA NUMBER(9) REFERENCES ZANTO_PEC.DIA (ID_DIA)"_s,
          u"ID_LOTE_ABATE NUMBER(9) REFERENCES ZANTO_PEC.LOTE_ABATE (ID_LOTE_ABATE)"_s,
          // Six digits: read as a 32-bit integer.
          u"SEQUENCIA_ABATE NUMBER(6)"_s, u"SEXO VARCHAR2(1)"_s,
          u"ID_IDADE NUMBER(9) REFERENCES ZANTO_PEC.IDADE (ID_IDADE)"_s, u"IDADE_MESES NUMBER(5)"_s,
          u"ID_RACA NUMBER(9) REFERENCES ZANTO_PEC.RACA (ID_RACA)"_s,
          // 'EX' exportable, 'NE' disqualified, 'NR' not traced.
          u"RESULTADO_CLASSIFICACAO VARCHAR2(2)"_s,
          // 1: the ear tag was typed by hand.
          u"MANUAL NUMBER(1)"_s,
          u"ID_LINHA_ABATE NUMBER(9) REFERENCES ZANTO_PEC.LINHA_ABATE (ID_LINHA_ABATE)"_s,
          u"ID_ESPECIE NUMBER(9) REFERENCES ZANTO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO)"_s,
          u"ID_RECEBIMENTO_GADO NUMBER(9) REFERENCES ZANTO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO)"_s,
          u"TAG_RFID VARCHAR2(20)"_s,
          u"ID_TIPIFICACAO NUMBER(9) REFERENCES ZANTO_PEC.TIPIFICACAO_CARCACA (ID_TIPIFICACAO_CARCACA)"_s,
          u"ID_QUALIDADE NUMBER(9) REFERENCES ZANTO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA)"_s,
          // The destination a later point of the line gave the carcass.
          u"PROCEDENCIA_CALHA NUMBER(9) REFERENCES ZANTO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE)"_s}},
        // Anomalies of a slaughter record; they go with the record when it
        // is deleted (an animal whose label could not be printed).
        {u"ZANTO_PEC.HISTORICO_ANOMALIA"_s,
         {u"ID_HISTORICO_ANOMALIA NUMBER(9) NOT NULL PRIMARY KEY"_s,
          u"ID_REGISTRO_ABATE NUMBER(9) NOT NULL REFERENCES ZANTO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE) "
          u"ON DELETE CASCADE"_s,
          u"RESULTADO_CLASSIFICACAO VARCHAR2(2)"_s, u"MOTIVO_DESCLASSIFICACAO VARCHAR2(20)"_s,
          // 'CAL' slaughter line, 'CUR' pre-slaughter.
          u"PONTO_CONTROLE VARCHAR2(3)"_s}},
        // Barcodes the traceability service issued for carcasses. The
        // service may be asked again for one carcass, so the weighing key
        // is no primary key.
        {u"ZANTO_PEC.CARCACA_PESAGEM_ECOTRACE"_s,
         {u"ID_CARCACA_PESAGEM NUMBER(9) NOT NULL"_s, u"CODIGO_BARRA VARCHAR2(100)"_s, u"DATA_ABATE DATE"_s,
          u"SEQUENCIAL NUMBER(6)"_s, u"NUMERO_LOTE_ABATE VARCHAR2(30)"_s, u"TIPO_SELO VARCHAR2(20)"_s,
          u"PESO_VIVO NUMBER(10,3)"_s, u"PESO_CARCACA NUMBER(10,3)"_s, u"PESO_PAGADORIA NUMBER(10,3)"_s,
          u"NUMERO_LADO NUMBER(1)"_s}},
    };
}

std::vector<Index> indexes()
{
    return {
        {u"ZANTO_PEC.UX_IDADE_CODIGO"_s, u"ZANTO_PEC.IDADE"_s, u"CODIGO_IDADE"_s, true},
        {u"ZANTO_PEC.IX_RACA_CODIGO"_s, u"ZANTO_PEC.RACA"_s, u"CODIGO_RACA"_s},
        {u"ZANTO_PEC.IX_ESPECIE_GADO_GENERO"_s, u"ZANTO_PEC.ESPECIE_GADO"_s, u"ID_GENERO"_s},
        {u"ZANTO_PEC.IX_CLASSIF_PESAGEM_ESPECIE"_s, u"ZANTO_PEC.CLASSIFICACAO_PESAGEM"_s,
         u"CODIGO_EMPRESA, ID_ESPECIE_GADO"_s},
        {u"ZANTO_PEC.UX_MOTIVO_DESCLASS_SIGLA"_s, u"ZANTO_PEC.MOTIVO_DESCLASSIFICACAO"_s, u"SIGLA"_s, true},
        {u"ZANTO_PEC.IX_DESTINO_ABATE_SIGLA"_s, u"ZANTO_PEC.DESTINO_ABATE"_s, u"SIGLA, TIPO_DESTINO"_s},
        {u"ZANTO_PEC.IX_ORDEM_COMPRA_EMPRESA"_s, u"ZANTO_PEC.ORDEM_COMPRA_GADO"_s,
         u"CODIGO_EMPRESA, DATA_ABATE"_s},
        {u"ZANTO_PEC.IX_ITEM_ORDEM_COMPRA"_s, u"ZANTO_PEC.ITEM_ORDEM_COMPRA_GADO"_s,
         u"ID_ORDEM_COMPRA_GADO"_s},
        {u"ZANTO_PEC.IX_RECEBIMENTO_ORDEM"_s, u"ZANTO_PEC.RECEBIMENTO_GADO"_s, u"ID_ORDEM_COMPRA_GADO"_s},
        {u"ZANTO_PEC.IX_ITEM_RECEBIMENTO"_s, u"ZANTO_PEC.ITEM_RECEBIMENTO_GADO"_s, u"ID_RECEBIMENTO_GADO"_s},
        {u"ZANTO_PEC.IX_NOTA_PRODUTOR_ORDEM"_s, u"ZANTO_PEC.NOTA_FISCAL_PRODUTOR"_s,
         u"ID_ORDEM_COMPRA_GADO"_s},
        // The day's schedule.
        {u"ZANTO_PEC.IX_LOTE_ABATE_DATA"_s, u"ZANTO_PEC.LOTE_ABATE"_s, u"DATA, SEQUENCIA"_s},
        {u"ZANTO_PEC.IX_LOTE_ABATE_ORDEM"_s, u"ZANTO_PEC.LOTE_ABATE"_s, u"ID_ORDEM_COMPRA_GADO"_s},
        // With the quantity: every lot's heads are summed at every animal.
        {u"ZANTO_PEC.IX_LOTE_CURRAL_LOTE"_s, u"ZANTO_PEC.LOTE_ABATE_CURRAL"_s,
         u"ID_LOTE_ABATE, QUANTIDADE"_s},
        {u"ZANTO_PEC.IX_LOTE_CURRAL_ITEM"_s, u"ZANTO_PEC.LOTE_ABATE_CURRAL"_s, u"ID_ITEM_RECEBIMENTO_GADO"_s},
        // Documents by lot, directly or through the receptions.
        {u"ZANTO_PEC.IX_GTA_RECEBIMENTO"_s, u"ZANTO_PEC.GTA"_s, u"ID_RECEBIMENTO_GADO"_s},
        {u"ZANTO_PEC.IX_GTA_LOTE"_s, u"ZANTO_PEC.GTA"_s, u"ID_LOTE_ABATE"_s},
        {u"ZANTO_PEC.IX_DIA_GTA"_s, u"ZANTO_PEC.DIA"_s, u"ID_GTA"_s},
        // The ear tag by its full number and by its short number.
        {u"ZANTO_PEC.IX_DIA_NUMERO"_s, u"ZANTO_PEC.DIA"_s, u"NUMERO_DIA"_s},
        {u"ZANTO_PEC.IX_DIA_SISBOV"_s, u"ZANTO_PEC.DIA"_s, u"SISBOV"_s},
        {u"ZANTO_PEC.IX_DIA_SISBOV14"_s, u"ZANTO_PEC.DIA"_s, u"SISBOV14"_s},
        {u"ZANTO_PEC.IX_REGISTRO_CURRAL_LOTE"_s, u"ZANTO_PEC.REGISTRO_CURRAL"_s, u"ID_LOTE_ABATE, ID_DIA"_s},
        {u"ZANTO_PEC.IX_HIST_ANOMALIA_DIA"_s, u"ZANTO_PEC.HISTORICO_ANOMALIA_DIA"_s, u"ID_DIA"_s},
        {u"ZANTO_PEC.IX_HIST_ANOMALIA_GTA"_s, u"ZANTO_PEC.HISTORICO_ANOMALIA_GTA"_s, u"ID_GTA"_s},
        // A document already registered that day.
        {u"ZANTO_PEC.IX_REG_ABATE_DIA"_s, u"ZANTO_PEC.REGISTRO_ABATE"_s, u"ID_DIA, DATA_ABATE"_s},
        // The day's highest sequence, a second copy by sequence, the last label.
        {u"ZANTO_PEC.IX_REG_ABATE_DATA_SEQ"_s, u"ZANTO_PEC.REGISTRO_ABATE"_s,
         u"DATA_ABATE, CODIGO_EMPRESA, SEQUENCIA_ABATE"_s},
        // The day's records newest first, a page at a time (the station's grid).
        {u"ZANTO_PEC.IX_REG_ABATE_DATA_ID"_s, u"ZANTO_PEC.REGISTRO_ABATE"_s,
         u"DATA_ABATE, CODIGO_EMPRESA, ID_REGISTRO_ABATE"_s},
        // A lot's slaughtered count, its RFID tags; its highest sequence.
        {u"ZANTO_PEC.IX_REG_ABATE_LOTE"_s, u"ZANTO_PEC.REGISTRO_ABATE"_s, u"ID_LOTE_ABATE, DATA_ABATE"_s},
        {u"ZANTO_PEC.IX_REG_ABATE_LOTE_SEQ"_s, u"ZANTO_PEC.REGISTRO_ABATE"_s,
         u"ID_LOTE_ABATE, SEQUENCIA_ABATE"_s},
        {u"ZANTO_PEC.IX_REG_ABATE_CRACHA"_s, u"ZANTO_PEC.REGISTRO_ABATE"_s, u"CRACHA, DATA_ABATE"_s},
        {u"ZANTO_PEC.IX_HIST_ANOMALIA_REG"_s, u"ZANTO_PEC.HISTORICO_ANOMALIA"_s,
         u"ID_REGISTRO_ABATE, MOTIVO_DESCLASSIFICACAO, PONTO_CONTROLE"_s},
        {u"ZANTO_PEC.IX_CARCACA_ECOTRACE"_s, u"ZANTO_PEC.CARCACA_PESAGEM_ECOTRACE"_s,
         u"ID_CARCACA_PESAGEM"_s},
    };
}

} // namespace

Objects pecObjects()
{
    Objects o;
    for (auto *part : {&registries, &purchases, &lotsAndDocuments, &slaughter})
        for (Table &t : part())
            o.tables.push_back(std::move(t));
    o.indexes = indexes();
    o.views = {
        {u"ZANTO_PEC.V_SIGLA_IDENT_RASTREABILIDADE"_s,
         u"SELECT S.ID_DESTINO_ABATE ID_DESTINO_PROCEDENCIA, D.SIGLA SIGLA_DESTINO, S.SIGLA, "
         u"S.IDENTIFICACAO_SIGLA FROM ZANTO_PEC.DESTINO_ABATE_SIGLA S "
         u"JOIN ZANTO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = S.ID_DESTINO_ABATE"_s},
    };
    o.sequences = {u"ZANTO_PEC.SQ_REGISTRO_ABATE"_s, u"ZANTO_PEC.SQ_HISTORICO_ANOMALIA"_s};
    return o;
}

} // namespace zanto::engine::schema
