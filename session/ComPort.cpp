/*
 * Wraps a QSerialPort owned as a child. Settings live in one ComPortSettings value that each
 * single setter replaces whole through setSettings; they reach the device at once while it is
 * open, otherwise at the next open. open checks the device's state through the serial helpers
 * before opening, so a missing or busy device yields its own ComPortError. Received bytes gather
 * in m_pending and are emitted by one queued call, and a read, write or resource error marks the
 * port lost and closes it from another queued call. storeSettings and loadSettings map the
 * settings to and from PORT.INI texts.
 */
#include "session/ComPort.h"

#include "session/SerialDevice.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QSettings>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace pcr1
{

Q_LOGGING_CATEGORY(lcSerial, "pcr1.serial")

namespace
{

// Rates above this are no serial reader's; a larger number in PORT.INI is
// taken for damage.
constexpr qint32 MaxBaudRate = 4'000'000;

// Key names of PORT.INI; storeSettings writes them and loadSettings reads them under the section
// named after the object.
const QString KeyPort = QStringLiteral("Port");
const QString KeyBaudRate = QStringLiteral("BaudRate");
const QString KeyCustomBaudRate = QStringLiteral("CustomBaudRate");
const QString KeyStopBits = QStringLiteral("StopBits");
const QString KeyDataBits = QStringLiteral("DataBits");
const QString KeyParity = QStringLiteral("Parity");
const QString KeyFlowControl = QStringLiteral("FlowControl");
const QString CustomText = QStringLiteral("Custom");

// Candidates fromText tries when reading a text back; a value missing here can be written but not
// read.
constexpr std::array StopBitsValues{QSerialPort::OneStop, QSerialPort::OneAndHalfStop, QSerialPort::TwoStop};
constexpr std::array ParityValues{QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity,
                                  QSerialPort::MarkParity, QSerialPort::SpaceParity};
constexpr std::array FlowControlValues{QSerialPort::NoFlowControl, QSerialPort::HardwareControl,
                                       QSerialPort::SoftwareControl};

// The value whose text matches, without regard to case.
template <typename Enum, std::size_t N>
std::optional<Enum> fromText(const std::array<Enum, N> &values, QString (*toText)(Enum), const QString &text)
{
    // Compares each value's PORT.INI text, case aside: "odd" finds OddParity; an unknown text
    // gives nullopt, so the caller keeps its setting.
    for (Enum value : values) {
        if (toText(value).compare(text, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

std::optional<qint32> baudRateFromText(const QString &text)
{
    bool ok = false;
    const qint32 rate = text.toInt(&ok);
    // Rejects non-numbers, zero, negatives and anything above MaxBaudRate: "9600" gives 9600,
    // while "0" or "fast" gives nullopt.
    if (!ok || rate <= 0 || rate > MaxBaudRate)
        return std::nullopt;
    return rate;
}

QString describe(const QString &port)
{
    const QString device = serial::devicePath(port);
    // When the name maps to a different device path both are shown; otherwise only the quoted
    // name.
    return device.isEmpty() || device == port ? QStringLiteral("\"%1\"").arg(port)
                                              : QStringLiteral("\"%1\" (%2)").arg(port, device);
}

} // namespace

TComPort::TComPort(QObject *parent) : QObject(parent), m_serial(new QSerialPort(this))
{
    m_serial->setReadBufferSize(ReadBufferSize);
    connect(m_serial, &QSerialPort::readyRead, this, &TComPort::readAvailable);
    connect(m_serial, &QSerialPort::errorOccurred, this, &TComPort::handleError);
}

TComPort::~TComPort()
{
    close();
}

void TComPort::setSettings(const ComPortSettings &settings)
{
    // Stored first, so a closed port picks it up at the next open, which calls applySettings.
    m_settings = settings;
    if (connected())
        applySettings();
}

void TComPort::setPort(const QString &port)
{
    // Each single setter copies all settings, changes one and goes through setSettings, so an open
    // port is reconfigured the same way.
    ComPortSettings s = m_settings;
    s.port = port;
    setSettings(s);
}

void TComPort::setBaudRate(qint32 baudRate)
{
    ComPortSettings s = m_settings;
    s.baudRate = baudRate;
    setSettings(s);
}

void TComPort::setDataBits(QSerialPort::DataBits dataBits)
{
    ComPortSettings s = m_settings;
    s.dataBits = dataBits;
    setSettings(s);
}

void TComPort::setStopBits(QSerialPort::StopBits stopBits)
{
    ComPortSettings s = m_settings;
    s.stopBits = stopBits;
    setSettings(s);
}

void TComPort::setParity(QSerialPort::Parity parity)
{
    ComPortSettings s = m_settings;
    s.parity = parity;
    setSettings(s);
}

void TComPort::setFlowControl(QSerialPort::FlowControl flowControl)
{
    ComPortSettings s = m_settings;
    s.flowControl = flowControl;
    setSettings(s);
}

void TComPort::open()
{
    if (connected())
        return;
    // Checking first lets the message name the cause.
    switch (serial::deviceState(m_settings.port)) {
    case serial::DeviceState::Missing:
        throw ComPortError(
            QStringLiteral("The serial port %1 does not exist.").arg(describe(m_settings.port)));
    case serial::DeviceState::Busy:
        throw ComPortError(QStringLiteral("The serial port %1 is in use by another program.")
                               .arg(describe(m_settings.port)));
    case serial::DeviceState::Free:
        break;
    }
    // The logical name becomes a device path, and settings are applied before open so the device
    // starts with them.
    m_serial->setPortName(serial::devicePath(m_settings.port));
    applySettings();
    // Cleared before opening so a loss handled in an earlier session does not suppress handling of
    // a new one.
    m_lost = false;
    if (!m_serial->open(QIODevice::ReadWrite)) {
        throw ComPortError(QStringLiteral("The serial port %1 could not be opened: %2")
                               .arg(describe(m_settings.port), m_serial->errorString()));
    }
    // The readers need neither line; pseudo-terminals refuse them, which is harmless.
    m_serial->setDataTerminalReady(false);
    // With hardware flow control the port drives RTS itself, so the line is left alone then.
    if (m_settings.flowControl != QSerialPort::HardwareControl)
        m_serial->setRequestToSend(false);
    // Leaves no error status from the line calls behind.
    m_serial->clearError();
    qCInfo(lcSerial) << "Serial port" << objectName() << "opened on" << m_serial->portName();
    Q_EMIT connectionChanged(true);
}

void TComPort::close()
{
    if (!m_serial->isOpen())
        return;
    m_serial->close();
    // Bytes not yet handed on are dropped; a delivery already queued then finds nothing and emits
    // nothing.
    m_pending.clear();
    qCInfo(lcSerial) << "Serial port" << objectName() << "closed.";
    Q_EMIT connectionChanged(false);
}

bool TComPort::connected() const
{
    return m_serial->isOpen();
}

void TComPort::clearBuffers()
{
    if (!connected())
        return;
    // Both the device's buffers and bytes gathered for a queued delivery go, so nothing received
    // before this reaches a receiver.
    m_serial->clear(QSerialPort::AllDirections);
    m_pending.clear();
}

void TComPort::applySettings()
{
    m_serial->setBaudRate(m_settings.baudRate);
    m_serial->setDataBits(m_settings.dataBits);
    // POSIX terminals know no 1.5 stop bits; a receiver needs only the
    // first stop bit, so one reads such a device as well.
#ifdef Q_OS_WIN
    m_serial->setStopBits(m_settings.stopBits);
#else
    m_serial->setStopBits(m_settings.stopBits == QSerialPort::OneAndHalfStop ? QSerialPort::OneStop
                                                                             : m_settings.stopBits);
#endif
    m_serial->setParity(m_settings.parity);
    m_serial->setFlowControl(m_settings.flowControl);
}

void TComPort::readAvailable()
{
    // Handed on later: the serial port announces no new bytes while its own
    // announcement is still running, which would hold back every byte that
    // arrives while a receiver runs the event loop.
    m_pending += m_serial->readAll();
    // While a delivery is queued, new bytes only join m_pending; one queued call hands on
    // everything gathered by the time it runs.
    if (m_pending.isEmpty() || m_deliveryQueued)
        return;
    m_deliveryQueued = true;
    QMetaObject::invokeMethod(this, &TComPort::deliver, Qt::QueuedConnection);
}

void TComPort::deliver()
{
    // Cleared first, so bytes arriving while receivers run queue a fresh delivery.
    m_deliveryQueued = false;
    const QByteArray data = std::exchange(m_pending, {});
    if (!data.isEmpty())
        Q_EMIT dataReceived(data);
}

void TComPort::handleError(QSerialPort::SerialPortError error)
{
    // Only errors that mean the device is gone matter here; all others are ignored.
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        break;
    default:
        return;
    }
    // The device went away; the port keeps failing until it is closed. It is
    // closed outside the port's own notification, which must not delete it.
    if (m_lost || !m_serial->isOpen())
        return;
    m_lost = true;
    qCWarning(lcSerial) << "Serial port" << objectName() << "lost its device" << m_serial->portName() << "("
                        << m_serial->errorString() << "); closing it.";
    // The lambda runs from the event loop with this object as context; if open ran again meanwhile
    // it cleared m_lost, and the new session stays open.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_lost)
                close();
        },
        Qt::QueuedConnection);
}

bool TComPort::storeSettings(const QString &iniFile) const
{
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.beginGroup(objectName());
    ini.setValue(KeyPort, m_settings.port);
    // A standard rate is written as its number; any other is written as "Custom" with the number
    // under CustomBaudRate, and a stale CustomBaudRate is removed.
    if (standardBaudRates().contains(m_settings.baudRate)) {
        ini.setValue(KeyBaudRate, QString::number(m_settings.baudRate));
        ini.remove(KeyCustomBaudRate);
    } else {
        ini.setValue(KeyBaudRate, CustomText);
        ini.setValue(KeyCustomBaudRate, QString::number(m_settings.baudRate));
    }
    ini.setValue(KeyStopBits, stopBitsText(m_settings.stopBits));
    ini.setValue(KeyDataBits, QString::number(int(m_settings.dataBits)));
    ini.setValue(KeyParity, parityText(m_settings.parity));
    ini.setValue(KeyFlowControl, flowControlText(m_settings.flowControl));
    ini.endGroup();
    // sync writes now, so status reflects the outcome of this call's writes.
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        qCWarning(lcSerial) << "The settings of serial port" << objectName() << "could not be stored in"
                            << iniFile;
        return false;
    }
    return true;
}

void TComPort::loadSettings(const QString &iniFile)
{
    // A missing file changes nothing and does not call setSettings.
    if (!QFileInfo::exists(iniFile))
        return;
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.beginGroup(objectName());
    const auto text = [&ini](const QString &key) { return ini.value(key).toString().trimmed(); };

    ComPortSettings s = m_settings;
    if (const QString port = text(KeyPort); !port.isEmpty())
        s.port = port;
    const QString baud = text(KeyBaudRate);
    // Example: BaudRate=Custom with CustomBaudRate=250000 gives 250000; BaudRate=9600 gives 9600;
    // an unreadable rate keeps the current one.
    if (const auto rate = baudRateFromText(
            baud.compare(CustomText, Qt::CaseInsensitive) == 0 ? text(KeyCustomBaudRate) : baud))
        s.baudRate = *rate;
    bool ok = false;
    // Only 5 to 8 map onto QSerialPort::DataBits; anything else keeps the current value.
    if (const int bits = text(KeyDataBits).toInt(&ok); ok && bits >= 5 && bits <= 8)
        s.dataBits = QSerialPort::DataBits(bits);
    s.stopBits = fromText(StopBitsValues, &stopBitsText, text(KeyStopBits)).value_or(s.stopBits);
    s.parity = fromText(ParityValues, &parityText, text(KeyParity)).value_or(s.parity);
    s.flowControl =
        fromText(FlowControlValues, &flowControlText, text(KeyFlowControl)).value_or(s.flowControl);
    ini.endGroup();
    // One setSettings call applies the whole result, to the device too when the port is open.
    setSettings(s);
}

const QList<qint32> &TComPort::standardBaudRates()
{
    // Rates storeSettings writes as plain numbers; any other rate goes under CustomBaudRate.
    static const QList<qint32> rates{110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                     19200, 38400, 56000, 57600, 115200, 128000, 256000};
    return rates;
}

QString TComPort::stopBitsText(QSerialPort::StopBits stopBits)
{
    switch (stopBits) {
    case QSerialPort::OneAndHalfStop:
        return QStringLiteral("1.5");
    case QSerialPort::TwoStop:
        return QStringLiteral("2");
    default:
        return QStringLiteral("1");
    }
}

QString TComPort::parityText(QSerialPort::Parity parity)
{
    switch (parity) {
    case QSerialPort::OddParity:
        return QStringLiteral("Odd");
    case QSerialPort::EvenParity:
        return QStringLiteral("Even");
    case QSerialPort::MarkParity:
        return QStringLiteral("Mark");
    case QSerialPort::SpaceParity:
        return QStringLiteral("Space");
    default:
        return QStringLiteral("None");
    }
}

QString TComPort::flowControlText(QSerialPort::FlowControl flowControl)
{
    switch (flowControl) {
    case QSerialPort::HardwareControl:
        return QStringLiteral("Hardware");
    case QSerialPort::SoftwareControl:
        return QStringLiteral("Software");
    default:
        return QStringLiteral("None");
    }
}

} // namespace pcr1
