#pragma once

// The settings tests against the receiver emulator: the emulator on COM1 with the port open,
// a watchdog for settings the receiver never acknowledges, and the commands a step sent.

#include "core/error_frame.h"
#include "core/globals.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "settings/tests/settings_fixture.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace settings::testing {

/// Raises `AbortRx` after `ms` unless it goes out of scope first: a setting the receiver never
/// acknowledges would otherwise be retried without end.
class Watchdog {
public:
    explicit Watchdog(int ms) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] { core::g::AbortRx = core::True; });
        timer_.start(ms);
    }

private:
    QTimer timer_;
};

/// The commands the receiver got while `azione` ran under a watchdog of `ms`.
inline std::vector<std::string> ComandiDurante(const rxsim::testing::RxSimProcess& sim,
                                               const std::function<void()>& azione,
                                               int ms = 20000) {
    const qsizetype prima = sim.receivedCommands().size();
    {
        const Watchdog watchdog(ms);
        azione();
    }
    return Texts(sim.receivedCommands().mid(prima));
}

/// As `ComandiDurante`, where every command must be acknowledged: a watchdog abort fails.
inline std::vector<std::string> ComandiAccettati(const rxsim::testing::RxSimProcess& sim,
                                                 const std::function<void()>& azione,
                                                 int ms = 20000) {
    std::vector<std::string> comandi = ComandiDurante(sim, azione, ms);
    EXPECT_EQ(core::g::AbortRx, core::False) << "every command acknowledged";
    return comandi;
}

/// The emulator started as `modello`, COM1 pointed at it and the port open.
inline ::testing::AssertionResult AvviaRxSim(rxsim::testing::RxSimProcess& sim,
                                             const char* modello) {
    if (!sim.start(modello))
        return ::testing::AssertionFailure() << sim.errorString().toStdString();
    rxlink::testing::CollegaRxSimSuCOM1(sim);
    if (!rxlink::ApriPortaRx(false))
        return ::testing::AssertionFailure() << "COM1 did not open";
    return ::testing::AssertionSuccess();
}

/// The error frame and the controls both dispatchers touch: the entry boxes they give their
/// window colour back, the IF-bandwidth frame and combo and the coupling check.
inline void AggiungiControlliDispatch(TestMainWindow& w) {
    core::CreaFrameErrore(&w.window);
    for (const char* box : {"TBFreqMa", "TBStepMa", "TBMaxHoldMa", "TBHoldTimeMa", "TBHoldTimeAn",
                            "TBLevel", "TBTGFreq"})
        w.add<XPText>(box);
    w.add<XPFrame>("FRMBWIF");
    w.add<XPCombo>("CBXBWIF");
    w.add<XPCheck>("ChKCoupled");
}

/// A clean program talking to the emulator and a main window for the test's controls.
class RxSimTest : public ::testing::Test {
protected:
    /// The link's and the settings' state back to their start, the calls upward unset, then
    /// the emulator as `modello` on COM1.
    void Avvia(const char* modello) {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        AzzeraStatoImpostazioni();
        upperCalls() = {};
        ASSERT_TRUE(AvviaRxSim(sim, modello));
    }

    void TearDown() override {
        upperCalls() = {};
        rxlink::ChiudiPortaRx();
        sim.stop();
        platform::testing::fakeDialogs().verifyAllConsumed();
    }

    /// The commands `azione` sent, every one acknowledged.
    std::vector<std::string> Esegui(const std::function<void()>& azione, int ms = 20000) {
        return ComandiAccettati(sim, azione, ms);
    }

    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
    TestMainWindow w;
};

} // namespace settings::testing
