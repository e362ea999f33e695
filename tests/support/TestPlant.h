/*
 * Builds, as one brace-initialised value, every record the small-plant demo writer puts into a
 * test database; nothing here touches a database itself. Records refer to each other by number.
 * Company 12 is named by the company, the workstation and the lot. Lot 500 points at destination 1
 * (UE), which downgrades to 2 (LISTA), and that one to 3 (MI). Pens 600 and 601 name received
 * items 300 and 301, and invoice 1 names reception 200. Tests match these numbers, so changing one
 * means changing every record and expectation that uses it.
 */
#pragma once

// The small plant most database tests run on: company 12 with its
// parameters, a layout and its workstation's devices; age bands, a breed,
// species, motives and three destinations in a downgrade chain; producers,
// farms and a truck; the traceability service's registry; and lot 500 of
// the day for Europe with its purchase, reception, invoices, pens, transit
// document and animal documents.

#include "enterprise/demo/SmallPlant.h"
#include "support/TestDatabaseFile.h"

namespace pcr1::test
{

// Designated initializers must follow the declaration order of smallplant::Options and of its
// nested structs, so a new member goes where it is declared. Members left out take their defaults,
// which is why only motive 4 states .active and only motive 3 states .onLine. Ids and codes do not
// always agree: age band 3 has code 36, and the bands are not listed in id order. An id can
// therefore stand in for neither a code nor a position.
inline zanto::engine::demo::smallplant::Options testPlant()
{
    using namespace Qt::Literals::StringLiterals;
    namespace smallplant = zanto::engine::demo::smallplant;
    // This is the only value not fixed here. The lot's date is the test clock's day, so lot 500 is
    // the day's lot whenever the connection runs on that clock, as connectAsModule sets it up.
    // Animal 801's birth is a fixed date exactly 24 months before that day. Moving the clock
    // therefore changes its age, but not that of animal 800, which is given as 30 months.
    const QDate today = TestDatabaseFile::clock().date();
    // Lot 500 ordered 10 Boi and 8 Novilha and received 10 Boi, 5 Vaca and 3 Novilha, 18 head in
    // all: Novilha is 5 short and Vaca was never ordered. Only items 300 and 301 have pens, so the
    // 3 Novilha (item 302) are in none. The transit document counts 10 males and 5 females against
    // 8 females received. Invoices 1 and 3 share number 4521, but only 1 names reception 200. The
    // lot's farm 2 has no city or state, while the document's farm 1 has both. Animal 800, at 30
    // months, sits at UE's chronology limit and in the 25 to 36 band.
    return {
        .configuration = {{u"BUSCAR_SEQ_RASTREABILIDADE"_s, u"S"_s},
                          {u"TIPO_SEQUENCIA_ABATE"_s, u"E"_s},
                          {u"CODIGO_PAIS_EMPRESA"_s, 1058}},
        .layouts = {{.id = 3,
                     .description = u"Identificação"_s,
                     .sql = u"SELECT R.SEQUENCIA_ABATE, R.DATA_ABATE, R.NUMERO_BRINCO FROM "
                            u"ZANTO_PEC.REGISTRO_ABATE R WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"_s}},
        .companies = {{.code = 12,
                       .name = u"Frigorífico Modelo"_s,
                       .taxNumber = u"12.345.678/0001-90"_s,
                       .parameters = {{u"UTILIZA_SEQ_ESCALA_ABATE"_s, 0},
                                      {u"PONTO_LEITURA_CRACHA_RASTREAB"_s, 1},
                                      {u"METODO_IDENTIFICA_ANIMAL_ABATE"_s, u"E"_s},
                                      {u"ID_LAYOUT_ETQ_IDENTIFICA_ABATE"_s, 3},
                                      {u"MODO_DESCLASSIFICACAO_RASTREAB"_s, 2},
                                      {u"TOLERANCIA_MES"_s, 2},
                                      {u"IMPRIMIR_ETIQUETA_COURO_P1"_s, 1},
                                      {u"PORTA_IMPRESSAO_PONTO1_COURO"_s, u"LPT2"_s},
                                      {u"CADASTRAR_GTA_LOTE_ABATE"_s, 0},
                                      {u"ABATE_GENERO_NAO_NEGOCIADO"_s, 0}}}},
        .workstations = {{.company = 12,
                          .name = u"ABATE01"_s,
                          .devices = {{u"TIPO_LEITOR"_s, u"S"_s},
                                      {u"BITS_SEGUNDOS_LEITOR"_s, 9600},
                                      {u"BITS_PARADA_LEITOR"_s, 1.5},
                                      {u"ATIVA_LEITOR_2"_s, 1},
                                      {u"TERMINAL_SEM_PORTA_SERIAL"_s, 0},
                                      {u"VARIACAO_VERIFICACAO_PESO"_s, 2},
                                      {u"RESOLUCAO_IMPRESSORA_ZEBRA"_s, u"2"_s}}}},
        .ages = {{.id = 2, .code = 2, .description = u"13 a 24 meses"_s, .fromMonths = 13, .toMonths = 24},
                 {.id = 1, .code = 1, .description = u"0 a 12 meses"_s, .fromMonths = 0, .toMonths = 12},
                 {.id = 3, .code = 36, .description = u"25 a 36 meses"_s, .fromMonths = 25, .toMonths = 36}},
        .lines = {{.id = 1, .description = u"Linha 1"_s, .standard = true}},
        .breeds = {{.id = 1, .code = 10, .description = u"Nelore"_s, .line = 1}},
        .genders = {{.id = 1, .description = u"Bovinos"_s}},
        .species = {{.id = 1, .description = u"Boi"_s, .sex = u"M"_s, .gender = 1},
                    {.id = 2, .description = u"Vaca"_s, .sex = u"F"_s, .gender = 1},
                    {.id = 3, .description = u"Novilha"_s, .sex = u"F"_s, .gender = 1}},
        .motives =
            {{.id = 1, .sigla = u"S#D.I.A."_s, .description = u"Sexo difere do D.I.A."_s},
             {.id = 2, .sigla = u"GTA-VENC"_s, .description = u"GTA vencida"_s},
             {.id = 3, .sigla = u"ANTIB"_s, .description = u"Carência de antibiótico"_s, .onLine = true},
             {.id = 4, .sigla = u"ANTIGO"_s, .description = u"Motivo fora de uso"_s, .active = false}},
        // Europe goes down to the listed farms, these to the home market.
        .destinations = {{.id = 3, .sigla = u"MI"_s, .description = u"Mercado interno"_s},
                         {.id = 2,
                          .sigla = u"LISTA"_s,
                          .description = u"Lista Trace"_s,
                          .downgrade = 3,
                          .motives = {{u"GTA-VENC"_s, true}, {u"ANTIB"_s, false}}},
                         {.id = 1,
                          .sigla = u"UE"_s,
                          .description = u"União Europeia"_s,
                          .downgrade = 2,
                          .chronologyMonths = 30,
                          .chronologyMotive = u"CRONO"_s,
                          .motives = {{u"S#D.I.A."_s, true},
                                      {u"GTA-VENC"_s, true},
                                      {u"ANTIB"_s, true},
                                      {u"ANTIGO"_s, true}},
                          .siglas = {{u"SB-EX"_s, u"999991"_s}, {u"NR"_s, u"999990"_s}}}},
        // Producers and farms.
        .entities = {{.id = 1,
                      .name = u"João Pecuarista"_s,
                      .taxNumber = u"123.456.789-09"_s,
                      .registration = u"MG-1"_s},
                     {.id = 2, .name = u"Corretora Dois"_s},
                     {.id = 3, .name = u"Maria Criadora"_s}},
        .farms = {{.id = 1,
                   .name = u"Fazenda Boa Vista"_s,
                   .owner = 3,
                   .producerRegistration = u"283746"_s,
                   .city = u"Campo Grande"_s,
                   .state = u"MS"_s},
                  {.id = 2,
                   .name = u"Sítio Sem Cidade"_s,
                   .owner = 1,
                   .taxNumber = u"11.222.333/0001-44"_s,
                   .producerRegistration = u"IE-9"_s}},
        .trucks = {{.code = 7, .description = u"Carreta"_s, .plate = u"ABC1D23"_s, .stamp = u"CAR-0007"_s}},
        // The traceability service.
        .service = smallplant::Service{.user = u"abate@frigorifico"_s,
                                       .password = u"senha"_s,
                                       .url = u"https://127.0.0.1:8443"_s,
                                       .resources = {{.id = 11,
                                                      .name = u"EnviaCorrelacionamentoAbate"_s,
                                                      .path = u"  /Ecotrace/Correlacionamento "_s}}},
        // Lot 500 of the day for Europe, from purchase order 100 of Boi
        // and Novilha; its reception 200 brought 10 Boi, 5 Vaca and 3
        // Novilha, of which the Boi are in pen C-02 and the Vaca in C-01.
        .lots = {{.id = 500,
                  .company = 12,
                  .date = today,
                  .position = 2,
                  .number = 4711,
                  .destination = 1,
                  .order = 100,
                  .owner = 1,
                  .agent = 2,
                  .farm = 2,
                  .leatherLabels = true,
                  .ordered = {{.species = 1, .quantity = 10, .id = 1000},
                              {.species = 3, .quantity = 8, .id = 1001}},
                  .reception = 200,
                  .truck = 7,
                  .received = {{.species = 1, .quantity = 10, .id = 300},
                               {.species = 2, .quantity = 5, .id = 301},
                               {.species = 3, .quantity = 3, .id = 302}},
                  .pens = {{.id = 600, .item = 300, .name = u"C-02"_s, .quantity = 10},
                           {.id = 601, .item = 301, .name = u"C-01"_s, .quantity = 5}},
                  .invoices = {{.id = 1, .number = 4521, .reception = 200},
                               {.id = 2, .number = 987},
                               {.id = 3, .number = 4521}},
                  .transitDocuments = {{.id = 700,
                                        .farm = 1,
                                        .number = u"123456"_s,
                                        .males = {0, 4, 6, 0, 0},
                                        .females = {0, 5, 0, 0, 0},
                                        .animals = {{.id = 800,
                                                     .number = u"105350012345678"_s,
                                                     .sex = u"M"_s,
                                                     .months = 30,
                                                     .breed = 1},
                                                    {.id = 801,
                                                     .number = u"105350012345679"_s,
                                                     .sex = u"F"_s,
                                                     .birth = QDate(2024, 12, 15)}}}}}},
    };
}

} // namespace pcr1::test
