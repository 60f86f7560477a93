// The exchanges against the receiver emulator over a real pseudo-terminal.

#include "core/command_line.h"
#include "core/error_frame.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/testing/registered_window.h"
#include "link/error_display.h"
#include "link/exchange.h"
#include "link/install_calls.h"
#include "link/testing/rxsim_link.h"
#include "link/tests/command_texts.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "platform/testing/test_clock.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace std::chrono_literals;

using rxlink::testing::kTokensAtt;

// Runs the exchanges against a receiver emulator in a process of its own and judges the reply, the
// elapsed time and the commands the emulator says it received. SetUp starts the emulator, ties it
// to COM1 and only then opens the port; the window with the error frame and the mode tabs comes
// last. A test usually picks a misbehaviour with fault(), runs an exchange and compares the
// results. TearDown closes the port before stopping the emulator and removes the command line
// switches, so that neither reaches the next test.
class ExchangeRxSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        // These flags are shared by the whole process and would otherwise carry over from an
        // earlier test.
        rxlink::BloccaErroreRx = core::False;
        rxlink::ErroreRxAvvenuto = core::False;
        rxlink::ErroreBloccoAFD = core::False;

        ASSERT_TRUE(sim.start("VR41")) << sim.errorString().toStdString();
        rxlink::testing::CollegaRxSimSuCOM1(sim);
        ASSERT_TRUE(rxlink::ApriPortaRx(false));

        window = std::make_unique<core::testing::RegisteredWindow>();
        window->setObjectName("MainForm");
        core::mainwin::Register(window.get());
        core::CreaFrameErrore(window.get());
        tabs = new QTabWidget(window.get());
        tabs->setObjectName("SSTabMode");
        // Disabled here so that the silent receiver test can see the failure path enable them.
        tabs->setEnabled(false);
        window->show();
    }

    void TearDown() override {
        rxlink::ChiudiPortaRx();
        sim.stop();
        core::ImpostaRigaComando({});
    }

    // The emulator answers with the fault it has set, so the misbehaviour is in force once this
    // returns. ASSERT_EQ leaves only this helper: on a mismatch the failure is recorded and the
    // calling test goes on.
    void fault(const QString& f) { ASSERT_EQ(sim.send("fault " + f), "ok fault " + f); }
    QString caption() const {
        return window->findChild<QWidget*>("LBErrore")->property("Caption").toString();
    }
    QWidget* frame() const { return window->findChild<QWidget*>("FRMErrore"); }

    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
    std::unique_ptr<core::testing::RegisteredWindow> window;
    QTabWidget* tabs = nullptr;
};

TEST_F(ExchangeRxSimTest, QueryReturnsItsReply) {
    const QString reply = rxlink::InviaComandoRx(window.get(), 0.7s, "#?IDN*", true);
    EXPECT_TRUE(reply.startsWith("IDN=VR41")) << reply.toStdString();
    EXPECT_TRUE(reply.endsWith("\r\n"));
}

TEST_F(ExchangeRxSimTest, SettingIsAcknowledged) {
    rxlink::InviaComandoSetRx(window.get(), "#SATT10*", "Set Attenuator", kTokensAtt, true);
    // The emulator records commands in another process, so the test waits for the first one before
    // reading the list.
    ASSERT_TRUE(sim.waitForCommands(1));
    EXPECT_EQ(sim.receivedCommands(), QList<QByteArray>{"#SATT10*"});
    EXPECT_EQ(rxlink::ErroreRxAvvenuto, core::False);
    EXPECT_TRUE(frame()->isHidden());
}

TEST_F(ExchangeRxSimTest, SilentReceiverGetsFourSendsThenTheBlinkingFrameUntilAbort) {
    fault("silence");
    platform::testing::ClockWatch clock;
    qsizetype mostBeforeFrame = 0;
    qint64 frameAtMs = -1;
    QString shown;
    bool blinked = false;
    int firstColour = 0;
    QTimer watch;
    watch.setInterval(20);
    // This runs inside the exchange below, which processes events while it waits. It first tracks
    // the number of sends while the frame is hidden, then notes the moment the frame appears, and
    // finally raises the abort.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const qsizetype sent = sim.receivedCommands().size();
        QWidget* label = window->findChild<QWidget*>("LBErrore");
        if (frameAtMs < 0 && frame()->isHidden()) {
            mostBeforeFrame = std::max(mostBeforeFrame, sent);
            return;
        }
        // Taken once, on the first tick that finds the frame: time, caption and starting colour.
        // Later ticks compare the colour with that one.
        if (frameAtMs < 0) {
            frameAtMs = clock.elapsedMs();
            shown = caption();
            firstColour = label->property("ColorBegin").toInt();
        }
        // Latched, because the colour may be back at its first value on a later tick.
        blinked = blinked || label->property("ColorBegin").toInt() != firstColour;
        // Let it repeat a little, blinking, before the operator aborts.
        if (sent >= 6 && blinked)
            core::g::AbortRx = core::True;
    });
    // Must run before the exchange starts: the receiver stays silent, so only the abort raised by
    // this timer ends the retries.
    watch.start();
    rxlink::InviaComandoSetRx(window.get(), "#SATT10*", "Set Attenuator", kTokensAtt, true);
    watch.stop();

    EXPECT_EQ(mostBeforeFrame, 4) << "four sends before the frame";
    EXPECT_EQ(shown, "Error Set Attenuator");
    // Four silent waits of 700 ms make 2800 ms; 50 ms are allowed for timing, so the frame may not
    // appear before 2750 ms.
    EXPECT_GE(frameAtMs, 4 * 700 - 50);
    EXPECT_TRUE(blinked);
    EXPECT_TRUE(tabs->isEnabled());
    EXPECT_GE(sim.receivedCommands().size(), 6);
    for (const QByteArray& c : sim.receivedCommands())
        EXPECT_EQ(c, "#SATT10*");
    EXPECT_TRUE(frame()->isHidden()) << "the abort ends it quietly";
    EXPECT_EQ(rxlink::ErroreBloccoAFD, core::False);
}

TEST_F(ExchangeRxSimTest, ReplyWithoutLineEndIsError) {
    fault("nocrlf");
    platform::testing::ClockWatch clock;
    EXPECT_EQ(rxlink::InviaComandoRx(window.get(), 0.7s, "#?IDN*", true), "Error");
    // The reply text arrives at once but does not end the wait; the full 0.7 s pass, less 5 ms of
    // tolerance.
    EXPECT_GE(clock.elapsedMs(), 695);
}

TEST_F(ExchangeRxSimTest, InputSwitchToRadiatedWaitsFiveSecondsPerTry) {
    fault("silence");
    core::g::AbortRx = core::True; // one try only
    platform::testing::ClockWatch clock;
    rxlink::InviaComandoSetRx(window.get(), "#S3PRR*", "Set Input", {"3PR", "OK"}, true);
    // One try of five seconds fits between 4950 and 6500 ms; a second try would bring it to about
    // ten seconds, and the usual 0.7 s would fall far short.
    EXPECT_GE(clock.elapsedMs(), 4950);
    EXPECT_LT(clock.elapsedMs(), 6500);
    EXPECT_EQ(sim.receivedCommands().size(), 1);
}

TEST_F(ExchangeRxSimTest, BadInputNeverCrashesAndWaitsEndOnTime) {
    // The faults follow one another on the same open port, so each case also meets whatever the
    // one before left behind.
    for (const char* f : {"garbage", "partial", "flood"}) {
        fault(f);
        platform::testing::ClockWatch clock;
        const QString reply = rxlink::InviaComandoRx(window.get(), 0.7s, "#?IDN*", true);
        EXPECT_LT(clock.elapsedMs(), 1500) << f;
        if (QByteArray(f) != "flood") { // random bytes may hold a CR LF
            EXPECT_EQ(reply, "Error") << f;
        }
        // The size limit shows that a flood cannot make the two-line reply grow without bound.
        EXPECT_LT(rxlink::InviaComandoRxDueRighe(window.get(), 0.3s, "#?LNK*", true).size(), 200000)
            << f;
        // The clock covers both exchanges: 0.7 s and 0.3 s of waiting, with 1.5 s to spare.
        EXPECT_LT(clock.elapsedMs(), 2500) << f;
    }
    fault("none");
    // Gives bytes already under way time to arrive, so that the purge drops them before the final
    // query.
    QTest::qWait(50);
    rxlink::SvuotaBufferRx();
    EXPECT_TRUE(rxlink::InviaComandoRx(window.get(), 0.7s, "#?IDN*", true).startsWith("IDN="))
        << "the link recovers";
}

TEST_F(ExchangeRxSimTest, ChunkedRepliesRenewTheBinaryDeadline) {
    // One byte every 25 ms: the whole reply takes about 0.9 s, three times the 0.3 s of
    // silence. The clock keeps real time meanwhile, as the emulator's pauses are real.
    platform::testing::testClock().setGrace(400ms);
    // 36 bytes with the line end: at 25 ms each they take 900 ms, while a fixed limit of 300 ms
    // would end after about 12 bytes.
    const QByteArray expected = "IDN=VR41-FW - 2.13 Rel. 14/03/2016\r\n";
    fault("chunked 25");
    const QByteArray bytes =
        rxlink::InviaComandoBinRx(window.get(), int16_t(expected.size()), "#?IDN*");
    EXPECT_EQ(bytes, expected);

    // Chunked query lines are assembled as well.
    fault("chunked 5");
    // At 5 ms a byte the same 36 bytes take about 180 ms, well inside the 0.7 s of the query.
    EXPECT_EQ(rxlink::InviaComandoRx(window.get(), 0.7s, "#?IDN*", true),
              QString::fromLatin1(expected));
}

TEST_F(ExchangeRxSimTest, NoSettingIsWrittenUnderLoadInput) {
    core::ImpostaRigaComando({"/LOADINPUT"});
    rxlink::InviaComandoSetRx(window.get(), "#SATT10*", "Set Attenuator", kTokensAtt, true);
    core::ImpostaRigaComando({});
    // This query is sent after the setting and serves as a marker: once it is the only command
    // recorded, the setting cannot still be on its way.
    ASSERT_EQ(rxlink::InviaComandoRx(window.get(), 0.7s, "#?IDN*", true).left(4), "IDN=");
    ASSERT_TRUE(sim.waitForCommands(1));
    EXPECT_EQ(sim.receivedCommands(), QList<QByteArray>{"#?IDN*"});
}

} // namespace
