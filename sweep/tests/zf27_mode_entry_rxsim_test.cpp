// A ZF27 front end at the start of the Analyzer and the Manual mode, the whole program against
// the emulator: a calibration that is missing ends the start before anything else is sent; a
// calibrated front end in the other operation method than the panel's is switched and the
// start goes on.

#include "app/install_calls.h"
#include "core/globals.h"
#include "platform/testing/fake_dialogs.h"
#include "settings/main_window_state.h"
#include "settings/queue/working_panel.h"
#include "shell/tests/rxsim_start_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using core::False;
using platform::MsgResult;
using platform::testing::fakeDialogs;
using namespace shell::testing;

class Zf27ModeEntryTest : public RxSimStartTest {
protected:
    void SetUp() override {
        RxSimStartTest::SetUp();
        app::InstallCalls();
        // The calibration test waits twice in a row, each time for up to AttesaMs, so the guard is
        // armed for both waits together.
        ArmaGuardia(2 * AttesaMs);
    }
    void TearDown() override {
        // An expected box that did not appear is reported here, before the base class takes the
        // program down.
        fakeDialogs().verifyAllConsumed();
        RxSimStartTest::TearDown();
    }

    // Looks for the whole command, with its "#" and "*", anywhere in the list received so far. A
    // command that carries a value, such as "#SMAF10000e3*", is not found by its beginning.
    bool ricevuto(const QByteArray& comando) const {
        return sim.receivedCommands().contains(comando);
    }
};

struct ModoCase {
    const char* nome;
    int tab;
};

// GoogleTest finds this by argument-dependent lookup, so a failed case shows its mode name instead
// of the bytes of the struct.
void PrintTo(const ModoCase& c, std::ostream* os) {
    *os << c.nome;
}

class Zf27CalibrationTest : public Zf27ModeEntryTest,
                            public ::testing::WithParamInterface<ModoCase> {};

TEST_P(Zf27CalibrationTest, AMissingCalibrationEndsTheStartInTheSweepsArchive) {
    avvia("ZF27");
    // The reply is set after the emulator has started and before the tab is clicked, because the
    // click is what leads to the "#?CAL*" query.
    ASSERT_EQ(sim.send("reply ?CAL CAL=MIS"), "ok reply ?CAL CAL=MIS");
    fakeDialogs().expectMsgBox("No calibration present or calibration out-of-date", MsgResult::OK);
    clickTab(GetParam().tab);
    ASSERT_TRUE(QTest::qWaitFor([this] { return ricevuto("#?CAL*"); }, AttesaMs));
    // Reaching the archive tab marks the end of the attempted start. The checks for commands that
    // must be absent mean something only after this point.
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));

    EXPECT_FALSE(ricevuto("#SOFF*")) << "the front end's method is not switched";
    EXPECT_FALSE(ricevuto("#?MIL*"));
    // The first two commands are followed by a value, so they are matched by their beginning;
    // "#SAGO*" has none and is compared whole.
    for (const QByteArray& comando : sim.receivedCommands()) {
        EXPECT_FALSE(comando.startsWith("#SMAF") || comando.startsWith("#SAFF"))
            << comando.toStdString();
        EXPECT_NE(comando, "#SAGO*");
    }
    EXPECT_EQ(settings::ModoAnMaPronto, False);
    EXPECT_FALSE(main->TimerLoopRead()->isActive());
}

INSTANTIATE_TEST_SUITE_P(Modes, Zf27CalibrationTest,
                         ::testing::Values(ModoCase{"Analyzer", Analyzer},
                                           ModoCase{"Manual", Manual}));

TEST_F(Zf27ModeEntryTest, ACalibratedSweptFrontEndIsSwitchedToFftAndTheManualStartGoesOn) {
    avvia("ZF27");
    auto& par = core::g::ParComuniRec;
    // Guards the premise of the test: with another default method the "#SOFF*" expected below
    // would have no reason to be sent.
    ASSERT_EQ(par.MetodoZF27, 0) << "a new panel asks for FFT";
    // The value is followed through to the receiver: 10 here becomes "#SMAF10000e3*" on the link
    // and frequency=10000000 in the emulator's answer.
    par.FreqMa = 10;
    settings::SalvaPannelloLavoro();
    clickTab(Manual);
    ASSERT_TRUE(QTest::qWaitFor([this] { return manualeInLettura(); }, AttesaMs));

    const QList<QByteArray> comandi = sim.receivedCommands();
    const QList<QByteArray> inizio{"#SSTP*", "#ASBK*", "#SCFA -1*", "#?IDN*",
                                   "#?CAL*", "#?CRA*", "#SOFF*"};
    // The first seven commands are compared in order, which puts the switch "#SOFF*" after the
    // calibration query "#?CAL*". If fewer arrived, mid() returns a shorter list and the
    // comparison fails without reading past the end.
    EXPECT_EQ(comandi.mid(0, inizio.size()), inizio);
    EXPECT_TRUE(comandi.contains("#SMAF10000e3*")) << "the panel's frequency is sent";
    EXPECT_TRUE(sim.send("manual tuning").contains("frequency=10000000"));
}

} // namespace
