// The demo plant's identification label, as the demo writes it into the
// layout table for each resolution, filled with one animal's values.

#include "PreviewSupport.h"

#include "db/Connection.h"
#include "db/Statement.h"
#include "enterprise/demo/DemoPlant.h"
#include "labels/preview/ArquivosGrf.h"
#include "support/TestDatabaseFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace pcr1::test
{

namespace
{

// The suite builds one demo database in a temporary directory and opens one connection to it, and
// every test in the suite shares them.
class DemoLabelPreview : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_dir->isValid());
        zanto::engine::demo::DemoOptions options;
        // The demo data is dated by the test clock, so the database is always built for the same
        // day.
        options.date = TestDatabaseFile::clock().date();
        options.workstation = u"ABATE01"_s;
        zanto::engine::demo::DemoLogins logins;
        logins.user = u"OPERADOR"_s;
        logins.password = u"operator-secret"_s;
        logins.rolePassword = u"RoleSecret1"_s;
        // The database file has to exist before the connection below is pointed at it and opened.
        zanto::engine::demo::createDemoDatabase(s_dir->filePath(u"demo.db"_s), options, logins);
        s_connection = std::make_unique<zanto::db::Connection>();
        s_connection->setDatabase(s_dir->filePath(u"demo.db"_s));
        s_connection->setUserName(logins.user);
        s_connection->setPassword(logins.password);
        s_connection->open();
        // The role is set on the open connection, with the same role password that
        // createDemoDatabase received in logins.
        zanto::db::Statement role(*s_connection, u"SET ROLE ZANTO_USER IDENTIFIED BY RoleSecret1"_s);
        role.execute();
    }
    // The connection is released before the directory, so the database file is closed before
    // QTemporaryDir deletes it.
    static void TearDownTestSuite()
    {
        s_connection.reset();
        s_dir.reset();
    }

    // The template of layout 1 for a resolution column, with one animal.
    static QByteArray identification(const QString &column)
    {
        // The resolution column is inserted into the SQL text with arg(), and the row is always
        // layout 1.
        zanto::db::Statement q(*s_connection,
                               u"SELECT %1 FROM ZANTO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 1"_s.arg(column));
        q.open();
        QString zpl = q.field(0).toString();
        // Each placeholder is replaced everywhere it occurs, by one animal's fixed value.
        const std::pair<QString, QString> values[] = {
            {u"<<UNICODE EMPRESA_HEX>>"_s, u"Frigorífico Vale Verde"_s},
            {u"<<DATA_ABATE>>"_s, u"15/12/2026"_s},
            {u"<<LOTE>>"_s, u"12"_s},
            {u"<<NUMERO_LOTE>>"_s, u"2026000123"_s},
            {u"<<SEQUENCIA>>"_s, u"0042"_s},
            {u"<<DESTINO>>"_s, u"UE"_s},
            {u"<<CLASSIFICACAO>>"_s, u"EX"_s},
            {u"<<SEXO>>"_s, u"M"_s},
            {u"<<IDADE>>"_s, u"13 a 24 meses"_s},
            {u"<<RACA>>"_s, u"Nelore"_s},
            {u"<<NUMERO_BRINCO>>"_s, u"105 0000 1234 5678"_s},
            {u"<<CRACHA>>"_s, u"004217"_s},
        };
        for (const auto &[placeholder, value] : values)
            zpl.replace(placeholder, value);
        // A leftover "<<" marks a placeholder that the template uses but this list lacks. The
        // check fails the test, yet still returns the partly filled text.
        EXPECT_FALSE(zpl.contains(u"<<"_s)) << "a placeholder the test does not fill: " << zpl.toStdString();
        return zpl.toUtf8();
    }

    // Graphics are read from the database, so ^XG references to stored graphics resolve. The dpi
    // defaults to the 203 dpi layout column.
    static preview::LabelPreview render(const QByteArray &zpl, int dpi = 203)
    {
        preview::PreviewOptions options;
        options.dpi = dpi;
        options.graphics = preview::graphicsFromDatabase(*s_connection);
        return preview::renderZpl(zpl, options);
    }

    // Inline static members are defined in the class itself, with no out-of-class definition.
    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline std::unique_ptr<zanto::db::Connection> s_connection;
};

// Every unknown command and every warning is reported as its own failure, with its command and
// byte offset.
TEST_F(DemoLabelPreview, EveryCommandIsKnownAndOneLabelIsDrawn)
{
    const preview::LabelPreview result = render(identification(u"LAYOUT_ETIQUETA"_s));
    ASSERT_EQ(result.labels.size(), 1);
    for (const preview::ZplNote &n : result.unknown)
        ADD_FAILURE() << n.command.toStdString() << " at " << n.offset << ": " << n.message.toStdString();
    for (const preview::ZplNote &n : result.warnings)
        ADD_FAILURE() << n.command.toStdString() << " at " << n.offset << ": " << n.message.toStdString();
}

struct Resolution {
    const char *column;
    int dpi;
    QSize size; // 100 x 60 mm in dots
};

// Through inheritance, this parameterised suite runs the inherited SetUpTestSuite and
// TearDownTestSuite and builds its own copy of the database.
class DemoLabelResolution : public DemoLabelPreview, public ::testing::WithParamInterface<Resolution>
{
};

TEST_P(DemoLabelResolution, SizeComesFromPwAndLl)
{
    const Resolution r = GetParam();
    // renderOne passes default options, with no stored graphics and no dpi chosen, so the size
    // checked comes from the template's own ^PW and ^LL.
    const QImage label = renderOne(identification(QString::fromLatin1(r.column)));
    EXPECT_EQ(label.size(), r.size);
    // The sequence number fills the same share of the label at every
    // resolution: its ink starts near 20,110 of the 203 dpi label.
    const double f = r.dpi / 203.0;
    const QRect sequence = inkBounds(label, QRect(0, qRound(100 * f), qRound(320 * f), qRound(130 * f)));
    EXPECT_NEAR(sequence.left(), 20 * f, 6 * f);
    EXPECT_NEAR(sequence.top(), 110 * f, 12 * f);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, DemoLabelResolution,
                         ::testing::Values(Resolution{"LAYOUT_ETIQUETA", 203, {800, 480}},
                                           Resolution{"LAYOUT_ETIQUETA_300DPI", 300, {1182, 709}},
                                           Resolution{"LAYOUT_ETIQUETA_600DPI", 600, {2365, 1419}}));

TEST_F(DemoLabelPreview, TextIsDrawnInItsFieldAndNowhereElse)
{
    const QImage label = render(identification(u"LAYOUT_ETIQUETA"_s)).labels.value(0);
    // "UE - EX" at 330,120 in a 34 dot cell: its ink stays in that band.
    const QRect destination = inkBounds(label, QRect(330, 110, 470, 50));
    ASSERT_FALSE(destination.isEmpty());
    EXPECT_GE(destination.left(), 330);
    EXPECT_GE(destination.top(), 120);
    // The cell starts at y 120 and is 34 dots high, so no ink may fall below y 154.
    EXPECT_LE(destination.bottom(), 120 + 34);
    // Between the ear tag line and the bar code nothing is printed, nor
    // right of the bar code.
    EXPECT_TRUE(inkBounds(label, QRect(0, 285, 800, 14)).isEmpty());
    EXPECT_TRUE(inkBounds(label, QRect(400, 290, 400, 190)).isEmpty());
}

TEST_F(DemoLabelPreview, BarCodeBarsStandAtTheirOriginAndScaleWithTheModuleWidth)
{
    const QByteArray zpl = identification(u"LAYOUT_ETIQUETA"_s);
    const QImage wide = render(zpl).labels.value(0);
    QByteArray narrowZpl = zpl;
    // Only the module width changes, from 3 to 2 dots, in the copy; the rest of the label is the
    // same.
    narrowZpl.replace("^BY3", "^BY2");
    const QImage narrow = render(narrowZpl).labels.value(0);

    // Bars from 300 to 420 (^BCN,120), the interpretation line below them.
    const QRect bars = inkBounds(wide, QRect(0, 300, 800, 120));
    EXPECT_EQ(bars.left(), 20);
    EXPECT_EQ(bars.top(), 300);
    // A bar height of 120 from y 300 covers rows 300 through 419.
    EXPECT_EQ(bars.bottom(), 419);
    int edges = 0;
    // The scan goes one column past the right edge, so the last bar's trailing edge is counted.
    // Each bar has two edges, so 28 bars give 56 edges.
    for (int x = bars.left(); x <= bars.right() + 1; ++x)
        edges += ink(wide, x, 360) != ink(wide, x - 1, 360);
    // Start, six characters, check and stop: three bars each, four for stop.
    EXPECT_EQ(edges, 2 * (3 * 8 + 4));
    const QRect narrowBars = inkBounds(narrow, QRect(0, 300, 800, 120));
    EXPECT_EQ(narrowBars.left(), 20);
    // Bar widths scale linearly with the module width, so the narrow code is exactly two thirds as
    // wide as the wide one.
    EXPECT_EQ(3 * narrowBars.width(), 2 * bars.width());
    // The interpretation line starts right below the bars, at row 421.
    EXPECT_FALSE(inkBounds(wide, QRect(20, 421, bars.width(), 40)).isEmpty()) << "interpretation line";
}

TEST_F(DemoLabelPreview, StoredGraphicsAreDrawnFromTheDatabaseAndReportedWhenMissing)
{
    const QByteArray zpl = identification(u"LAYOUT_ETIQUETA"_s);
    const QImage label = render(zpl).labels.value(0);
    // LOGO.GRF is 96 x 48 with a 3 dot frame, at 20,20.
    EXPECT_EQ(inkBounds(label, QRect(0, 0, 125, 100)), QRect(20, 20, 96, 48));
    for (int y = 20; y < 68; ++y) {
        EXPECT_TRUE(ink(label, 20, y) && ink(label, 22, y)) << "left side of the frame, row " << y;
        // The frame is 3 dots thick, so column 23 has ink only on the top rows 20 to 22 and the
        // bottom rows 65 to 67 (68 minus 3).
        EXPECT_EQ(ink(label, 23, y), y < 23 || y >= 65) << "inside the frame, row " << y;
    }
    // SIF.GRF, a ring drawn in a 64 x 64 graphic at 700,16.
    const QRect stamp = inkBounds(label, QRect(690, 0, 110, 100));
    // The ring lies inside the graphic's 64 x 64 square and spans at least 60 dots of it.
    EXPECT_TRUE(QRect(700, 16, 64, 64).contains(stamp));
    EXPECT_GE(stamp.width(), 60);

    // With no graphics source, the logo area stays blank, and each missing graphic gives exactly
    // one warning that names it.
    const preview::LabelPreview without = preview::renderZpl(zpl);
    EXPECT_TRUE(inkBounds(without.labels.value(0), QRect(0, 0, 125, 100)).isEmpty());
    QStringList missing;
    for (const preview::ZplNote &n : without.warnings)
        missing << n.message;
    EXPECT_EQ(missing.filter(u"LOGO.GRF"_s).size(), 1) << missing.join(u'\n').toStdString();
    EXPECT_EQ(missing.filter(u"SIF.GRF"_s).size(), 1);
}

} // namespace

} // namespace pcr1::test
