// The fault paths of the positioner link against the emulator: each ends in bounded time and
// raises `FlagErroreDispositivoMT` where the drivers must, with the drivers' messages.

#include "core/globals.h"
#include "link/transport.h"
#include "masttable/driver/commands.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/driver/motion_wait.h"
#include "masttable/driver/reply_numbers.h"
#include "masttable/driver/tcp_link.h"
#include "masttable/tests/positioner_fixture.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"
#include "platform/testing/test_clock.h"

#include <QTcpSocket>
#include <QTest>

namespace masttable::testing {
namespace {

using platform::MsgResult;
using platform::testing::ClockWatch;
using platform::testing::fakeDialogs;

// Drives the positioner drivers through an emulated controller that can be told to misbehave, then
// checks how long they took, which dialog they showed and how they left the error flag and link.
// The fault and the expected dialog answers are set up before the driver call that meets them,
// because that call runs to its end before the test goes on. Where a fault concerns a later
// exchange, it is armed after a successful open, so the open itself does not fail.
class FaultPathsTest : public PositionerTest {
protected:
    // ASSERT_TRUE returns from this helper alone: if the emulator refuses the fault, the test is
    // marked failed but its body runs on.
    void guasto(const QString& quale) {
        ASSERT_TRUE(sim.send("fault " + quale).startsWith("ok")) << quale.toStdString();
    }
    // Needs at least one dialog recorded, since back() on an empty list is undefined. Call it
    // after the driver call that raises the dialog.
    const platform::testing::DialogCall& ultimaFinestra() const {
        return fakeDialogs().calls().back();
    }
};

TEST_F(FaultPathsTest, ASilentControllerIsReadFourTimesThenDeviceError) {
    avvia("MATURO MCU");
    ASSERT_EQ(ApriDispositivoMT(0, 0), 1);
    // Armed after the open, so the link is up and the silence strikes the position query.
    guasto("silence");
    fakeDialogs().expectMsgBox("DEVICE ERROR", MsgResult::OK);
    const ClockWatch watch;
    InviaComandoMT(DetComandoPosizioneMT(0), 0, 0);
    const QString risposta = LeggiRispostaMT(0);
    // Three silent retries 0.5 s apart, then the message.
    EXPECT_GE(watch.elapsedMs(), 1500);
    EXPECT_LT(watch.elapsedMs(), 10000);
    // A failed read gives back 50 blanks, not an empty string, so a caller can't detect the
    // failure with isEmpty().
    EXPECT_EQ(risposta, QString(50, QLatin1Char(' ')));
    EXPECT_EQ(ultimaFinestra().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(ultimaFinestra().title, QString());
    EXPECT_EQ(FlagErroreDispositivoMT, core::True);
}

TEST_F(FaultPathsTest, AnAbsentAddressIsNoDeviceFoundUnderIEEEBoard) {
    avvia("EMCO 2090");
    guasto("absent");
    fakeDialogs().expectMsgBox("No DEVICE found\rat address  12", MsgResult::OK);
    EXPECT_EQ(ApriDispositivoMT(12, 0), 0);
    EXPECT_EQ(ultimaFinestra().text, "No DEVICE found\rat address  12");
    EXPECT_EQ(ultimaFinestra().title, "IEEE BOARD");
    EXPECT_EQ(ultimaFinestra().icon, platform::MsgIcon::Critical);
    EXPECT_EQ(FlagErroreDispositivoMT, core::True);
    // The library answered and the instrument did not: this flag keeps the two causes apart,
    // although both end in the same error flag.
    EXPECT_EQ(LibreriaGpibMancante, core::False);
    EXPECT_EQ(shell::StatoLinkMT, 0);
}

TEST_F(FaultPathsTest, WithoutTheLibraryTheMessageSaysSoAndTheFlagStays) {
    // Model and address are set by hand, with no emulator started, because the bus itself is taken
    // away. The 3 in the message is this stored address: the open is called with 0 and 1.
    core::g::ParComuniRec.ModelloMT = CodiceModello("MATURO MCU");
    core::g::ParComuniRec.IndirizzoSingolo = 3;
    platform::setGpibBusMissing();
    // The expectation holds just the tail of the message; the whole text is compared after the
    // call.
    fakeDialogs().expectMsgBox("Gpib-32.dll not found", MsgResult::OK);
    EXPECT_EQ(ApriDispositivoMT(0, 1), 0);
    EXPECT_EQ(ultimaFinestra().text, "No DEVICE found\rat address  3\rGpib-32.dll not found");
    EXPECT_EQ(LibreriaGpibMancante, core::True);
    EXPECT_EQ(FlagErroreDispositivoMT, core::True);
}

TEST_F(FaultPathsTest, AMissingCOAxisIsReportedAtItsSelect) {
    const struct {
        const char* modello;
        const char* messaggio;
    } casi[] = {{"CO2000", "Error\rMast does not respond"},
                {"CO3000", "Error\rMast MA1 does not exist"}};
    for (const auto& c : casi) {
        avvia(c.modello);
        ASSERT_EQ(ApriDispositivoMT(0, 0), 1);
        // The mast goes missing after the open, which therefore succeeds. The absence shows up
        // when a mast command selects that axis.
        ASSERT_TRUE(sim.send("missing mast on").startsWith("ok"));
        // Cleared so that the check below sees what the mast move raises and nothing left from the
        // open.
        FlagErroreDispositivoMT = 0;
        fakeDialogs().expectMsgBox(c.messaggio, MsgResult::OK);
        DetComandoMoveMastMT(200);
        EXPECT_EQ(ultimaFinestra().text, c.messaggio);
        EXPECT_EQ(ultimaFinestra().title, QString());
        EXPECT_EQ(FlagErroreDispositivoMT, core::True) << c.modello;
        // The turntable is there.
        FlagErroreDispositivoMT = 0;
        // Same link, other axis: a missing mast must not make the turntable's commands fail.
        DetComandoMoveTableMT(20);
        EXPECT_EQ(FlagErroreDispositivoMT, 0) << c.modello;
        // The emulator and the link state are cleared before the second model starts, so CO3000
        // does not inherit the CO2000 connection.
        sim.stop();
        AzzeraLinkGpibMT();
    }
}

TEST_F(FaultPathsTest, AnFCUDownAtOpenAsksAfterFourTriesAndCancelEnds) {
    avvia("MATURO FCU");
    guasto("refuse");
    // Every refused connect waits its 10 s: four tries, then the question; the count goes on,
    // so after Retry the next failure asks again.
    fakeDialogs().expectMsgBox("Error State Over IP: 9", MsgResult::Retry);
    fakeDialogs().expectMsgBox("Error State Over IP: 9", MsgResult::Cancel);
    const ClockWatch watch;
    // Cancel ends the program, which reaches the test as an exception; without EXPECT_THROW it
    // would leave the test body.
    EXPECT_THROW(ApriDispositivoMT(0, 0), platform::testing::ProgramEnded);
    // Five waits of 10 s: four before the first question and one after Retry, so 50 s at least. A
    // sixth wait would reach 60 s and break the upper bound.
    EXPECT_GE(watch.elapsedMs(), 5 * 10000);
    EXPECT_LT(watch.elapsedMs(), 6 * 10000);
    EXPECT_EQ(fakeDialogs().calls().size(), 2);
    EXPECT_EQ(fakeDialogs().calls()[0].buttons, platform::MsgButtons::RetryCancel);
    EXPECT_EQ(fakeDialogs().calls()[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(Winsock1().state(), QAbstractSocket::UnconnectedState);
    EXPECT_TRUE(rxlink::LinkClosedByProgram());
}

TEST_F(FaultPathsTest, CancelStopsTheAxisConnectedBeforeTheProgramEnds) {
    avvia("MATURO FCU");
    InviaComandoMT(DetComandoMoveTableMT(100), 0, 0);
    // The first command's three messages must have arrived before the traffic is cleared below, or
    // late ones would be mixed with those of the stop.
    ASSERT_TRUE(sim.waitForReceived(3, "tcp:table"));
    guasto("refuse mast");
    azzeraTraffico();
    // The error number is left out, so the test does not depend on which state the refused connect
    // reports.
    fakeDialogs().expectMsgBox("Error State Over IP: ", MsgResult::Cancel);
    // Building the mast command already connects to the mast, so the failure comes from this call,
    // before anything is sent with InviaComandoMT.
    EXPECT_THROW(DetComandoMoveMastMT(150), platform::testing::ProgramEnded);
    // The turntable, connected before, was told to stop on its own connection.
    ASSERT_TRUE(sim.waitForReceived(3, "tcp:table"));
    // The stop comes third, after the two messages that open the exchange. mid(0, 3) leaves later
    // traffic out of the comparison.
    EXPECT_EQ(ricevuti("tcp:table").mid(0, 3),
              (QList<QByteArray>{B("LD 1 DV\0"), B("*IDN?\0"), B("ST\0")}));
    EXPECT_EQ(ricevuti("tcp:mast"), QList<QByteArray>{});
    EXPECT_EQ(Winsock1().state(), QAbstractSocket::UnconnectedState);
}

TEST_F(FaultPathsTest, AnAxisChangeReconnectsAndTheReplyComesFromTheOtherEndpoint) {
    avvia("MATURO FCU");
    // The two positions differ, so the number read tells which endpoint answered: 10 is the table,
    // 200 the mast.
    ASSERT_TRUE(sim.send("position table 10").startsWith("ok"));
    ASSERT_TRUE(sim.send("position mast 200").startsWith("ok"));
    InviaComandoMT(DetComandoPosizioneMT(0), 0, 0);
    EXPECT_EQ(NumeroRispostaMT(LeggiRispostaMT(0)), 10);
    InviaComandoMT(DetComandoPosizioneMT(1), 0, 1);
    EXPECT_EQ(NumeroRispostaMT(LeggiRispostaMT(1)), 200);
    QList<QByteArray> eventi;
    for (const possim::testing::Traffic& t : sim.traffic())
        if (t.kind == "note" && t.channel.startsWith("tcp"))
            eventi << t.channel + ' ' + t.bytes;
    // The two servers note the close and the new connect each on its own: their order varies.
    ASSERT_EQ(eventi.size(), 3);
    // The first connect is the one event with a fixed place, as it precedes the axis change.
    EXPECT_EQ(eventi[0], "tcp:table connected");
    EXPECT_TRUE(eventi.contains("tcp:table closed"));
    EXPECT_TRUE(eventi.contains("tcp:mast connected"));
    EXPECT_EQ(AsseTcpMT, 1);
}

TEST_F(FaultPathsTest, ASlowIdentificationIsGivenUpAfterTwoSeconds) {
    avvia("MATURO FCU");
    guasto("slow-idn 5000");
    const ClockWatch watch;
    const QString testo = DetComandoStopMT(0);
    // Each read waits 0.5 s of silence: the poll ends once 2 s have passed.
    EXPECT_GE(watch.elapsedMs(), 2000);
    EXPECT_LT(watch.elapsedMs(), 4000);
    // The command is still returned and the error flag stays 0: a missing identification costs
    // time but does not count as a device error.
    EXPECT_EQ(testo, B("ST\0"));
    // 2 s of polling at 0.5 s a read makes at least four queries.
    EXPECT_GE(ricevuti("tcp:table").count(B("*IDN?\0")), 4);
    EXPECT_EQ(FlagErroreDispositivoMT, 0);
}

TEST_F(FaultPathsTest, AFloodingControllerIsTheAxissFailedReplyNeverPositionZero) {
    avvia("MATURO FCU");
    ASSERT_TRUE(sim.send("position table 40").startsWith("ok"));
    // One good poll first, so PosLettaMT holds 40. A flood read as a position, or as zero, would
    // then change it.
    ASSERT_EQ(AttendiFineMotoMT(2, 0, nullptr), 1);
    ASSERT_EQ(PosLettaMT, 40);
    guasto("flood");
    fakeDialogs().expectMsgBox("DEVICE ERROR", MsgResult::OK);
    // The poll of a moving axis, as the motion loops make it: every reply is endless digits.
    EXPECT_EQ(AttendiFineMotoMT(2, 0, nullptr), 0);
    EXPECT_EQ(PosLettaMT, 40) << "the last position read stays";
    EXPECT_EQ(ultimaFinestra().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(FlagErroreDispositivoMT, core::True);
    // The query went out four times: the first and three silent retries (the emulator's log
    // may lag behind its link).
    const auto domande = [this] {
        qsizetype n = 0;
        for (const possim::testing::Traffic& t : sim.traffic())
            n += t.kind == "received" && t.bytes.startsWith("CP") ? 1 : 0;
        return n;
    };
    // Five queries are expected: one from the good poll and four from the flooded one. Waiting for
    // at least five and then comparing exactly lets the log catch up and still catches a sixth.
    EXPECT_TRUE(QTest::qWaitFor([&] { return domande() >= 1 + 4; }, 5000));
    EXPECT_EQ(domande(), 1 + 4);
}

} // namespace
} // namespace masttable::testing
