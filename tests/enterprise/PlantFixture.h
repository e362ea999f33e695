#pragma once

// A fresh enterprise schema with a small plant: one company with its
// parameters, a purchase order with its reception and invoices, a lot of
// the day in two pens, its transit document and animal documents,
// destinations with a downgrade chain, registries, a layout and the
// integration registry.

#include "EngineFixture.h"

#include "enterprise/Schema.h"
#include "support/TestPlant.h"

#include <QStringList>

namespace zanto::engine::test
{

// The type the module's data access layer gives a column: by declared
// precision and scale, as the station's code reads it.
enum class Seen { Int8, Int16, Int32, Int64, Double, Text, Date, PerValue };

inline Seen seen(const ColumnType &t)
{
    switch (t.kind) {
    case ColumnType::Kind::Text:
        return Seen::Text;
    case ColumnType::Kind::Date:
        return Seen::Date;
    case ColumnType::Kind::Unknown:
        return Seen::PerValue;
    case ColumnType::Kind::Number:
        break;
    }
    if (t.scale != 0)
        return Seen::Double; // decimals, or no declared scale
    if (t.precision <= 2)
        return Seen::Int8;
    if (t.precision <= 4)
        return Seen::Int16;
    if (t.precision <= 8)
        return Seen::Int32;
    return Seen::Int64;
}

inline const char *seenName(Seen s)
{
    static const char *names[] = {"Int8", "Int16", "Int32", "Int64", "Double", "Text", "Date", "PerValue"};
    return names[int(s)];
}

struct Result {
    std::vector<Column> columns;
    QList<QVariantList> rows;

    int index(const QString &name) const
    {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name == name)
                return int(i);
        return -1;
    }
    // Null when there is no such row; a missing column is a failure.
    QVariant at(int row, const QString &name) const
    {
        const int i = index(name);
        if (i < 0)
            ADD_FAILURE() << "no column " << name.toStdString();
        return i < 0 || row >= rows.size() ? QVariant() : rows[row].value(i);
    }
};

// Today at the plant, as the fixture's clock gives it.
inline QDateTime slaughterDay()
{
    return QDateTime(pcr1::test::TestDatabaseFile::clock().date(), QTime(0, 0));
}

class PlantFixture : public EngineFixture
{
protected:
    PlantFixture() : EngineFixture(true) {}

    void SetUp() override
    {
        EngineFixture::SetUp();
        demo::smallplant::PlantBuilder(*db).write(plant());
    }

    Result run(const QString &sql, const QVariantMap &binds = {})
    {
        auto c = db->prepare(sql);
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            c->bind(it.key(), it.value());
        c->execute();
        Result r;
        for (int i = 0; i < c->columnCount(); ++i)
            r.columns.push_back(c->column(i));
        while (c->next()) {
            QVariantList row;
            for (int i = 0; i < c->columnCount(); ++i)
                row << c->value(i);
            r.rows << row;
        }
        return r;
    }

    static demo::smallplant::Options plant() { return pcr1::test::testPlant(); }
};

} // namespace zanto::engine::test
