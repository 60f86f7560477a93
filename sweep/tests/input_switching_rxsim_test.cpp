// The conducted/radiated switching of the sweep passes and the Manual mast-table steps, against
// the receiver emulator.

#include "core/error_frame.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/testing/registered_window.h"
#include "link/error_display.h"
#include "link/setting_commands.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "sweep/checks/input_switching.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sweep {
namespace {

using core::False;
using core::True;
using Comandi = QList<QByteArray>;

// Fixture that runs the switching code against a live receiver emulator and judges it by the
// commands that arrive there. Each test calls Avvia with a model, sets the identity fields that
// choose the branch, then compares what Passo or Manuale returns. IngressoImpostato carries the
// input state from one call to the next: 1 for conducted, 2 after a switch to radiated.
class InputSwitchingTest : public ::testing::Test {
protected:
    // The ASSERTs here only leave this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE;
    // without that a test would run on with no link.
    void Avvia(const char* model) {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        ASSERT_TRUE(sim.start(model)) << sim.errorString().toStdString();
        rxlink::testing::CollegaRxSimSuCOM1(sim);
        ASSERT_TRUE(rxlink::ApriPortaRx(false));
        // TearDown does not restore this global, so each test has to start from conducted here.
        rxlink::IngressoImpostato = 1;
        // Row 3 is the default row of Passo; its 2 is what the tests expect back as #STAT20*.
        core::g::ScanTabRec.RigheScanTab[3].MinAttRiga = 2;
    }

    // Runs after a failed Avvia too. The port closes before the emulator stops, and the globals go
    // back so that no identity, option or row reaches the next test.
    void TearDown() override {
        rxlink::ChiudiPortaRx();
        sim.stop();
        core::g::AbortRx = False;
        core::g::IdentitaRxRec = {};
        core::g::Opt1TQ = 0;
        core::g::ScanTabRec = {};
    }

    /// The commands one pass sent.
    Comandi Passo(double stop, int16_t riga = 3) {
        // The emulator's list keeps growing, so the count before the call marks where this pass's
        // own commands begin. A pass that sends nothing gives an empty list.
        const qsizetype prima = sim.receivedCommands().size();
        double start = 0.15;
        SettaCondRad30PSweep(start, stop, riga);
        return sim.receivedCommands().mid(prima);
    }

    // Takes a single frequency and no row, so there is no row from which a minimum attenuation
    // could come.
    Comandi Manuale(double f) {
        const qsizetype prima = sim.receivedCommands().size();
        SettaCondRad30PManual(f);
        return sim.receivedCommands().mid(prima);
    }

    // Declared before sim and so destroyed after it: the folder outlives the emulator.
    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
};

TEST_F(InputSwitchingTest, OnlyTheStopDecidesAndThirtyMegahertzIsConducted) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
    core::g::IdentitaRxRec.Famiglia30P = True;
    const struct {
        double stop;
        Comandi attesi;
    } casi[] = {
        {30.0, {"#S3PRC*"}},
        {30.000001, {"#S3PRR*", "#STAT20*"}},
        {1000.0, {"#S3PRR*", "#STAT20*"}},
    };
    for (const auto& c : casi) {
        // A radiated case leaves 2 here, and the 1000 MHz case would then send nothing.
        rxlink::IngressoImpostato = 1;
        EXPECT_EQ(Passo(c.stop), c.attesi) << c.stop; // the start (0.15 MHz) plays no part
    }
}

TEST_F(InputSwitchingTest, CombinedUnitSwitchesToRadiatedOncePerResend) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
    core::g::IdentitaRxRec.Famiglia30P = True;
    EXPECT_EQ(Passo(30.0), Comandi({"#S3PRC*"}));
    EXPECT_EQ(Passo(30.0), Comandi({"#S3PRC*"})) << "the conducted command goes on every pass";
    EXPECT_EQ(rxlink::IngressoImpostato, 1);
    EXPECT_EQ(Passo(200.0), Comandi({"#S3PRR*", "#STAT20*"}));
    EXPECT_EQ(Passo(1000.0), Comandi()) << "already radiated";

    // The sweep-definition exchange asked for a resend: the next radiated pass switches anew.
    rxlink::IngressoImpostato = 1;
    EXPECT_EQ(Passo(1000.0), Comandi({"#S3PRR*", "#STAT20*"}));
}

TEST_F(InputSwitchingTest, ABadRowIndexStillSwitchesButSendsNoAttenuation) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
    core::g::IdentitaRxRec.Famiglia30P = True;
    // The table's rows run from 0 to 9, so 10 and -1 fall just outside either end. The input
    // command still goes out, without #STAT20*.
    EXPECT_EQ(Passo(200.0, 10), Comandi({"#S3PRR*"}));
    // Back to conducted, or the second call would find the input already radiated and send
    // nothing.
    rxlink::IngressoImpostato = 1;
    EXPECT_EQ(Passo(200.0, -1), Comandi({"#S3PRR*"}));
}

TEST_F(InputSwitchingTest, TQ60WithoutOptionAndOtherReceiversSendNothing) {
    ASSERT_NO_FATAL_FAILURE(Avvia("TQ60"));
    core::g::IdentitaRxRec.ModelloTQ60 = True;
    EXPECT_EQ(Passo(30.0), Comandi());
    EXPECT_EQ(Passo(200.0), Comandi());
    EXPECT_EQ(Manuale(200.0), Comandi()) << "Manual mode leaves the TQ60 alone";

    // The emulator still runs as a TQ60; only the identity record changes, and now it names
    // neither family.
    core::g::IdentitaRxRec = {};
    EXPECT_EQ(Passo(30.0), Comandi());
    EXPECT_EQ(Passo(200.0), Comandi());
    EXPECT_EQ(Manuale(10.0), Comandi());
    EXPECT_EQ(Manuale(200.0), Comandi());
}

TEST_F(InputSwitchingTest, TQ60WithOptionSwitchesLikeACombinedUnit) {
    ASSERT_NO_FATAL_FAILURE(Avvia("TQ60"));
    core::g::IdentitaRxRec.ModelloTQ60 = True;
    core::g::Opt1TQ = 1;
    Passo(30.0);
    EXPECT_EQ(rxlink::IngressoImpostato, 1);
    // Only the last command is pinned, so the test does not fix what the switch sends ahead of the
    // attenuation.
    const Comandi radiato = Passo(200.0);
    ASSERT_FALSE(radiato.isEmpty());
    EXPECT_EQ(radiato.back(), QByteArray("#STAT20*"));
    EXPECT_EQ(rxlink::IngressoImpostato, 2);
    // The state is already 2, so a repeated radiated pass stays silent, as on a combined unit.
    EXPECT_EQ(Passo(200.0), Comandi());
}

TEST_F(InputSwitchingTest, AnErrorFrameOnScreenStaysThroughThePassSwitchAndOnlyThere) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
    core::g::IdentitaRxRec.Famiglia30P = True;
    core::testing::RegisteredWindow main;
    main.setObjectName("MainForm");
    core::mainwin::Register(&main);
    core::CreaFrameErrore(&main);
    main.show();
    QWidget* frame = main.findChild<QWidget*>("FRMErrore");
    ASSERT_NE(frame, nullptr);

    // A resent definition left its error on screen; the pass's switch succeeds under it.
    rxlink::VisualizzaErroreRx(&main, QStringLiteral("set step freq."), true);
    const qsizetype prima = sim.receivedCommands().size();
    SettaCondRadPassoSweep(0.15, 200.0, 3);
    // Proves that the switch really ran, so the frame did not stay visible merely because nothing
    // was sent.
    EXPECT_EQ(sim.receivedCommands().mid(prima), Comandi({"#S3PRR*", "#STAT20*"}));
    EXPECT_TRUE(frame->isVisible());
    // The block must not outlast the call, whether or not an error was on screen when the pass
    // began.
    EXPECT_EQ(rxlink::BloccaErroreRx, False);

    // With no error on screen the switch is free to show and clear its own.
    rxlink::VisualizzaErroreRx(&main, QString(), false);
    SettaCondRadPassoSweep(0.15, 30.0, 3);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(rxlink::BloccaErroreRx, False);
}

TEST_F(InputSwitchingTest, ManualStopsPurgesReadsAndSwitchesWithoutAttenuation) {
    ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
    core::g::IdentitaRxRec.Famiglia30P = True;
    const Comandi conducted = Manuale(10.0);
    ASSERT_GE(conducted.size(), 2);
    EXPECT_EQ(conducted.mid(1).back(), conducted.back());
    const Comandi radiato = Manuale(200.0);
    ASSERT_FALSE(radiato.isEmpty());
    EXPECT_EQ(radiato.back(), QByteArray("#S3PRR*"));
    EXPECT_EQ(radiato.count("#STAT20*"), 0);
    // Counts the switch command instead of expecting an empty list, since a Manual step may send
    // other commands even when the input stays as it is.
    EXPECT_EQ(Manuale(300.0).count("#S3PRR*"), 0) << "already radiated by the program";
}

} // namespace
} // namespace sweep
