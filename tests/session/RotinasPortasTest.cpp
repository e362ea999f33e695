// The reader port routines and the port close routine against a real
// pseudo-terminal pair, with the warnings they show.

#include "SerialTestSupport.h"

#include "forms/MessageBox.h"
#include "session/ComDataPacket.h"
#include "session/ComPort.h"
#include "session/Rotinas.h"
#include "session/widgets/ComLed.h"
#include "session/widgets/RotinasPortas.h"

#include <QSerialPort>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace pcr1::test
{

namespace
{

using namespace Rotinas;

// Title of every warning box these routines show.
const QString Caption = QStringLiteral(".:: Advertência ::.");

// Warning text for a port that is missing or already taken, quoting the port name as given.
QString unavailable(const QString &port)
{
    return QStringLiteral("Porta de Comunicação parametrizada \"") + port +
           QStringLiteral("\" não existe ou está indisponível.");
}

struct RoutineRun {
    bool opened;
    std::vector<MessageBox::Shown> boxes;
};

// Runs a routine with the message boxes answered instead of shown.
RoutineRun withBoxesAnswered(const std::function<bool()> &routine)
{
    // Discards boxes recorded earlier, so the result holds only those shown during this routine.
    MessageBox::takeAnswered();
    // Every box raised while the routine runs is answered with Ok and recorded instead of shown;
    // NoButton afterwards clears the preset answer.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    const bool opened = routine();
    MessageBox::setNextAnswer(QMessageBox::NoButton);
    return {opened, MessageBox::takeAnswered()};
}

void expectWarning(const RoutineRun &run, const QString &text)
{
    // Any warning case must also report that nothing opened.
    EXPECT_FALSE(run.opened);
    // ASSERT stops here before boxes[0] is read when the count is wrong.
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(run.boxes[0].title, Caption);
    EXPECT_EQ(run.boxes[0].text, text);
}

using Routine = bool (*)(QObject *, TComDataPacket &, const TParametrizacaoPeriferico &, QWidget *);

// A barcode reader and an RFID reader on one pseudo-terminal pair each,
// the station's ports, splitters and lamps, and a temporary folder of the
// test's own.
class RotinasPortas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(reader.start());
        ComPort.setObjectName(QStringLiteral("ComPort"));
        ComPortRFID.setObjectName(QStringLiteral("ComPortRFID"));
        // Each lamp follows its own port; the tests check that it lights only while that port is
        // connected.
        ComLed1.setComPort(&ComPort);
        ComLedRFID.setComPort(&ComPortRFID);
    }

    // Both readers get the same port but different settings: 19200, 7 data bits, 2 stop bits, even
    // parity and software flow for the first, 9600 8 N 1 for the second.
    TParametrizacaoPeriferico parametrised(const QString &port) const
    {
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.TipoLeitor = QStringLiteral("S");
        p.PortaComunicacaoLeitor = port;
        p.BitsSegundosLeitor = 19200;
        p.BitsDadosLeitor = 7;
        p.BitsParadaLeitor = 2;
        p.ParidadeLeitor = TParidadePeriferico::ppPar;
        p.ControleFluxoLeitor = TControleFluxo::cfSoftware;
        p.StringInicioLeitor = QStringLiteral("\x02");
        p.StringFimLeitor = QStringLiteral("\x03");
        p.AtivaLeitor2 = 1;
        p.TipoLeitor2 = QStringLiteral("S");
        p.PortaComunicacaoLeitor2 = port;
        p.BitsSegundosLeitor2 = 9600;
        p.BitsDadosLeitor2 = 8;
        p.BitsParadaLeitor2 = 1;
        p.ParidadeLeitor2 = TParidadePeriferico::ppNenhum;
        return p;
    }

    // Creates the folder before the file; the QFile destructor closes and flushes it when the
    // helper returns, and a failed ASSERT here only returns from the helper.
    void writePortIni(const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(temp.portIni()).path());
        QFile file(temp.portIni());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    TempPathGuard temp;
    // Declared before reader, since reader is constructed from this folder's path.
    QTemporaryDir m_dir;
    SerialPair reader{m_dir.path()};
    TComPort ComPort;
    TComDataPacket ComDataPacket;
    TComLed ComLed1;
    TComPort ComPortRFID;
    TComDataPacket ComDataPacketRFID;
    TComLed ComLedRFID;
};

} // namespace

TEST_F(RotinasPortas, AnythingButASerialPortIsAnUnknownDevice)
{
    QObject notAPort;
    for (Routine routine : {Routine(&abrePortaLeitor), Routine(&abrePortaLeitor2)}) {
        // A QObject that is not a TComPort and a null pointer both get the unknown-device warning,
        // from both routines.
        for (QObject *object : {&notAPort, static_cast<QObject *>(nullptr)}) {
            const RoutineRun run = withBoxesAnswered(
                [&] { return routine(object, ComDataPacket, parametrised(reader.portPath()), nullptr); });
            expectWarning(
                run, QStringLiteral("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"));
        }
    }
}

TEST_F(RotinasPortas, FirstReaderOpensTheParametrisedPort)
{
    QSignalSpy packets(&ComDataPacket, &TComDataPacket::packet);
    const RoutineRun run = withBoxesAnswered(
        [&] { return abrePortaLeitor(&ComPort, ComDataPacket, parametrised(reader.portPath())); });

    EXPECT_TRUE(run.opened);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_TRUE(ComPort.connected());
    EXPECT_TRUE(ComLed1.isLit());
    // Shows how the parameters map: BitsParada 2 becomes TwoStop, ppPar becomes EvenParity and
    // cfSoftware becomes SoftwareControl.
    EXPECT_EQ(ComPort.settings(),
              (ComPortSettings{reader.portPath(), 19200, QSerialPort::Data7, QSerialPort::TwoStop,
                               QSerialPort::EvenParity, QSerialPort::SoftwareControl}));
    // The routine binds the splitter to the port it opened.
    EXPECT_EQ(ComDataPacket.comPort(), &ComPort);
    // Bytes before the start string are dropped, and the packet is the text between the start and
    // stop strings.
    ASSERT_TRUE(reader.send("ruido\x02"
                            "982000123456789\x03"));
    ASSERT_TRUE(packets.wait(WaitTimeout));
    EXPECT_EQ(packets.at(0).at(0).toString(), QStringLiteral("982000123456789"));
}

TEST_F(RotinasPortas, FirstReaderWarnsOfAMissingPort)
{
    const QString missing = m_dir.filePath(QStringLiteral("NAOEXISTE"));
    const RoutineRun run =
        withBoxesAnswered([&] { return abrePortaLeitor(&ComPort, ComDataPacket, parametrised(missing)); });
    expectWarning(run, unavailable(missing));
    EXPECT_FALSE(ComPort.connected());
    EXPECT_FALSE(ComLed1.isLit());
}

TEST_F(RotinasPortas, FirstReaderWarnsOfAPortHeldByAnotherProgram)
{
    // Another QSerialPort opens the pair's end first, so the routine's own open of the same path
    // fails.
    QSerialPort other(reader.portPath());
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    const RoutineRun run = withBoxesAnswered(
        [&] { return abrePortaLeitor(&ComPort, ComDataPacket, parametrised(reader.portPath())); });
    expectWarning(run, unavailable(reader.portPath()));
    EXPECT_FALSE(ComPort.connected());
    EXPECT_FALSE(ComLed1.isLit());
}

TEST_F(RotinasPortas, FirstReaderWithoutParametersTakesPortIniAndEmptyStrings)
{
    writePortIni("[ComPort]\nPort=" + reader.portPath().toUtf8() +
                 "\nBaudRate=4800\nDataBits=7\nStopBits=2\nParity=Odd\nFlowControl=None\n");
    // These strings are set beforehand so the test can see that the routine clears them.
    ComDataPacket.setStartString(QStringLiteral("["));
    ComDataPacket.setStopString(QStringLiteral("]"));
    QSignalSpy packets(&ComDataPacket, &TComDataPacket::packet);

    // Default parameters leave Parametrizado false, so the port settings come from the ComPort
    // group of PORT.INI.
    const RoutineRun run = withBoxesAnswered([&] { return abrePortaLeitor(&ComPort, ComDataPacket, {}); });

    EXPECT_TRUE(run.opened);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(ComPort.settings(),
              (ComPortSettings{reader.portPath(), 4800, QSerialPort::Data7, QSerialPort::TwoStop,
                               QSerialPort::OddParity, QSerialPort::NoFlowControl}));
    EXPECT_EQ(ComDataPacket.startString(), QString());
    EXPECT_EQ(ComDataPacket.stopString(), QString());
    ASSERT_TRUE(reader.send("[F3]"));
    ASSERT_TRUE(packets.wait(WaitTimeout));
    // With both strings cleared, the brackets stay in the packet.
    EXPECT_EQ(packets.at(0).at(0).toString(), QStringLiteral("[F3]"));
}

TEST_F(RotinasPortas, FirstReaderWithoutParametersWarnsOfThePortIniPort)
{
    const QString missing = m_dir.filePath(QStringLiteral("antiga"));
    // Only Port is given; the warning quotes the name read from the file.
    writePortIni("[ComPort]\nPort=" + missing.toUtf8() + "\n");
    const RoutineRun run = withBoxesAnswered([&] { return abrePortaLeitor(&ComPort, ComDataPacket, {}); });
    expectWarning(run, unavailable(missing));
}

TEST_F(RotinasPortas, OpeningAgainClosesAndStoresFirst)
{
    ASSERT_TRUE(withBoxesAnswered([&] {
                    return abrePortaLeitor(&ComPort, ComDataPacket, parametrised(reader.portPath()));
                }).opened);
    // The first open, with no earlier connection, stores nothing.
    ASSERT_FALSE(QFileInfo::exists(temp.portIni()));
    QSignalSpy connection(&ComPort, &TComPort::connectionChanged);

    const RoutineRun again = withBoxesAnswered(
        [&] { return abrePortaLeitor(&ComPort, ComDataPacket, parametrised(reader.portPath())); });

    EXPECT_TRUE(again.opened);
    // Opening an already connected port first closes it and then opens it again.
    EXPECT_EQ(connection.size(), 2); // closed, then opened
    // The settings stored when the port was closed carry the rate set by the first open.
    EXPECT_EQ(QSettings(temp.portIni(), QSettings::IniFormat).value("ComPort/BaudRate").toString(),
              QStringLiteral("19200"));
}

TEST_F(RotinasPortas, SecondReaderWarnsWhenThePortDoesNotOpen)
{
    const QString missing = m_dir.filePath(QStringLiteral("RFID"));
    const RoutineRun run = withBoxesAnswered(
        [&] { return abrePortaLeitor2(&ComPortRFID, ComDataPacketRFID, parametrised(missing)); });
    expectWarning(run, unavailable(missing));

    QSerialPort other(reader.portPath());
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    const RoutineRun held = withBoxesAnswered(
        [&] { return abrePortaLeitor2(&ComPortRFID, ComDataPacketRFID, parametrised(reader.portPath())); });
    expectWarning(held, unavailable(reader.portPath()));
    // After both failures the second reader's lamp is still off.
    EXPECT_FALSE(ComLedRFID.isLit());
}

TEST_F(RotinasPortas, SecondReaderSetsOnlyTheStringsItHas)
{
    const struct {
        QString start, stop;
        QString expectedStart, expectedStop;
    } cases[] = {
        {QString(), QString(), QStringLiteral("<"), QStringLiteral(">")},
        {QStringLiteral("["), QString(), QStringLiteral("["), QStringLiteral(">")},
        {QString(), QStringLiteral("\r\n"), QStringLiteral("<"), QStringLiteral("\r\n")},
    };
    for (const auto &c : cases) {
        // Reset every pass, so a string the routine leaves alone shows as "<" or ">".
        ComDataPacketRFID.setStartString(QStringLiteral("<"));
        ComDataPacketRFID.setStopString(QStringLiteral(">"));
        TParametrizacaoPeriferico p = parametrised(reader.portPath());
        p.StringInicioLeitor2 = c.start;
        p.StringFimLeitor2 = c.stop;
        const RoutineRun run =
            withBoxesAnswered([&] { return abrePortaLeitor2(&ComPortRFID, ComDataPacketRFID, p); });
        EXPECT_TRUE(run.opened);
        EXPECT_TRUE(run.boxes.empty());
        EXPECT_TRUE(ComLedRFID.isLit());
        EXPECT_EQ(ComDataPacketRFID.startString(), c.expectedStart);
        EXPECT_EQ(ComDataPacketRFID.stopString(), c.expectedStop);
    }
    QSignalSpy packets(&ComDataPacketRFID, &TComDataPacket::packet);
    // The last case left "<" as start and "\r\n" as stop, and neither appears in the packet.
    ASSERT_TRUE(reader.send("<"
                            "A0000000000000000000000000000982000123456789\r\n"));
    ASSERT_TRUE(packets.wait(WaitTimeout));
    EXPECT_EQ(packets.at(0).at(0).toString(), QStringLiteral("A0000000000000000000000000000982000123456789"));
}

TEST_F(RotinasPortas, CloseRoutineStoresTheSettingsOfAConnectedPortOnly)
{
    // A port that never connected writes no settings when closed.
    fechaPorta(&ComPort);
    EXPECT_FALSE(QFileInfo::exists(temp.portIni()));
    QObject notAPort;
    // A plain QObject and a null pointer are both accepted without a warning box or error.
    fechaPorta(&notAPort);
    fechaPorta(nullptr);

    ASSERT_TRUE(withBoxesAnswered([&] {
                    return abrePortaLeitor(&ComPort, ComDataPacket, parametrised(reader.portPath()));
                }).opened);
    fechaPorta(&ComPort);
    EXPECT_FALSE(ComPort.connected());
    EXPECT_FALSE(ComLed1.isLit());
    TComPort loaded;
    loaded.setObjectName(QStringLiteral("ComPort"));
    // loadSettings reads the group named by the object name; equality shows that closing stored
    // every setting.
    loaded.loadSettings(temp.portIni());
    EXPECT_EQ(loaded.settings(), ComPort.settings());
}

} // namespace pcr1::test
