/*
 * Sets up a small plant for company 12 in a test database file, with the layouts each case passes,
 * and provides helpers that read single values back over the module's connection. planta must run
 * first: it opens the connection that embedded, valor, idRegistro and usado all use. Printer ports
 * are paths inside a temporary folder, so a test can read back what a send wrote. contexto passes
 * the label code the station name and two U_ZANTO7 functions, and its port map starts empty.
 */
#pragma once

// A small plant of company 12 with the label layouts a case gives, two
// slaughter records of the day (sequences 1 and 2) and the module's
// connection to it; label ports are files in the test's own folder.

#include "db/EmbeddedBackend.h"
#include "db/Statement.h"
#include "enterprise/demo/SmallPlant.h"
#include "labels/ContextoEtiqueta.h"
#include "session/U_ZANTO7.h"
#include "support/ModuleConnection.h"
#include "support/TestPlant.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// gtest looks up a PrintTo overload for the argument's type, so a failed comparison of QString
// values prints the text in quotes instead of raw bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace pcr1::test
{

namespace smallplant = zanto::engine::demo::smallplant;

class LabelsFixture : public ::testing::Test
{
protected:
    // Declared as a double because connectAsModule takes it that way. The records in planta write
    // company 12 as a literal integer, so a change of company must touch both places.
    static constexpr double kEmpresa = 12;
    // Read from the test database's clock, so record dates agree with what that database reports
    // as today.
    static inline const QDate kHoje = TestDatabaseFile::clock().date();

    // Writes the plant with these layouts (the test plant's own are left out).
    void planta(std::vector<smallplant::Layout> layouts, const QString &resolucao = QStringLiteral("1"))
    {
        // Connects before the plant is written, because the write reaches the database through
        // embedded(), which needs this connection.
        connectAsModule(connection, m_file.path(), QStringLiteral("ESTACAO"), QStringLiteral("senha"),
                        kEmpresa);
        auto options = testPlant();
        options.layouts = std::move(layouts);
        // front() requires testPlant() to list at least one workstation.
        options.workstations.front().devices.insert(QStringLiteral("RESOLUCAO_IMPRESSORA_ZEBRA"), resolucao);
        // Both records share the date, company and lot and differ only in sequence and ear tag.
        // The label tests read record 2 and expect its tag BR77.
        options.records = {
            {.date = kHoje,
             .company = 12,
             .lot = 500,
             .sequence = 1,
             .earTag = QStringLiteral("105350012345678")},
            {.date = kHoje, .company = 12, .lot = 500, .sequence = 2, .earTag = QStringLiteral("BR77")}};
        smallplant::PlantBuilder(embedded().database()).write(options);
    }

    zanto::db::EmbeddedConnection &embedded()
    {
        // A null cast result means a different backend. The helper throws instead of returning a
        // dangling reference.
        auto *e = dynamic_cast<zanto::db::EmbeddedConnection *>(connection.backendConnection());
        if (!e)
            throw std::logic_error("the label tests run on the embedded database");
        return *e;
    }

    QVariant valor(const QString &sql)
    {
        zanto::db::Statement s(connection, sql);
        s.open();
        return s.field(0);
    }

    // The sequence is inserted into the text, not bound. It finds one row because planta writes
    // sequences 1 and 2 only once each.
    QVariant idRegistro(int sequencia)
    {
        return valor(QStringLiteral(
                         "SELECT ID_REGISTRO_ABATE FROM ZANTO_PEC.REGISTRO_ABATE WHERE SEQUENCIA_ABATE = %1")
                         .arg(sequencia));
    }

    bool usado(qint64 idLayout)
    {
        // While DATA_UTILIZACAO is null, the layout counts as unused and the result is false.
        return !valor(QStringLiteral(
                          "SELECT DATA_UTILIZACAO FROM ZANTO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = %1")
                          .arg(idLayout))
                    .isNull();
    }

    QString porta(const QString &nome) const { return m_portas.filePath(nome); }
    // A port in a folder that does not exist: it cannot be opened.
    QString portaInexistente() const { return m_portas.filePath(QStringLiteral("nao-existe/LPT9")); }

    QByteArray conteudo(const QString &nome) const
    {
        QFile f(porta(nome));
        // Returns an empty array for a file that cannot be opened, so a port never written reads
        // the same as an empty send.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    bool existe(const QString &nome) const { return QFile::exists(porta(nome)); }

    TestDatabaseFile m_file{{.user = QStringLiteral("ESTACAO"),
                             .password = QStringLiteral("senha"),
                             .role = QStringLiteral("ZANTO_USER"),
                             .rolePassword = QStringLiteral("senha-papel"),
                             .enterpriseSchema = true}};
    zanto::db::Connection connection;
    QTemporaryDir m_portas;
    labels::ContextoEtiqueta contexto{.portas = {},
                                      .estacao = QStringLiteral("ABATE01"),
                                      .registraUsoLayout = &U_ZANTO7::registraUsoLayout,
                                      .decodificaHex = &U_ZANTO7::decodificaHexUnicode};
};

} // namespace pcr1::test
