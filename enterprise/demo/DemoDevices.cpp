// The traceability service's registry and the workstations' devices.

#include "enterprise/demo/DemoModel.h"

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::demo
{

namespace
{

// One workstation row: the defaults of a control point without a scale
// or serial reader, with what differs given as (column, value).
QVariantMap workstation(int company, const QString &name,
                        const std::vector<std::pair<QString, QVariant>> &changes)
{
    // The defaults hold every column that writeDevices writes, because it takes its column list
    // from the first row's keys; a change naming a column that is not here adds that key to its
    // own row only, and it is written only if the first row has it too.
    QVariantMap row{
        {u"CODIGO_EMPRESA"_s, company},
        {u"ESTACAO"_s, name},
        {u"ARMAZENA_BUFFER"_s, 0},
        {u"BALANCA"_s, QVariant()},
        {u"PORTA"_s, QVariant()},
        {u"SLEEP"_s, 200},
        {u"CARACTER_ESTAB"_s, QVariant()},
        {u"CARACTER_ZERADA"_s, QVariant()},
        {u"MASCARA_STRING_PESO"_s, QVariant()},
        {u"UTILIZA_ESTABILIZACAO_BALANCA"_s, 0},
        {u"UTILIZA_ESTABILIZACAO_BALANCAO"_s, 0},
        {u"TAMANHO_STRING"_s, 0},
        {u"NUMERO_DECIMAIS"_s, 0},
        {u"INICIO_STRING"_s, 0},
        {u"FIM_STRING"_s, 0},
        {u"POSICOES_PESO"_s, 0},
        {u"POSICOES_ESTAB"_s, 0},
        {u"QUANTIDADE_VERIFICACAO_PESO"_s, 0},
        {u"VARIACAO_VERIFICACAO_PESO"_s, 0},
        // A keyboard-type barcode reader: codes arrive as keystrokes.
        {u"PORTA_LEITOR"_s, u"COM3"_s},
        {u"TIPO_LEITOR"_s, u"L"_s},
        {u"STRING_INICIO_LEITOR"_s, QVariant()},
        {u"STRING_FIM_LEITOR"_s, QVariant()},
        {u"ENVIAR_FEEDBACK_LEITOR_SERIAL"_s, 0},
        {u"ATIVA_LEITOR_2"_s, 0},
        {u"PORTA_LEITOR_2"_s, u"COM4"_s},
        {u"TIPO_LEITOR_2"_s, u"S"_s},
        {u"STRING_INICIO_LEITOR_2"_s, QVariant()},
        {u"STRING_FIM_LEITOR_2"_s, u"\r"_s},
        {u"ENV_FEEDBACK_LEITOR_SERIAL_2"_s, 0},
        {u"UTILIZA_LEITOR_PH"_s, 0},
        {u"PORTA_LEITOR_PH"_s, QVariant()},
        {u"TIPO_LEITOR_PH"_s, QVariant()},
        {u"STRING_INICIO_LEITOR_PH"_s, QVariant()},
        {u"STRING_FIM_LEITOR_PH"_s, QVariant()},
        {u"TAMANHO_MEDICAO_PH"_s, 0},
        {u"POSICAO_INICIO_MEDICAO_PH"_s, 0},
        {u"NUMERO_DECIMAIS_MEDICAO_PH"_s, 0},
        {u"USA_SPOOL_IMPRESSAO_ETIQUETA"_s, 0},
        {u"TERMINAL_SEM_PORTA_SERIAL"_s, 0},
        {u"TERMINAL_DIF"_s, 0},
        {u"RESOLUCAO_IMPRESSORA_ZEBRA"_s, u"1"_s},
    };
    // All four serial groups share one naming scheme: the unsuffixed set, which the scale row
    // changes alongside PORTA, then the first reader, the second reader and the pH reader. Each
    // group starts at 9600 baud, 8 data bits, 1 stop bit, no parity and no flow control.
    for (const QString &suffix : {QString(), u"_LEITOR"_s, u"_LEITOR_2"_s, u"_LEITOR_PH"_s}) {
        row[u"BITS_SEGUNDOS"_s + suffix] = 9600;
        row[u"BITS_DADOS"_s + suffix] = 8;
        row[u"BITS_PARADA"_s + suffix] = 1;
        row[u"PARIDADE"_s + suffix] = u"Nenhum"_s;
        row[u"CONTROLE_FLUXO"_s + suffix] = u"Nenhum"_s;
    }
    // Changes are applied after the defaults and the serial loop, so they override both. For
    // example, the second control point's BITS_SEGUNDOS_LEITOR of 19200 replaces the loop's 9600.
    for (const auto &[column, value] : changes)
        row[column] = value;
    return row;
}

} // namespace

// Writes one API row (id 1) that carries the service credentials and address from options. Each
// operation then becomes a resource row that points to API 1, with the operation's path stored in
// the STORED_PROCEDURE column.
void writeIntegration(Database &db, const DemoOptions &options)
{
    insertRows(db, u"ZANTO_MAT.INTEGRACAO_API"_s,
               {u"ID_INTEGRACAO_API"_s, u"NOME"_s, u"USUARIO"_s, u"SENHA"_s, u"URL"_s},
               {{1, u"ECOTRACE"_s, options.serviceUser, options.servicePassword, options.serviceUrl}});
    // Operations by their paths under the service's address.
    const std::pair<const char *, const char *> resources[] = {
        {"AtualizaPesoResgate", "/Ecotrace/AtualizaPesoResgate"},
        {"AtualizaPeso", "/Ecotrace/AtualizaPeso"},
        {"CancelaPeso", "/Ecotrace/CancelaPeso"},
        {"CancelaPesoMorto", "/Ecotrace/CancelaPesoMorto"},
        {"ConsultaSequencial", "/ia/consulta-sequencial"},
        {"EnviaClassificacaoAbate", "/Ecotrace/ClassificacaoAbate"},
        {"EnviaCorrelacionamentoAbate", "/Ecotrace/Correlacionamento"},
        {"EscalaAbate", "/Ecotrace/EscalaAbate"},
        {"SolicitaCodigoBarras", "/Ecotrace/CodigoBarras"},
    };
    // Resource ids follow array order from 1: AtualizaPesoResgate gets 1 and SolicitaCodigoBarras
    // gets 9.
    std::vector<QVariantList> rows;
    for (size_t i = 0; i < std::size(resources); ++i)
        rows.push_back({qint64(i + 1), 1, QString::fromLatin1(resources[i].first),
                        QString::fromLatin1(resources[i].second)});
    insertRows(db, u"ZANTO_MAT.INTEGRACAO_RECURSO"_s,
               {u"ID_INTEGRACAO_RECURSO"_s, u"ID_INTEGRACAO_API"_s, u"NOME_RECURSO"_s, u"STORED_PROCEDURE"_s},
               rows);
}

// Always writes the demo workstation for companies 1 and 2 under options.workstation. It adds
// company 1's scale and second control point only when their names differ from that option.
void writeDevices(Database &db, const DemoOptions &options)
{
    // Company 1's demo workstation opens no serial port: its barcode reader
    // types its codes, so the station runs on any computer. Company 2's has
    // serial barcode and RFID readers on the links of two pseudo-terminal
    // pairs (made with socat, as the README shows); each code ends with a
    // carriage return.
    std::vector<QVariantMap> rows = {
        workstation(1, options.workstation, {{u"TERMINAL_SEM_PORTA_SERIAL"_s, 1}}),
        workstation(2, options.workstation,
                    {{u"TIPO_LEITOR"_s, u"S"_s},
                     {u"PORTA_LEITOR"_s, u"/tmp/pcr1-leitor"_s},
                     {u"STRING_FIM_LEITOR"_s, u"\r"_s},
                     {u"ATIVA_LEITOR_2"_s, 1},
                     {u"PORTA_LEITOR_2"_s, u"/tmp/pcr1-rfid"_s},
                     {u"RESOLUCAO_IMPRESSORA_ZEBRA"_s, u"2"_s}}),
    };
    // The plant's other workstations: the carcass scale and the second
    // control point, with serial devices.
    const QString scale = u"BALANCA-CARC1"_s;
    const QString second = u"PCR2-LINHA1"_s;
    // A company 1 row never repeats the demo station's name. When options.workstation is
    // "BALANCA-CARC1", the scale's serial settings are skipped, and that station keeps the
    // keyboard-reader row.
    if (options.workstation != scale)
        rows.push_back(workstation(1, scale,
                                   {{u"BALANCA"_s, u"TOLEDO 9091"_s},
                                    {u"PORTA"_s, u"COM1"_s},
                                    {u"CARACTER_ESTAB"_s, u"E"_s},
                                    {u"CARACTER_ZERADA"_s, u"Z"_s},
                                    {u"MASCARA_STRING_PESO"_s, u"000000"_s},
                                    {u"UTILIZA_ESTABILIZACAO_BALANCA"_s, 1},
                                    {u"UTILIZA_ESTABILIZACAO_BALANCAO"_s, 1},
                                    {u"TAMANHO_STRING"_s, 17},
                                    {u"NUMERO_DECIMAIS"_s, 1},
                                    {u"INICIO_STRING"_s, 2},
                                    {u"FIM_STRING"_s, 17},
                                    {u"POSICOES_PESO"_s, 4},
                                    {u"POSICOES_ESTAB"_s, 1},
                                    {u"QUANTIDADE_VERIFICACAO_PESO"_s, 3},
                                    {u"VARIACAO_VERIFICACAO_PESO"_s, 2},
                                    {u"PARIDADE"_s, u"Par"_s},
                                    {u"BITS_DADOS"_s, 7},
                                    {u"BITS_PARADA"_s, 2},
                                    {u"TIPO_LEITOR"_s, u"S"_s},
                                    {u"PORTA_LEITOR"_s, u"COM2"_s},
                                    {u"RESOLUCAO_IMPRESSORA_ZEBRA"_s, u"2"_s}}));
    // The second control point's reader frames each code between the control characters STX (0x02)
    // and ETX (0x03). It runs at 19200 baud with 1.5 stop bits, odd parity and hardware flow
    // control, and sends feedback to the reader.
    if (options.workstation != second)
        rows.push_back(workstation(1, second,
                                   {{u"TIPO_LEITOR"_s, u"S"_s},
                                    {u"PORTA_LEITOR"_s, u"COM2"_s},
                                    {u"STRING_INICIO_LEITOR"_s, u"\x02"_s},
                                    {u"STRING_FIM_LEITOR"_s, u"\x03"_s},
                                    {u"BITS_SEGUNDOS_LEITOR"_s, 19200},
                                    {u"BITS_PARADA_LEITOR"_s, 1.5},
                                    {u"PARIDADE_LEITOR"_s, u"Ímpar"_s},
                                    {u"CONTROLE_FLUXO_LEITOR"_s, u"Hardware"_s},
                                    {u"ENVIAR_FEEDBACK_LEITOR_SERIAL"_s, 1},
                                    {u"USA_SPOOL_IMPRESSAO_ETIQUETA"_s, 1},
                                    {u"RESOLUCAO_IMPRESSORA_ZEBRA"_s, u"3"_s}}));
    // QVariantMap keys come out sorted, so the columns are in alphabetical order. Every row is
    // read in that same order, which keeps each value under its column. A column that a row lacks
    // reads as an invalid QVariant.
    const QStringList columns = rows.front().keys();
    std::vector<QVariantList> values;
    for (const QVariantMap &row : rows) {
        QVariantList v;
        for (const QString &c : columns)
            v << row.value(c);
        values.push_back(v);
    }
    // All workstations go to the table in a single insert with the shared column list.
    insertRows(db, u"ZANTO_PCP.PARAMETRO_BALANCA"_s, columns, values);
}

} // namespace zanto::engine::demo
