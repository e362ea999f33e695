// The plant's registries: ages, breeds and lines, genders, carcass classes,
// disqualification motives, destinations, the two companies and their
// operating parameters.

#include "enterprise/demo/DemoModel.h"

#include "enterprise/EngineError.h"

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::demo
{

namespace
{

// Writes the age bands, lines, breeds, genders with their bands, categories, carcass classes and
// weighing classes, and copies into plant the parts later code reads through Plant. Each plant
// list mirrors rows written just before it, so changing a row without its mirror lets the demo
// describe cattle the tables do not.
void writeCattleRegistries(Database &db, Plant &plant)
{
    // The five age bands of the transit documents; the operator types the
    // band's code.
    insertRows(db, u"ZANTO_PEC.IDADE"_s,
               {u"ID_IDADE"_s, u"CODIGO_IDADE"_s, u"DESCRICAO"_s, u"MESES_INICIO"_s, u"MESES_FIM"_s},
               {{1, 1, u"0 a 4 meses"_s, 0, 4},
                {2, 2, u"5 a 12 meses"_s, 5, 12},
                {3, 3, u"13 a 24 meses"_s, 13, 24},
                {4, 4, u"25 a 36 meses"_s, 25, 36},
                {5, 5, u"Acima de 36 meses"_s, 37, 999}});
    // Mirrors the rows above in the same order. Plant::band scans it first to last, and the bands
    // cover 0 to 999 months without gaps.
    plant.ages = {{1, 1, 0, 4}, {2, 2, 5, 12}, {3, 3, 13, 24}, {4, 4, 25, 36}, {5, 5, 37, 999}};

    insertRows(db, u"ZANTO_PEC.LINHA_ABATE"_s, {u"ID_LINHA_ABATE"_s, u"DESCRICAO"_s, u"PADRAO"_s, u"ATIVO"_s},
               {{1, u"Linha 1 - Zebuínos"_s, 1, 1}, {2, u"Linha 2 - Taurinos e cruzados"_s, 0, 1}});
    plant.defaultLine = 1;

    struct BreedRow {
        int code;
        const char16_t *name;
        int line; // 0: none, the default line
        int weight;
        int active;
    };
    const BreedRow breeds[] = {
        {101, u"Nelore", 1, 48, 1},
        {102, u"Nelore Mocho", 1, 6, 1},
        {103, u"Guzerá", 1, 3, 1},
        {104, u"Tabapuã", 1, 3, 1},
        {105, u"Brahman", 1, 4, 1},
        {201, u"Angus", 2, 8, 1},
        {202, u"Red Angus", 2, 3, 1},
        {203, u"Brangus", 2, 6, 1},
        {204, u"Hereford", 2, 2, 1},
        {205, u"Braford", 2, 2, 1},
        {206, u"Senepol", 2, 3, 1},
        {301, u"Cruzamento industrial", 2, 8, 1},
        {900, u"Sem raça definida", 0, 4, 1},
        {401, u"Caracu", 2, 0, 0},
    };
    std::vector<QVariantList> rows;
    for (size_t i = 0; i < std::size(breeds); ++i) {
        const BreedRow &b = breeds[i];
        const QVariant line = b.line ? QVariant(b.line) : QVariant();
        rows.push_back({qint64(i + 1), b.code, QString::fromUtf16(b.name), line, b.active});
        if (b.weight > 0)
            plant.breeds.push_back({qint64(i + 1), b.weight, line});
    }
    insertRows(db, u"ZANTO_PEC.RACA"_s,
               {u"ID_RACA"_s, u"CODIGO_RACA"_s, u"DESCRICAO"_s, u"ID_LINHA_ABATE"_s, u"ATIVO"_s}, rows);

    // Genders group the categories bought; each takes its age bands (the
    // breeding bulls take any).
    insertRows(db, u"ZANTO_PEC.GENERO"_s, {u"ID_GENERO"_s, u"DESCRICAO"_s, u"ATIVO"_s},
               {{1, u"Machos jovens"_s, 1},
                {2, u"Machos adultos"_s, 1},
                {3, u"Fêmeas jovens"_s, 1},
                {4, u"Fêmeas adultas"_s, 1},
                {5, u"Reprodutores"_s, 1}});
    // Each pair links a gender to an age band code. Young males and young females take bands 3 and
    // 4; adult males and adult females take 4 and 5. Gender 5 has no pair, which the model reads
    // as any band.
    insertRows(db, u"ZANTO_PEC.GENERO_IDADE"_s, {u"ID_GENERO"_s, u"ID_IDADE"_s},
               {{1, 3}, {1, 4}, {2, 4}, {2, 5}, {3, 3}, {3, 4}, {4, 4}, {4, 5}});
    insertRows(db, u"ZANTO_PEC.ESPECIE_GADO"_s,
               {u"ID_ESPECIE_GADO"_s, u"DESCRICAO"_s, u"SEXO"_s, u"ATIVO"_s, u"ID_GENERO"_s},
               {{1, u"Boi"_s, u"M"_s, 1, 2},
                {2, u"Novilho"_s, u"M"_s, 1, 1},
                {3, u"Vaca"_s, u"F"_s, 1, 4},
                {4, u"Novilha"_s, u"F"_s, 1, 3},
                {5, u"Touro"_s, u"M"_s, 1, 5},
                {6, u"Bezerro"_s, u"M"_s, 0, 1}});
    // One entry per active category, with index i holding id i + 1; the inactive Bezerro is left
    // out. Each entry lists the bands of its gender from GENERO_IDADE: Boi is gender 2, so it gets
    // {4, 5}, and its 25 to 48 months span those bands. Plant::speciesFor works on these indices.
    plant.species = {{1, u"M"_s, 25, 48, {4, 5}},
                     {2, u"M"_s, 18, 30, {3, 4}},
                     {3, u"F"_s, 36, 110, {4, 5}},
                     {4, u"F"_s, 16, 30, {3, 4}},
                     {5, u"M"_s, 36, 84, {}}};

    insertRows(db, u"ZANTO_PEC.TIPIFICACAO_CARCACA"_s,
               {u"ID_TIPIFICACAO_CARCACA"_s, u"DESCRICAO"_s, u"ATIVO"_s},
               {{1, u"Gordura 1 - Ausente"_s, 1},
                {2, u"Gordura 2 - Escassa"_s, 1},
                {3, u"Gordura 3 - Mediana"_s, 1},
                {4, u"Gordura 4 - Uniforme"_s, 1},
                {5, u"Gordura 5 - Excessiva"_s, 1},
                {6, u"Sem tipificação (antigo)"_s, 0}});
    // The inactive sixth typification is not offered to the model.
    plant.typifications = {1, 2, 3, 4, 5};
    insertRows(db, u"ZANTO_PEC.QUALIDADE_CARCACA"_s, {u"ID_QUALIDADE_CARCACA"_s, u"DESCRICAO"_s, u"ATIVO"_s},
               {{1, u"Extra"_s, 1}, {2, u"Primeira"_s, 1}, {3, u"Segunda"_s, 1}, {4, u"Industrial"_s, 1}});
    plant.qualities = {1, 2, 3, 4};

    // Both plants weigh every category they buy, except that the second
    // has no class for breeding bulls: choosing one is refused there.
    rows.clear();
    // Company 1 gets a class for categories 1 to 5 (keys 1 to 5) and company 2 for categories 1 to
    // 4 (keys 6 to 9). names is read by category id minus one, so it must follow the category ids.
    qint64 key = 0;
    const char16_t *names[] = {u"Boi", u"Novilho", u"Vaca", u"Novilha", u"Touro"};
    for (int company : {1, 2})
        for (int species = 1; species <= 5; ++species)
            if (!(company == 2 && species == 5))
                rows.push_back(
                    {++key, company, species, u"Carcaça de "_s + QString::fromUtf16(names[species - 1])});
    insertRows(db, u"ZANTO_PEC.CLASSIFICACAO_PESAGEM"_s,
               {u"ID_CLASSIFICACAO_PESAGEM"_s, u"CODIGO_EMPRESA"_s, u"ID_ESPECIE_GADO"_s, u"DESCRICAO"_s},
               rows);
}

// Writes the disqualification motives and records which siglas the line, the animal documents and
// the transit documents draw from.
void writeMotives(Database &db, Plant &plant)
{
    struct MotiveRow {
        const char *sigla;
        const char16_t *description;
        int active;
        int line; // offered for the manual disqualification on the line
    };
    const MotiveRow motives[] = {
        {"B#D.I.A.", u"D.I.A. não localizado para o brinco", 1, 0},
        {"S#D.I.A.", u"Sexo difere do D.I.A.", 1, 0},
        {"I#D.I.A.", u"Idade difere do D.I.A.", 1, 0},
        {"R#D.I.A.", u"Raça difere do D.I.A.", 1, 0},
        {"S#RECEB", u"Sexo excede o recebimento do lote", 1, 0},
        {"SB", u"Animal sem brinco", 1, 0},
        {"CRONOL", u"Cronologia dentária acima do limite", 1, 0},
        {"GTA-VENC", u"GTA vencida ou rasurada", 1, 0},
        {"ERAS", u"Propriedade fora da lista ERAS", 1, 0},
        {"CARENCIA", u"Carência de medicamento veterinário", 1, 0},
        {"BRINCO-DUP", u"Brinco duplicado no SISBOV", 1, 0},
        {"CONTUSAO", u"Contusão na carcaça", 1, 1},
        {"ABSCESSO", u"Abscesso de vacina", 1, 1},
        {"CISTICERCOSE", u"Cisticercose", 1, 1},
        {"TUBERCULOSE", u"Suspeita de tuberculose", 1, 1},
        {"CONTAMINACAO", u"Contaminação gastrointestinal", 1, 1},
        {"FALHA-SANG", u"Falha de sangria", 1, 1},
        {"LISTA-ANT", u"Lista Trace antiga (desativado)", 0, 0},
    };
    std::vector<QVariantList> rows;
    // The first seven siglas must stay equal to the texts in the motive namespace, and the
    // destinations below refer to motives by these siglas. The id is the position plus one.
    // VISIB_CALHA 1 marks the six line motives, CONTUSAO to FALHA-SANG, which also fill
    // plant.lineMotives.
    for (size_t i = 0; i < std::size(motives); ++i) {
        const MotiveRow &m = motives[i];
        rows.push_back({qint64(i + 1), QString::fromLatin1(m.sigla), QString::fromUtf16(m.description),
                        m.active, m.line});
        if (m.line)
            plant.lineMotives.push_back(QString::fromLatin1(m.sigla));
    }
    insertRows(db, u"ZANTO_PEC.MOTIVO_DESCLASSIFICACAO"_s,
               {u"ID_MOTIVO_DESCLASSIFICACAO"_s, u"SIGLA"_s, u"DESCRICAO"_s, u"ATIVO"_s, u"VISIB_CALHA"_s},
               rows);
    // Both lists name siglas written above, and their rules differ per destination. For example,
    // GTA-VENC is refused by UE, LISTA and CHINA, while ERAS is refused only by UE.
    plant.documentMotives = {u"CARENCIA"_s, u"BRINCO-DUP"_s};
    plant.transitMotives = {u"GTA-VENC"_s, u"ERAS"_s};
}

// Destinations (markets), most demanding first. Europe goes down to the
// traced-cattle list, that and China to the home market.
void writeDestinations(Database &db, Plant &plant)
{
    struct DestinationRow {
        qint64 id;
        const char *sigla;
        const char16_t *description;
        int active;
        int chronology; // maximum months, 0 for none
        qint64 downgrade;
        // motive -> DESCLASSIFICA
        std::vector<std::pair<const char *, int>> motives;
        std::vector<std::pair<const char *, const char *>> siglas;
    };
    // Written and modelled in this order: MI, LISTA, UE, CHINA, then the inactive RUSSIA. The
    // downgrade chains run UE to LISTA to MI, and LISTA or CHINA to MI; MI has none. A motive with
    // 1 refuses the destination, and one with 0 is listed but kept.
    const std::vector<DestinationRow> destinations = {
        {4,
         "MI",
         u"Mercado interno",
         1,
         0,
         0,
         {{"TUBERCULOSE", 1}, {"CISTICERCOSE", 0}, {"B#D.I.A.", 0}},
         {}},
        {2,
         "LISTA",
         u"Lista Trace - países que exigem rastreabilidade",
         1,
         0,
         4,
         {{"B#D.I.A.", 1},
          {"S#D.I.A.", 1},
          {"I#D.I.A.", 0},
          {"R#D.I.A.", 0},
          {"S#RECEB", 1},
          {"SB", 1},
          {"GTA-VENC", 1},
          {"ERAS", 0},
          {"CARENCIA", 1},
          {"BRINCO-DUP", 1},
          {"CONTUSAO", 0},
          {"ABSCESSO", 0},
          {"CISTICERCOSE", 1},
          {"TUBERCULOSE", 1},
          {"CONTAMINACAO", 1}},
         {{"NR", "NR"}, {"SB", "SB"}, {"SB-EX", "SB-EX"}}},
        {1,
         "UE",
         u"União Europeia - Cota Hilton",
         1,
         30,
         2,
         {{"B#D.I.A.", 1},
          {"S#D.I.A.", 1},
          {"I#D.I.A.", 1},
          {"R#D.I.A.", 1},
          {"S#RECEB", 1},
          {"SB", 1},
          {"CRONOL", 1},
          {"GTA-VENC", 1},
          {"ERAS", 1},
          {"CARENCIA", 1},
          {"BRINCO-DUP", 1},
          {"CONTUSAO", 0},
          {"ABSCESSO", 1},
          {"CISTICERCOSE", 1},
          {"TUBERCULOSE", 1},
          {"CONTAMINACAO", 1},
          {"FALHA-SANG", 0},
          {"LISTA-ANT", 1}},
         {{"NR", "999990"}, {"SB", "999991"}, {"SB-EX", "999992"}}},
        // China judges by the transit documents' counts, not by each
        // animal's document.
        {3,
         "CHINA",
         u"China",
         1,
         30,
         4,
         {{"B#D.I.A.", 0},
          {"S#D.I.A.", 0},
          {"I#D.I.A.", 0},
          {"R#D.I.A.", 0},
          {"S#RECEB", 1},
          {"SB", 0},
          {"CRONOL", 1},
          {"GTA-VENC", 1},
          {"ERAS", 0},
          {"CARENCIA", 1},
          {"CISTICERCOSE", 1},
          {"TUBERCULOSE", 1},
          {"CONTAMINACAO", 1}},
         {{"NR", "NR"}, {"SB", "SB"}}},
        {5, "RUSSIA", u"Rússia (habilitação suspensa)", 0, 0, 4, {{"B#D.I.A.", 1}, {"SB", 1}}, {}},
    };
    TableWriter destinationWriter(db, u"ZANTO_PEC.DESTINO_ABATE"_s,
                                  {u"ID_DESTINO_ABATE"_s, u"SIGLA"_s, u"DESCRICAO"_s, u"TIPO_DESTINO"_s,
                                   u"ATIVO"_s, u"DESTINO_UTILIZA_CRONOLOGIA"_s,
                                   u"FORMA_CLASSIFICACAO_CRONOLOGIA"_s, u"EXIGENCIA_CRONOLOGIA"_s,
                                   u"MES_MININO_CRONOLOGIA"_s, u"MES_MAXIMO_CRONOLOGIA"_s,
                                   u"MOTIVO_DESCLASS_CRONOLOGIA"_s, u"ID_DESTINO_REBAIXAMENTO"_s});
    TableWriter motiveWriter(db, u"ZANTO_PEC.DESTINO_ABATE_MOTIVO"_s,
                             {u"ID_DESTINO_ABATE"_s, u"MOTIVO_DESCLASSIFICACAO"_s, u"DESCLASSIFICA"_s});
    TableWriter siglaWriter(db, u"ZANTO_PEC.DESTINO_ABATE_SIGLA"_s,
                            {u"ID_DESTINO_ABATE"_s, u"SIGLA"_s, u"IDENTIFICACAO_SIGLA"_s});
    for (const DestinationRow &d : destinations) {
        // A chronology limit fills the chronology columns: UE's 30 gives use 1, form CAL, demand
        // 1, months 0 to 30 and motive CRONOL. Without a limit these columns are 0 or null. A
        // downgrade of 0 is written as null.
        const bool chronology = d.chronology > 0;
        destinationWriter.insert(
            {d.id, QString::fromLatin1(d.sigla), QString::fromUtf16(d.description), u"P"_s, d.active,
             chronology ? 1 : 0, chronology ? QVariant(u"CAL"_s) : QVariant(), chronology ? 1 : 0,
             chronology ? QVariant(0) : QVariant(), chronology ? QVariant(d.chronology) : QVariant(),
             chronology ? QVariant(motive::Chronology) : QVariant(),
             d.downgrade ? QVariant(d.downgrade) : QVariant()});
        // Every destination except MI (id 4) is traced.
        Destination model{d.id,
                          QString::fromLatin1(d.sigla),
                          d.id != 4,
                          d.chronology,
                          chronology ? motive::Chronology : QString(),
                          d.downgrade,
                          {},
                          {},
                          {}};
        // Every rule row goes into listed, and those with DESCLASSIFICA 1 also go into refuses,
        // which Plant::downgraded tests.
        for (const auto &[m, refuses] : d.motives) {
            motiveWriter.insert({d.id, QString::fromLatin1(m), refuses});
            model.listed.insert(QString::fromLatin1(m));
            if (refuses)
                model.refuses.insert(QString::fromLatin1(m));
        }
        // The identifications read in place of an ear tag; a sigla without
        // one keeps the station's default text.
        model.siglas = {{u"NR"_s, u"NR"_s}, {u"SB"_s, u"SB"_s}, {u"SB-EX"_s, u"SB-EX"_s}};
        for (const auto &[sigla, identification] : d.siglas) {
            siglaWriter.insert({d.id, QString::fromLatin1(sigla), QString::fromLatin1(identification)});
            model.siglas[QString::fromLatin1(sigla)] = QString::fromLatin1(identification);
        }
        // The inactive motive refuses nothing: the station ignores it.
        model.refuses.remove(u"LISTA-ANT"_s);
        model.listed.remove(u"LISTA-ANT"_s);
        // The inactive RUSSIA is written with its rules but kept out of plant.destinations, so
        // Plant::destination(5) throws.
        if (d.active)
            plant.destinations.push_back(model);
    }
    // Where the line sends condemned carcasses.
    destinationWriter.insert({6, u"GRAXARIA"_s, u"Graxaria - condenados na linha"_s, u"C"_s, 1, 0, QVariant(),
                              0, QVariant(), QVariant(), QVariant(), QVariant()});
}

// The two companies and how each works at the first control point. The
// enterprise configuration is one row for both: slaughter sequences are
// numbered per company and continue within the lot.
void writeCompanies(Database &db, Plant &plant)
{
    // The seed is fixed and separate from options.seed, so the companies' CNPJs are the same in
    // every demo.
    Random taxes(0x5A4E, {1});
    insertRows(db, u"ZANTO_FIS.EMPRESA"_s,
               {u"CODIGO_EMPRESA"_s, u"RAZAO_SOCIAL"_s, u"NOME_FANTASIA"_s, u"CGC"_s},
               {{1, companyName(1), u"Frigovale - Unidade Campo Grande"_s, cnpj(taxes)},
                {2, companyName(2), u"Serra Azul - Unidade Rondonópolis"_s, cnpj(taxes, 2)}});
    insertRows(db, u"ZANTO.CONFIG_ZANTO"_s,
               {u"ID_CONFIG"_s, u"BUSCAR_SEQ_RASTREABILIDADE"_s, u"TIPO_SEQUENCIA_ABATE"_s,
                u"CODIGO_PAIS_EMPRESA"_s},
               {{1, u"S"_s, u"E"_s, 1058}});

    // Company 1 prints the identification label here and takes the lot
    // from the schedule; company 2 reads badges, and its operator records
    // gender, stamp, typification and quality and chooses the lot.
    Company labels{.code = 1,
                   .printsLabel = true,
                   .fromSchedule = true,
                   .leatherLabels = true,
                   .genderAndStamp = false,
                   .typification = false,
                   .breedRequired = true,
                   .ageTolerance = 0,
                   .documentsPerLot = false,
                   .penRegistration = false,
                   .rfid = false,
                   .buysBulls = true,
                   .anyGender = false,
                   .dailyHeads = 900,
                   .badgeBase = 0,
                   .penPrefix = u"A-"_s,
                   .destinationWeights = {}};
    // It has no weighing class for the breeding bulls it does not buy:
    // choosing one is refused at the confirmation.
    Company badges{.code = 2,
                   .printsLabel = false,
                   .fromSchedule = false,
                   .leatherLabels = false,
                   .genderAndStamp = true,
                   .typification = true,
                   .breedRequired = false,
                   .ageTolerance = 2,
                   .documentsPerLot = true,
                   .penRegistration = true,
                   .rfid = true,
                   .buysBulls = false,
                   .anyGender = true,
                   .dailyHeads = 600,
                   .badgeBase = 20001,
                   .penPrefix = u"B-"_s,
                   .destinationWeights = {}};
    // Shares of the destinations, in the order of plant.destinations.
    for (const Destination &d : plant.destinations) {
        // Destinations other than UE, LISTA and CHINA (here only MI) get 30. With the order MI,
        // LISTA, UE, CHINA, company 1's weights are 30, 20, 30, 20 and company 2's are 30, 25, 20,
        // 25, each summing to 100. The loop reads plant.destinations, so writeDestinations must
        // run first.
        const bool europe = d.sigla == u"UE"_s, list = d.sigla == u"LISTA"_s, china = d.sigla == u"CHINA"_s;
        labels.destinationWeights.push_back(europe ? 30 : list ? 20 : china ? 20 : 30);
        badges.destinationWeights.push_back(europe ? 20 : list ? 25 : china ? 25 : 30);
    }

    const auto flag = [](bool b) { return b ? 1 : 0; };
    std::vector<QVariantList> rows;
    // Each row holds 22 values in the order of the column list given to insertRows below, so a
    // value added here needs its column there at the same position. Company 1 gets method E,
    // LIMPA_BRINCO_PRIMEIRO_PONTO 1 and port LPT2. Company 2 gets method C, a null port and a
    // two-month tolerance with its flag set.
    for (const Company &c : {labels, badges}) {
        rows.push_back({
            c.code,
            flag(c.fromSchedule),            // UTILIZA_SEQ_ESCALA_ABATE
            flag(!c.fromSchedule),           // PERMITE_ALTERAR_SEQ_ABATE
            1,                               // PONTO_LEITURA_CRACHA_RASTREAB: here
            c.printsLabel ? u"E"_s : u"C"_s, // METODO_IDENTIFICA_ANIMAL_ABATE
            1,                               // ID_LAYOUT_ETQ_IDENTIFICA_ABATE
            2,                               // MODO_DESCLASSIFICACAO_RASTREAB: against the documents
            u"CONTAMINACAO"_s,               // MOTIVO_DESCLASSIFICA_CANALETA
            flag(c.printsLabel),             // LIMPA_BRINCO_PRIMEIRO_PONTO
            flag(c.breedRequired),           // OBRIGA_RACA_PRIMEIRO_PONTO
            flag(c.genderAndStamp),          // INFORMA_GENERO_PRIMEIRO_PONTO
            c.ageTolerance,                  // TOLERANCIA_MES
            flag(c.ageTolerance > 0),        // UTILIZA_TOLERANCIA_DESCL_IDADE
            flag(c.genderAndStamp),          // INFORMAR_VEICULO_PONTO1
            1,                               // EXIBIR_QUADRO_PONTO1
            u"CAL"_s,                        // PONTO_DESCLASS_CRONOLOGIA
            flag(c.typification),            // NAO_ALTERA_CLASSIF_PONTO_ANT
            flag(c.leatherLabels),           // IMPRIMIR_ETIQUETA_COURO_P1
            2,                               // ID_LAYOUT_ETIQUETA_COURO
            c.leatherLabels ? QVariant(u"LPT2"_s) : QVariant(), // PORTA_IMPRESSAO_PONTO1_COURO
            flag(c.documentsPerLot),                            // CADASTRAR_GTA_LOTE_ABATE
            flag(c.anyGender),                                  // ABATE_GENERO_NAO_NEGOCIADO
        });
    }
    insertRows(db, u"ZANTO_PEC.PARAMETROS"_s,
               {u"CODIGO_EMPRESA"_s,
                u"UTILIZA_SEQ_ESCALA_ABATE"_s,
                u"PERMITE_ALTERAR_SEQ_ABATE"_s,
                u"PONTO_LEITURA_CRACHA_RASTREAB"_s,
                u"METODO_IDENTIFICA_ANIMAL_ABATE"_s,
                u"ID_LAYOUT_ETQ_IDENTIFICA_ABATE"_s,
                u"MODO_DESCLASSIFICACAO_RASTREAB"_s,
                u"MOTIVO_DESCLASSIFICA_CANALETA"_s,
                u"LIMPA_BRINCO_PRIMEIRO_PONTO"_s,
                u"OBRIGA_RACA_PRIMEIRO_PONTO"_s,
                u"INFORMA_GENERO_PRIMEIRO_PONTO"_s,
                u"TOLERANCIA_MES"_s,
                u"UTILIZA_TOLERANCIA_DESCL_IDADE"_s,
                u"INFORMAR_VEICULO_PONTO1"_s,
                u"EXIBIR_QUADRO_PONTO1"_s,
                u"PONTO_DESCLASS_CRONOLOGIA"_s,
                u"NAO_ALTERA_CLASSIF_PONTO_ANT"_s,
                u"IMPRIMIR_ETIQUETA_COURO_P1"_s,
                u"ID_LAYOUT_ETIQUETA_COURO"_s,
                u"PORTA_IMPRESSAO_PONTO1_COURO"_s,
                u"CADASTRAR_GTA_LOTE_ABATE"_s,
                u"ABATE_GENERO_NAO_NEGOCIADO"_s},
               rows);
    // rfid, penRegistration, buysBulls, dailyHeads, badgeBase and penPrefix are not written to the
    // parameters; they leave this function only through plant.companies.
    plant.companies = {labels, badges};
}

} // namespace

void insertRows(Database &db, const QString &table, const QStringList &columns,
                const std::vector<QVariantList> &rows)
{
    TableWriter writer(db, table, columns);
    for (const QVariantList &row : rows)
        writer.insert(row);
}

// Returns the first band whose range holds months. ages is ascending, so 30 gives band 4. Months
// outside every band, below 0 or above 999, get the last band, and ages must not be empty.
const AgeBand &Plant::band(int months) const
{
    for (const AgeBand &b : ages)
        if (months >= b.from && months <= b.to)
            return b;
    return ages.back();
}

// Tries the given index first, then the first category of the sex that lists the band, then one of
// the sex that takes any band, and otherwise keeps the index. A Novilho (index 1) in band 5
// becomes Boi (index 0). A male in band 1 gets Touro (index 4), which takes any band. A female in
// band 2 keeps her index. index must be a valid position.
int Plant::speciesFor(int index, const QString &sex, int bandCode) const
{
    const auto takes = [&](const Species &s) {
        return s.sex == sex &&
               (s.bands.empty() || std::find(s.bands.begin(), s.bands.end(), bandCode) != s.bands.end());
    };
    if (takes(species[size_t(index)]))
        return index;
    for (size_t i = 0; i < species.size(); ++i)
        if (!species[i].bands.empty() && takes(species[i]))
            return int(i);
    for (size_t i = 0; i < species.size(); ++i)
        if (takes(species[i]))
            return int(i);
    return index;
}

// A linear search over the active destinations only, so ids without a model, such as 5 or 6,
// throw.
const Destination &Plant::destination(qint64 id) const
{
    for (const Destination &d : destinations)
        if (d.id == id)
            return d;
    throw EngineError(QStringLiteral("demo plant: no destination %1").arg(id));
}

// Walks the downgrade chain until a destination refuses none of the motives. From UE with ERAS, UE
// refuses it and LISTA lists it without refusing, so the result is LISTA. From CHINA with
// GTA-VENC, the result is MI, which has no rule for it. When every member of the chain refuses, as
// with TUBERCULOSE from UE, the lot keeps its own destination. At most eight steps are taken.
const Destination &Plant::downgraded(qint64 id, const QSet<QString> &motives) const
{
    const Destination &own = destination(id);
    if (motives.isEmpty())
        return own;
    const Destination *d = &own;
    for (int step = 0; step < 8; ++step) {
        if (!d->refuses.intersects(motives))
            return *d;
        if (!d->downgrade)
            break;
        d = &destination(d->downgrade);
    }
    return own;
}

// The order matters because writeCompanies reads plant.destinations. The people stream is seeded
// from options.seed with its own label, so producers and farms depend on the seed but not on draws
// made in any other stream.
Plant writeRegistries(Database &db, Keys &keys, const DemoOptions &options)
{
    Plant plant;
    writeCattleRegistries(db, plant);
    writeMotives(db, plant);
    writeDestinations(db, plant);
    writeCompanies(db, plant);
    Random people(options.seed, {0x50454F50});
    writePeople(db, keys, plant, people);
    writeLabels(db, options);
    writeIntegration(db, options);
    writeDevices(db, options);
    return plant;
}

} // namespace zanto::engine::demo
