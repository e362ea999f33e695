// The serial port stand-in: PORT.INI, device names, ports held elsewhere,
// and a device that disappears while open.

#include "SerialTestSupport.h"

#include "session/ComDataPacket.h"
#include "session/ComPort.h"
#include "session/SerialDevice.h"
#include "session/widgets/ComLed.h"

#include <QSerialPort>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pcr1::test
{

namespace
{

// Positional order: port, baud rate, data bits, stop bits, parity, flow control.
ComPortSettings settingsOf(const QString &port, qint32 baud, QSerialPort::DataBits data,
                           QSerialPort::StopBits stop, QSerialPort::Parity parity,
                           QSerialPort::FlowControl flow)
{
    return {port, baud, data, stop, parity, flow};
}

// A failed ASSERT here returns only from this helper; the calling test carries on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
}

} // namespace

TEST(ComPortSettingsFile, StoredSettingsReadBack)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("PORT.INI"));
    // The cases cover a custom rate of 12345, Windows and Unix device names, every parity and
    // every flow control.
    const ComPortSettings cases[] = {
        settingsOf(QStringLiteral("COM3"), 19200, QSerialPort::Data7, QSerialPort::TwoStop,
                   QSerialPort::EvenParity, QSerialPort::HardwareControl),
        settingsOf(QStringLiteral("/dev/ttyUSB0"), 12345, QSerialPort::Data5, QSerialPort::OneAndHalfStop,
                   QSerialPort::MarkParity, QSerialPort::SoftwareControl),
        settingsOf(QStringLiteral("\\\\.\\COM10"), 115200, QSerialPort::Data8, QSerialPort::OneStop,
                   QSerialPort::SpaceParity, QSerialPort::NoFlowControl),
        settingsOf(QStringLiteral("COM1"), 2400, QSerialPort::Data6, QSerialPort::OneStop,
                   QSerialPort::OddParity, QSerialPort::NoFlowControl),
    };
    for (const ComPortSettings &settings : cases) {
        // Each case is stored and then read back by a fresh port with the same object name, which
        // is the name the INI section is found under.
        TComPort stored;
        stored.setObjectName(QStringLiteral("ComPort"));
        stored.setSettings(settings);
        ASSERT_TRUE(stored.storeSettings(ini));

        TComPort loaded;
        loaded.setObjectName(QStringLiteral("ComPort"));
        loaded.loadSettings(ini);
        EXPECT_EQ(loaded.settings(), settings) << settings.port.toStdString() << " " << settings.baudRate;
    }
}

TEST(ComPortSettingsFile, KeysOfThePortSectionAndCustomRateOnlyWhenCustom)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("PORT.INI"));
    TComPort barcode;
    barcode.setObjectName(QStringLiteral("ComPort"));
    barcode.setSettings(settingsOf(QStringLiteral("COM2"), 12345, QSerialPort::Data7, QSerialPort::TwoStop,
                                   QSerialPort::EvenParity, QSerialPort::HardwareControl));
    TComPort rfid;
    rfid.setObjectName(QStringLiteral("ComPortRFID"));
    rfid.setPort(QStringLiteral("COM4"));
    // Both ports write to the same file, each under its own object name.
    ASSERT_TRUE(barcode.storeSettings(ini));
    ASSERT_TRUE(rfid.storeSettings(ini));

    {
        QSettings file(ini, QSettings::IniFormat);
        EXPECT_EQ(file.childGroups(),
                  (QStringList{QStringLiteral("ComPort"), QStringLiteral("ComPortRFID")}));
        file.beginGroup(QStringLiteral("ComPort"));
        // A custom rate is stored as BaudRate=Custom plus a CustomBaudRate key.
        EXPECT_EQ(file.childKeys(), (QStringList{"BaudRate", "CustomBaudRate", "DataBits", "FlowControl",
                                                 "Parity", "Port", "StopBits"}));
        EXPECT_EQ(file.value("BaudRate").toString(), QStringLiteral("Custom"));
        EXPECT_EQ(file.value("CustomBaudRate").toString(), QStringLiteral("12345"));
        EXPECT_EQ(file.value("Port").toString(), QStringLiteral("COM2"));
        file.endGroup();
        EXPECT_EQ(file.value("ComPortRFID/Port").toString(), QStringLiteral("COM4"));
        // The port that only had its device set writes no CustomBaudRate key.
        EXPECT_FALSE(file.contains("ComPortRFID/CustomBaudRate"));
    }

    // Going back to a standard rate and storing again removes the custom key from the same file.
    barcode.setBaudRate(9600);
    ASSERT_TRUE(barcode.storeSettings(ini));
    QSettings file(ini, QSettings::IniFormat);
    EXPECT_EQ(file.value("ComPort/BaudRate").toString(), QStringLiteral("9600"));
    EXPECT_FALSE(file.contains("ComPort/CustomBaudRate"));
}

TEST(ComPortSettingsFile, NonsenseLeavesTheDesignSettings)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("PORT.INI"));
    // Bad values, broken headers, binary bytes and a file holding only another port's section must
    // each leave the default settings.
    const QByteArray contents[] = {
        "[ComPort]\nPort=\nBaudRate=fast\nCustomBaudRate=-5\nStopBits=3\nDataBits=99\nParity=maybe\n"
        "FlowControl=%%%\n",
        "[ComPort]\nBaudRate=Custom\nCustomBaudRate=99999999999\nStopBits=1,5\nDataBits=4\nParity=\n",
        "[ComPort]\nBaudRate=-9600\nDataBits=8.5\nStopBits=\"\"\nParity=Odd,Even\nFlowControl=Hardware,x\n",
        "[ComPort\n\x01\x02\x03=\xff\xfe\n[[[\n=\n",
        QByteArrayLiteral("\x00\xff\x13\x37[ComPort]\x00\x01\x00=\xfe"),
        "[OutraPorta]\nPort=COM9\nBaudRate=19200\n",
    };
    for (const QByteArray &content : contents) {
        // The same file is overwritten for each content.
        writeFile(ini, content);
        TComPort port;
        port.setObjectName(QStringLiteral("ComPort"));
        port.loadSettings(ini);
        EXPECT_EQ(port.settings(), ComPortSettings{}) << content.toStdString();
    }
}

TEST(ComPortSettingsFile, StoringWhereNoFileCanBeWrittenFails)
{
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("arquivo"));
    // A regular file stands where the folder should be, so no file can be created under it and
    // storing returns false.
    writeFile(notAFolder, "x");
    TComPort port;
    port.setObjectName(QStringLiteral("ComPort"));
    EXPECT_FALSE(port.storeSettings(notAFolder + QStringLiteral("/PORT.INI")));
}

TEST(SerialDeviceNames, MapToDevices)
{
    QTemporaryDir dir;
    // An existing file, so that its upper-cased path can be matched back to the real one.
    writeFile(dir.filePath(QStringLiteral("leitorUsb")), {});
    // COMn maps to /dev/ttyS(n-1) regardless of case, surrounding spaces or a "\\.\" prefix, so
    // COM10 gives /dev/ttyS9. Other names get /dev/ prepended unless they already have it, NULL
    // gives /dev/null, and empty gives empty.
    const struct {
        QString name;
        QString device;
    } cases[] = {
        {QStringLiteral("COM1"), QStringLiteral("/dev/ttyS0")},
        {QStringLiteral("com10"), QStringLiteral("/dev/ttyS9")},
        {QStringLiteral("\\\\.\\COM3"), QStringLiteral("/dev/ttyS2")},
        {QStringLiteral(" COM2 "), QStringLiteral("/dev/ttyS1")},
        {QStringLiteral("/dev/ttyNAOEXISTE7"), QStringLiteral("/dev/ttyNAOEXISTE7")},
        {QStringLiteral("ttyNAOEXISTE7"), QStringLiteral("/dev/ttyNAOEXISTE7")},
        {QStringLiteral("NULL"), QStringLiteral("/dev/null")},
        // The device parameters upper-case the names they hold.
        {dir.filePath(QStringLiteral("leitorUsb")).toUpper(), dir.filePath(QStringLiteral("leitorUsb"))},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(serial::devicePath(c.name), c.device) << c.name.toStdString();
}

TEST(SerialDeviceNames, MissingFreeAndHeldPorts)
{
    QTemporaryDir dir;
    SerialPair pair(dir.path());
    ASSERT_TRUE(pair.start());
    writeFile(dir.filePath(QStringLiteral("arquivo")), "x");

    // A name that does not exist and a regular file both count as Missing.
    EXPECT_EQ(serial::deviceState(dir.filePath(QStringLiteral("nada"))), serial::DeviceState::Missing);
    EXPECT_EQ(serial::deviceState(dir.filePath(QStringLiteral("arquivo"))), serial::DeviceState::Missing);
    // socat holds both ends of the pair, but as the device's far end.
    EXPECT_EQ(serial::deviceState(pair.portPath()), serial::DeviceState::Free);
    EXPECT_EQ(serial::deviceState(pair.portPath().toUpper()), serial::DeviceState::Free);

    {
        // A port held open by another QSerialPort is Busy until the block ends and that port is
        // destroyed.
        QSerialPort other(pair.portPath());
        ASSERT_TRUE(other.open(QIODevice::ReadWrite));
        EXPECT_EQ(serial::deviceState(pair.portPath()), serial::DeviceState::Busy);
    }
    EXPECT_EQ(serial::deviceState(pair.portPath()), serial::DeviceState::Free);

    // A program that opens it without claiming it.
    QProcess holder;
    // The child process holds the device open as its standard input until it is killed.
    holder.setStandardInputFile(pair.portPath());
    holder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(holder.waitForStarted(WaitTimeout));
    EXPECT_EQ(serial::deviceState(pair.portPath()), serial::DeviceState::Busy);
    holder.kill();
    holder.waitForFinished(WaitTimeout);
    EXPECT_EQ(serial::deviceState(pair.portPath()), serial::DeviceState::Free);
}

TEST(ComPortDevice, OpeningAPortHeldElsewhereFails)
{
    QTemporaryDir dir;
    SerialPair pair(dir.path());
    ASSERT_TRUE(pair.start());
    TComPort first;
    first.setPort(pair.portPath());
    ASSERT_NO_THROW(first.open());
    TComPort second;
    second.setPort(pair.portPath());
    // The second open throws while the first holds the device, and succeeds once the first closes
    // it.
    EXPECT_THROW(second.open(), ComPortError);
    EXPECT_FALSE(second.connected());
    first.close();
    EXPECT_NO_THROW(second.open());
    EXPECT_TRUE(second.connected());
}

TEST(ComPortDevice, LampFollowsThePortAndADeviceThatDisappears)
{
    QTemporaryDir dir;
    SerialPair pair(dir.path());
    ASSERT_TRUE(pair.start());
    TComPort port;
    port.setObjectName(QStringLiteral("ComPort"));
    port.setPort(pair.portPath());
    TComDataPacket splitter;
    splitter.setComPort(&port);
    splitter.setStopString(QStringLiteral("\r"));
    QSignalSpy packets(&splitter, &TComDataPacket::packet);
    TComLed lamp;
    lamp.setComPort(&port);
    EXPECT_FALSE(lamp.isLit());

    ASSERT_NO_THROW(port.open());
    EXPECT_TRUE(lamp.isLit());
    ASSERT_TRUE(pair.send("A1\r"));
    ASSERT_TRUE(packets.wait(WaitTimeout));

    // Stopping the pair removes the device; the open port must notice on its own and go out of the
    // connected state.
    pair.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !port.connected(); }, WaitTimeout));
    EXPECT_FALSE(lamp.isLit());
    EXPECT_THROW(port.open(), ComPortError); // still gone
    EXPECT_FALSE(lamp.isLit());

    // The same port object opens again once the device is back.
    ASSERT_TRUE(pair.start());
    ASSERT_NO_THROW(port.open());
    EXPECT_TRUE(lamp.isLit());
    ASSERT_TRUE(pair.send("B2\r"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return packets.size() == 2; }, WaitTimeout));
    // The first argument of the second emission of the packet signal.
    EXPECT_EQ(packets.at(1).at(0).toString(), QStringLiteral("B2"));

    port.close();
    EXPECT_FALSE(lamp.isLit());
}

TEST(ComPortDevice, LampOfAPortAlreadyOpenIsLit)
{
    QTemporaryDir dir;
    SerialPair pair(dir.path());
    ASSERT_TRUE(pair.start());
    TComLed lamp;
    {
        TComPort port;
        port.setPort(pair.portPath());
        ASSERT_NO_THROW(port.open());
        // Attaching to a port that is already open lights the lamp straight away.
        lamp.setComPort(&port);
        EXPECT_TRUE(lamp.isLit());
    }
    // Destroying the port at the end of the block turns the lamp off and clears its port pointer.
    EXPECT_FALSE(lamp.isLit());
    EXPECT_EQ(lamp.comPort(), nullptr);
}

} // namespace pcr1::test
