/*
 * Builds the ZANTO_PCP schema objects: one table of per-station settings for the scale and its
 * readers, a table of printer graphics packages, the files in each package and a log of files sent
 * to printers, plus their indexes and one sequence. parametroBalanca builds the settings table
 * step by step, appending a group of serial-port columns for each device. Each group gets its own
 * suffix, so the table holds one set of serial columns per device without name clashes. pcpObjects
 * gathers everything into the Objects value it returns.
 */
#include "enterprise/schema/SchemaObjects.h"

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::schema
{

namespace
{

// The settings of one serial device, with the column suffix of that device.
// Numbers the station keeps as 32-bit integers are declared with five or six
// digits; stop bits (1, 1.5 or 2) have a decimal.
QStringList serialDevice(const QString &suffix)
{
    // The suffix replaces %1 in each of the five names. For example, "_LEITOR_PH" gives
    // BITS_SEGUNDOS_LEITOR_PH through CONTROLE_FLUXO_LEITOR_PH, and an empty suffix gives the bare
    // names.
    return {
        u"BITS_SEGUNDOS%1 NUMBER(6)"_s.arg(suffix),     u"BITS_DADOS%1 NUMBER(5)"_s.arg(suffix),
        u"BITS_PARADA%1 NUMBER(2,1)"_s.arg(suffix),     u"PARIDADE%1 VARCHAR2(20)"_s.arg(suffix),
        u"CONTROLE_FLUXO%1 VARCHAR2(20)"_s.arg(suffix),
    };
}

Table parametroBalanca()
{
    Table t{u"ZANTO_PCP.PARAMETRO_BALANCA"_s,
            {u"CODIGO_EMPRESA NUMBER(5) NOT NULL"_s, u"ESTACAO VARCHAR2(50) NOT NULL"_s,
             // The scale.
             u"ARMAZENA_BUFFER NUMBER(1)"_s, u"BALANCA VARCHAR2(50)"_s, u"PORTA VARCHAR2(50)"_s,
             u"SLEEP NUMBER(6)"_s, u"CARACTER_ESTAB VARCHAR2(5)"_s, u"CARACTER_ZERADA VARCHAR2(5)"_s,
             u"MASCARA_STRING_PESO VARCHAR2(50)"_s, u"UTILIZA_ESTABILIZACAO_BALANCA NUMBER(5)"_s,
             u"UTILIZA_ESTABILIZACAO_BALANCAO NUMBER(5)"_s, u"TAMANHO_STRING NUMBER(5)"_s,
             u"NUMERO_DECIMAIS NUMBER(5)"_s, u"INICIO_STRING NUMBER(5)"_s, u"FIM_STRING NUMBER(5)"_s,
             u"POSICOES_PESO NUMBER(5)"_s, u"POSICOES_ESTAB NUMBER(5)"_s,
             u"QUANTIDADE_VERIFICACAO_PESO NUMBER(5)"_s, u"VARIACAO_VERIFICACAO_PESO NUMBER(5)"_s}};
    // The scale's serial settings take the empty suffix. Each reader below passes a different
    // suffix, so no column name repeats within the table.
    t.columns << serialDevice(QString());
    // First reader (barcodes): 'S' serial, 'L' keyboard.
    t.columns << u"PORTA_LEITOR VARCHAR2(50)"_s << u"TIPO_LEITOR VARCHAR2(1)"_s
              << u"STRING_INICIO_LEITOR VARCHAR2(20)"_s << u"STRING_FIM_LEITOR VARCHAR2(20)"_s
              << serialDevice(u"_LEITOR"_s) << u"ENVIAR_FEEDBACK_LEITOR_SERIAL NUMBER(5)"_s;
    // Second reader (RFID).
    t.columns << u"ATIVA_LEITOR_2 NUMBER(5)"_s << u"PORTA_LEITOR_2 VARCHAR2(50)"_s
              << u"TIPO_LEITOR_2 VARCHAR2(1)"_s << u"STRING_INICIO_LEITOR_2 VARCHAR2(20)"_s
              << u"STRING_FIM_LEITOR_2 VARCHAR2(20)"_s << serialDevice(u"_LEITOR_2"_s)
              << u"ENV_FEEDBACK_LEITOR_SERIAL_2 NUMBER(5)"_s;
    // pH reader.
    t.columns << u"UTILIZA_LEITOR_PH NUMBER(5)"_s << u"PORTA_LEITOR_PH VARCHAR2(50)"_s
              << u"TIPO_LEITOR_PH VARCHAR2(1)"_s << u"STRING_INICIO_LEITOR_PH VARCHAR2(20)"_s
              << u"STRING_FIM_LEITOR_PH VARCHAR2(20)"_s << serialDevice(u"_LEITOR_PH"_s)
              << u"TAMANHO_MEDICAO_PH NUMBER(5)"_s << u"POSICAO_INICIO_MEDICAO_PH NUMBER(5)"_s
              << u"NUMERO_DECIMAIS_MEDICAO_PH NUMBER(5)"_s;
    t.columns << u"USA_SPOOL_IMPRESSAO_ETIQUETA NUMBER(1)"_s << u"TERMINAL_SEM_PORTA_SERIAL NUMBER(5)"_s
              << u"TERMINAL_DIF NUMBER(5)"_s
              // Zebra printer resolution: '1' 203 dpi, '2' 300 dpi, '3' 600 dpi.
              << u"RESOLUCAO_IMPRESSORA_ZEBRA VARCHAR2(1)"_s;
    // One settings row per company and station; the key spans both columns, so it is declared as a
    // table constraint rather than on a column.
    t.constraints = {u"PRIMARY KEY (CODIGO_EMPRESA, ESTACAO)"_s};
    return t;
}

} // namespace

Objects pcpObjects()
{
    Objects o;
    // The settings table comes from its builder because its column list is assembled in several
    // steps. The other three tables are written out in full.
    o.tables = {
        parametroBalanca(),
        {u"ZANTO_PCP.PACOTE_GRF"_s,
         {u"ID_PACOTE_GRF NUMBER(9) NOT NULL PRIMARY KEY"_s, u"DESCRICAO VARCHAR2(100)"_s,
          u"ATIVO NUMBER(1)"_s}},
        // Printer graphics files; ARQUIVO is sent to the printer as it is.
        {u"ZANTO_PCP.ARQUIVOS_GRF"_s,
         {u"ID_ARQUIVOS_GRF NUMBER(9) NOT NULL PRIMARY KEY"_s,
          u"ID_PACOTE_GRF NUMBER(9) NOT NULL REFERENCES ZANTO_PCP.PACOTE_GRF (ID_PACOTE_GRF) ON DELETE CASCADE"_s,
          u"NOME_ARQUIVO VARCHAR2(100)"_s, u"ARQUIVO CLOB"_s}},
        // The send log outlives the files it names: no foreign key.
        {u"ZANTO_PCP.ARQUIVOS_GRF_IMPRESSAO"_s,
         {u"ID_ARQUIVOS_GRF_IMPRESSAO NUMBER(9) NOT NULL PRIMARY KEY"_s, u"ID_ARQUIVOS_GRF NUMBER(9)"_s,
          u"DESCRICAO_PACOTE VARCHAR2(100)"_s, u"NOME_ARQUIVO VARCHAR2(100)"_s, u"DATA_IMPRESSAO DATE"_s,
          u"USUARIO_IMPRESSAO VARCHAR2(30)"_s, u"ESTACAO_TRABALHO VARCHAR2(50)"_s,
          u"PORTA_IMPRESSAO VARCHAR2(100)"_s}},
    };
    // Each index covers the referring column of one table: files by their package, and sends by
    // the file they name. The send log has no foreign key on that column.
    o.indexes = {
        {u"ZANTO_PCP.IX_ARQUIVOS_GRF_PACOTE"_s, u"ZANTO_PCP.ARQUIVOS_GRF"_s, u"ID_PACOTE_GRF"_s},
        {u"ZANTO_PCP.IX_ARQUIVOS_GRF_IMPRESSAO"_s, u"ZANTO_PCP.ARQUIVOS_GRF_IMPRESSAO"_s,
         u"ID_ARQUIVOS_GRF"_s},
    };
    // Only the send log gets a sequence here. The key columns of PACOTE_GRF and ARQUIVOS_GRF have
    // no sequence in this list.
    o.sequences = {u"ZANTO_PCP.SQ_ARQUIVOS_GRF_IMPRESSAO"_s};
    return o;
}

} // namespace zanto::engine::schema
