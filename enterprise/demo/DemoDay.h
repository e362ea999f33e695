#pragma once

// A working day of the demo plant before it is written: the companies'
// lots, their receptions, transit documents, pens and animals.

#include "enterprise/demo/DemoModel.h"

#include <QDateTime>

namespace zanto::engine::demo
{

struct Animal {
    // How the animal is identified at the station.
    enum class Tag {
        Document,   // ear tag with its identification document
        UnknownTag, // ear tag read, no document found for it
        NoTag,      // ear tag lost: the lot's sigla identification
        NotTraced,  // lot without traceability
    };

    int species = 0; // index into Plant::species
    QString sex;
    int months = 0; // age on the slaughter day
    int breed = 0;  // index into Plant::breeds
    int farm = 0;   // index into Plant::farms
    int reception = 0;
    int gta = 0;
    QString pen;
    Tag tag = Tag::Document;
    bool exportable = false; // NoTag: read as SB-EX rather than SB
    QString earTag;          // the number as the document stores it, or as read
    bool sixteenDigits = false;
    qint64 document = 0;
    QDate birth;
    bool documentMonths = true;
    bool documentBirth = true;
    bool documentBreed = true;
    QString documentMotive; // pre-slaughter anomaly of the document
    bool penRegistered = false;
    QString penSex;
    int penBand = 0;    // index into Plant::ages
    int penBreed = 0;   // index into Plant::breeds
    QString lineMotive; // manual disqualification on the line
    bool typed = false;
    bool featured = false;   // already carries a feature of the working day
    int slaughterOrder = -1; // position in the lot's slaughter; -1: not slaughtered
};

struct Reception {
    qint64 id = 0;
    qint64 truck = 0;
    QDateTime arrival;
    std::vector<int> farms;      // indexes into Plant::farms
    std::map<int, qint64> items; // species -> reception item
    std::map<int, int> heads;    // species -> heads
    qint64 stampReception = 0;   // the lowest reception of the lot with this truck's stamp
};

struct TransitDocument {
    qint64 id = 0;
    int reception = 0;
    int farm = 0;
    QString motive; // the anomaly that disqualified it, if any
};

struct Lot {
    const Company *company = nullptr;
    int position = 0; // in the company's schedule of the day
    qint64 id = 0;
    qint64 order = 0;
    qint64 number = 0;
    size_t destination = 0; // index into Plant::destinations
    const Destination *effective = nullptr;
    bool leather = false;
    int farm = 0;
    QVariant owner;
    QVariant agent;
    bool penRegistration = false;
    int firstSequence = 0;
    int slaughter = 0; // heads slaughtered so far
    std::vector<Animal> animals;
    std::vector<Reception> receptions;
    std::vector<TransitDocument> gtas;

    bool traced(const Plant &plant) const { return plant.destinations[destination].traced; }
};

} // namespace zanto::engine::demo
