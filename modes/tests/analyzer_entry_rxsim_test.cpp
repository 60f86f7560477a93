// The Analyzer entry on the real main window against the emulator: what a TQ70 with a new
// panel is sent before its stream starts, and the stop when the tab is left.

#include "core/globals.h"
#include "link/rbw_lists.h"
#include "modes/install_calls.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_combo.h"
#include "settings/main_window_state.h"
#include "settings/queue/working_panel.h"
#include "shell/tests/rxsim_start_fixture.h"

#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using core::False;
using core::True;
using namespace shell::testing;

class AnalyzerEntryRxSimTest : public RxSimStartTest {
protected:
    void SetUp() override {
        RxSimStartTest::SetUp();
        modes::InstallCalls();
        ArmaGuardia(AttesaMs);
    }

    void TearDown() override {
        RxSimStartTest::TearDown();
        platform::testing::fakeDialogs().verifyAllConsumed();
    }

    bool ricevuto(const QByteArray& comando) const {
        return sim.receivedCommands().contains(comando);
    }
};

struct Gamma {
    const char* nome;
    double startMHz;
    double stopMHz;
    QByteArray startCampo;
    QByteArray stopCampo;
};

void PrintTo(const Gamma& g, std::ostream* os) {
    *os << g.nome;
}

class TQ70EntryRxSimTest : public AnalyzerEntryRxSimTest,
                           public ::testing::WithParamInterface<Gamma> {};

TEST_P(TQ70EntryRxSimTest, ANewPanelGetsOneBlockWithAHoldTimeWithinTheLimits) {
    avvia("TQ70", {"/NOCONTROLRS232"});
    auto& par = core::g::ParComuniRec;
    ASSERT_EQ(par.HoldTimeAn, 0.0f) << "a new panel";
    par.FreqStartAn = GetParam().startMHz;
    par.FreqStopAn = GetParam().stopMHz;
    settings::SalvaPannelloLavoro();
    // The emulator does not start the stream: the operator leaves while the start is retried.
    quando([this] { return ricevuto("#SANR*") && tabs()->isEnabled(); },
           [this] { clickTab(Archivio); });
    clickTab(Analyzer);
    ASSERT_TRUE(QTest::qWaitFor([this] { return ricevuto("#SANR*"); }, AttesaMs));
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));

    QList<QByteArray> blocchi;
    for (const QByteArray& c : sim.receivedCommands()) {
        if (c == "#SANR*")
            break;
        if (c.startsWith("#SAFD "))
            blocchi << c;
    }
    ASSERT_EQ(blocchi.size(), 1) << "one block before the stream start";
    // The fourth field is the hold time in seconds; the TQ70 takes 0.1 ms at least.
    const QList<QByteArray> campi = blocchi[0].mid(6).chopped(1).split(';');
    ASSERT_EQ(campi.size(), 9) << blocchi[0].toStdString();
    EXPECT_GE(campi[3].toDouble(), 0.0001) << blocchi[0].toStdString();
    EXPECT_EQ(campi[0], GetParam().startCampo) << "the panel's range reaches the receiver";
    EXPECT_EQ(campi[1], GetParam().stopCampo);
    EXPECT_GE(par.HoldTimeAn, 0.1f);
    // A TQ is stopped with its own command.
    EXPECT_EQ(sim.receivedCommands().last(), "#&SAO*") << "leaving stops the receiver";
}

INSTANTIATE_TEST_SUITE_P(Ranges, TQ70EntryRxSimTest,
                         ::testing::Values(Gamma{"conducted", 0.15, 30.0, "0.15e6", "30e6"},
                                           Gamma{"radiated", 100.0, 1000.0, "100e6", "1000e6"}));

/// The coupled bandwidth of a 0.1 MHz span on a VR41 without extension unit, whose Mil filters
/// the receiver offers or denies; the receiver connected before left the other answer.
struct FiltroAccoppiato {
    const char* nome;
    QString rispostaMIL;
    int16_t milPrima;
    QByteArray comando;
    QString testo;
    bool listaConMil;
};

void PrintTo(const FiltroAccoppiato& c, std::ostream* os) {
    *os << c.nome;
}

class CoupledEntryRxSimTest : public AnalyzerEntryRxSimTest,
                              public ::testing::WithParamInterface<FiltroAccoppiato> {};

TEST_P(CoupledEntryRxSimTest, TheSpanChoosesAFilterOfTheListTheReceiverOffers) {
    const FiltroAccoppiato& c = GetParam();
    rxlink::DisponibileMIL = c.milPrima;
    avvia("VR41");
    ASSERT_EQ(sim.send("reply ?MIL " + c.rispostaMIL), "ok reply ?MIL " + c.rispostaMIL);
    auto& par = core::g::ParComuniRec;
    par.FreqStartAn = 10.0;
    par.FreqStopAn = 10.1;
    par.RBWAccoppiata = 1;
    settings::SalvaPannelloLavoro();
    quando([this] { return ricevuto("#SAGO*") && tabs()->isEnabled(); },
           [this] { clickTab(Archivio); });
    clickTab(Analyzer);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));

    QList<QByteArray> filtri;
    for (const QByteArray& comando : sim.receivedCommands())
        if (comando.startsWith("#SRBW"))
            filtri << comando;
    EXPECT_EQ(filtri, QList<QByteArray>{c.comando});
    EXPECT_EQ(par.TestoBWIF.trimmed(), c.testo);
    const XPCombo* bwif = main->findChild<XPCombo*>("CBXBWIF");
    ASSERT_NE(bwif, nullptr);
    EXPECT_EQ(bwif->findText("1 kHz Mil") >= 0, c.listaConMil);
    EXPECT_EQ(bwif->currentText(), c.testo);
}

INSTANTIATE_TEST_SUITE_P(
    MilFilters, CoupledEntryRxSimTest,
    ::testing::Values(FiltroAccoppiato{"offered", "MIL=OK", False, "#SRBW22*", "1 kHz Mil", true},
                      FiltroAccoppiato{"denied", "MIL=N/A", True, "#SRBW5*", "3 kHz", false}));

TEST_F(AnalyzerEntryRxSimTest, LeavingTheTabStopsTheLoopAndTheReceiver) {
    avvia("VR41");
    // A receiver that answers the sweep request without a header keeps the loop asking.
    ASSERT_EQ(sim.send("stream nostart times 10000").left(2), "ok");
    qsizetype richieste = 0;
    quando([this] { return sim.receivedCommands().count("#SAGO*") >= 2 && tabs()->isEnabled(); },
           [&, this] {
               richieste = sim.receivedCommands().count("#SAGO*");
               clickTab(Archivio);
           });
    clickTab(Analyzer);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));
    EXPECT_EQ(settings::LoopModoAttivo, False);
    sim.waitForCommands(sim.receivedCommands().size() + 1, 300);
    const QList<QByteArray> comandi = sim.receivedCommands();
    EXPECT_EQ(comandi.last(), "#SSTP*");
    EXPECT_LE(comandi.count("#SAGO*"), richieste + 1) << "no sweep is asked for after leaving";
}

} // namespace
