// Writes a planned day: purchases, receptions, lots, pens, documents and
// the slaughter records as the station would have written them.

#include "enterprise/demo/DemoDayPlan.h"

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::demo
{

namespace
{

// One anomaly entry as it goes to the record's anomaly history: the classification result, the
// motive and the control point ("CAL" on the line, "CUR" in the pens).
struct History {
    QString result;
    QString motive;
    QString point;
};

// What the station records for one animal: its identification, the
// attributes the operator confirmed and the anomalies that count.
struct Outcome {
    QString earTag;
    // Null unless the animal has an identification document, so ID_DIA stays empty for the other
    // tags.
    QVariant document;
    QString sex;
    // Set only for documented animals, so IDADE_MESES is null for the rest.
    QVariant months;
    // Points into Plant::ages; outcome always sets it and writeRecord dereferences it.
    const AgeBand *band = nullptr;
    QVariant breed; // index into Plant::breeds
    // "NR", "EX" or "NE", decided at the end of outcome.
    QString result;
    std::vector<History> history;

    // Keeps one entry per motive and point: a second add with the same pair is ignored even if its
    // result differs, so the first result stands until outcome's final pass.
    void add(const QString &r, const QString &motive, const QString &point)
    {
        for (const History &h : history)
            if (h.motive == motive && h.point == point)
                return;
        history.push_back({r, motive, point});
    }
};

} // namespace

// Holds one TableWriter per table, each built with its column list; every insert below passes its
// values in that same column order, so adding or moving a column means changing the list here and
// the matching insert together.
struct DayGenerator::Private {
    Private(Database &db, Keys &keys, const Plant &plant, const DemoOptions &options)
        : keys(keys), plant(plant), options(options), planner(plant, options.seed),
          orders(db, u"ZANTO_PEC.ORDEM_COMPRA_GADO"_s,
                 {u"ID_ORDEM_COMPRA_GADO"_s, u"CODIGO_EMPRESA"_s, u"DATA_COMPRA"_s, u"DATA_ABATE"_s,
                  u"ID_ENTIDADE_PROPRIETARIO"_s, u"ID_ENTIDADE_ACESSOR"_s, u"ID_PROPRIEDADE_RURAL"_s,
                  u"IMPRIMIR_ETIQUETA_COURO"_s}),
          orderItems(db, u"ZANTO_PEC.ITEM_ORDEM_COMPRA_GADO"_s,
                     {u"ID_ITEM_ORDEM_COMPRA_GADO"_s, u"ID_ORDEM_COMPRA_GADO"_s, u"ID_ESPECIE_GADO"_s,
                      u"QUANTIDADE"_s}),
          receptions(db, u"ZANTO_PEC.RECEBIMENTO_GADO"_s,
                     {u"ID_RECEBIMENTO_GADO"_s, u"ID_ORDEM_COMPRA_GADO"_s, u"CODIGO_EMPRESA"_s,
                      u"DATA_RECEBIMENTO"_s, u"EQUIPAMENTO_CODIGO"_s}),
          receptionItems(db, u"ZANTO_PEC.ITEM_RECEBIMENTO_GADO"_s,
                         {u"ID_ITEM_RECEBIMENTO_GADO"_s, u"ID_RECEBIMENTO_GADO"_s, u"ID_ESPECIE_GADO"_s,
                          u"QUANTIDADE"_s}),
          invoices(db, u"ZANTO_PEC.NOTA_FISCAL_PRODUTOR"_s,
                   {u"ID_NOTA_FISCAL_PRODUTOR"_s, u"ID_ORDEM_COMPRA_GADO"_s, u"ID_RECEBIMENTO_GADO"_s,
                    u"NUMERO_NOTA"_s, u"SERIE_NOTA"_s, u"DATA_EMISSAO"_s}),
          lots(db, u"ZANTO_PEC.LOTE_ABATE"_s,
               {u"ID_LOTE_ABATE"_s, u"ID_ORDEM_COMPRA_GADO"_s, u"DATA"_s, u"SEQUENCIA"_s, u"NUMERO_LOTE"_s,
                u"RASTREADO"_s, u"ID_DESTINO_ABATE"_s}),
          pens(db, u"ZANTO_PEC.LOTE_ABATE_CURRAL"_s,
               {u"ID_LOTE_ABATE_CURRAL"_s, u"ID_LOTE_ABATE"_s, u"ID_ITEM_RECEBIMENTO_GADO"_s, u"CURRAL"_s,
                u"QUANTIDADE"_s}),
          gtas(db, u"ZANTO_PEC.GTA"_s,
               {u"ID_GTA"_s, u"ID_RECEBIMENTO_GADO"_s, u"ID_LOTE_ABATE"_s, u"ID_PROPRIEDADE_RURAL"_s,
                u"NUMERO_GTA"_s, u"SERIE_GTA"_s, u"DATA_EMISSAO"_s, u"DESCLASSIFICADO"_s, u"FAIXA1_M"_s,
                u"FAIXA2_M"_s, u"FAIXA3_M"_s, u"FAIXA4_M"_s, u"FAIXA5_M"_s, u"FAIXA1_F"_s, u"FAIXA2_F"_s,
                u"FAIXA3_F"_s, u"FAIXA4_F"_s, u"FAIXA5_F"_s}),
          gtaHistory(db, u"ZANTO_PEC.HISTORICO_ANOMALIA_GTA"_s,
                     {u"ID_HISTORICO_ANOMALIA_GTA"_s, u"ID_GTA"_s, u"MOTIVO_DESCLASSIFICACAO"_s,
                      u"RESULTADO_CLASSIFICACAO"_s, u"PONTO_CONTROLE"_s, u"DATA_ANOMALIA"_s}),
          documents(db, u"ZANTO_PEC.DIA"_s,
                    {u"ID_DIA"_s, u"ID_GTA"_s, u"NUMERO_DIA"_s, u"SEXO"_s, u"DATA_NASCIMENTO"_s,
                     u"IDADE_MESES"_s, u"ID_RACA"_s, u"DESCLASSIFICADO"_s}),
          documentHistory(db, u"ZANTO_PEC.HISTORICO_ANOMALIA_DIA"_s,
                          {u"ID_HISTORICO_ANOMALIA_DIA"_s, u"ID_DIA"_s, u"MOTIVO_DESCLASSIFICACAO"_s,
                           u"RESULTADO_CLASSIFICACAO"_s, u"PONTO_CONTROLE"_s, u"DATA_ANOMALIA"_s}),
          penRecords(db, u"ZANTO_PEC.REGISTRO_CURRAL"_s,
                     {u"ID_REGISTRO_CURRAL"_s, u"ID_LOTE_ABATE"_s, u"ID_DIA"_s, u"CURRAL"_s, u"SEXO"_s,
                      u"ID_IDADE"_s, u"IDADE_MESES"_s, u"DATA_NASCIMENTO"_s, u"ID_RACA"_s,
                      u"DATA_REGISTRO"_s}),
          records(db, u"ZANTO_PEC.REGISTRO_ABATE"_s,
                  {u"ID_REGISTRO_ABATE"_s,
                   u"DATA_ABATE"_s,
                   u"CODIGO_EMPRESA"_s,
                   u"CRACHA"_s,
                   u"NUMERO_BRINCO"_s,
                   u"ID_DIA"_s,
                   u"ID_LOTE_ABATE"_s,
                   u"SEQUENCIA_ABATE"_s,
                   u"SEXO"_s,
                   u"ID_IDADE"_s,
                   u"IDADE_MESES"_s,
                   u"ID_RACA"_s,
                   u"RESULTADO_CLASSIFICACAO"_s,
                   u"MANUAL"_s,
                   u"ID_LINHA_ABATE"_s,
                   u"ID_ESPECIE"_s,
                   u"ID_RECEBIMENTO_GADO"_s,
                   u"TAG_RFID"_s,
                   u"ID_TIPIFICACAO"_s,
                   u"ID_QUALIDADE"_s,
                   u"PROCEDENCIA_CALHA"_s}),
          recordHistory(db, u"ZANTO_PEC.HISTORICO_ANOMALIA"_s,
                        {u"ID_HISTORICO_ANOMALIA"_s, u"ID_REGISTRO_ABATE"_s, u"RESULTADO_CLASSIFICACAO"_s,
                         u"MOTIVO_DESCLASSIFICACAO"_s, u"PONTO_CONTROLE"_s})
    {
    }

    void writeLot(Random &r, Lot &lot, const QDate &date);
    void writeRecords(Random &r, std::vector<Lot> &labels, std::vector<Lot> &badges, const QDate &date);
    void writeRecord(Random &r, const Lot &lot, const Animal &animal, int sequence, const QDate &date,
                     std::vector<int> &badgePool);
    Outcome outcome(Random &r, const Lot &lot, const Animal &animal) const;

    Keys &keys;
    const Plant &plant;
    const DemoOptions &options;
    // Kept for the generator's life, so its lot numbers, ear tag and RFID counters keep running
    // from one written day to the next.
    DayPlanner planner;
    TableWriter orders, orderItems, receptions, receptionItems, invoices, lots, pens, gtas, gtaHistory,
        documents, documentHistory, penRecords, records, recordHistory;
};

DayGenerator::DayGenerator(Database &db, Keys &keys, const Plant &plant, const DemoOptions &options)
    : d(std::make_unique<Private>(db, keys, plant, options))
{
}

// Defaulted here, where Private is complete, as std::unique_ptr needs to destroy it.
DayGenerator::~DayGenerator() = default;

// Writes the lot's purchase, receptions, invoices, lot, pens, transit documents and identification
// documents, and stores the new keys back into the lot (order, reception ids and items, GTA ids,
// document ids) along with the effective destination; writeRecords reads all of these, so every
// lot must pass through here first.
void DayGenerator::Private::writeLot(Random &r, Lot &lot, const QDate &date)
{
    const Company &company = *lot.company;
    const QDateTime slaughterDay = day(date);

    lot.order = keys.next("ORDEM_COMPRA_GADO");
    // The purchase is dated 3 to 12 days before the slaughter day.
    orders.insert({lot.order, company.code, day(date.addDays(-r.between(3, 12))), slaughterDay, lot.owner,
                   lot.agent, plant.farms[size_t(lot.farm)].id, lot.leather ? 1 : 0});
    // Heads per species index; std::map gives one order item per species, in ascending index
    // order.
    std::map<int, int> bought;
    for (const Animal &a : lot.animals)
        ++bought[a.species];
    for (const auto &[species, heads] : bought)
        orderItems.insert(
            {keys.next("ITEM_ORDEM_COMPRA_GADO"), lot.order, plant.species[size_t(species)].id, heads});

    for (Reception &rec : lot.receptions) {
        rec.id = keys.next("RECEBIMENTO_GADO");
        receptions.insert({rec.id, lot.order, company.code, rec.arrival, rec.truck});
        for (const auto &[species, heads] : rec.heads) {
            // rec.heads was counted from the animals when the schedule was made, so every animal's
            // species has an item here, which the .at lookup for the pens relies on.
            rec.items[species] = keys.next("ITEM_RECEBIMENTO_GADO");
            receptionItems.insert({rec.items[species], rec.id, plant.species[size_t(species)].id, heads});
        }
        // The producer's invoices that came with the truck; a second one
        // now and then.
        const int count = r.chance(0.15) ? 2 : 1;
        for (int i = 0; i < count; ++i)
            invoices.insert({keys.next("NOTA_FISCAL_PRODUTOR"), lot.order, rec.id, r.between(1000, 999999),
                             u"1"_s, day(rec.arrival.date().addDays(-1))});
    }
    // The receiving stamp names the truck: one stamp for the receptions of
    // one truck, as the lowest of them.
    for (Reception &rec : lot.receptions) {
        // Example: receptions 50, 51, 52 on trucks A, B, A get stamps 50, 51, 50.
        rec.stampReception = rec.id;
        for (const Reception &other : lot.receptions)
            if (other.truck == rec.truck)
                rec.stampReception = std::min(rec.stampReception, other.id);
    }

    lot.id = keys.next("LOTE_ABATE");
    lots.insert({lot.id, lot.order, slaughterDay, lot.position, lot.number, lot.traced(plant) ? 1 : 0,
                 plant.destinations[lot.destination].id});
    // One pen row per reception, species and pen; the reception's item for that species gives the
    // row its link.
    std::map<std::tuple<int, int, QString>, int> penHeads;
    for (const Animal &a : lot.animals)
        ++penHeads[{a.reception, a.species, a.pen}];
    for (const auto &[key, heads] : penHeads) {
        const auto &[reception, species, pen] = key;
        pens.insert({keys.next("LOTE_ABATE_CURRAL"), lot.id,
                     lot.receptions[size_t(reception)].items.at(species), pen, heads});
    }

    // Motives of disqualified transit documents, used to pick the lot's effective destination
    // below.
    QSet<QString> transitMotives;
    for (size_t g = 0; g < lot.gtas.size(); ++g) {
        TransitDocument &gta = lot.gtas[g];
        const Reception &rec = lot.receptions[size_t(gta.reception)];
        const Farm &farm = plant.farms[size_t(gta.farm)];
        // Heads per sex (row 0 for "M", row 1 for any other value) and per age band, taking band
        // code 1 to 5 to column 0 to 4; the nested loop below emits them as FAIXA1_M to FAIXA5_M
        // and then the F columns.
        int bands[2][5] = {};
        for (const Animal &a : lot.animals) {
            if (a.gta != int(g))
                continue;
            const int band = int(plant.band(a.months).code) - 1;
            ++bands[a.sex == u"M"_s ? 0 : 1][band];
        }
        gta.id = keys.next("GTA");
        // The lot link is filled only for companies that keep documents per lot; the series is the
        // farm's state and the issue date falls 0 to 2 days before arrival.
        QVariantList row{gta.id,
                         rec.id,
                         company.documentsPerLot ? QVariant(lot.id) : QVariant(),
                         farm.id,
                         r.digits(6),
                         farm.state,
                         day(rec.arrival.date().addDays(-r.between(0, 2))),
                         gta.motive.isEmpty() ? 0 : 1};
        for (const auto &sex : bands)
            for (int heads : sex)
                row << heads;
        gtas.insert(row);
        if (!gta.motive.isEmpty()) {
            // A disqualified GTA gets one history row, an hour after the truck arrived, at the
            // pens with result "NE".
            gtaHistory.insert({keys.next("HISTORICO_ANOMALIA_GTA"), gta.id, gta.motive, u"NE"_s, u"CUR"_s,
                               rec.arrival.addSecs(3600)});
            transitMotives.insert(gta.motive);
        }
    }
    // The lot's own destination, downgraded by the transit motives collected above; outcome
    // classifies every animal of the lot against this one.
    lot.effective = &plant.downgraded(plant.destinations[lot.destination].id, transitMotives);

    // Only animals tagged Document get an identification document row and a document key; the
    // others keep document 0.
    for (Animal &a : lot.animals) {
        if (a.tag != Animal::Tag::Document)
            continue;
        a.document = keys.next("DIA");
        const Reception &rec = lot.receptions[size_t(a.reception)];
        // Birth, age and breed are written only when the document states them.
        documents.insert({a.document, lot.gtas[size_t(a.gta)].id, a.earTag, a.sex,
                          a.documentBirth ? QVariant(day(a.birth)) : QVariant(),
                          a.documentMonths ? QVariant(a.months) : QVariant(),
                          a.documentBreed ? QVariant(plant.breeds[size_t(a.breed)].id) : QVariant(),
                          a.documentMotive.isEmpty() ? 0 : 1});
        if (!a.documentMotive.isEmpty())
            documentHistory.insert({keys.next("HISTORICO_ANOMALIA_DIA"), a.document, a.documentMotive,
                                    u"NE"_s, u"CUR"_s, rec.arrival.addSecs(5400)});
        if (a.penRegistered) {
            const AgeBand &band = plant.ages[size_t(a.penBand)];
            // The pen writes down the age it judged, within the band it saw.
            const int months =
                a.penBand == int(&plant.band(a.months) - plant.ages.data()) ? a.months : band.from + 1;
            // Registered two hours after arrival plus 0 to 240 whole minutes.
            penRecords.insert({keys.next("REGISTRO_CURRAL"), lot.id, a.document, a.pen, a.penSex, band.id,
                               months, a.documentBirth ? QVariant(day(a.birth)) : QVariant(),
                               plant.breeds[size_t(a.penBreed)].id,
                               rec.arrival.addSecs(7200 + 60 * r.between(0, 240))});
        }
    }
}

// Works out what the station records for one animal: identification from its tag, attributes from
// document and pen, and anomalies checked against the lot's effective destination d, where
// counts(m) tells whether d refuses motive m; siglas still come from the lot's own destination.
Outcome DayGenerator::Private::outcome(Random &r, const Lot &lot, const Animal &a) const
{
    const Company &company = *lot.company;
    const Destination &own = plant.destinations[lot.destination];
    const Destination &d = *lot.effective;
    const auto counts = [&d](const QString &motive) { return d.refuses.contains(motive); };
    Outcome o;
    o.sex = a.sex;
    o.band = &plant.band(a.months);
    // Without a document the operator picks the breed when the plant asks
    // for it, and mostly even when not.
    o.breed = company.breedRequired || r.chance(0.85) ? QVariant(a.breed) : QVariant();

    // Only these checks set it: the unknown tag, the attribute checks, chronology and the
    // pre-slaughter anomalies.
    bool disqualified = false;
    switch (a.tag) {
    case Animal::Tag::NotTraced:
        o.earTag = own.siglas.at(u"NR"_s);
        break;
    case Animal::Tag::NoTag:
        o.earTag = own.siglas.at(a.exportable ? u"SB-EX"_s : u"SB"_s);
        break;
    case Animal::Tag::UnknownTag:
        o.earTag = a.earTag;
        disqualified = counts(motive::Document);
        if (disqualified)
            o.add(u"NE"_s, motive::Document, u"CAL"_s);
        break;
    case Animal::Tag::Document: {
        // A 16-digit number is read without its leading zero.
        o.earTag = a.sixteenDigits ? a.earTag.mid(1) : a.earTag;
        o.document = a.document;
        o.months = a.months;
        const AgeBand &documentBand = plant.band(a.months);
        const QVariant documentBreed = a.documentBreed ? QVariant(a.breed) : QVariant();
        // The breed is left empty only when the document has none and the company does not require
        // it.
        o.breed = documentBreed.isNull() && !company.breedRequired ? QVariant() : QVariant(a.breed);
        if (a.penRegistered) {
            // What the pen registered wins over the document.
            o.sex = a.penSex;
            o.band = &plant.ages[size_t(a.penBand)];
            // Applied only when it differs, so a breed left empty above stays empty when the pen
            // agrees.
            if (a.penBreed != a.breed)
                o.breed = a.penBreed;
        }
        const bool byDocument = counts(motive::Document);
        // A sex mismatch is only looked at when the destination refuses motive::Document.
        const bool sexDiffers = byDocument && o.sex != a.sex;
        const int tolerance = company.ageTolerance;
        // With a tolerance the document's months must lie within the recorded band widened on both
        // sides; with a band of 13 to 24 months and tolerance 2, 26 months passes and 27 differs.
        // Without tolerance the band ids must match.
        const bool ageDiffers =
            tolerance ? !(o.band->from - tolerance <= a.months && a.months <= o.band->to + tolerance)
                      : o.band->id != documentBand.id;
        // Compared only when the document states a breed.
        const bool breedDiffers = !documentBreed.isNull() && o.breed != documentBreed;
        const std::pair<bool, QString> checks[] = {
            {sexDiffers, motive::Sex}, {ageDiffers, motive::Age}, {breedDiffers, motive::Breed}};
        for (const auto &[differs, m] : checks) {
            if (differs && counts(m)) {
                disqualified = true;
                o.add(u"NE"_s, m, u"CAL"_s);
            }
        }
        break;
    }
    }
    // This entry does not set disqualified and keeps its "NE" result through the final pass.
    if (a.tag == Animal::Tag::NoTag) {
        // Without its ear tag the animal counts against the lot's documents
        // where the destination refuses that.
        bool documented = false;
        for (const Animal &other : lot.animals)
            documented = documented || other.tag == Animal::Tag::Document;
        if (documented && counts(motive::NoEarTag))
            o.add(u"NE"_s, motive::NoEarTag, u"CAL"_s);
    }
    // Chronology: the band's first month against the destination's limit.
    if (d.chronologyMonths > 0 && o.band->from >= d.chronologyMonths && counts(d.chronologyMotive)) {
        disqualified = true;
        o.add(u"NE"_s, d.chronologyMotive, u"CAL"_s);
    }
    // A line motive is recorded only when the destination lists it, as "NE" when refused and "EX"
    // otherwise; it never sets disqualified.
    if (!a.lineMotive.isEmpty() && d.listed.contains(a.lineMotive))
        o.add(counts(a.lineMotive) ? u"NE"_s : u"EX"_s, a.lineMotive, u"CAL"_s);
    // Anomalies found before slaughter, the document's first and then its GTA's, are entered at
    // the pens ("CUR").
    if (a.tag == Animal::Tag::Document) {
        QStringList before;
        if (!a.documentMotive.isEmpty())
            before << a.documentMotive;
        const QString &transit = lot.gtas[size_t(a.gta)].motive;
        if (!transit.isEmpty())
            before << transit;
        for (const QString &m : before) {
            if (counts(m)) {
                disqualified = true;
                o.add(u"NE"_s, m, u"CUR"_s);
            }
        }
    }
    // Exportable animals without a tag are "EX" whatever disqualified says; only tagged animals
    // follow it.
    if (a.tag == Animal::Tag::NotTraced || (a.tag == Animal::Tag::NoTag && !a.exportable))
        o.result = u"NR"_s;
    else if (a.tag == Animal::Tag::NoTag)
        o.result = u"EX"_s;
    else
        o.result = disqualified ? u"NE"_s : u"EX"_s;
    // Line entries except the line motive and the missing ear tag take the final result; pen
    // entries keep "NE".
    for (History &h : o.history)
        if (h.point == u"CAL"_s && h.motive != a.lineMotive && h.motive != motive::NoEarTag)
            h.result = o.result;
    return o;
}

void DayGenerator::Private::writeRecord(Random &r, const Lot &lot, const Animal &a, int sequence,
                                        const QDate &date, std::vector<int> &badgePool)
{
    const Company &company = *lot.company;
    // Random draws happen in a fixed order (outcome, elsewhere, typification), so a seed
    // reproduces the same rows; reordering them changes the generated day.
    const Outcome o = outcome(r, lot, a);
    const qint64 key = keys.next("REGISTRO_ABATE");
    // Method "E" with the label printed here: the badge is the sequence.
    const QString badge = company.printsLabel
                              ? u"%1"_s.arg(sequence, 4, 10, QLatin1Char('0'))
                              : QString::number(badgePool[size_t(sequence) % badgePool.size()]);
    const QVariant breed = o.breed.isNull() ? QVariant() : QVariant(plant.breeds[size_t(o.breed.toInt())].id);
    // The breed's own line, or the plant's default line when no breed was recorded or the breed
    // has none.
    const QVariant line = o.breed.isNull() || plant.breeds[size_t(o.breed.toInt())].line.isNull()
                              ? QVariant(plant.defaultLine)
                              : plant.breeds[size_t(o.breed.toInt())].line;
    const Reception &rec = lot.receptions[size_t(a.reception)];
    // The species written is the one plant.speciesFor gives for the recorded sex and band, not the
    // purchased one.
    const int species = plant.speciesFor(a.species, o.sex, o.band->code);
    // A disqualified carcass is often sent down the line to the next market.
    const QVariant elsewhere = o.result == u"NE"_s && lot.effective->downgrade && r.chance(0.5)
                                   ? QVariant(lot.effective->downgrade)
                                   : QVariant();
    records.insert(
        {key,
         day(date),
         company.code,
         badge,
         o.earTag,
         o.document,
         lot.id,
         sequence,
         o.sex,
         o.band->id,
         o.months,
         breed,
         o.result,
         a.typed ? 1 : 0,
         line,
         company.genderAndStamp ? QVariant(plant.species[size_t(species)].id) : QVariant(),
         company.genderAndStamp ? QVariant(rec.stampReception) : QVariant(),
         company.rfid ? QVariant(planner.nextRfidTag()) : QVariant(),
         company.typification ? QVariant(plant.typifications[size_t(r.weighted({5, 25, 40, 25, 5}))])
                              : QVariant(),
         company.typification ? QVariant(plant.qualities[size_t(r.weighted({15, 50, 25, 10}))]) : QVariant(),
         elsewhere});
    // One history row per outcome entry, linked by the record's key.
    for (const History &h : o.history)
        recordHistory.insert({keys.next("HISTORICO_ANOMALIA"), key, h.result, h.motive, h.point});
}

void DayGenerator::Private::writeRecords(Random &r, std::vector<Lot> &labels, std::vector<Lot> &badges,
                                         const QDate &date)
{
    // Each company's animals in slaughter order, the lot's range of
    // sequences starting after the lots before it in the schedule.
    struct Slaughter {
        // Points into the schedule vectors, which must not be resized while these are held.
        const Lot *lot;
        const Animal *animal;
        int sequence;
    };
    // Each lot reserves sequences for all its animals, slaughtered or not: lots of 20 and 30 heads
    // start at 1 and 21, and a third at 51. Only the first lot.slaughter animals, already in
    // knocking order, are emitted.
    const auto order = [](std::vector<Lot> &schedule) {
        std::vector<Slaughter> out;
        int next = 1;
        for (Lot &lot : schedule) {
            lot.firstSequence = next;
            next += int(lot.animals.size());
            for (int k = 0; k < lot.slaughter; ++k)
                out.push_back({&lot, &lot.animals[size_t(k)], lot.firstSequence + k});
        }
        return out;
    };
    const std::vector<Slaughter> first = order(labels);
    const std::vector<Slaughter> second = order(badges);
    // Badges are hooks used again every day, in no particular order.
    std::vector<int> badgePool;
    // 3000 consecutive badges from the second company's badge base, shuffled below.
    for (int i = 0; i < 3000; ++i)
        badgePool.push_back(badges.front().company->badgeBase + i);
    r.shuffle(badgePool);
    // The two lines run side by side: records interleave by progress.
    size_t i = 0, j = 0;
    // Compares each line's next midpoint of progress, (2i+1)/first against (2j+1)/second,
    // cross-multiplied to stay in integers. With 4 and 2 records the order is first, second,
    // first, first, second, first.
    while (i < first.size() || j < second.size()) {
        const bool takeFirst = j >= second.size() || (i < first.size() && (2 * i + 1) * second.size() <=
                                                                              (2 * j + 1) * first.size());
        const Slaughter &s = takeFirst ? first[i++] : second[j++];
        writeRecord(r, *s.lot, *s.animal, s.sequence, date, badgePool);
    }
}

// Order matters: ear tags are numbered before the lots are written, since documents store them,
// and every lot is written before the records, which need its keys and effective destination.
DayTotals DayGenerator::write(const QDate &date, bool workingDay)
{
    const Plant &plant = d->plant;
    // The first company's working day uses options.dayHeads; with 0 the planner falls back to the
    // company's own daily heads, as it always does for the second company.
    std::vector<Lot> labels =
        d->planner.schedule(plant.companies[0], date, workingDay, workingDay ? d->options.dayHeads : 0);
    std::vector<Lot> badges = d->planner.schedule(plant.companies[1], date, workingDay);
    // feature reaches labels[0..5] and badges[0..4]; the working day's forced destinations give
    // each schedule at least that many lots.
    if (workingDay)
        d->planner.feature(labels, badges);
    // Runs after feature, which names the documents that must share short numbers.
    d->planner.number({&labels, &badges}, workingDay);

    // The day's stream depends only on the seed and the date.
    Random r(d->options.seed, {0x57524954, std::uint32_t(date.toJulianDay())});
    DayTotals totals;
    for (auto *schedule : {&labels, &badges}) {
        for (Lot &lot : *schedule) {
            d->writeLot(r, lot, date);
            ++totals.lots;
            totals.animals += int(lot.animals.size());
            // Every head on a non-working day; on a working day only the heads feature marked
            // slaughtered.
            totals.slaughtered += lot.slaughter;
        }
    }
    d->writeRecords(r, labels, badges, date);
    return totals;
}

} // namespace zanto::engine::demo
