/*
 * Drives the module's entry points against an embedded database: connecting with dbSyncXE,
 * choosing a company with setEmpresa, opening the station modal or modeless, and libExit. Instead
 * of the real form, the fixture installs a factory that returns plain dialogs with numbered
 * titles. It keeps a QPointer to each dialog and counts destructions, so tests can see when forms
 * are created and destroyed. Modal openings compare the server clock, pinned to kServerClock, with
 * a local clock that each test moves. Message box answers are queued with setNextAnswer and read
 * back with takeAnswered.
 */
#include "ModuleFixture.h"

#include "db/EmbeddedBackend.h"
#include "db/Statement.h"
#include "forms/MessageBox.h"
#include "module/Module.h"
#include "session/U_Global_Library.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

namespace pcr1::test
{
namespace
{

// The instant the embedded server reports after fixServerClock; local clocks are set relative to
// it.
const QDateTime kServerClock{QDate(2026, 12, 15), QTime(10, 30, 0)};

class EntryPointsTest : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        loadModule();
        // Runs once per opening. The title number is the count of earlier forms plus one, so the
        // first form is "estação 1".
        setStationFactory([this](QWidget *owner) {
            auto form = std::make_unique<QDialog>(owner);
            form->setWindowTitle(QStringLiteral("estação %1").arg(m_forms.size() + 1));
            // The QPointer becomes null when the dialog is destroyed, which lets tests tell live
            // forms from destroyed ones.
            m_forms.emplace_back(form.get());
            QObject::connect(form.get(), &QObject::destroyed, [this] { ++m_destroyed; });
            return form;
        });
        // Discards message boxes recorded before this test, so its record starts empty.
        MessageBox::takeAnswered();
    }

    void TearDown() override
    {
        // Clears an answer a test queued but never used, so it cannot reach the next test.
        MessageBox::setNextAnswer(QMessageBox::NoButton);
        unloadModule();
        ModuleFixture::TearDown();
    }

    void connectModule(const QString &company = QStringLiteral("1"))
    {
        const QByteArray text = connectionText(company);
        dbSyncXE(text.constData());
    }

    static zanto::db::Connection &mainConnection() { return globalLibrary().DBXConnection; }

    // Reads the company selected in the database session through the package function, not through
    // the connection parameters.
    static double currentCompany()
    {
        zanto::db::Statement query(mainConnection(),
                                   QStringLiteral("select ZANTO.PKG_ZANTO.Get_Empresa EMPRESA from dual"));
        query.open();
        return query.field(QStringLiteral("EMPRESA")).toDouble();
    }

    static void fixServerClock()
    {
        // The cast yields null if the main connection is not the embedded engine; the ASSERT then
        // returns from this helper only.
        auto *embedded = dynamic_cast<zanto::db::EmbeddedConnection *>(mainConnection().backendConnection());
        ASSERT_NE(embedded, nullptr);
        embedded->database().setClock([] { return kServerClock; });
    }

    // Opens the station modal and closes whatever modal window runs from a
    // timer; returns the titles of the windows it closed.
    static QStringList openModalAndClose()
    {
        QStringList closed;
        // The opening call below blocks in the modal loop, so the timer's handler runs inside that
        // loop and closes whichever window is modal at that moment.
        QTimer closer;
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, [&closed] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                closed << modal->windowTitle();
                modal->close();
            }
        });
        // A zero-interval single shot fires once, as soon as events are processed, which happens
        // inside the modal call.
        closer.start(0);
        exFPontoControleRastreabilidade1(true);
        return closed;
    }

    std::vector<QPointer<QDialog>> m_forms;
    int m_destroyed = 0;
};

TEST_F(EntryPointsTest, ModalOpeningChecksTheServerClockAgainstTheLocalOne)
{
    connectModule();
    fixServerClock();
    // Offsets are in seconds.
    constexpr qint64 minute = 60;
    constexpr qint64 hour = 60 * minute;
    struct Case {
        const char *what;
        qint64 localMinusServer;
        bool shown;
    };
    // The limit is inclusive: up to exactly three hours either way the form is shown, one minute
    // more and it is refused. For example, -10800 puts the local clock at 07:30 against the
    // server's 10:30, and the form is still shown.
    const Case cases[] = {
        {"server 2:59 ahead", -(2 * hour + 59 * minute), true},
        {"server 2:59 behind", 2 * hour + 59 * minute, true},
        {"server exactly 3:00 ahead", -3 * hour, true},
        {"server exactly 3:00 behind", 3 * hour, true},
        {"server 3:01 ahead", -(3 * hour + minute), false},
        {"server 3:01 behind", 3 * hour + minute, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A negative offset puts the local clock behind, meaning the server is ahead.
        const QDateTime local = kServerClock.addSecs(c.localMinusServer);
        setLocalClock([local] { return local; });
        // Only the warning consumes this answer; when the form is shown it stays queued and is
        // cleared further down.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        const std::size_t before = m_forms.size();

        const QStringList closed = openModalAndClose();

        // A form is created on every call, even when the clock check refuses it.
        ASSERT_EQ(m_forms.size(), before + 1);
        // In both outcomes the form is gone by the time the modal call returns.
        EXPECT_TRUE(m_forms.back().isNull()) << "the form is destroyed before the call returns";
        // After a modal opening, the module's current-form pointer is null.
        EXPECT_EQ(F_PontoControleRastreabilidade1(), nullptr);
        const std::vector<MessageBox::Shown> boxes = MessageBox::takeAnswered();
        if (c.shown) {
            EXPECT_EQ(closed, QStringList{QStringLiteral("estação %1").arg(before + 1)});
            EXPECT_TRUE(boxes.empty());
            MessageBox::setNextAnswer(QMessageBox::NoButton);
        } else {
            EXPECT_TRUE(closed.isEmpty());
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
            EXPECT_EQ(boxes[0].text,
                      QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
            EXPECT_EQ(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
    }
}

TEST_F(EntryPointsTest, TwoModalOpeningsCreateAndDestroyTwoForms)
{
    connectModule();
    fixServerClock();
    setLocalClock([] { return kServerClock; });

    // Each opening creates a new dialog, so the second one is numbered 2.
    EXPECT_EQ(openModalAndClose(), QStringList{QStringLiteral("estação 1")});
    EXPECT_EQ(m_destroyed, 1);
    EXPECT_EQ(openModalAndClose(), QStringList{QStringLiteral("estação 2")});
    EXPECT_EQ(m_destroyed, 2);
    ASSERT_EQ(m_forms.size(), 2u);
}

// Not connected at all: a modeless opening must not need the database.
TEST_F(EntryPointsTest, ModelessOpeningShowsAtOnceWithoutClockCheck)
{
    // Counts local clock reads to show the modeless path never consults the clock.
    int localClockReads = 0;
    setLocalClock([&localClockReads] {
        ++localClockReads;
        // Two days off, which a modal opening would refuse.
        return kServerClock.addDays(2);
    });
    // If this answer is still queued at the end, no message box was shown.
    MessageBox::setNextAnswer(QMessageBox::Ok);

    exFPontoControleRastreabilidade1(false);
    exFPontoControleRastreabilidade1(false);

    ASSERT_EQ(m_forms.size(), 2u);
    ASSERT_FALSE(m_forms[0].isNull());
    ASSERT_FALSE(m_forms[1].isNull());
    EXPECT_TRUE(m_forms[0]->isVisible());
    EXPECT_TRUE(m_forms[1]->isVisible());
    EXPECT_FALSE(m_forms[0]->isModal());
    // Modeless forms are parented to the module's main window, which itself stays hidden.
    EXPECT_EQ(m_forms[0]->parentWidget(), moduleMainWindow());
    // The module's current-form pointer follows the latest opening.
    EXPECT_EQ(F_PontoControleRastreabilidade1(), m_forms[1].data());
    EXPECT_FALSE(moduleMainWindow()->isVisible());
    EXPECT_EQ(localClockReads, 0);
    EXPECT_TRUE(MessageBox::hasNextAnswer()) << "no message box was shown";

    // Closing only hides the form; it is destroyed by unloadModule below.
    m_forms[0]->close();
    EXPECT_FALSE(m_forms[0].isNull()) << "closing only hides it";
    EXPECT_FALSE(m_forms[0]->isVisible());

    unloadModule();
    EXPECT_TRUE(m_forms[0].isNull());
    EXPECT_TRUE(m_forms[1].isNull());
}

TEST_F(EntryPointsTest, ConnectingSelectsTheDefaultCompany)
{
    struct Case {
        const char *what;
        QByteArray text;
        double company;
        bool hasParam;
    };
    // An empty or missing company leaves no DEFAULT COMPANY parameter, while any other text is
    // stored. Any value that is not a company code selects 0.
    const Case cases[] = {
        {"12", connectionText(QStringLiteral("12")), 12, true},
        {"empty", connectionText(QString()), 0, false},
        {"not a number", connectionText(QStringLiteral("abc")), 0, true},
        // The number parser reads these, but no company has such a code.
        {"infinity", connectionText(QStringLiteral("inf")), 0, true},
        {"not a number by name", connectionText(QStringLiteral("nan")), 0, true},
        {"missing", connectionText(QStringLiteral("1")).replace("\r\nDEFAULT COMPANY=1", ""), 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases reconnect within one test, so each case also shows that a new connection
        // replaces the company left by the previous case, for example 12 followed by empty gives
        // 0.
        dbSyncXE(c.text.constData());
        EXPECT_EQ(currentCompany(), c.company);
        EXPECT_EQ(mainConnection().hasParam(QStringLiteral("DEFAULT COMPANY")), c.hasParam);
    }
}

TEST_F(EntryPointsTest, ReconnectingSelectsTheDefaultCompanyAgain)
{
    connectModule(QStringLiteral("12"));
    // setEmpresa changes the session's company but not the stored DEFAULT COMPANY parameter.
    setEmpresa(7);
    EXPECT_EQ(currentCompany(), 7);
    EXPECT_EQ(mainConnection().param(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("12"));

    // Reconnecting applies the default from the text again, so 7 goes back to 12.
    connectModule(QStringLiteral("12"));
    EXPECT_EQ(currentCompany(), 12);
}

TEST_F(EntryPointsTest, ConfigurationReadableByOthersIsRefused)
{
    // Adding ReadOther makes the module refuse the configuration before it opens the connection.
    writeConfig(QLatin1String(kRolePassword), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const QByteArray text = connectionText(QStringLiteral("1"));
    try {
        dbSyncXE(text.constData());
        FAIL() << "connected with a configuration file others can read";
    } catch (const std::exception &e) {
        EXPECT_EQ(
            QString::fromUtf8(e.what()),
            QStringLiteral("O arquivo de configuração %1 pode ser lido ou alterado por outros usuários. "
                           "Restrinja o acesso ao dono (chmod 600).")
                .arg(configPath()));
    }
    EXPECT_FALSE(mainConnection().isOpen());
}

TEST_F(EntryPointsTest, WrongPasswordReachesTheCaller)
{
    // A wrong station password; the error must start with the database code and must not contain
    // the password.
    const QByteArray text = connectionText(QStringLiteral("1"), QStringLiteral("senha-errada"));
    try {
        dbSyncXE(text.constData());
        FAIL() << "connected with a wrong password";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("ORA-01017"))) << e.what();
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("senha-errada")));
    }
    EXPECT_FALSE(mainConnection().isOpen());
}

TEST_F(EntryPointsTest, EntryPointsAfterLibExitFindNoDataModule)
{
    // After libExit the data module is gone, and the entry points throw instead of using it.
    libExit();
    EXPECT_EQ(Global_Library(), nullptr);
    const QByteArray text = connectionText(QStringLiteral("1"));
    EXPECT_THROW(dbSyncXE(text.constData()), std::exception);
    EXPECT_THROW(setEmpresa(1), std::exception);
}

} // namespace
} // namespace pcr1::test
