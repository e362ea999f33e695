/*
 * Splits the byte stream a TComPort emits into packets: feed appends bytes to one buffer and
 * process walks a three-state machine over it, handing each complete body to deliver and
 * everything else to discard. Every setter, and each open or close of the attached port, calls
 * reset, so a buffered partial packet never outlives a change of framing. Without an end string a
 * single-shot timer, restarted by each chunk, closes the packet through gapElapsed. deliver and
 * discard report whether a receiver destroyed this object, and every caller stops at once when one
 * did.
 */
#include "session/ComDataPacket.h"

#include "session/ComPort.h"

#include <utility>

namespace pcr1
{

TComDataPacket::TComDataPacket(QObject *parent) : QObject(parent), m_gap(this)
{
    // Single shot so it fires only once the last chunk of a burst is older than the gap; feed
    // restarts it on each chunk.
    m_gap.setSingleShot(true);
    m_gap.setInterval(DefaultPacketGap);
    connect(&m_gap, &QTimer::timeout, this, &TComDataPacket::gapElapsed);
}

void TComDataPacket::setComPort(TComPort *port)
{
    // m_port is a guarded pointer: a port already destroyed reads as null and needs no
    // disconnecting.
    if (m_port)
        disconnect(m_port, nullptr, this, nullptr);
    m_port = port;
    reset();
    if (port) {
        connect(port, &TComPort::dataReceived, this, &TComDataPacket::feed);
        connect(port, &TComPort::connectionChanged, this, &TComDataPacket::reset);
    }
}

void TComDataPacket::setStartString(const QString &start)
{
    m_start = start;
    m_startBytes = start.toLocal8Bit();
    reset();
}

void TComDataPacket::setStopString(const QString &stop)
{
    m_stop = stop;
    m_stopBytes = stop.toLocal8Bit();
    reset();
}

void TComDataPacket::setMaxSize(qsizetype maxSize)
{
    m_maxSize = qMax<qsizetype>(maxSize, 1);
    reset();
}

void TComDataPacket::reset()
{
    m_gap.stop();
    m_buffer.clear();
    m_state = initialState();
}

void TComDataPacket::feed(const QByteArray &data)
{
    if (data.isEmpty())
        return;
    m_buffer.append(data);
    if (m_stopBytes.isEmpty())
        m_gap.start();
    process();
}

bool TComDataPacket::process()
{
    for (;;) {
        if (m_state == State::SeekingStart) {
            const qsizetype at = m_buffer.indexOf(m_startBytes);
            if (at < 0) {
                // The last bytes may be the beginning of a start string.
                const qsizetype keep = qMin(m_buffer.size(), m_startBytes.size() - 1);
                const QByteArray noise = m_buffer.left(m_buffer.size() - keep);
                m_buffer.remove(0, noise.size());
                return discard(noise);
            }
            const QByteArray noise = m_buffer.left(at);
            // The start string is consumed here, so only the body stays at the front of the
            // buffer.
            m_buffer.remove(0, at + m_startBytes.size());
            m_state = State::InPacket;
            if (!discard(noise))
                return false;
            continue;
        }

        const qsizetype end = m_stopBytes.isEmpty() ? -1 : m_buffer.indexOf(m_stopBytes);
        const qsizetype restart = m_startBytes.isEmpty() ? -1 : m_buffer.indexOf(m_startBytes);
        if (restart >= 0 && (end < 0 || restart < end)) {
            // Without an end string the next start ends the packet; with one,
            // the packet was cut off.
            const QByteArray body = m_buffer.left(restart);
            // The start string stays in the buffer, so the next pass, in SeekingStart, finds it at
            // the front and consumes it.
            m_buffer.remove(0, restart);
            const bool whole =
                m_stopBytes.isEmpty() && m_state == State::InPacket && body.size() <= m_maxSize;
            m_state = State::SeekingStart;
            if (!(whole ? deliver(body) : discard(body)))
                return false;
            continue;
        }
        if (end >= 0) {
            const QByteArray body = m_buffer.left(end);
            m_buffer.remove(0, end + m_stopBytes.size());
            const bool whole = m_state == State::InPacket && body.size() <= m_maxSize;
            m_state = initialState();
            if (!(whole ? deliver(body) : discard(body)))
                return false;
            continue;
        }

        // Incomplete: hold no more than the bound, plus what may begin an
        // end or start string.
        const qsizetype tail = qMax<qsizetype>(qMax(m_stopBytes.size(), m_startBytes.size()) - 1, 0);
        // Example: bound 4096 and one-byte strings, so tail is 0; at 4097 bytes with neither
        // string seen, the packet is over the bound and everything up to its end is dropped.
        if (m_state == State::InPacket && m_buffer.size() - tail > m_maxSize)
            m_state = m_startBytes.isEmpty() ? State::Skipping : State::SeekingStart;
        if (m_state == State::SeekingStart)
            continue;
        if (m_state == State::Skipping && m_buffer.size() > tail) {
            const QByteArray dropped = m_buffer.left(m_buffer.size() - tail);
            m_buffer.remove(0, dropped.size());
            return discard(dropped);
        }
        return true;
    }
}

void TComDataPacket::gapElapsed()
{
    const QByteArray held = std::exchange(m_buffer, {});
    const State state = std::exchange(m_state, initialState());
    // With a start string, an empty body between start and gap still counts as a packet; a
    // Skipping remnant or an oversized body is discarded.
    if (state == State::InPacket && (!held.isEmpty() || !m_startBytes.isEmpty()) && held.size() <= m_maxSize)
        deliver(held);
    else
        discard(held);
}

bool TComDataPacket::deliver(const QByteArray &payload)
{
    // A receiver may delete this object; the guard lets callers stop before touching members of a
    // destroyed object.
    const QPointer<TComDataPacket> self(this);
    Q_EMIT packet(QString::fromLocal8Bit(payload));
    return !self.isNull();
}

bool TComDataPacket::discard(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return true;
    const QPointer<TComDataPacket> self(this);
    Q_EMIT discarded(bytes);
    return !self.isNull();
}

} // namespace pcr1
