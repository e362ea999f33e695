#pragma once

// A small plant: exactly the rows its options give, with the keys they
// give, for a case that needs a handful of registries and a lot or two
// rather than the demo plant's seeded weeks. Written through the demo
// plant's table writers, registries first, in the order listed.

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <optional>
#include <vector>

namespace zanto::engine
{
class Database;
}

namespace zanto::engine::demo::smallplant
{

// A company and how it works at the control points: its row of
// ZANTO_PEC.PARAMETROS, column by column (none written when empty).
struct Company {
    int code = 0;
    QString name; // its ZANTO_FIS.EMPRESA row only with a name
    QString taxNumber;
    QVariantMap parameters;
};

struct AgeBand {
    qint64 id = 0;
    int code = 0; // as the operator types it
    QString description;
    int fromMonths = 0;
    int toMonths = 0;
};

struct Line {
    qint64 id = 0;
    QString description;
    bool standard = false; // the line of breeds that name none
};

struct Breed {
    qint64 id = 0;
    int code = 0;
    QString description;
    QVariant line;
};

struct Gender {
    qint64 id = 0;
    QString description;
};

// A category of cattle as bought and recorded (ESPECIE_GADO).
struct Species {
    qint64 id = 0;
    QString description;
    QString sex;
    qint64 gender = 0;
    bool active = true;
};

struct Motive {
    qint64 id = 0;
    QString sigla;
    QString description;
    bool active = true;
    bool onLine = false; // offered for the manual disqualification on the line
};

// A carcass typification or quality.
struct CarcassClass {
    qint64 id = 0;
    QString description;
    bool active = true;
};

struct MotiveRule {
    QString motive;
    bool disqualifies = true;
};

// What is read in place of the ear tag of an animal without one.
struct Sigla {
    QString sigla;
    QString identification;
};

struct Destination {
    qint64 id = 0;
    QString sigla;
    QString description;
    QString kind = QStringLiteral("P");
    QVariant downgrade;       // where a lot goes that it refuses; listed before it
    int chronologyMonths = 0; // demanded dentition age; 0 for none
    QString chronologyMotive;
    std::vector<MotiveRule> motives;
    std::vector<Sigla> siglas;
};

struct Entity {
    qint64 id = 0;
    QString name;
    QString taxNumber;
    QString registration;
};

struct Farm {
    qint64 id = 0;
    QString name;
    qint64 owner = 0;
    QString taxNumber;
    QString producerRegistration;
    QString city;
    QString state;
};

struct Truck {
    qint64 code = 0;
    QString description;
    QString plate;
    QString stamp; // the receiving stamp
};

// A field of a column layout's line: fixed text (type "V") or a column of
// the layout's query, padded to its width and formatted with its mask.
struct LayoutField {
    QString type = QStringLiteral("C");
    QString content;
    QVariant width;
    QVariant format;
};

// A line of a column layout; its fields are written in the order listed.
struct LayoutLine {
    int order = 0;
    std::vector<LayoutField> fields;
};

// Lines are keyed by the layout's key times 100 plus their place in the
// list, fields by their line's key times 100 plus theirs.
struct Layout {
    qint64 id = 0;
    QString description;
    QString sql;
    bool active = true;
    bool newLayout = false;
    // A template layout's printer code for 203, 300 and 600 dpi.
    QVariant code203;
    QVariant code300;
    QVariant code600;
    std::vector<LayoutLine> lines;
};

// The device row of a workstation of a company (ZANTO_PCP.PARAMETRO_BALANCA),
// column by column.
struct Workstation {
    int company = 0;
    QString name;
    QVariantMap devices;
};

struct Resource {
    qint64 id = 0;
    QString name;
    QString path; // as registered, spaces and all
};

// The traceability service's registry entry and its operations.
struct Service {
    qint64 id = 1;
    QString name = QStringLiteral("ECOTRACE");
    QString user;
    QString password;
    QString url;
    std::vector<Resource> resources;
};

// Heads of one species bought or received; a received item without a key
// takes the lot's key times ten plus the species.
struct Item {
    qint64 species = 0;
    int quantity = 0;
    qint64 id = 0;
};

struct Pen {
    qint64 id = 0;
    qint64 item = 0; // the received item
    QString name;
    int quantity = 0;
};

struct Invoice {
    qint64 id = 0;
    int number = 0;
    QVariant reception; // the lot's reception key, or none
};

// An animal's identification document (D.I.A.).
struct AnimalDocument {
    qint64 id = 0;
    QString number;
    QString sex;
    QVariant months;
    QDate birth;
    QVariant breed;
    bool disqualified = false;
};

// A transit document (GTA) of the lot's reception, with its heads per age
// band and sex and the documents of its animals.
struct TransitDocument {
    qint64 id = 0;
    QVariant farm;
    QString number;
    bool disqualified = false;
    std::array<int, 5> males{};
    std::array<int, 5> females{};
    std::vector<AnimalDocument> animals;
};

// A lot of a slaughter day with the purchase it comes from: the order,
// one reception, the pens, the producer's invoices and the transit
// documents. Keys not given derive from the lot's: the order's is the
// lot's plus 1000, the reception's plus 2000, the lot number plus 4700.
// Without pens, each received item is penned whole in "C-<species>",
// keyed by the item's key plus 5000.
struct Lot {
    qint64 id = 0;
    int company = 0;
    QDate date;
    int position = 1; // in the day's schedule
    qint64 number = 0;
    bool traced = true;
    QVariant destination;
    qint64 order = 0;
    QVariant owner;
    QVariant agent;
    QVariant farm;
    bool leatherLabels = false;
    std::vector<Item> ordered;
    qint64 reception = 0;
    QVariant truck;
    std::vector<Item> received;
    std::vector<Pen> pens;
    std::vector<Invoice> invoices;
    std::vector<TransitDocument> transitDocuments;
};

// A slaughter record as the station leaves it; its key is drawn from the
// station's sequence, so that the station's own records follow on.
struct SlaughterRecord {
    QDate date;
    int company = 0;
    qint64 lot = 0;
    int sequence = 0;
    QString earTag;
    QVariant document;
    QVariant age; // the age band's key
    QVariant months;
    QString sex;
    QVariant chuteDestination; // where the line sent the carcass, if elsewhere
};

struct Options {
    QVariantMap configuration; // the enterprise configuration's one row; none when empty
    std::vector<Layout> layouts;
    std::vector<Company> companies;
    std::vector<Workstation> workstations;
    std::vector<AgeBand> ages;
    std::vector<Line> lines;
    std::vector<Breed> breeds;
    std::vector<Gender> genders;
    std::vector<Species> species;
    std::vector<CarcassClass> typifications;
    std::vector<CarcassClass> qualities;
    std::vector<Motive> motives;
    std::vector<Destination> destinations;
    std::vector<Entity> entities;
    std::vector<Farm> farms;
    std::vector<Truck> trucks;
    std::optional<Service> service;
    std::vector<Lot> lots;
    std::vector<SlaughterRecord> records;
};

// Writes small plants, or parts of one, into a database with the
// enterprise schema. Each call is one transaction, or part of the caller's.
class PlantBuilder
{
public:
    explicit PlantBuilder(Database &db) : m_db(db) {}

    void write(const Options &options);
    void lot(const Lot &lot);
    void records(const std::vector<SlaughterRecord> &records);
    void workstation(const Workstation &workstation);

    // Changes one column of a company's parameters or of the configuration.
    void setParameter(int company, const QString &column, const QVariant &value);
    void setConfiguration(const QString &column, const QVariant &value);

private:
    template <typename F> void transaction(F &&f);

    Database &m_db;
};

} // namespace zanto::engine::demo::smallplant
