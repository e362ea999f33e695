#pragma once

// The demo plant's registries as the day generator needs them: what was
// written once, with the rules each day's cattle and slaughter follow.

#include "enterprise/demo/DemoPlant.h"
#include "enterprise/demo/DemoRandom.h"
#include "enterprise/demo/DemoWriter.h"

#include <QSet>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace zanto::engine::demo
{

// Age bands: the five bands of the transit documents, which the station
// also uses (codes 1 to 5).
struct AgeBand {
    qint64 id;
    int code;
    int from;
    int to;
};

struct Breed {
    qint64 id;
    int weight;    // share among the cattle bought
    QVariant line; // null: the default slaughter line
};

// A gender (animal category) with the ages it is bought at.
struct Species {
    qint64 id;
    QString sex;
    int fromMonths;
    int toMonths;
    std::vector<int> bands; // age band codes its gender takes; empty: any
};

struct Destination {
    qint64 id;
    QString sigla;
    bool traced = false;
    int chronologyMonths = 0; // 0: no chronology demanded
    QString chronologyMotive;
    qint64 downgrade = 0;
    QSet<QString> listed;              // motives the destination has a rule for
    QSet<QString> refuses;             // motives that disqualify (DESCLASSIFICA = 1)
    std::map<QString, QString> siglas; // NR, SB, SB-EX -> identification read in place of an ear tag
};

struct Farm {
    qint64 id;
    qint64 owner;
    int stateCode; // IBGE code of the farm's state, part of its cattle's ear tags
    QString state;
};

struct Truck {
    qint64 code;
};

// How one company works at the first control point.
struct Company {
    int code;
    bool printsLabel;     // method "E": the label is printed here; else a badge is read
    bool fromSchedule;    // the lot is taken from the schedule; else the operator chooses it
    bool leatherLabels;   // leather labels at this point, for the orders that ask
    bool genderAndStamp;  // gender and receiving stamp entered
    bool typification;    // typification and quality entered
    bool breedRequired;   // the breed must be given
    int ageTolerance;     // months of tolerance of the age check; 0 for none
    bool documentsPerLot; // transit documents registered against the lot
    bool penRegistration; // the pens register every traced animal before slaughter
    bool rfid;            // RFID reader at the station
    bool buysBulls;       // has a weighing class for breeding bulls
    bool anyGender;       // any gender may be chosen, not only those bought
    int dailyHeads;
    int badgeBase; // badges hung on the carcasses (method "C") are numbered from here
    QString penPrefix;
    std::vector<int> destinationWeights; // per destination, in plant order
};

inline QString companyName(int code)
{
    return code == 1 ? QStringLiteral("Frigorífico Vale do Pardo Ltda.")
                     : QStringLiteral("Carnes Serra Azul S.A.");
}

namespace motive
{
// Fixed by the station for its own checks.
inline const QString Document = QStringLiteral("B#D.I.A.");
inline const QString Sex = QStringLiteral("S#D.I.A.");
inline const QString Age = QStringLiteral("I#D.I.A.");
inline const QString Breed = QStringLiteral("R#D.I.A.");
inline const QString SexReception = QStringLiteral("S#RECEB");
inline const QString NoEarTag = QStringLiteral("SB");
inline const QString Chronology = QStringLiteral("CRONOL");
} // namespace motive

struct Plant {
    std::vector<AgeBand> ages;
    std::vector<Breed> breeds;
    std::vector<Species> species;
    std::vector<Destination> destinations;
    qint64 defaultLine = 0;
    std::vector<qint64> typifications;
    std::vector<qint64> qualities;
    std::vector<QString> lineMotives;     // the manual disqualification on the line
    std::vector<QString> documentMotives; // found against an animal's document before slaughter
    std::vector<QString> transitMotives;  // found against a transit document
    std::vector<Company> companies;
    std::vector<Farm> farms;
    std::vector<qint64> agents;
    std::vector<Truck> trucks;

    const AgeBand &band(int months) const;
    // The category the operator gives an animal of this sex and age band:
    // its own when its gender takes the band, else another of the sex.
    int speciesFor(int species, const QString &sex, int bandCode) const;
    const Destination &destination(qint64 id) const;
    // Where a lot goes when its transit documents carry these motives: the
    // first destination down the downgrade chain that refuses none.
    const Destination &downgraded(qint64 id, const QSet<QString> &motives) const;
};

// Writes the plant's registries, companies, layouts, printer graphics,
// integration registry and device parameters.
Plant writeRegistries(Database &db, Keys &keys, const DemoOptions &options);

// Parts of the registries, each in its own file.
void writePeople(Database &db, Keys &keys, Plant &plant, Random &random);
void writeLabels(Database &db, const DemoOptions &options);
void writeIntegration(Database &db, const DemoOptions &options);
void writeDevices(Database &db, const DemoOptions &options);

// Inserts rows into a table through one prepared statement.
void insertRows(Database &db, const QString &table, const QStringList &columns,
                const std::vector<QVariantList> &rows);

// Tax numbers with their check digits, punctuated as registered.
QString cpf(Random &random);
QString cnpj(Random &random, int branch = 1);

struct DayTotals {
    int lots = 0;
    int animals = 0;
    int slaughtered = 0;
};

// Writes working days of slaughter: lots with their purchases, documents,
// pens and pre-slaughter anomalies, and the slaughter records. A past day
// is slaughtered whole; the working day is set up for the station, with
// its first lots begun. Statements are prepared once for every day.
class DayGenerator
{
public:
    DayGenerator(Database &db, Keys &keys, const Plant &plant, const DemoOptions &options);
    ~DayGenerator();
    DayGenerator(const DayGenerator &) = delete;
    DayGenerator &operator=(const DayGenerator &) = delete;

    DayTotals write(const QDate &date, bool workingDay);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zanto::engine::demo
