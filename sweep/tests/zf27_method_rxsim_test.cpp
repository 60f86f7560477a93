// The ZF27 operation-method switches, against the receiver emulator.

#include "core/globals.h"
#include "link/testing/rxsim_link.h"
#include "link/testing/scripted_transport.h"
#include "link/transport.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/test_clock.h"
#include "sweep/checks/zf27_method.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sweep {
namespace {

using core::False;
using core::True;

// The emulator starts in Avvia rather than in SetUp, so a test that brings its own link, as the
// flood test does, runs without it. TearDown serves both kinds of test.
class Zf27MethodTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this method, not the test that called it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE. The order matters: the emulator must be running before it
    // is tied to COM1, and the tie must be there before the port is opened.
    void Avvia() {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        ASSERT_TRUE(sim.start("ZF27")) << sim.errorString().toStdString();
        rxlink::testing::CollegaRxSimSuCOM1(sim);
        ASSERT_TRUE(rxlink::ApriPortaRx(false));
    }

    // Runs after a failed test too. The port closes before the emulator behind it stops, and the
    // globals the tests write are put back because they outlive the fixture and would leak into
    // the next test.
    void TearDown() override {
        rxlink::ChiudiPortaRx();
        sim.stop();
        core::g::AbortRx = False;
        core::g::IdentitaRxRec = {};
        core::g::ParComuniRec.MetodoZF27 = 0;
    }

    // The emulator confirms an instruction by echoing it: "fault silence" must come back as "ok
    // fault silence". A mistyped instruction so fails here and not later as a puzzling result.
    void Istruisci(const QString& instruction) {
        ASSERT_EQ(sim.send(instruction).toStdString(), ("ok " + instruction).toStdString());
    }

    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
};

TEST_F(Zf27MethodTest, MatchingOrUnknownFrontEndsSendNothing) {
    ASSERT_NO_FATAL_FAILURE(Avvia());
    const struct {
        int16_t frontEnd;
        // The first two pairs are front ends already in the wanted method, 1 with method 1 and 3
        // with method 0. The others hold a front end that is neither 1 nor 3.
        int16_t metodo;
    } casi[] = {{1, 1}, {3, 0}, {0, 0}, {0, 1}, {2, 0}, {2, 1}, {7, 0}, {-1, 1}};
    for (const auto& c : casi) {
        core::g::IdentitaRxRec.FrontEnd = c.frontEnd;
        core::g::ParComuniRec.MetodoZF27 = c.metodo;
        // Starts at the opposite of the expected value, so a call that leaves it untouched fails
        // the test.
        int16_t risultato = False;
        ControllaZF27FFTSwept(risultato);
        EXPECT_EQ(risultato, True) << c.frontEnd << "/" << c.metodo;
    }
    // Checked once after the loop: the list gathers over all the pairs, so a single command from
    // one of them is enough to fail.
    EXPECT_TRUE(sim.receivedCommands().isEmpty());
}

TEST_F(Zf27MethodTest, SweptEndsEarlyOnlyWhenTheReplyFollowsAnotherByte) {
    ASSERT_NO_FATAL_FAILURE(Avvia());
    const struct {
        const char* risposta;
        // True when the call is expected to last at least 6000 ms. Both replies give True as the
        // result; with "CHGS=OK" as the very first bytes the wait still runs to its end, while one
        // byte before it, as in "xCHGS=OK", lets the call return early.
        bool attesaIntera;
    } casi[] = {{"xCHGS=OK", false}, {"CHGS=OK", true}};
    for (const auto& c : casi) {
        Istruisci(QStringLiteral("reply CHGS ") + c.risposta);
        platform::testing::ClockWatch watch;
        int16_t risultato = False;
        SettaZF27Swept(risultato);
        EXPECT_EQ(risultato, True) << c.risposta;
        EXPECT_EQ(watch.elapsedMs() >= 6000, c.attesaIntera) << c.risposta;
    }
    // One command for each of the two cases, so the long wait of the second one did not send the
    // command again.
    EXPECT_EQ(sim.receivedCommands(), QList<QByteArray>({"#CHGS*", "#CHGS*"}));
}

TEST_F(Zf27MethodTest, SweptSilenceAsksAndCancelReportsFalse) {
    ASSERT_NO_FATAL_FAILURE(Avvia());
    Istruisci("fault silence");
    platform::testing::FakeDialogs dialogs;
    platform::setDialogs(&dialogs);
    // Retry sends the command once more and Cancel gives up, hence two boxes and two "#CHGS*"
    // below.
    dialogs.expectMsgBox("Error Set Swept", platform::MsgResult::Retry);
    dialogs.expectMsgBox("Error Set Swept", platform::MsgResult::Cancel);
    int16_t risultato = True;
    SettaZF27Swept(risultato);
    EXPECT_EQ(risultato, False);
    EXPECT_EQ(sim.receivedCommands(), QList<QByteArray>({"#CHGS*", "#CHGS*"}));
    dialogs.verifyAllConsumed();
    // The shared dialogs go back in place before the local object is destroyed, or the global
    // pointer would dangle. The object itself lives to the end of the test, so its recorded calls
    // can still be read below.
    platform::setDialogs(&platform::testing::fakeDialogs());
    const platform::testing::DialogCall& box = dialogs.calls().front();
    EXPECT_EQ(box.text.toStdString(), "Error Set Swept");
    EXPECT_TRUE(box.title.isEmpty());
    EXPECT_EQ(box.buttons, platform::MsgButtons::RetryCancel);
    EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
}

TEST_F(Zf27MethodTest, FFTCancelStillReportsTrueAfterTheFullWait) {
    ASSERT_NO_FATAL_FAILURE(Avvia());
    // The front end switches but never says so.
    Istruisci("fault silence");
    platform::testing::FakeDialogs dialogs;
    platform::setDialogs(&dialogs);
    dialogs.expectMsgBox("Error Set FFT", platform::MsgResult::Cancel);
    platform::testing::ClockWatch watch;
    int16_t risultato = False;
    SettaZF27FFT(risultato);
    EXPECT_EQ(risultato, True);
    EXPECT_GE(watch.elapsedMs(), 6800);
    dialogs.verifyAllConsumed();
    platform::setDialogs(&platform::testing::fakeDialogs());
    // An ASSERT, because front() on an empty list is undefined. Only the first command is pinned
    // down; others may follow it.
    ASSERT_GE(sim.receivedCommands().size(), 1);
    EXPECT_EQ(sim.receivedCommands().front(), QByteArray("#SOFF*"));
}

TEST_F(Zf27MethodTest, AFloodEndsTheDrainInBoundedTimeAsAFailure) {
    // The flood comes from a link whose every poll finds more bytes: an emulator's flood pauses
    // whenever a loaded machine leaves it waiting, and the drain would take that pause for the
    // 0.1 s of quiet that ends it well.
    rxlink::testing::ScriptedTransport link;
    const int16_t tipoLink = core::g::ParStandRec.LinkTypeRx;
    // Runs on every way out, a failed ASSERT included. The port closes while the scripted
    // transport is still installed, and since the guard is declared after the link it runs before
    // the link is destroyed.
    const auto ripristina = qScopeGuard([tipoLink] {
        rxlink::ChiudiPortaRx();
        rxlink::setTransportBackendForTests(nullptr);
        core::g::ParStandRec.LinkTypeRx = tipoLink;
    });
    core::g::ParStandRec.LinkTypeRx = 1;
    rxlink::setTransportBackendForTests(&link);
    ASSERT_TRUE(rxlink::ApriPortaRx(false));
    // The flood begins once the port is open, so opening it does not have to cope with the extra
    // bytes.
    link.flood(QByteArray(64, 'x'));
    platform::testing::FakeDialogs dialogs;
    platform::setDialogs(&dialogs);
    // Cancel alone would report True: only the drain that never falls quiet makes it False.
    dialogs.expectMsgBox("Error Set FFT", platform::MsgResult::Cancel);
    platform::testing::ClockWatch watch;
    int16_t risultato = True;
    SettaZF27FFT(risultato);
    EXPECT_EQ(risultato, False);
    // The upper bound is what proves that the drain gives up by itself although the link has bytes
    // at every poll.
    EXPECT_LT(watch.elapsedMs(), 15000);
    ASSERT_FALSE(link.written().isEmpty());
    EXPECT_EQ(link.written().front(), QByteArray("#SOFF*"));
    dialogs.verifyAllConsumed();
    platform::setDialogs(&platform::testing::fakeDialogs());
}

} // namespace
} // namespace sweep
