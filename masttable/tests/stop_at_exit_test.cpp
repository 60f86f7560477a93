// The program's exit on the real main window with the positioner emulator: while the run
// window is open and a positioner was opened, the turntable and then the mast are told to stop;
// otherwise nothing reaches the positioners.

#include "app/install_calls.h"
#include "core/globals.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/tests/positioner_fixture.h"
#include "platform/gpib_bus.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"
#include "platform/xp_controls.h"
#include "shell/mode_calls.h"
#include "shell/tests/main_window_fixture.h"
#include "tools/possim/testing/possim_process.h"

#include <QTest>

namespace masttable::testing {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
using platform::testing::ProgramEnded;

// Starts the program on an emulated bus, optionally opens a positioner, clicks Exit and looks at
// what the emulator received. The link and positioner state is global, so SetUp clears it before
// avviaConMCU connects the bus, starts the program and sets the model and address. Whether stop
// commands go out depends on two things the tests vary: an opened positioner and the flag
// shell::TableMastAperta.
class StopAtExitTest : public shell::testing::ProgramStartTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramStartTest::SetUp());
        app::InstallCalls();
        AzzeraLinkGpibMT();
        AzzeraStatoPosizionatori();
        ArmaGuardia(shell::testing::AttesaMs);
    }
    void TearDown() override {
        ProgramStartTest::TearDown();
        // The platform holds a plain pointer to the bus, so it is cleared before the bus is
        // destroyed; the emulator at the other end stops last.
        platform::setGpibBus(nullptr);
        bus.reset();
        sim.stop();
    }

    /// The program started, with a MATURO MCU at address 7 of the emulator's bus configured.
    void avviaConMCU() {
        ASSERT_TRUE(sim.start("MATURO MCU", {"--address", "7"})) << sim.errorString().toStdString();
        bus = platform::ConnectGpibSocket(sim.busPath());
        ASSERT_TRUE(bus);
        platform::setGpibBus(bus.get());
        ASSERT_NO_FATAL_FAILURE(avvia());
        core::g::ParComuniRec.ModelloMT = CodiceModello("MATURO MCU");
        core::g::ParComuniRec.IndirizzoSingolo = 7;
    }

    // The program's end arrives as an exception out of attendiLaFine, so the test lives on and can
    // question the emulator.
    void esci() {
        fakeDialogs().expectMsgBox("Are You Sure You Want To Exit?", MsgResult::OK);
        QTest::mouseClick(main->findChild<XPButton*>("CMBExit"), Qt::LeftButton);
        EXPECT_THROW(shell::testing::attendiLaFine(), ProgramEnded);
    }

    possim::testing::PosSimProcess sim;
    std::unique_ptr<platform::GpibBus> bus;
};

TEST_F(StopAtExitTest, TheTurntableThenTheMastAreStoppedWhenTheRunWindowIsOpen) {
    ASSERT_NO_FATAL_FAILURE(avviaConMCU());
    DaAprireGpibMT[0] = core::True;
    ASSERT_EQ(ApriDispositivoMT(0, 0), 1);
    EXPECT_EQ(shell::StatoLinkMT, 1);
    shell::TableMastAperta = core::True;
    esci();
    // The emulator is a process of its own, so the four commands are awaited before the list is
    // compared. Both axes share address 7: "LD 1 DV" selects the turntable and "LD 0 DV" the mast,
    // and the "ST" after it stops that one.
    ASSERT_TRUE(sim.waitForReceived(4, "gpib:7"));
    EXPECT_EQ(sim.received("gpib:7"),
              (QList<QByteArray>{"LD 1 DV\n", "ST\n", "LD 0 DV\n", "ST\n"}));
}

TEST_F(StopAtExitTest, NothingIsSentWhenNoPositionerWasOpenedOrTheRunWindowIsClosed) {
    const struct {
        const char* caso;
        bool aperto;
        // Each row lacks one of the two conditions. The second also shows that opening alone sends
        // nothing.
        int16_t finestra;
    } casi[] = {{"never opened", false, core::True}, {"run window closed", true, 0}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_NO_FATAL_FAILURE(avviaConMCU());
        if (c.aperto) {
            DaAprireGpibMT[0] = core::True;
            ASSERT_EQ(ApriDispositivoMT(0, 0), 1);
        }
        shell::TableMastAperta = c.finestra;
        esci();
        EXPECT_EQ(sim.received(), QList<QByteArray>{});
        // Rebuilds the fixture by hand, because the program has ended and the next row needs a
        // fresh one. The last SetUp leaves the framework's own TearDown a fixture to dismantle.
        TearDown();
        ASSERT_NO_FATAL_FAILURE(SetUp());
    }
}

} // namespace
} // namespace masttable::testing
