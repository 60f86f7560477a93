// The serial link over a real pseudo-terminal: the test holds the master side and plays the
// receiver; the program opens the slave as COM1 through SPECTRANE_COM1.

#include "link/exchange.h"
#include "link/serial_transport.h"
#include "link/tests/transport_fixture.h"
#include "platform/clock.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/test_clock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace rxlink {
namespace {

class SerialPty : public testing::TransportFixture {
protected:
    void SetUp() override {
        TransportFixture::SetUp();
        setTransportBackendForTests(nullptr);
        master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        qputenv("SPECTRANE_COM1", ptsname(master));
        // Keeps the terminal's number to the end: once the receiver goes away, the kernel would
        // give it to another test's emulator, which the link's reopen of COM1 would then take.
        held = ::open(ptsname(master), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(held, 0);
        core::g::ParStandRec.LinkTypeRx = 0;
        core::g::ParStandRec.PortaCOM = 1;
    }

    void TearDown() override {
        ChiudiPortaRx();
        if (master >= 0)
            ::close(master);
        if (held >= 0)
            ::close(held);
        qunsetenv("SPECTRANE_COM1");
        TransportFixture::TearDown();
    }

    /// What the program wrote, read on the master side within the time.
    QByteArray receiverReads(int expected, int timeoutMs = 2000) {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (got.size() < expected && clock.elapsed() < timeoutMs) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
                char buf[256];
                const ssize_t n = ::read(master, buf, sizeof buf);
                if (n > 0)
                    got.append(buf, n);
            }
        }
        return got;
    }

    void receiverSends(const QByteArray& bytes) {
        ASSERT_EQ(::write(master, bytes.constData(), bytes.size()), bytes.size());
    }

    /// Polls the bytes waiting as a caller that runs no events would, until n are there.
    int32_t waitForBytes(int32_t n, int timeoutMs = 2000) {
        QElapsedTimer clock;
        clock.start();
        int32_t count = 0;
        while ((count = ByteDisponibiliRx()) < n && clock.elapsed() < timeoutMs)
            ::usleep(1000);
        return count;
    }

    int master = -1;
    int held = -1;
};

TEST_F(SerialPty, CommandAndReplyRoundTrip) {
    ASSERT_TRUE(ApriPortaRx(true));
    QString comando = QStringLiteral("#?IDN*");
    ScriviComandoRx(comando);
    EXPECT_EQ(ByteInUscitaCOM(), 0); // the write has returned only once the bytes were out
    EXPECT_EQ(receiverReads(6), QByteArray("#?IDN*"));

    receiverSends("IDN=TQ70\r\n");
    ASSERT_EQ(waitForBytes(10), 10);
    const QByteArray reply = LeggiByteRx(100);
    EXPECT_EQ(reply, QByteArray("IDN=TQ70\r\n")); // only what arrived, no padding
    EXPECT_EQ(ByteDisponibiliRx(), 0);

    // Every byte value passes unchanged (8N1, raw line).
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    receiverSends(all);
    ASSERT_EQ(waitForBytes(256), 256);
    EXPECT_EQ(LeggiByteRx(256), all);
}

TEST_F(SerialPty, PurgeReadsAwayWhatIsWaiting) {
    ASSERT_TRUE(ApriPortaRx(true));
    receiverSends(QByteArray(10, 'x'));
    ASSERT_EQ(waitForBytes(10), 10);
    AccodaBufferCircolare(RingBufferRx, "abc", 0, true);
    SvuotaBufferRx();
    EXPECT_EQ(ByteDisponibiliRx(), 0);
    EXPECT_TRUE(RingBufferRx.bytes.isEmpty());
    EXPECT_EQ(RingBufferRx.IndiceScritturaRx, 0);
    EXPECT_EQ(RingBufferRx.IndiceLetturaRx, 0);
}

TEST_F(SerialPty, ReceiverThatGoesAwayGivesNoDataAndNoCrash) {
    ASSERT_TRUE(ApriPortaRx(true));
    receiverSends("partial");
    ASSERT_EQ(waitForBytes(7), 7);
    ::close(master);
    master = -1;
    // The reads of what arrived still work; afterwards the link reports nothing.
    EXPECT_EQ(LeggiByteRx(7), QByteArray("partial"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ByteDisponibiliRx(), 0);
        EXPECT_TRUE(LeggiByteRx(5).isEmpty());
    }
    QString comando = QStringLiteral("#?IDN*");
    ScriviComandoRx(comando);
}

TEST_F(SerialPty, AWaitEndsWhenTheBytesComeWithOrWithoutEventsAndAtItsTimeOutOnASilentLine) {
    ASSERT_TRUE(ApriPortaRx(true));
    // On the program's clock: a wait that did not wake on the bytes would last its half minute.
    platform::setClock(nullptr);
    QElapsedTimer real;
    real.start();
    receiverSends("abc");
    AttendiByteRx(std::chrono::seconds(30));
    EXPECT_EQ(waitForBytes(3, 0), 3) << "the event loop took the bytes in";
    EXPECT_EQ(LeggiByteRx(3), QByteArray("abc"));
    receiverSends("de");
    AttendiByteSenzaEventiRx(std::chrono::seconds(30));
    EXPECT_EQ(waitForBytes(2, 0), 2) << "the port itself took the bytes in";
    EXPECT_EQ(LeggiByteRx(2), QByteArray("de"));
    AttendiByteRx(std::chrono::milliseconds(20));
    AttendiByteSenzaEventiRx(std::chrono::milliseconds(20));
    const qint64 took = real.elapsed();
    platform::setClock(&platform::testing::testClock());
    EXPECT_EQ(ByteDisponibiliRx(), 0);
    EXPECT_LT(took, 10000) << "a hang guard, not a timing check";
}

/// The real time, with a count of the waits that pause a poll and of those that block.
class CountingClock : public platform::Clock {
public:
    CountingClock() { real_.start(); }
    std::chrono::nanoseconds now() override {
        return std::chrono::nanoseconds{real_.nsecsElapsed()};
    }
    void pollPause() override {
        ++pauses;
        ::usleep(1000);
    }
    void waitForInput(std::chrono::milliseconds upTo, const Block& block) override {
        ++blocks;
        block(upTo);
    }
    int pauses = 0;
    int blocks = 0;

private:
    QElapsedTimer real_;
};

TEST_F(SerialPty, AQueryBlocksOnThePortForItsReplyAndItsTimeOutWithoutPollingPauses) {
    ASSERT_TRUE(ApriPortaRx(true));
    CountingClock counting;
    platform::setClock(&counting);
    // The reply comes while the query waits, through the event loop it blocks in.
    QTimer::singleShot(100, [this] { receiverSends("IDN=VR41\r\n"); });
    const QString reply = InviaComandoRx(nullptr, SecondiRx{5.0f}, QStringLiteral("#?IDN*"), true);
    const int pausesForTheReply = counting.pauses;
    const int blocksForTheReply = counting.blocks;
    // A silent line: the query ends at its time-out.
    const QString silent = InviaComandoRx(nullptr, SecondiRx{0.3f}, QStringLiteral("#?IDN*"), true);
    platform::setClock(&platform::testing::testClock());
    EXPECT_EQ(receiverReads(12), QByteArray("#?IDN*#?IDN*"));
    EXPECT_EQ(reply, QStringLiteral("IDN=VR41\r\n"));
    EXPECT_EQ(pausesForTheReply, 0);
    EXPECT_GT(blocksForTheReply, 0);
    EXPECT_EQ(silent, RispostaErroreRx);
    EXPECT_EQ(counting.pauses, 0);
}

TEST_F(SerialPty, PortThatDoesNotExistIsReported) {
    qputenv("SPECTRANE_COM1", "/dev/no-such-tty-for-spectrane");
    platform::testing::fakeDialogs().expectMsgBox(QStringLiteral("COMM PORT 1 not Available"),
                                                  platform::MsgResult::OK);
    EXPECT_FALSE(ApriPortaRx(false));
    EXPECT_EQ(ErroreAperturaCOM, core::True);
    EXPECT_EQ(ByteDisponibiliRx(), 0);
    EXPECT_TRUE(LeggiByteRx(3).isEmpty());
}

} // namespace
} // namespace rxlink
