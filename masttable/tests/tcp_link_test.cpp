// The MATURO FCU's replies over TCP against the emulator: everything received until the line
// falls silent for 0.5 s, and never more than a bounded reply however the peer behaves.

#include "core/globals.h"
#include "masttable/driver/commands.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/driver/tcp_link.h"
#include "masttable/tests/positioner_fixture.h"
#include "platform/testing/test_clock.h"

namespace masttable::testing {
namespace {

using platform::testing::ClockWatch;
using platform::testing::testClock;

class TcpLinkTest : public PositionerTest {
protected:
    void SetUp() override {
        PositionerTest::SetUp();
        avvia("MATURO FCU");
        ASSERT_EQ(ApriDispositivoMT(0, 0), 1);
    }
    void TearDown() override {
        testClock().setGrace(platform::testing::TestClock::DefaultGrace);
        PositionerTest::TearDown();
    }
    void guasto(const QString& quale) {
        ASSERT_TRUE(sim.send("fault " + quale).startsWith("ok")) << quale.toStdString();
    }
    /// The position query of the turntable (its select goes first), then its reply.
    QString posizione() {
        InviaComandoMT(DetComandoPosizioneMT(0), 0, 0);
        return LeggiRispostaMT(0);
    }
};

TEST_F(TcpLinkTest, ASilentPeerGivesAnEmptyReplyAfterHalfASecond) {
    guasto("silence");
    const ClockWatch watch;
    EXPECT_EQ(LeggiRispostaTcpMT(0), QString());
    EXPECT_GE(watch.elapsedMs(), 500);
    EXPECT_LT(watch.elapsedMs(), 1000);
    EXPECT_EQ(FlagErroreDispositivoMT, 0);
}

TEST_F(TcpLinkTest, PiecesLessThanHalfASecondApartMakeOneReply) {
    ASSERT_TRUE(sim.send("position table 123").startsWith("ok"));
    // The bytes come 20 ms apart in real time (the select's "*IDN?" reply too, within its 2 s):
    // the clock must not skip over the gaps.
    testClock().setGrace(std::chrono::milliseconds(2000));
    guasto("chunked 20");
    EXPECT_EQ(posizione(), B("123\0"));
}

TEST_F(TcpLinkTest, AFloodingPeerIsCutAtTheReplyCapWithinTheOverallTime) {
    guasto("flood");
    InviaComandoMT(DetComandoPosizioneMT(0), 0, 0);
    const ClockWatch watch;
    const QString risposta = LeggiRispostaTcpMT(0);
    EXPECT_LE(watch.elapsedMs(), MaxDurataRispostaMs + 200);
    EXPECT_GT(risposta.size(), 0);
    EXPECT_LE(risposta.size(), MaxByteRispostaTcp);
}

TEST_F(TcpLinkTest, ADroppedConnectionReadsEmptyAndTheNextCommandConnectsAgain) {
    guasto("drop");
    ChiudiTcpMT();
    // The endpoint accepts, then closes at once: the reply is empty, in bounded time.
    const ClockWatch watch;
    EXPECT_EQ(LeggiRispostaTcpMT(0), QString());
    EXPECT_LT(watch.elapsedMs(), 3 * 1000);
    guasto("none");
    ASSERT_TRUE(sim.send("position table 45").startsWith("ok"));
    EXPECT_EQ(posizione(), B("45\0"));
}

TEST_F(TcpLinkTest, DataIsTakenOnlyWhileConnectedAndNotClosed) {
    ASSERT_TRUE(sim.send("position table 7").startsWith("ok"));
    InviaComandoMT(DetComandoPosizioneMT(0), 0, 0);
    ASSERT_TRUE(sim.waitForReceived(1, "tcp:table"));
    ChiudiTcpMT();
    EXPECT_EQ(DatiDisponibiliTcpMT(), 0);
    EXPECT_EQ(LeggiDatiTcpMT(100), QByteArray());
    EXPECT_EQ(DetConnessoTcpMT(), 0);
    EXPECT_EQ(ChiusoTcpMT, core::True);
    EXPECT_EQ(ConnessoTcpMT, 0);
}

} // namespace
} // namespace masttable::testing
