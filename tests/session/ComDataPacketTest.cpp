// Reader packets through a real pseudo-terminal pair: the framing by start
// and end strings, line noise, size bound, and readers that misbehave.

#include "SerialTestSupport.h"

#include "session/ComDataPacket.h"
#include "session/ComPort.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace pcr1::test
{

namespace
{

// Start and end bytes used by framed() and by several cases below.
constexpr char STX = '\x02';
constexpr char ETX = '\x03';

QByteArray framed(const QByteArray &body)
{
    // For example, framed("OK") is the four bytes STX, 'O', 'K', ETX.
    return STX + body + ETX;
}

// A reader on a pseudo-terminal, a port opened on it and a splitter on the port.
class ReaderLine : public ::testing::Test
{
protected:
    // The splitter is attached and its packets collected before the port opens, so every byte the
    // port receives reaches it.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(reader.start());
        port.setObjectName(QStringLiteral("ComPort"));
        port.setPort(reader.portPath());
        splitter.setComPort(&port);
        QObject::connect(&splitter, &TComDataPacket::packet,
                         [this](const QString &text) { packets << text; });
        ASSERT_NO_THROW(port.open());
    }

    // Sends the bytes and waits until the port has taken all of them.
    [[nodiscard]] bool sendAndWait(const QByteArray &bytes)
    {
        // Counts from the bytes already received; for example, 10 received and 5 sent waits until
        // the counter reaches 15.
        const qsizetype expected = received.count() + bytes.size();
        return reader.send(bytes) &&
               QTest::qWaitFor([&] { return received.count() >= expected; }, WaitTimeout);
    }

    [[nodiscard]] bool waitForPackets(qsizetype count)
    {
        // Waits for at least count packets; any extra are caught by the exact comparisons the
        // tests make afterwards.
        return QTest::qWaitFor([&] { return packets.size() >= count; }, WaitTimeout);
    }

    // Declared before reader because reader is built from its path; members are initialised in
    // declaration order.
    QTemporaryDir m_dir;
    SerialPair reader{m_dir.path()};
    TComPort port;
    TComDataPacket splitter;
    // Must follow port, which it watches from construction.
    ReceivedCounter received{port};
    QStringList packets;
};

struct FramingCase {
    const char *name;
    QByteArray start;
    QByteArray stop;
    // Packets longer than this are dropped rather than delivered.
    qsizetype maxSize;
    // Each is sent once the port has received the one before.
    std::vector<QByteArray> writes;
    QStringList expected;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const FramingCase &c, std::ostream *out)
{
    *out << c.name;
}

class PacketFraming : public ReaderLine, public ::testing::WithParamInterface<FramingCase>
{
};

// The splitter's own default bound, for cases that do not test the bound.
const qsizetype Unbounded = TComDataPacket::DefaultMaxSize;

// With an empty end string a packet ends at a quiet line, so those cases
// send each burst in one write.
// clang-format off
const FramingCase framingCases[] = {
    {"PacketSplitAcrossWrites", "\x02", "\x03", Unbounded,
     {"\x02" "98200", "01234", "56789\x03"}, {"982000123456789"}},
    {"EndStringSplitAcrossWrites", "", "\r\n", Unbounded,
     {"F3\r", "\n900000\r\n"}, {"F3", "900000"}},
    {"SeveralPacketsInOneWrite", "\x02", "\x03", Unbounded,
     {"\x02S1\x03\x02I36\x03\x02R12\x03"}, {"S1", "I36", "R12"}},
    {"EmptyStartString", "", "\r", Unbounded,
     {"111\r222\r", "333\r"}, {"111", "222", "333"}},
    {"EmptyEndStringEndsAtNextStart", "\x02", "", Unbounded,
     {"\x02" "AAA\x02" "BBB"}, {"AAA", "BBB"}},
    {"EmptyStartAndEndStringsMakeOneBurstOnePacket", "", "", Unbounded,
     {"982000123456789"}, {"982000123456789"}},
    {"NoiseBeforeTheStartString", "\x02", "\x03", Unbounded,
     {"zz\x03noise", "\x02" "42\x03"}, {"42"}},
    {"StartStringAgainBeginsAnew", "\x02", "\x03", Unbounded,
     {"\x02" "12\x02" "34\x03"}, {"34"}},
    {"MultiCharacterStrings", "<<", ">>", Unbounded,
     {"<", "<AB>", ">"}, {"AB"}},
    {"PacketOfExactlyTheBound", "\x02", "\x03", 8,
     {"\x02" "01234567\x03"}, {"01234567"}},
    {"PacketOverTheBoundIsDropped", "\x02", "\x03", 8,
     {"\x02" "0123456789\x03\x02OK\x03"}, {"OK"}},
    {"PacketOverTheBoundAcrossWrites", "\x02", "\x03", 8,
     {"\x02" "01234", "56789", "AB\x03\x02OK\x03"}, {"OK"}},
    {"PacketOverTheBoundWithoutStartString", "", "\r", 8,
     {"0123456789", "ABCDEF\rOK\r"}, {"OK"}},
    {"PacketOverTheBoundWithoutEndString", "\x02", "", 8,
     {"\x02" "0123456789ABCDEF\x02OK"}, {"OK"}},
};
// clang-format on

} // namespace

// Start string, end string and bound are set before any byte is sent.
TEST_P(PacketFraming, DeliversOneTextPerPacket)
{
    const FramingCase &c = GetParam();
    splitter.setStartString(QString::fromLatin1(c.start));
    splitter.setStopString(QString::fromLatin1(c.stop));
    splitter.setMaxSize(c.maxSize);
    for (const QByteArray &bytes : c.writes)
        ASSERT_TRUE(sendAndWait(bytes)) << "sending " << bytes.toStdString();
    // Uses EXPECT, so a timeout still shows the packets that did arrive.
    EXPECT_TRUE(waitForPackets(c.expected.size()));
    EXPECT_EQ(packets, c.expected);
}

// Each instance is named after its case, so case names must stay unique and usable as test names.
INSTANTIATE_TEST_SUITE_P(ComDataPacket, PacketFraming, ::testing::ValuesIn(framingCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReaderLine, NoPacketBeforeItsEndArrives)
{
    splitter.setStartString(QString(QChar(STX)));
    splitter.setStopString(QString(QChar(ETX)));
    // STX and "1234" arrive without ETX, so nothing may be delivered yet.
    ASSERT_TRUE(sendAndWait(QByteArray(1, STX) + "1234"));
    EXPECT_TRUE(packets.isEmpty());
    ASSERT_TRUE(sendAndWait(QByteArray("5") + ETX));
    ASSERT_TRUE(waitForPackets(1));
    EXPECT_EQ(packets, QStringList{QStringLiteral("12345")});
}

TEST_F(ReaderLine, WithoutEndStringAQuietLineEndsThePacket)
{
    // No start or end string is set. Each send waits for its own packet before the next, so the
    // pause between them is what separates "F3" from "900000".
    ASSERT_TRUE(reader.send("F3"));
    ASSERT_TRUE(waitForPackets(1));
    ASSERT_TRUE(reader.send("900000"));
    ASSERT_TRUE(waitForPackets(2));
    EXPECT_EQ(packets, (QStringList{QStringLiteral("F3"), QStringLiteral("900000")}));
}

TEST_F(ReaderLine, PacketsArriveOnTheThreadOfTheSplitter)
{
    splitter.setStopString(QStringLiteral("\r"));
    bool onUiThread = false;
    // This second handler records which thread emitted the packet and compares it with the
    // application's main thread.
    QObject::connect(&splitter, &TComDataPacket::packet, [&] {
        onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    ASSERT_TRUE(reader.send("X1\r"));
    ASSERT_TRUE(waitForPackets(1));
    EXPECT_TRUE(onUiThread);
}

// A receiver that runs the event loop (as the station's handlers do) gets
// the packets that arrive meanwhile, each exactly once and in order.
TEST_F(ReaderLine, ReceiverThatRunsTheEventLoopMissesNothing)
{
    splitter.setStopString(QStringLiteral("\r"));
    bool sentMore = false;
    bool nestedArrived = false;
    QObject::connect(&splitter, &TComDataPacket::packet, [&](const QString &text) {
        // sentMore keeps the nested send to one. qWaitFor then spins the event loop inside the
        // handler, so "second" and "third" are delivered while "first" is still being handled.
        if (text == QLatin1String("first") && !sentMore) {
            sentMore = reader.send("second\rthird\r");
            nestedArrived = QTest::qWaitFor([&] { return packets.size() >= 3; }, WaitTimeout);
        }
    });
    ASSERT_TRUE(reader.send("first\r"));
    ASSERT_TRUE(waitForPackets(3));
    EXPECT_TRUE(sentMore);
    EXPECT_TRUE(nestedArrived);
    EXPECT_EQ(packets,
              (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
}

TEST_F(ReaderLine, GarbageKeepsMemoryBoundedAndTheNextPacketThrough)
{
    constexpr qsizetype bound = 64;
    splitter.setStartString(QString(QChar(STX)));
    splitter.setStopString(QString(QChar(ETX)));
    splitter.setMaxSize(bound);
    qsizetype mostHeld = 0;
    qsizetype longest = 0;
    QObject::connect(&port, &TComPort::dataReceived,
                     [&] { mostHeld = qMax(mostHeld, splitter.bufferedSize()); });
    QObject::connect(&splitter, &TComDataPacket::packet,
                     [&](const QString &text) { longest = qMax(longest, text.size()); });

    // Every byte value, framing bytes included, in no useful order.
    quint32 state = 12345;
    // 256 KiB of pseudo-random bytes from a fixed seed, so every run sends the same data.
    QByteArray garbage(256 * 1024, '\0');
    for (char &byte : garbage) {
        state = state * 1103515245u + 12345u;
        // char keeps bits 16 to 23 of the state.
        byte = char(state >> 16);
    }
    // Sent as 64 writes of 4096 bytes, each waited for, so bufferedSize is sampled after every
    // arrival.
    for (qsizetype at = 0; at < garbage.size(); at += 4096)
        ASSERT_TRUE(sendAndWait(garbage.mid(at, 4096)));

    EXPECT_LE(mostHeld, bound);
    EXPECT_LE(longest, bound); // a byte decodes to at most one character
    ASSERT_TRUE(sendAndWait(framed("OK")));
    // value() returns an empty string while packets is empty, so this waits for "OK" to be the
    // last packet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return packets.value(packets.size() - 1) == QLatin1String("OK"); },
                                WaitTimeout));
}

TEST_F(ReaderLine, ReaderThatNeverSendsTheEndStringIsCutOff)
{
    constexpr qsizetype bound = 128;
    splitter.setStopString(QStringLiteral("\r"));
    splitter.setMaxSize(bound);
    qsizetype mostHeld = 0;
    QObject::connect(&port, &TComPort::dataReceived,
                     [&] { mostHeld = qMax(mostHeld, splitter.bufferedSize()); });
    QSignalSpy dropped(&splitter, &TComDataPacket::discarded);

    // 64 writes of 4096 '7' bytes give 262144 bytes with no "\r".
    const QByteArray endless(4096, '7');
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE(sendAndWait(endless));
    EXPECT_LE(mostHeld, bound);
    EXPECT_TRUE(packets.isEmpty());
    // The oversized data must have been announced as discarded at least once.
    EXPECT_FALSE(dropped.isEmpty());

    // The end string ends the oversized packet; the next one is whole.
    ASSERT_TRUE(sendAndWait("777\rOK\r"));
    ASSERT_TRUE(waitForPackets(1));
    EXPECT_EQ(packets, QStringList{QStringLiteral("OK")});
}

} // namespace pcr1::test
