// The day's schedule as the purchasing department and the pens leave it:
// lots of cattle with their receptions, transit documents, pens and
// identification documents.

#include "enterprise/demo/DemoDayPlan.h"

#include "enterprise/EngineError.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zanto::engine::demo
{

namespace
{

size_t destinationIndex(const Plant &plant, const QString &sigla)
{
    for (size_t i = 0; i < plant.destinations.size(); ++i)
        if (plant.destinations[i].sigla == sigla)
            return i;
    throw EngineError(QStringLiteral("demo plant: no destination %1").arg(sigla));
}

int bandIndex(const Plant &plant, int months)
{
    for (size_t i = 0; i < plant.ages.size(); ++i)
        if (months >= plant.ages[i].from && months <= plant.ages[i].to)
            return int(i);
    return int(plant.ages.size()) - 1;
}

// Every traced animal of the lot is registered in its pen as its document
// says.
void registerPens(const Plant &plant, Lot &lot)
{
    lot.penRegistration = true;
    for (Animal &a : lot.animals) {
        if (a.tag != Animal::Tag::Document)
            continue;
        a.penRegistered = true;
        a.penSex = a.sex;
        a.penBand = bandIndex(plant, a.months);
        a.penBreed = a.breed;
    }
}

enum class Disagreement { Sex, Band, Breed };

// The pen saw the animal otherwise than its document, which states what
// the pen saw otherwise.
void disagree(const Plant &plant, Animal &a, Disagreement what)
{
    a.documentMonths = a.documentMonths || what == Disagreement::Band;
    a.documentBreed = a.documentBreed || what == Disagreement::Breed;
    switch (what) {
    case Disagreement::Sex:
        a.penSex = a.sex == u"M"_s ? u"F"_s : u"M"_s;
        break;
    case Disagreement::Band: {
        const int band = bandIndex(plant, a.months);
        a.penBand = band + 1 < int(plant.ages.size()) ? band + 1 : band - 1;
        break;
    }
    case Disagreement::Breed:
        a.penBreed = (a.breed + 1) % int(plant.breeds.size());
        break;
    }
}

// Animals of a lot as the working day's features need them: documented,
// on either side of the heads already slaughtered, each used once.
Animal &documented(Lot &lot, bool slaughtered)
{
    const int n = int(lot.animals.size());
    for (int k = 0; k < n; ++k) {
        // The slaughtered from the first, the others from the last.
        const int i = slaughtered ? k : n - 1 - k;
        Animal &a = lot.animals[size_t(i)];
        if (a.tag == Animal::Tag::Document && !a.featured && (i < lot.slaughter) == slaughtered) {
            a.featured = true;
            return a;
        }
    }
    throw EngineError(QStringLiteral("demo plant: lot %1 has too few documented animals").arg(lot.position));
}

// Luhn check digit of the digits that precede it.
QChar checkDigit(const QString &body)
{
    int sum = 0;
    bool twice = true;
    for (int i = int(body.size()) - 1; i >= 0; --i, twice = !twice) {
        int d = body[i].digitValue();
        if (twice) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    return QChar(u'0' + (10 - sum % 10) % 10);
}

QString shortNumber(const QString &stored)
{
    return stored.mid(9, 6);
}

std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

} // namespace

DayPlanner::DayPlanner(const Plant &plant, std::uint32_t seed) : m_plant(plant), m_seed(seed)
{
    Random offsets(seed, {0x45415254});
    m_earTagKey = offsets.raw() % kEarTagSerials;
    m_rfidOffset = (qint64(offsets.raw()) << 8) % kRfidSerials;
}

Lot DayPlanner::makeLot(Random &r, const Company &company, int position, const QDate &date, int destination,
                        bool workingDay)
{
    const Plant &plant = m_plant;
    Lot lot;
    lot.company = &company;
    lot.position = position;
    lot.destination = destination >= 0 ? size_t(destination) : size_t(r.weighted(company.destinationWeights));
    lot.farm = r.between(0, int(plant.farms.size()) - 1);
    // A few orders were registered with the agent only.
    lot.owner = r.chance(0.04) ? QVariant() : QVariant(plant.farms[size_t(lot.farm)].owner);
    lot.agent = r.chance(0.6) || lot.owner.isNull() ? QVariant(r.pick(plant.agents)) : QVariant();
    lot.leather = company.leatherLabels && r.chance(0.3);
    lot.number = 4700 + ++m_lotNumbers[company.code];

    // Species shares (Boi, Novilho, Vaca, Novilha, Touro) of lots of males,
    // of females and of both; markets that limit the age get young cattle.
    static const std::vector<int> kinds[] = {{60, 33, 0, 0, 7}, {0, 0, 70, 30, 0}, {35, 20, 30, 12, 3}};
    static const std::vector<int> young = {20, 50, 0, 30, 0};
    const int chronology = plant.destinations[lot.destination].chronologyMonths;
    std::vector<int> speciesWeights = chronology ? young : kinds[r.weighted({45, 35, 20})];
    if (!company.buysBulls)
        speciesWeights[4] = 0;
    std::vector<int> breedWeights;
    for (const Breed &b : plant.breeds)
        breedWeights.push_back(b.weight);

    const int trucks = 1 + r.weighted({45, 35, 15, 5});
    for (int t = 0; t < trucks; ++t) {
        Reception rec;
        rec.truck = r.pick(plant.trucks).code;
        rec.arrival = wallClock(date.addDays(-1), QTime(r.between(5, 21), r.between(0, 59)));
        rec.farms = {lot.farm};
        // Part of a truck may come from a neighbour's farm.
        if (r.chance(0.2)) {
            const int neighbour = r.between(0, int(plant.farms.size()) - 1);
            if (neighbour != lot.farm)
                rec.farms.push_back(neighbour);
        }
        const int load = r.between(14, 38);
        for (int i = 0; i < load; ++i) {
            Animal a;
            a.species = r.weighted(speciesWeights);
            const Species &s = plant.species[size_t(a.species)];
            a.sex = s.sex;
            a.months = r.between(s.fromMonths, s.toMonths);
            // The buyer picks animals within the market's age, bar a few.
            if (chronology && a.months >= chronology && r.chance(0.95))
                a.months = r.between(s.fromMonths, std::max(s.fromMonths, chronology - 1));
            a.breed = r.weighted(breedWeights);
            a.farm = rec.farms.size() > 1 && r.chance(0.4) ? rec.farms[1] : rec.farms[0];
            a.reception = t;
            // Born that many whole months before the slaughter day.
            a.birth = date.addMonths(-a.months).addDays(-r.between(0, 27));
            lot.animals.push_back(a);
        }
        lot.receptions.push_back(rec);
    }
    // The order in which the lot goes to the knocking box.
    r.shuffle(lot.animals);

    // One transit document per reception and farm the reception's cattle
    // came from.
    for (size_t t = 0; t < lot.receptions.size(); ++t) {
        for (int farm : lot.receptions[t].farms) {
            const bool carried = std::any_of(lot.animals.begin(), lot.animals.end(), [&](const Animal &a) {
                return a.reception == int(t) && a.farm == farm;
            });
            if (!carried)
                continue;
            TransitDocument gta{0, int(t), farm, {}};
            if (!workingDay && r.chance(0.03))
                gta.motive = r.pick(plant.transitMotives);
            lot.gtas.push_back(gta);
        }
    }
    for (Animal &a : lot.animals)
        for (size_t g = 0; g < lot.gtas.size(); ++g)
            if (lot.gtas[g].reception == a.reception && lot.gtas[g].farm == a.farm)
                a.gta = int(g);

    const bool traced = lot.traced(plant);
    for (Animal &a : lot.animals) {
        a.typed = r.chance(0.02);
        if (r.chance(0.01))
            a.lineMotive = r.pick(plant.lineMotives);
        if (!traced) {
            a.tag = Animal::Tag::NotTraced;
            continue;
        }
        const double x = r.unit();
        if (x < 0.015) {
            a.tag = Animal::Tag::NoTag;
            a.exportable = r.chance(0.5);
        } else if (x < 0.03) {
            a.tag = Animal::Tag::UnknownTag;
        } else {
            a.documentMonths = r.chance(0.8);
            a.documentBirth = !a.documentMonths || r.chance(0.75);
            a.documentBreed = r.chance(0.92);
            if (!workingDay && r.chance(0.015))
                a.documentMotive = r.pick(plant.documentMotives);
        }
    }
    if (traced && (company.penRegistration || (!workingDay && r.chance(0.3)))) {
        registerPens(plant, lot);
        if (!workingDay) {
            for (Animal &a : lot.animals) {
                if (!a.penRegistered)
                    continue;
                const double x = r.unit();
                if (x < 0.01)
                    disagree(plant, a, Disagreement::Sex);
                else if (x < 0.02)
                    disagree(plant, a, Disagreement::Band);
                else if (x < 0.03)
                    disagree(plant, a, Disagreement::Breed);
            }
        }
    }
    lot.slaughter = workingDay ? 0 : int(lot.animals.size());
    return lot;
}

std::vector<Lot> DayPlanner::schedule(const Company &company, const QDate &date, bool workingDay, int heads)
{
    Random r(m_seed, {0x44415900, std::uint32_t(date.toJulianDay()), std::uint32_t(company.code)});
    // The working day's first lots go to known destinations, so that every
    // kind of lot is at hand in the demo.
    std::vector<int> forced;
    if (workingDay) {
        const QStringList siglas =
            company.code == 1 ? QStringList{u"UE"_s, u"CHINA"_s, u"UE"_s, u"LISTA"_s, u"MI"_s, u"UE"_s}
                              : QStringList{u"UE"_s, u"MI"_s, u"CHINA"_s, u"LISTA"_s, u"UE"_s};
        for (const QString &s : siglas)
            forced.push_back(int(destinationIndex(m_plant, s)));
    }
    // Drawn either way, so that the rest of the day is the same stream.
    const int share = r.between(88, 112);
    const int target = heads > 0 ? heads : company.dailyHeads * share / 100;
    std::vector<Lot> lots;
    int planned = 0;
    int pen = 0;
    while (planned < target || lots.size() < forced.size()) {
        const size_t i = lots.size();
        Lot lot = makeLot(r, company, int(i) + 1, date, i < forced.size() ? forced[i] : -1, workingDay);
        planned += int(lot.animals.size());
        // Pens of the day in order: each truck's cattle fill one pen, of
        // the lot's receptions items, one row per species.
        for (size_t t = 0; t < lot.receptions.size(); ++t) {
            const QString name = company.penPrefix + u"%1"_s.arg(pen++ % 99 + 1, 2, 10, QLatin1Char('0'));
            for (Animal &a : lot.animals) {
                if (a.reception != int(t))
                    continue;
                a.pen = name;
                ++lot.receptions[t].heads[a.species];
            }
        }
        lots.push_back(std::move(lot));
    }
    return lots;
}

void DayPlanner::feature(std::vector<Lot> &labels, std::vector<Lot> &badges)
{
    const auto size = [](const Lot &lot) { return int(lot.animals.size()); };
    // Company 1 has slaughtered its first lot and begun the second, which
    // the schedule gives next; company 2 began its first lot and three heads
    // of its third, which its operator chose out of turn.
    labels[0].slaughter = size(labels[0]);
    labels[1].slaughter = size(labels[1]) * 35 / 100;
    badges[0].slaughter = size(badges[0]) / 2;
    badges[2].slaughter = std::min(3, size(badges[2]));
    // Leather labels for the orders of the first, third and sixth lots.
    for (Lot &lot : labels)
        lot.leather = lot.position == 1 || lot.position == 3 || lot.position == 6;

    // Transit documents with anomalies: Europe's third lot goes down to the
    // list, the other company's fifth lot to the home market.
    labels[2].gtas[0].motive = u"ERAS"_s;
    badges[4].gtas[0].motive = u"GTA-VENC"_s;

    // Anomalies of single documents before slaughter.
    documented(labels[3], false).documentMotive = u"CARENCIA"_s;
    documented(labels[3], false).documentMotive = u"CARENCIA"_s;
    documented(badges[2], false).documentMotive = u"CARENCIA"_s;
    documented(labels[0], true).documentMotive = u"BRINCO-DUP"_s;

    // Pens that saw an animal otherwise than its document.
    registerPens(m_plant, labels[2]);
    for (Lot *lot : {&labels[2], &badges[0]})
        for (Disagreement what : {Disagreement::Sex, Disagreement::Band, Disagreement::Breed})
            disagree(m_plant, documented(*lot, false), what);
    disagree(m_plant, documented(badges[2], false), Disagreement::Sex);

    // Documents stored with 16 digits and a leading zero.
    documented(labels[2], false).sixteenDigits = true;
    documented(labels[2], false).sixteenDigits = true;
    documented(badges[3], false).sixteenDigits = true;

    // Short numbers shared by two documents: within one company, across the
    // companies, and with an animal already slaughtered.
    m_sharedShortNumbers = {
        {&documented(labels[3], false), &documented(labels[5], false)},
        {&documented(badges[0], false), &documented(badges[4], false)},
        {&documented(labels[5], false), &documented(badges[2], false)},
        {&documented(labels[0], true), &documented(labels[3], false)},
    };
}

// A permutation of the serials, so that the animals of one lot do not
// carry numbers in a visible progression: a running number through a
// three-round Feistel network on its first four and last five digits.
qint64 DayPlanner::scrambled(qint64 serial) const
{
    constexpr std::uint64_t kLow = 100000;
    constexpr std::uint64_t kHigh = kEarTagSerials / kLow;
    std::uint64_t high = std::uint64_t(serial) / kLow;
    std::uint64_t low = std::uint64_t(serial) % kLow;
    low = (low + mix(high ^ m_earTagKey)) % kLow;
    high = (high + mix(low ^ (m_earTagKey << 1))) % kHigh;
    low = (low + mix(high ^ (m_earTagKey << 2))) % kLow;
    return qint64(high * kLow + low);
}

QString DayPlanner::nextEarTag(int stateCode)
{
    for (;;) {
        const qint64 serial = scrambled(++m_earTags % kEarTagSerials);
        const QString body =
            u"105%1%2"_s.arg(stateCode, 2, 10, QLatin1Char('0')).arg(serial, 9, 10, QLatin1Char('0'));
        const QString number = body + checkDigit(body);
        // Short numbers of the sigla identifications are never a document's.
        if (!shortNumber(number).startsWith(u"99999"_s) && !number.mid(8, 6).startsWith(u"99999"_s))
            return number;
    }
}

QString DayPlanner::sharingShortNumber(const QString &other, int stateCode)
{
    // Serials made here begin with 9, which the running serials never do,
    // and their check digit is the other document's.
    for (int prefix = 0; prefix < 1000; ++prefix) {
        const QString body = u"105%1"_s.arg(stateCode, 2, 10, QLatin1Char('0')) + u'9' +
                             u"%1"_s.arg(prefix, 3, 10, QLatin1Char('0')) + other.mid(9, 5);
        if (checkDigit(body) == other[14])
            return body + other[14];
    }
    throw EngineError(QStringLiteral("demo plant: no document number shares %1").arg(shortNumber(other)));
}

void DayPlanner::number(std::initializer_list<std::vector<Lot> *> schedules, bool workingDay)
{
    QSet<Animal *> seconds;
    for (const auto &[first, second] : m_sharedShortNumbers)
        seconds.insert(second);
    // On the working day no two documents share a short number unless made
    // to: the station must refuse exactly those.
    QSet<QString> shortNumbers;
    for (std::vector<Lot> *lots : schedules) {
        for (Lot &lot : *lots) {
            for (Animal &a : lot.animals) {
                if (a.tag != Animal::Tag::Document && a.tag != Animal::Tag::UnknownTag)
                    continue;
                if (seconds.contains(&a))
                    continue;
                const int state = m_plant.farms[size_t(a.farm)].stateCode;
                for (;;) {
                    a.earTag = nextEarTag(state);
                    if (a.sixteenDigits)
                        a.earTag.prepend(u'0');
                    if (!workingDay || a.tag != Animal::Tag::Document ||
                        !shortNumbers.contains(shortNumber(a.earTag)))
                        break;
                }
                if (a.tag == Animal::Tag::Document)
                    shortNumbers.insert(shortNumber(a.earTag));
            }
        }
    }
    for (const auto &[first, second] : m_sharedShortNumbers)
        second->earTag = sharingShortNumber(first->earTag, m_plant.farms[size_t(second->farm)].stateCode);
    m_sharedShortNumbers.clear();
}

QString DayPlanner::nextRfidTag()
{
    const qint64 serial = (m_rfidOffset + ++m_rfidTags * kSerialStep) % kRfidSerials;
    return u"076%1"_s.arg(serial, 12, 10, QLatin1Char('0'));
}

} // namespace zanto::engine::demo
