// The entry point opens the real station form, modal and modeless.

#include "ModuleFixture.h"

#include "db/EmbeddedBackend.h"
#include "module/Module.h"
#include "session/U_Global_Library.h"
#include "station/U_PontoControleRastreabilidade1.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace pcr1::test
{
namespace
{

// Installs no station factory, so the real station form opens.
class StationFormEntryTest : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        loadModule();
        // Connects with company 1; the station's show handler reads its parameters over this
        // connection.
        dbSyncXE(connectionText(QStringLiteral("1")).constData());
        auto *embedded =
            dynamic_cast<zanto::db::EmbeddedConnection *>(globalLibrary().DBXConnection.backendConnection());
        ASSERT_NE(embedded, nullptr);
        // Pins the server clock to the local time at setup, so the clock check in a modal opening
        // sees almost no difference.
        const QDateTime now = QDateTime::currentDateTime();
        embedded->database().setClock([now] { return now; });
    }

    void TearDown() override
    {
        unloadModule();
        ModuleFixture::TearDown();
    }
};

TEST_F(StationFormEntryTest, ModelessOpensTheStationShown)
{
    exFPontoControleRastreabilidade1(false);
    // qobject_cast yields null if the current form is not the station.
    auto *station = qobject_cast<TF_PontoControleRastreabilidade1 *>(F_PontoControleRastreabilidade1());
    ASSERT_NE(station, nullptr);
    EXPECT_TRUE(station->isVisible());
    EXPECT_EQ(station->Parametros.defaultCompany.toInt(), 1) << "the show handler ran on the connection";
    EXPECT_EQ(station->parentWidget(), moduleMainWindow());
}

TEST_F(StationFormEntryTest, ModalRunsTheStationAndDestroysItOnClose)
{
    QPointer<TF_PontoControleRastreabilidade1> seen;
    bool wasVisible = false;
    // Polls: the show handler lets events run before the modal loop starts.
    QTimer closer;
    // The timer repeats at zero interval, polling on each pass until the active modal window is
    // the station, then stops and closes it.
    QObject::connect(&closer, &QTimer::timeout, [&closer, &seen, &wasVisible] {
        seen = qobject_cast<TF_PontoControleRastreabilidade1 *>(QApplication::activeModalWidget());
        if (seen) {
            closer.stop();
            wasVisible = seen->isVisible();
            seen->close();
        }
    });
    closer.start(0);
    // Blocks until the station is closed.
    exFPontoControleRastreabilidade1(true);
    EXPECT_TRUE(wasVisible) << "the modal window was the station";
    EXPECT_TRUE(seen.isNull()) << "closed and destroyed";
    EXPECT_EQ(F_PontoControleRastreabilidade1(), nullptr);
}

} // namespace
} // namespace pcr1::test
