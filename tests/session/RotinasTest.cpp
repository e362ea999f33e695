// Device parameter rules without a database or a device: the workstation
// name, the parity and flow rules, the serial settings taken from a
// reader's parameters, and the temporary folder.

#include "SerialTestSupport.h"

#include "session/ComPort.h"
#include "session/Rotinas.h"

#include <QSettings>
#include <QSysInfo>

#include "support/EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <optional>

namespace pcr1::test
{

namespace
{

using namespace Rotinas;

// The port's settings before the reader's are applied; none of them is a
// value the cases below set, so a kept setting shows.
ComPortSettings previous()
{
    // Each value sits outside what the cases set: 56000 is not one of the six accepted rates and
    // Data6 is outside the ones tested as replaced.
    return {QStringLiteral("COM7"), 56000,
            QSerialPort::Data6,     QSerialPort::OneStop,
            QSerialPort::OddParity, QSerialPort::SoftwareControl};
}

// Applies a reader's configuration to a port that starts from previous(), then returns what the
// port ends up with.
ComPortSettings configured(const TConfiguracaoLeitor &leitor)
{
    TComPort port;
    port.setSettings(previous());
    configuraPorta(port, leitor);
    return port.settings();
}

} // namespace

TEST(RotinasNomeEstacao, ClientNameOrComputerName)
{
    const pcr1::test::EnvironmentGuard clientName("ClientName");
    // Fallback name: the host name cut to 15 characters and upper-cased.
    const QString computer = QSysInfo::machineHostName().left(15).toUpper();
    // A ClientName is used, trimmed and upper-cased, only when it is 4 to 15 characters long after
    // trimming and is not "Console" or "MS Sans Serif" written exactly so; "console" in lower case
    // passes, and "pc?1" keeps its question mark.
    const struct {
        std::optional<QString> client;
        QString expected;
    } cases[] = {
        {std::nullopt, computer},
        {QStringLiteral(""), computer},
        {QStringLiteral("   "), computer},
        {QStringLiteral("Console"), computer},
        {QStringLiteral("MS Sans Serif"), computer},
        {QStringLiteral("abc"), computer},
        {QStringLiteral(" abc "), computer},
        {QStringLiteral("ABCDEFGHIJKLMNOP"), computer}, // 16 characters do not fit
        {QStringLiteral("console"), QStringLiteral("CONSOLE")},
        {QStringLiteral("abcd"), QStringLiteral("ABCD")},
        {QStringLiteral("  estacao01  "), QStringLiteral("ESTACAO01")},
        {QStringLiteral("ABCDEFGHIJKLMNO"), QStringLiteral("ABCDEFGHIJKLMNO")},
        {QStringLiteral("pc?1"), QStringLiteral("PC?1")},
    };
    for (const auto &c : cases) {
        clientName.set(c.client);
        // The failure message shows the client value, or <unset> when the variable is removed.
        EXPECT_EQ(nomeEstacao(), c.expected) << c.client.value_or(QStringLiteral("<unset>")).toStdString();
    }
}

TEST(RotinasRegras, ParityByText)
{
    // Matching ignores case, accented letters included ("ÍMPAR" and "ímpar"), but needs the accent
    // and no leading space; anything unrecognised, the empty text too, gives ppEspaco.
    const struct {
        QString text;
        TParidadePeriferico parity;
    } cases[] = {
        {QStringLiteral("NENHUM"), TParidadePeriferico::ppNenhum},
        {QStringLiteral("nenhum"), TParidadePeriferico::ppNenhum},
        {QStringLiteral("Par"), TParidadePeriferico::ppPar},
        {QStringLiteral("ÍMPAR"), TParidadePeriferico::ppImpar},
        {QStringLiteral("ímpar"), TParidadePeriferico::ppImpar},
        {QStringLiteral("impar"), TParidadePeriferico::ppEspaco},
        {QStringLiteral("IMPAR"), TParidadePeriferico::ppEspaco},
        {QStringLiteral("marca"), TParidadePeriferico::ppMarca},
        {QStringLiteral("ESPAÇO"), TParidadePeriferico::ppEspaco},
        {QStringLiteral(" PAR"), TParidadePeriferico::ppEspaco},
        {QString(), TParidadePeriferico::ppEspaco},
    };
    for (const auto &c : cases)
        EXPECT_EQ(paridadePorTexto(c.text), c.parity) << c.text.toStdString();
}

TEST(RotinasRegras, FlowControlByText)
{
    // Only NENHUM, HARDWARE and SOFTWARE in any case are recognised; every other text gives
    // cfNenhum.
    const struct {
        QString text;
        TControleFluxo flow;
    } cases[] = {
        {QStringLiteral("NENHUM"), TControleFluxo::cfNenhum},
        {QStringLiteral("hardware"), TControleFluxo::cfHardware},
        {QStringLiteral("Software"), TControleFluxo::cfSoftware},
        {QStringLiteral("xon"), TControleFluxo::cfNenhum},
        {QStringLiteral("RTS/CTS"), TControleFluxo::cfNenhum},
        {QString(), TControleFluxo::cfNenhum},
    };
    for (const auto &c : cases)
        EXPECT_EQ(controleFluxoPorTexto(c.text), c.flow) << c.text.toStdString();
}

TEST(RotinasConfiguraPorta, BaudRatesOutsideTheSixListedKeepThePortsRate)
{
    const struct {
        qint32 configured;
        qint32 expected;
    } cases[] = {
        {2400, 2400}, {4800, 4800},  {9600, 9600},   {14400, 14400},  {19200, 19200}, {38400, 38400},
        {0, 56000},   {1200, 56000}, {57600, 56000}, {115200, 56000}, {-9600, 56000},
    };
    for (const auto &c : cases) {
        TConfiguracaoLeitor leitor;
        leitor.bitsSegundos = c.configured;
        EXPECT_EQ(configured(leitor).baudRate, c.expected) << c.configured;
    }
}

TEST(RotinasConfiguraPorta, DataBitsOutsideFiveToEightKeepThePorts)
{
    const struct {
        qint32 configured;
        QSerialPort::DataBits expected;
    } cases[] = {
        {5, QSerialPort::Data5}, {6, QSerialPort::Data6}, {7, QSerialPort::Data7}, {8, QSerialPort::Data8},
        {0, QSerialPort::Data6}, {4, QSerialPort::Data6}, {9, QSerialPort::Data6},
    };
    for (const auto &c : cases) {
        TConfiguracaoLeitor leitor;
        leitor.bitsDados = c.configured;
        EXPECT_EQ(configured(leitor).dataBits, c.expected) << c.configured;
    }
}

TEST(RotinasConfiguraPorta, StopBitsAreTwoUnlessOneOrOneAndAHalf)
{
    const struct {
        double configured;
        QSerialPort::StopBits expected;
    } cases[] = {
        {1, QSerialPort::OneStop}, {1.5, QSerialPort::OneAndHalfStop}, {2, QSerialPort::TwoStop},
        {0, QSerialPort::TwoStop}, {3, QSerialPort::TwoStop},          {1.2, QSerialPort::TwoStop},
    };
    for (const auto &c : cases) {
        TConfiguracaoLeitor leitor;
        leitor.bitsParada = c.configured;
        EXPECT_EQ(configured(leitor).stopBits, c.expected) << c.configured;
    }
}

TEST(RotinasConfiguraPorta, ParityAndFlowControlAreAlwaysSet)
{
    const struct {
        TParidadePeriferico parity;
        QSerialPort::Parity expected;
    } parities[] = {
        {TParidadePeriferico::ppNenhum, QSerialPort::NoParity},
        {TParidadePeriferico::ppPar, QSerialPort::EvenParity},
        {TParidadePeriferico::ppImpar, QSerialPort::OddParity},
        {TParidadePeriferico::ppMarca, QSerialPort::MarkParity},
        {TParidadePeriferico::ppEspaco, QSerialPort::SpaceParity},
    };
    // Each parity and flow value overrides the port's OddParity and SoftwareControl, so these two
    // are never kept.
    for (const auto &c : parities) {
        TConfiguracaoLeitor leitor;
        leitor.paridade = c.parity;
        EXPECT_EQ(configured(leitor).parity, c.expected) << int(c.parity);
    }
    const struct {
        TControleFluxo flow;
        QSerialPort::FlowControl expected;
    } flows[] = {
        {TControleFluxo::cfNenhum, QSerialPort::NoFlowControl},
        {TControleFluxo::cfHardware, QSerialPort::HardwareControl},
        {TControleFluxo::cfSoftware, QSerialPort::SoftwareControl},
    };
    for (const auto &c : flows) {
        TConfiguracaoLeitor leitor;
        leitor.controleFluxo = c.flow;
        EXPECT_EQ(configured(leitor).flowControl, c.expected) << int(c.flow);
    }
}

TEST(RotinasConfiguraPorta, EachReaderTakesItsOwnFields)
{
    TParametrizacaoPeriferico p;
    p.PortaComunicacaoLeitor = QStringLiteral("COM1");
    p.BitsSegundosLeitor = 4800;
    p.BitsParadaLeitor = 1;
    p.ParidadeLeitor = TParidadePeriferico::ppPar;
    p.StringFimLeitor = QStringLiteral("\r");
    p.PortaComunicacaoLeitor2 = QStringLiteral("COM2");
    p.BitsSegundosLeitor2 = 38400;
    p.BitsParadaLeitor2 = 1.5;
    p.ControleFluxoLeitor2 = TControleFluxo::cfHardware;
    p.StringInicioLeitor2 = QStringLiteral("[");
    p.PortaComunicacaoLeitorPH = QStringLiteral("COM3");

    // Fields left at their initial values show through: data bits keep the port's Data6, and the
    // first reader's flow control and the second reader's parity come out as none; the PH port is
    // used by neither.
    const ComPortSettings first = configured(configuracaoLeitor(p));
    EXPECT_EQ(first, (ComPortSettings{QStringLiteral("COM1"), 4800, QSerialPort::Data6, QSerialPort::OneStop,
                                      QSerialPort::EvenParity, QSerialPort::NoFlowControl}));
    EXPECT_EQ(configuracaoLeitor(p).stringFim, QStringLiteral("\r"));
    const ComPortSettings second = configured(configuracaoLeitor2(p));
    EXPECT_EQ(second,
              (ComPortSettings{QStringLiteral("COM2"), 38400, QSerialPort::Data6, QSerialPort::OneAndHalfStop,
                               QSerialPort::NoParity, QSerialPort::HardwareControl}));
    EXPECT_EQ(configuracaoLeitor2(p).stringInicio, QStringLiteral("["));
}

TEST(RotinasPastas, TemporaryFolderIsCreatedUnderTheSystemsTemporaryPath)
{
    TempPathGuard temp;
    // canonicalPath lets a temporary path reached through a symbolic link still compare equal; the
    // folder name ends in a slash.
    const QString expected = QDir(temp.path()).canonicalPath() + QStringLiteral("/QUIVORRA/");
    // The folder does not exist beforehand, so the call itself has to create it.
    ASSERT_FALSE(QFileInfo::exists(expected));
    EXPECT_EQ(diretorioTemporario(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
}

TEST(RotinasPastas, SettingsStoreGoesToTheFolderGivenOrTheTemporaryOne)
{
    TempPathGuard temp;
    QTemporaryDir other;
    TComPort port;
    port.setObjectName(QStringLiteral("ComPortRFID"));
    port.setPort(QStringLiteral("COM5"));

    // A folder of blanks counts as no folder, so the file goes to the temporary folder, under the
    // group named by the object name.
    gravaConfiguracaoPorta(port, QStringLiteral("  "), QString::fromLatin1(ArquivoPortas));
    EXPECT_EQ(QSettings(temp.portIni(), QSettings::IniFormat).value("ComPortRFID/Port").toString(),
              QStringLiteral("COM5"));

    // A folder that is given is used together with the file name that is given.
    gravaConfiguracaoPorta(port, other.path(), QStringLiteral("OUTRO.INI"));
    EXPECT_EQ(QSettings(other.filePath(QStringLiteral("OUTRO.INI")), QSettings::IniFormat)
                  .value("ComPortRFID/Port")
                  .toString(),
              QStringLiteral("COM5"));

    // A folder that cannot be written: nothing is raised.
    const QString notAFolder = other.filePath(QStringLiteral("OUTRO.INI"));
    // The folder path is actually a file, so nothing can be written there, yet the call returns
    // without throwing.
    EXPECT_NO_THROW(gravaConfiguracaoPorta(port, notAFolder, QString::fromLatin1(ArquivoPortas)));
}

} // namespace pcr1::test
