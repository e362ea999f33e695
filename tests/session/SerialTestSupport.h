#pragma once

#include "session/ComPort.h"
#include "support/EnvironmentGuard.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace pcr1::test
{

// Generous: the machine is shared, and nothing here waits that long unless
// something is wrong.
inline constexpr int WaitTimeout = 10'000;

// Two pseudo-terminals joined by socat. The module opens the port side;
// the test plays the reader on the device side.
class SerialPair
{
public:
    explicit SerialPair(const QString &folder)
        : m_port(QDir(folder).filePath(QStringLiteral("porta"))),
          m_device(QDir(folder).filePath(QStringLiteral("leitor")))
    {
    }
    ~SerialPair() { stop(); }
    SerialPair(const SerialPair &) = delete;
    SerialPair &operator=(const SerialPair &) = delete;

    const QString &portPath() const { return m_port; }
    // The reader's end, for a program that plays the reader itself.
    const QString &devicePath() const { return m_device; }

    // Starts socat and waits until both ends exist and data flows.
    [[nodiscard]] bool start()
    {
        stop();
        m_socat.setProcessChannelMode(QProcess::SeparateChannels);
        m_socat.start(QStringLiteral("socat"), {QStringLiteral("-d"), QStringLiteral("-d"),
                                                QStringLiteral("pty,raw,echo=0,link=") + m_port,
                                                QStringLiteral("pty,raw,echo=0,link=") + m_device});
        if (!m_socat.waitForStarted(WaitTimeout))
            return false;
        QByteArray log;
        const bool ready = QTest::qWaitFor(
            [&] {
                log += m_socat.readAllStandardError();
                return log.contains("starting data transfer loop") || m_socat.state() != QProcess::Running;
            },
            WaitTimeout);
        return ready && m_socat.state() == QProcess::Running && QFileInfo::exists(m_port) &&
               QFileInfo::exists(m_device);
    }

    // Kills socat: both pseudo-terminals disappear.
    void stop()
    {
        m_deviceFile.close();
        if (m_socat.state() != QProcess::NotRunning) {
            m_socat.kill();
            m_socat.waitForFinished(WaitTimeout);
        }
    }

    // What the reader sends.
    [[nodiscard]] bool send(const QByteArray &bytes)
    {
        if (!m_deviceFile.isOpen()) {
            m_deviceFile.setFileName(m_device);
            if (!m_deviceFile.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
                return false;
        }
        return m_deviceFile.write(bytes) == bytes.size();
    }

private:
    QString m_port;
    QString m_device;
    QProcess m_socat;
    QFile m_deviceFile;
};

// Points the system's temporary path (and so the temporary folder and
// PORT.INI) at a folder of the test's own, and back afterwards.
class TempPathGuard
{
public:
    TempPathGuard() { m_tmpdir.set(m_dir.path()); }
    TempPathGuard(const TempPathGuard &) = delete;
    TempPathGuard &operator=(const TempPathGuard &) = delete;

    QString path() const { return m_dir.path(); }
    QString portIni() const { return m_dir.filePath(QStringLiteral("QUIVORRA/PORT.INI")); }

private:
    QTemporaryDir m_dir;
    const pcr1::test::EnvironmentGuard m_tmpdir{"TMPDIR"};
};

// Counts what a port received, so a test can wait for its bytes.
class ReceivedCounter
{
public:
    explicit ReceivedCounter(TComPort &port)
    {
        QObject::connect(&port, &TComPort::dataReceived, &m_context,
                         [this](const QByteArray &data) { m_count += data.size(); });
    }
    qsizetype count() const { return m_count; }

private:
    QObject m_context;
    qsizetype m_count = 0;
};

} // namespace pcr1::test
