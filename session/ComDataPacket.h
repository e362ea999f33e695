#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace pcr1
{

class TComPort;

// Cuts what a port receives into packets and hands each packet's text on,
// on the thread the splitter lives on (the user-interface thread).
//
// A packet is what lies between the start string and the end string; the
// strings themselves are not part of it. Bytes before a start string are
// line noise and are dropped. A start string that comes again before the
// end string begins the packet anew (the reader was cut off mid-packet).
// With an empty start string a packet begins at the first byte after the
// previous packet. With an empty end string a packet ends where the next
// start string begins, or when the line falls quiet for packetGap()
// milliseconds: what a reader sends in one burst is one packet, as the
// original component delivered what arrived together.
//
// No packet is longer than maxSize() bytes: a longer one is dropped whole,
// up to its end (its end string, the next start string, or the next quiet
// gap), so a reader that never sends an end string cannot grow memory.
//
// Texts are decoded with the locale's encoding, as the start and end
// strings are encoded. A receiver may run the event loop; a packet that
// arrives meanwhile is then handed on inside it.
class TComDataPacket : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype DefaultMaxSize = 4096;
    static constexpr int DefaultPacketGap = 50;

    explicit TComDataPacket(QObject *parent = nullptr);

    // Takes the bytes of this port from now on (null: of none). A partial
    // packet is dropped whenever the port opens or closes.
    void setComPort(TComPort *port);
    TComPort *comPort() const { return m_port; }

    // Changing either string drops a partial packet.
    QString startString() const { return m_start; }
    void setStartString(const QString &start);
    QString stopString() const { return m_stop; }
    void setStopString(const QString &stop);

    qsizetype maxSize() const { return m_maxSize; }
    void setMaxSize(qsizetype maxSize);
    int packetGap() const { return m_gap.interval(); }
    void setPacketGap(int milliseconds) { m_gap.setInterval(milliseconds); }

    // Bytes held for a packet not yet complete.
    qsizetype bufferedSize() const { return m_buffer.size(); }

    // The port's bytes go here; public for feeding bytes from elsewhere.
    void feed(const QByteArray &data);
    // Drops a partial packet.
    void reset();

Q_SIGNALS:
    void packet(const QString &text);
    // Noise, partial packets and packets over the size bound.
    void discarded(const QByteArray &data);

private:
    enum class State {
        SeekingStart, // only with a start string
        InPacket,
        Skipping, // the rest of an oversized packet
    };

    State initialState() const { return m_startBytes.isEmpty() ? State::InPacket : State::SeekingStart; }
    // Returns false when this object was destroyed by a receiver.
    bool process();
    bool deliver(const QByteArray &payload);
    bool discard(const QByteArray &bytes);
    void gapElapsed();

    QPointer<TComPort> m_port;
    QString m_start;
    QString m_stop;
    QByteArray m_startBytes;
    QByteArray m_stopBytes;
    qsizetype m_maxSize = DefaultMaxSize;
    QByteArray m_buffer;
    State m_state = State::InPacket;
    QTimer m_gap;
};

} // namespace pcr1
