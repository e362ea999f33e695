#pragma once

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <stdexcept>

namespace pcr1
{

Q_DECLARE_LOGGING_CATEGORY(lcSerial)

class ComPortError : public std::runtime_error
{
public:
    explicit ComPortError(const QString &message)
        : std::runtime_error(message.toUtf8().toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The basic settings of a serial port, as the set-up dialog shows them and
// PORT.INI keeps them. The defaults are the station's design settings.
struct ComPortSettings {
    QString port = QStringLiteral("COM1");
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;

    bool operator==(const ComPortSettings &) const = default;
};

// A serial port of the workstation, named by the port names of the device
// parameters ("COM1", "/dev/ttyUSB0"; see SerialDevice.h for the mapping).
// The object's name is its section in PORT.INI ("ComPort", "ComPortRFID").
// Received bytes are handed on from the event loop of the thread the port
// lives on, so a receiver that runs the event loop itself gets the bytes
// that arrive meanwhile there (nested), in order. A device that goes away while open (a cable pulled, an
// adapter unplugged) closes the port, so its lamp goes dark; opening it again works once the device is back.
class TComPort : public QObject
{
    Q_OBJECT
public:
    explicit TComPort(QObject *parent = nullptr);
    ~TComPort() override;

    const ComPortSettings &settings() const { return m_settings; }
    // Applied at once when the port is open, except the port name, which
    // takes effect at the next open.
    void setSettings(const ComPortSettings &settings);

    QString port() const { return m_settings.port; }
    void setPort(const QString &port);
    qint32 baudRate() const { return m_settings.baudRate; }
    void setBaudRate(qint32 baudRate);
    QSerialPort::DataBits dataBits() const { return m_settings.dataBits; }
    void setDataBits(QSerialPort::DataBits dataBits);
    QSerialPort::StopBits stopBits() const { return m_settings.stopBits; }
    void setStopBits(QSerialPort::StopBits stopBits);
    QSerialPort::Parity parity() const { return m_settings.parity; }
    void setParity(QSerialPort::Parity parity);
    QSerialPort::FlowControl flowControl() const { return m_settings.flowControl; }
    void setFlowControl(QSerialPort::FlowControl flowControl);

    // Throws ComPortError when the device is missing, held by another
    // program, or refuses the settings. Opening an open port does nothing.
    void open();
    void close();
    bool connected() const;
    // Drops what is waiting in the input and output buffers.
    void clearBuffers();

    // PORT.INI: the keys "Port", "BaudRate", "CustomBaudRate" (only for a
    // rate outside standardBaudRates()), "StopBits", "DataBits", "Parity"
    // and "FlowControl" under the section named after this object. Storing
    // returns false when the file cannot be written. Loading takes the keys
    // it can read and leaves every other setting as it was.
    bool storeSettings(const QString &iniFile) const;
    void loadSettings(const QString &iniFile);

    static const QList<qint32> &standardBaudRates();
    // Value texts of PORT.INI.
    static QString stopBitsText(QSerialPort::StopBits stopBits);
    static QString parityText(QSerialPort::Parity parity);
    static QString flowControlText(QSerialPort::FlowControl flowControl);

    // Most bytes held between two reads; a reader that floods the line is
    // slowed down by the device's own buffers instead of growing memory.
    static constexpr qint64 ReadBufferSize = 64 * 1024;

Q_SIGNALS:
    void connectionChanged(bool connected);
    void dataReceived(const QByteArray &data);

private:
    void applySettings();
    void readAvailable();
    void deliver();
    void handleError(QSerialPort::SerialPortError error);

    ComPortSettings m_settings;
    QSerialPort *m_serial; // child
    QByteArray m_pending;
    bool m_deliveryQueued = false;
    bool m_lost = false;
};

} // namespace pcr1
