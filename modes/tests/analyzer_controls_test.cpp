// The Analyzer and Manual display handlers on a test window that carries their controls: the
// Hold When Done freeze and its restore, Max Hold ending a hold, the TQ stream state, and the
// Manual panel's queue push and data-log controls.

#include "modes/analyzer_controls.h"

#include "core/globals.h"
#include "graph/analyzer_state.h"
#include "modes/analyzer_state.h"
#include "platform/xp_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/testing/test_main_window.h"
#include "shell/main_visibility.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using core::False;
using core::True;

class AnalyzerControlsTest : public ::testing::Test {
protected:
    // The order matters: the globals are reset before DirBase points into the temporary directory,
    // and the controls are added before the handlers are connected, since connecting can only
    // reach controls that exist.
    void SetUp() override {
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        modes::AzzeraStatoAnalyzer();
        modes::AzzeraStatiControlliHold();
        settings::AzzeraCodaImpRx();
        hold = w.add<XPCheck>("ChkHoldWhenDone");
        maxHold = w.add<XPCheck>("ChkMaxHold");
        start = w.add<XPText>("TextFreqStart");
        bwif = w.add<XPCombo>("CBXBWIF");
        limite = w.add<XPCombo>("ComboLimit", 0);
        modes::CollegaControlliAnalyzer();
    }
    // The directory is new for each test, so the file can only come from a save made by the test
    // itself.
    bool pannelloSalvato() const { return QFile::exists(dir.path() + "/Panels/Untitled.EAM"); }

    // Declared before the window, so it is destroyed after it and the panel path stays valid while
    // the window closes.
    QTemporaryDir dir;
    settings::testing::TestMainWindow w;
    XPCheck* hold = nullptr;
    XPCheck* maxHold = nullptr;
    XPText* start = nullptr;
    XPCombo* bwif = nullptr;
    XPCombo* limite = nullptr;
};

TEST_F(AnalyzerControlsTest, HoldFreezesTheSettingControlsAndGivesBackTheirOwnStates) {
    // One control is disabled beforehand, so that a release which simply enabled everything would
    // fail the check at the end.
    start->setEnabled(false);
    hold->click();
    EXPECT_EQ(core::g::ParComuniRec.HoldWhenDone, 1);
    EXPECT_EQ(modes::RidisegnoHoldAn, True) << "the held pass redraws once";
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(bwif->isEnabled());
    EXPECT_FALSE(limite->isEnabled());
    EXPECT_TRUE(pannelloSalvato());

    hold->click();
    EXPECT_EQ(core::g::ParComuniRec.HoldWhenDone, 0);
    EXPECT_EQ(modes::RidisegnoHoldAn, False);
    EXPECT_FALSE(start->isEnabled()) << "it was disabled before the hold";
    EXPECT_TRUE(bwif->isEnabled());
    EXPECT_TRUE(limite->isEnabled());
}

TEST_F(AnalyzerControlsTest, AnUntickBeforeAnyHoldChangesNoControl) {
    // One control starts disabled and another enabled, so both a blanket enable and a blanket
    // disable would be caught.
    start->setEnabled(false);
    core::g::ParComuniRec.HoldWhenDone = 1;
    // The box is unticked and no hold ever saved the states.
    modes::ChangeHoldWhenDone();
    EXPECT_EQ(core::g::ParComuniRec.HoldWhenDone, 0);
    EXPECT_TRUE(pannelloSalvato());
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(bwif->isEnabled());
}

TEST_F(AnalyzerControlsTest, MaxHoldEndsAHold) {
    hold->click();
    ASSERT_FALSE(bwif->isEnabled());
    // Both flags are preset to the opposite of what is expected, which proves that the Max Hold
    // click wrote them.
    settings::RidisegnaAn = False;
    graph::MantieniMaxHold = True;
    maxHold->click();
    EXPECT_EQ(core::g::ParComuniRec.MaxHoldAn, 1);
    EXPECT_FALSE(hold->isChecked());
    EXPECT_EQ(core::g::ParComuniRec.HoldWhenDone, 0);
    EXPECT_TRUE(bwif->isEnabled());
    EXPECT_EQ(settings::RidisegnaAn, True);
    EXPECT_EQ(graph::MantieniMaxHold, False);
}

TEST_F(AnalyzerControlsTest, ATQ70UnheldAfterACompletedTraceWaitsForTheStreamAgain) {
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    hold->click();
    EXPECT_EQ(modes::StatoHoldTQ, 1);
    // The flag stands for a trace completed during the hold. With it raised, the second click
    // takes the state from 1 to 2 rather than simply ending the hold.
    modes::TracciaAnAggiornata = True;
    hold->click();
    EXPECT_EQ(modes::StatoHoldTQ, 2);
    EXPECT_FALSE(hold->isEnabled()) << "until the loop has set the stream up again";
}

TEST_F(AnalyzerControlsTest, TheChangeSettingsButtonEndsTheWait) {
    auto* pulsante = w.add<XPButton>("CMBChangeSettigs");
    // The button did not exist when SetUp connected the handlers, so they are connected again
    // here. The second call checks that repeating this leaves the button working; the assertion
    // reads a flag and does not count handler runs.
    modes::CollegaControlliAnalyzer();
    modes::CollegaControlliAnalyzer();
    pulsante->click();
    EXPECT_EQ(modes::CambioSettingsPremuto, True);
}

TEST_F(AnalyzerControlsTest, MaxHoldInfiniteIsQueuedAndHidesItsTimeBox) {
    auto* box = w.add<XPCheck>("CHKMAxHoldInf");
    auto* caption = w.add<QLabel>("LBCapMa", 3);
    auto* tempo = w.add<XPText>("TBMaxHoldMa");
    // Qt reports a child as visible only when its window is shown, so without this the visibility
    // checks below could not succeed.
    w.window.show();
    // A recognisable slot number lets the test tell that the queued entries are for this
    // parameter.
    settings::TabIDParRx.IDParMaxHoldInf = 28;
    box->setChecked(true);
    modes::CHKMAxHoldInf_Click();
    box->setChecked(false);
    modes::CHKMAxHoldInf_Click();
    // Two entries for the same slot stay separate and in click order, 1 and then 0, so the later
    // click does not overwrite the earlier one.
    ASSERT_EQ(settings::CodaImpRx.Conteggio, 2) << "each click adds one";
    EXPECT_EQ(settings::CodaImpRx.Voci[0].Slot, 28);
    EXPECT_EQ(settings::ValoreIntero(settings::CodaImpRx.Voci[0].Valore), 1);
    EXPECT_EQ(settings::ValoreIntero(settings::CodaImpRx.Voci[1].Valore), 0);
    EXPECT_TRUE(caption->isVisible());
    EXPECT_TRUE(tempo->isVisible());
    box->setChecked(true);
    modes::CHKMAxHoldInf_Click();
    EXPECT_FALSE(caption->isVisible());
    EXPECT_FALSE(tempo->isVisible());
}

TEST_F(AnalyzerControlsTest, TheLoopDataLogDisablesLogDataAndStartsAtTheNextReading) {
    auto* ciclo = w.add<XPCheck>("CheckLoopDataLog");
    auto* log = w.add<XPButton>("CMBLogData");
    // Any value other than -1 would do; it shows that the handler resets the time of the next log.
    shell::ProssimoLogMa = 1234;
    ciclo->setChecked(true);
    modes::CheckLoopDataLog_Click();
    EXPECT_FALSE(log->isEnabled());
    EXPECT_EQ(shell::ProssimoLogMa, -1);
    EXPECT_EQ(core::g::ParComuniRec.LogDatiMa, 1);
    ciclo->setChecked(false);
    // The tick goes through the Click handler and the untick through the Change handler, so both
    // are covered.
    modes::CheckLoopDataLog_Change();
    EXPECT_TRUE(log->isEnabled());
    EXPECT_EQ(core::g::ParComuniRec.LogDatiMa, 0);
    shell::LogDataOraMa = False;
    modes::CMBLogData_Click();
    EXPECT_EQ(shell::LogDataOraMa, True) << "the flag the Manual reading tests";
}

} // namespace
