// The panel's Analyzer range reaches the receiver through the range boxes of the real window:
// the Analyzer entry writes the stored pair into `TextFreqStart` and `TextFreqStop`, and the
// start/stop validation reads it back from them, clamped to the model's band. The entry also
// drops the marker requests of an earlier session.

#include "core/command_line.h"
#include "core/globals.h"
#include "graph/install_calls.h"
#include "graph/marker_state.h"
#include "link/testing/rxsim_link.h"
#include "modes/install_calls.h"
#include "platform/xp_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/working_panel.h"
#include "shell/tests/main_window_fixture.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using core::False;
using core::True;
using namespace shell::testing;

struct RangeCase {
    const char* modello;
    QStringList argomenti;
    /// The start of the command that carries the range, and the range in it.
    const char* comando;
    const char* range;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.modello;
}

class PanelRangeRxSimTest : public ProgramStartTest,
                            public ::testing::WithParamInterface<RangeCase> {
protected:
    void SetUp() override {
        ProgramStartTest::SetUp();
        graph::InstallCalls();
        modes::InstallCalls();
    }
    void TearDown() override {
        ProgramStartTest::TearDown();
        sim.stop();
    }

    rxsim::testing::RxSimProcess sim;
};

TEST_P(PanelRangeRxSimTest, ThePanelsAnalyzerRangeReachesTheReceiver) {
    const RangeCase& c = GetParam();
    ASSERT_TRUE(sim.start(c.modello)) << sim.errorString().toStdString();
    core::ImpostaRigaComando(c.argomenti);
    avvia([this] { rxlink::testing::CollegaRxSimSuCOM1(sim); });

    // The working panel the Analyzer entry loads.
    auto& par = core::g::ParComuniRec;
    par.FreqStartAn = 0.15;
    par.FreqStopAn = 30;
    settings::SalvaPannelloLavoro();

    // Requests left from an earlier Analyzer session are dropped by the entry.
    auto& mk = core::g::StatoMarkerAn;
    mk.RichiestaCentroMK = mk.RichiestaPiccoMK = mk.MarkerPiazzato = True;

    const qsizetype prima = sim.receivedCommands().size();
    const auto rangeInviato = [&] {
        for (const QByteArray& comando : sim.receivedCommands().mid(prima))
            if (comando.startsWith(c.comando))
                return true;
        return false;
    };
    auto* timer = new QTimer(main.get());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [&, timer] {
        if (settings::ModoAnMaPronto != True || settings::LoopModoAttivo != True ||
            !tabs()->isEnabled() || !rangeInviato())
            return;
        timer->stop();
        clickTab(Archivio);
    });
    timer->start();
    clickTab(Analyzer);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));

    QByteArrayList range;
    for (const QByteArray& comando : sim.receivedCommands().mid(prima))
        if (comando.startsWith(c.comando))
            range << comando;
    ASSERT_FALSE(range.isEmpty()) << sim.receivedCommands().mid(prima).join(' ').toStdString();
    for (const QByteArray& comando : range)
        EXPECT_TRUE(comando.startsWith(QByteArray(c.comando) + c.range)) << comando.toStdString();
    EXPECT_DOUBLE_EQ(par.FreqStartAn, 0.15);
    EXPECT_DOUBLE_EQ(par.FreqStopAn, 30);
    EXPECT_EQ(main->findChild<XPText*>("TextFreqStart")->text(), "0.15");
    EXPECT_EQ(main->findChild<XPText*>("TextFreqStop")->text(), "30");
    EXPECT_EQ(mk.RichiestaCentroMK, False);
    EXPECT_EQ(mk.RichiestaPiccoMK, False);
    EXPECT_EQ(mk.MarkerPiazzato, False);
}

INSTANTIATE_TEST_SUITE_P(
    Models, PanelRangeRxSimTest,
    ::testing::Values(RangeCase{"VR41", {}, "#SAFF", "150e3,30000e3*"},
                      RangeCase{"TQ70", {"/NOCONTROLRS232"}, "#SAFD ", "0.15e6;30e6;"}));

} // namespace
