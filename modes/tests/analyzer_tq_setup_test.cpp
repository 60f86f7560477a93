// The newer receivers' stream start: the parameter line checked against the request, and the
// "#SANR*" exchange against the emulator with the reply it is given.

#include "modes/analyzer_tq_setup.h"

#include "core/globals.h"
#include "graph/analyzer_state.h"
#include "link/ring_buffer.h"
#include "settings/main_window_state.h"
#include "settings/queue/hold_time_readback.h"
#include "settings/rules/frontend_availability.h"
#include "settings/tests/settings_rxsim_fixture.h"

#include <QTimer>

namespace {

using core::False;
using core::True;

/// The request of a 1 to 30 MHz average-detector sweep at bandwidth code 6, preamplifier,
/// preselector and pulse limiter off.
void richiestaTipica() {
    // Clearing the whole record first drops whatever an earlier case changed, so tests call this
    // again between cases.
    settings::ParAnTQRec = {};
    settings::ParAnTQRec.FreqStartHz = 1000000;
    settings::ParAnTQRec.FreqStopHz = 30000000;
    settings::ParAnTQRec.BWIF = 6;
    settings::ParAnTQRec.PreAmp = "OFF";
    settings::ParAnTQRec.Presel = "OFF";
    settings::ParAnTQRec.PulseLim = "OFF";
    settings::MascheraDetTQ = 2;
}

/// The parameter line as the receiver reports it: start, stop, step (Hz), detector, hold time
/// (s), bandwidth code and name, three further fields, preamplifier, preselector, pulse
/// limiter, one more field and the point count.
QString riga(const QString& start = "1000000", const QString& presel = "OFF") {
    // These values agree with richiestaTipica(): (30000000 - 1000000) / 2500 + 1 = 11601 points.
    // The preamplifier field reads "off " in lower case with a trailing blank, yet the line has to
    // pass against "OFF".
    return "#TQ&ANH " + start + ";30000000;2500;2;0.0012;6;10 kHz;0;X;0;off ;" + presel +
           ";OFF;0;11601";
}

// Feeds report lines straight to DetParaAnLettiTQ, with no emulator; the window holds the two
// controls whose state the tests check.
class DetParaAnLettiTQTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        richiestaTipica();
        // Set by hand because the test of a receiver without preselector leaves this flag True.
        settings::PreselNonDisponibile = False;
        settings::HoldTimeRiportatoTQ = 0;
        presel = w.add<XPOption>("OptPresel");
        hold = w.add<XPText>("TBHoldTimeAn");
    }
    QString controlla(const QString& r) {
        QString errore;
        // No report line carries -1, so the check below proves that the point count is written
        // even when a mismatch is reported.
        int32_t punti = -1;
        modes::DetParaAnLettiTQ(r, errore, punti);
        EXPECT_EQ(punti, 11601);
        return errore;
    }
    settings::testing::TestMainWindow w;
    XPOption* presel = nullptr;
    XPText* hold = nullptr;
};

TEST_F(DetParaAnLettiTQTest, AMatchingLineGivesTheHeaderStateAndTheHoldTime) {
    EXPECT_EQ(controlla(riga()), QString());
    // The header state is in MHz while the line is in Hz: 1000000 gives 1.0, and the 2500 step
    // gives 0.0025.
    EXPECT_FLOAT_EQ(graph::FreqStartHdrAn, 1.0f);
    EXPECT_FLOAT_EQ(graph::FreqStopHdrAn, 30.0f);
    EXPECT_NEAR(graph::StepHdrAn, 0.0025, 1e-12);
    // The box shows milliseconds, 0.0012 s * 1000 = 1.2, while the stored read-back value stays in
    // seconds.
    EXPECT_EQ(hold->text(), QStringLiteral("1.2"));
    // The hold time in use, for the read-back after the next hold-time setting.
    EXPECT_FLOAT_EQ(settings::HoldTimeRiportatoTQ, 0.0012f);
}

TEST_F(DetParaAnLettiTQTest, TheFirstMismatchIsNamed) {
    // At 1 MHz, 0.4 Hz is a difference of 4e-7 and passes; the 1 Hz of the next case is 1e-6 and
    // fails.
    EXPECT_EQ(controlla(riga("1000000.4")), QString()) << "within 5e-7";
    EXPECT_EQ(controlla(riga("1000001")), QStringLiteral("F Start TQ"));
    settings::MascheraDetTQ = 1;
    EXPECT_EQ(controlla(riga()), QStringLiteral("ID Det TQ"));
    // Each case starts again from the matching request; otherwise the detector mismatch would
    // still be there and be named in place of the bandwidth.
    richiestaTipica();
    settings::ParAnTQRec.BWIF = 7;
    EXPECT_EQ(controlla(riga()), QStringLiteral("RBW TQ"));
    richiestaTipica();
    settings::ParAnTQRec.Presel = "ON";
    EXPECT_EQ(controlla(riga()), QStringLiteral("Preselector TQ"));
    richiestaTipica();
    settings::ParAnTQRec.PulseLim = "ON";
    EXPECT_EQ(controlla(riga()), QStringLiteral("Pulse limiter TQ"));
}

TEST_F(DetParaAnLettiTQTest, AReceiverWithoutPreselectorPassesWithTheOptionDisabled) {
    settings::ParAnTQRec.Presel = "ON";
    presel->setChecked(true);
    // "***" in the preselector field is no mismatch even though "ON" was requested, whereas a
    // reported "OFF" is.
    EXPECT_EQ(controlla(riga("1000000", "***")), QString());
    EXPECT_EQ(settings::PreselNonDisponibile, True);
    EXPECT_FALSE(presel->isEnabled());
    EXPECT_FALSE(presel->isChecked());
    // The request itself is rewritten, so it agrees with the disabled option.
    EXPECT_EQ(settings::ParAnTQRec.Presel, QStringLiteral("OFF"));
}

class AttivaAnTQRxSimTest : public settings::testing::RxSimTest {
protected:
    void SetUp() override {
        // A fatal assertion inside Avvia only returns from Avvia; this wrapper also stops SetUp.
        ASSERT_NO_FATAL_FAILURE(Avvia("TQ70"));
        settings::testing::AggiungiControlliDispatch(w);
        richiestaTipica();
        core::g::IdentitaRxRec.ModelloTQ70 = True;
        // Both stores of received bytes start empty, so what a test finds there came from its own
        // exchange.
        rxlink::AzzeraRingBufferRx();
        rxlink::ByteInizialiStreamRx.clear();
    }
    /// The reply the emulator gives to "#SANR*" (its CR LF added).
    void rispondi(const QString& testo) {
        ASSERT_EQ(sim.send("reply SANR " + testo).left(2), "ok") << testo.toStdString();
    }
    int32_t avvia(int watchdogMs = 20000) {
        // Differs from the -1 of an aborted start, so an argument left unwritten would show.
        int32_t punti = -2;
        const settings::testing::Watchdog watchdog(watchdogMs);
        modes::AttivaAnTQ(&w.window, punti);
        return punti;
    }
    QString errore() const {
        const auto* label = w.window.findChild<QWidget*>("LBErrore");
        return label ? label->property("Caption").toString() : QString();
    }
};

TEST_F(AttivaAnTQRxSimTest, StrayBytesAreIgnoredAndTheStreamBytesKept) {
    // The doubled backslashes send the escapes as text for the emulator to turn into bytes. Its
    // own CR LF follows them, which is why the expected bytes end in \r\n.
    rispondi("xx#TQ&ANR=OK*yy" + riga() + "\\r\\n\\xfe\\x3f\\x14\\x00");
    EXPECT_EQ(avvia(), 11601);
    EXPECT_EQ(core::g::AbortRx, False);
    EXPECT_TRUE(sim.receivedCommands().contains("#SANR*"));
    // The frames the emulator streams next may already have come with the same read.
    EXPECT_TRUE(rxlink::ByteInizialiStreamRx.startsWith(QByteArray("\xfe\x3f\x14\x00\r\n", 6)))
        << "the bytes after the line open the ring: "
        << rxlink::ByteInizialiStreamRx.toHex().toStdString();
    EXPECT_FLOAT_EQ(graph::FreqStopHdrAn, 30.0f);
}

TEST_F(AttivaAnTQRxSimTest, AMismatchIsRetriedQuietlyThreeTimesThenNamed) {
    rispondi("#TQ&ANR=OK*" + riga("1000001"));
    QString mostrato;
    QTimer fine;
    // avvia() does not return while the error persists, so this timer, fired by the events handled
    // during the call, has to read the message and end the retries.
    QObject::connect(&fine, &QTimer::timeout, [&, this] {
        if (const QString e = errore(); !e.isEmpty()) {
            // Kept in a local because the abort empties the label before avvia() returns.
            mostrato = e;
            core::g::AbortRx = True;
        }
    });
    fine.start(1);
    EXPECT_EQ(avvia(), -1);
    EXPECT_EQ(mostrato, QStringLiteral("Error F Start TQ"));
    // The first try plus three quiet retries makes four commands before the error can appear.
    EXPECT_GE(sim.receivedCommands().count("#SANR*"), 4) << "three quiet retries first";
    EXPECT_EQ(errore(), QString()) << "an abort clears the error frame";
}

TEST_F(AttivaAnTQRxSimTest, NoReplyShowsEnterAnModeTQFromTheFourthTry) {
    ASSERT_EQ(sim.send("fault silence"), "ok fault silence");
    QString mostrato;
    QTimer fine;
    QObject::connect(&fine, &QTimer::timeout, [&, this] {
        const QString e = errore();
        if (!e.isEmpty()) {
            mostrato = e;
            core::g::AbortRx = True;
        }
    });
    fine.start(5);
    EXPECT_EQ(avvia(), -1);
    EXPECT_EQ(mostrato, QStringLiteral("Error Enter An. Mode TQ"));
    const qsizetype tentativi = sim.receivedCommands().count("#SANR*");
    EXPECT_GE(tentativi, 4) << "three quiet retries first";
    // A fifth command may already have gone out before the 5 ms timer sees the message and aborts.
    EXPECT_LE(tentativi, 5);
}

} // namespace
