#pragma once

#include "enterprise/demo/DemoDay.h"

#include <cstdint>

namespace zanto::engine::demo
{

// Plans the days of the demo plant. Each day's cattle are drawn from a
// stream of their own (the seed, the date and the company); the numbers
// that run from one day to the next (lot numbers, ear tags, RFID tags) are
// kept here.
class DayPlanner
{
public:
    DayPlanner(const Plant &plant, std::uint32_t seed);

    // The company's lots of the day, in schedule order, with their animals:
    // about the company's daily heads, or at least `heads` when given.
    std::vector<Lot> schedule(const Company &company, const QDate &date, bool workingDay, int heads = 0);
    // What the demo's working day shows the station: lots begun, documents
    // with anomalies, pens that disagree, 16-digit numbers and shared short
    // numbers. Takes the two companies' schedules.
    void feature(std::vector<Lot> &labels, std::vector<Lot> &badges);
    // Gives every ear tag of the day's schedules its number.
    void number(std::initializer_list<std::vector<Lot> *> schedules, bool workingDay);
    QString nextRfidTag();

private:
    Lot makeLot(Random &r, const Company &company, int position, const QDate &date, int destination,
                bool workingDay);
    QString nextEarTag(int stateCode);
    qint64 scrambled(qint64 serial) const;
    QString sharingShortNumber(const QString &other, int stateCode);

    // Serials run through permutations of their ranges: unique, but not in
    // the order they were handed out.
    static constexpr qint64 kEarTagSerials = 900'000'000;
    static constexpr qint64 kRfidSerials = 1'000'000'000'000;
    static constexpr qint64 kSerialStep = 479'001'599; // prime, so coprime with the RFID range

    const Plant &m_plant;
    std::uint32_t m_seed;
    qint64 m_earTagKey = 0;
    qint64 m_rfidOffset = 0;
    qint64 m_earTags = 0;
    qint64 m_rfidTags = 0;
    std::map<int, qint64> m_lotNumbers;
    std::vector<std::pair<Animal *, Animal *>> m_sharedShortNumbers;
};

} // namespace zanto::engine::demo
