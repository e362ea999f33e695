#pragma once

// The station's statements, its own texts, run through the module's
// database layer on the test plant (tests/support/TestPlant.h), on a
// connection set up as the module's main connection is: national-language
// settings and company 12 on every open, the test clock.

#include "db/Connection.h"
#include "db/EmbeddedBackend.h"
#include "db/Statement.h"
#include "support/ModuleConnection.h"
#include "support/TestPlant.h"

#include <QMetaType>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace pcr1::test
{

namespace smallplant = zanto::engine::demo::smallplant;

// The test plant's company.
inline constexpr int kEmpresa = 12;

// A query's result as the module reads it: field names, mapped types and
// values.
struct Result {
    QStringList names;
    std::vector<QMetaType> types;
    QList<QVariantList> rows;

    // Null when there is no such row; a missing field is a failure.
    QVariant at(int row, const QString &name) const
    {
        const int i = int(names.indexOf(name));
        if (i < 0)
            ADD_FAILURE() << "no field " << name.toStdString();
        return i < 0 || row >= rows.size() ? QVariant() : rows[row].value(i);
    }
    // The type the module gets the field in; invalid when it keeps each
    // value's own kind.
    int type(const QString &name) const
    {
        const int i = int(names.indexOf(name));
        if (i < 0)
            ADD_FAILURE() << "no field " << name.toStdString();
        return i < 0 ? QMetaType::UnknownType : types[size_t(i)].id();
    }
    // The given fields of every row, in that order.
    QList<QVariantList> columns(const QStringList &wanted) const
    {
        QList<QVariantList> out;
        for (int r = 0; r < rows.size(); ++r) {
            QVariantList row;
            for (const QString &name : wanted)
                row << at(r, name);
            out << row;
        }
        return out;
    }
};

class QueriesFixture : public ::testing::Test
{
protected:
    // The slaughter day the clock is on.
    static QDateTime hoje() { return QDateTime(TestDatabaseFile::clock().date(), QTime(0, 0)); }

    void SetUp() override
    {
        connectAsModule(connection, m_file.path(), QStringLiteral("ESTACAO"), QStringLiteral("senha"),
                        kEmpresa);
        plant().write(testPlant());
    }

    // The engine under the connection, for what the module never writes.
    zanto::engine::Database &engine()
    {
        auto *embedded = dynamic_cast<zanto::db::EmbeddedConnection *>(connection.backendConnection());
        if (!embedded)
            throw std::logic_error("the station's queries are tested on the embedded database");
        return embedded->database();
    }

    smallplant::PlantBuilder plant() { return smallplant::PlantBuilder(engine()); }

    // Binds each value by its type, as the module's routines do.
    static void bind(zanto::db::Statement &s, const QVariantMap &binds)
    {
        for (auto it = binds.cbegin(); it != binds.cend(); ++it) {
            const QVariant &v = it.value();
            switch (v.typeId()) {
            case QMetaType::QDateTime:
                s.bindDateTime(it.key(), v.toDateTime());
                break;
            case QMetaType::QString:
                s.bindText(it.key(), v.toString());
                break;
            case QMetaType::Double:
                s.bindFloat(it.key(), v.toDouble());
                break;
            default:
                if (v.isNull())
                    s.bindNull(it.key());
                else
                    s.bindInteger(it.key(), v.toLongLong());
            }
        }
    }

    void execute(const QString &sql, const QVariantMap &binds = {})
    {
        zanto::db::Statement s(connection, sql);
        bind(s, binds);
        s.execute();
    }

    Result run(const QString &sql, const QVariantMap &binds = {})
    {
        zanto::db::Statement s(connection, sql);
        bind(s, binds);
        s.open();
        Result r;
        for (int i = 0; i < s.fieldCount(); ++i) {
            r.names << s.fieldName(i);
            r.types.push_back(s.fieldType(i));
        }
        for (; !s.eof(); s.next()) {
            QVariantList row;
            for (int i = 0; i < s.fieldCount(); ++i)
                row << s.field(i);
            r.rows << row;
        }
        return r;
    }

    QList<QVariantList> rows(const QString &sql, const QVariantMap &binds = {})
    {
        return run(sql, binds).rows;
    }

private:
    TestDatabaseFile m_file{{.user = QStringLiteral("ESTACAO"),
                             .password = QStringLiteral("senha"),
                             .role = QStringLiteral("ZANTO_USER"),
                             .rolePassword = QStringLiteral("senha-papel"),
                             .enterpriseSchema = true}};

protected:
    zanto::db::Connection connection;
};

} // namespace pcr1::test
