// The generator frame by mode tab and model, the display-off choice of a receiver other than
// the TQ70 before a sweep, and the clamp of a start/stop pair.

#include "core/command_line.h"
#include "core/globals.h"
#include "core/panel_files.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "settings/controls/option_handlers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/generator_checks.h"
#include "settings/tests/settings_fixture.h"

#include <QAction>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using settings::TabIDParRx;
using settings::testing::Coda;
using settings::testing::Voci;

// Fixture that builds the generator controls the checks look up by name and connects the real
// Change handlers to the two switches. When a check unchecks a switch, the handler therefore runs,
// and its effect on the stored settings and on the queue can be tested.
class GeneratorChecksTest : public settings::testing::SettingsTest {
protected:
    void SetUp() override {
        // The macro stops this SetUp when the base one fails fatally; a plain call would return
        // here and carry on with a half-built window.
        ASSERT_NO_FATAL_FAILURE(SettingsTest::SetUp());
        // The command line is global, so it starts without switches here and is put back in
        // TearDown after the test that adds one.
        core::ImpostaRigaComando({"Spectrane"});
        settings::NumeraSlotManual();
        frame = w.add<XPFrame>("FRMGenerator");
        rfOut = w.addSwitch("OptRFOut");
        QObject::connect(rfOut, &XPOption::Change, settings::OptRFOutChange);
        tracking = w.addSwitch("OptTracking");
        QObject::connect(tracking, &XPOption::Change, settings::OptTrackingChange);
        for (const char* name : {"FRMLevelgen", "FRMFrequencygen"})
            w.add<XPFrame>(name);
        for (const char* name : {"TBLevel", "TBTGFreq"})
            w.add<XPText>(name);
    }

    void TearDown() override {
        // Fails the test when a message box it announced did not appear.
        platform::testing::fakeDialogs().verifyAllConsumed();
        core::ImpostaRigaComando({"Spectrane"});
        SettingsTest::TearDown();
    }

    /// Generator switched on, every control enabled.
    void GeneratoreAcceso() {
        core::g::ParComuniRec.UscitaRF = 1;
        core::g::ParComuniRec.Tracking = 1;
        // The search is recursive and covers frames as well as their contents. A previous case may
        // have left some of them disabled, and each case needs the same start.
        for (QWidget* c : w.window.findChildren<QWidget*>())
            c->setEnabled(true);
        // With the signals blocked, setChecked does not run the Change handlers, so the
        // preparation itself neither alters the settings nor queues anything.
        const QSignalBlocker b1(rfOut);
        const QSignalBlocker b2(tracking);
        rfOut->setChecked(true);
        tracking->setChecked(true);
        // Drops what the previous case queued. LT52 leaves two entries, for instance, and TQ60
        // right after it expects exactly two again.
        settings::AzzeraCodaImpRx();
    }

    XPFrame* frame = nullptr;
    XPOption* rfOut = nullptr;
    XPOption* tracking = nullptr;
};

// ControllaImpGen is judged by its result, by the enabled state and by the stored settings,
// because these do not move together: Click returns 0 with the frame enabled, and OEM type 2
// disables the frame yet keeps RF output and tracking at 1.
TEST_F(GeneratorChecksTest, TheFrameFollowsTheTabAndTheModel) {
    struct Case {
        const char* name;
        int16_t tab;
        std::function<void(core::IdentitaRxRec&)> rx;
        int16_t result;
        bool frameEnabled;
        bool controlsEnabled;
        bool cleared;
    };
    // Leaves the identity record zeroed, so the rows that use it, VR41 among them, stand for a
    // receiver with no model, OEM or front-end field set.
    const auto nulla = [](core::IdentitaRxRec&) {};
    const Case cases[] = {
        {"Sweeps Archive", settings::TabSweepsArchive, nulla, 0, false, false, false},
        {"Sweep", settings::TabSweep, nulla, -1, true, true, false},
        {"VR41", settings::TabAnalyzer, nulla, -1, true, true, false},
        {"OEM type 3", settings::TabAnalyzer, [](auto& id) { id.TipoOEM = 3; }, -1, true, true,
         false},
        {"OEM type 2", settings::TabAnalyzer, [](auto& id) { id.TipoOEM = 2; }, 0, false, false,
         false},
        {"60 OEM", settings::TabManual, [](auto& id) { id.OEM60 = -1; }, 0, false, false, false},
        {"LT52", settings::TabManual, [](auto& id) { id.ModelloLT52 = -1; }, 0, false, false, true},
        {"TQ60", settings::TabAnalyzer, [](auto& id) { id.ModelloTQ60 = -1; }, 0, false, false,
         true},
        {"front end 2 without F", settings::TabManual, [](auto& id) { id.FrontEnd = 2; }, 0, false,
         false, true},
        {"front end 3 with F", settings::TabManual,
         [](auto& id) {
             // The front end alone does not decide: with VarianteF set the generator stays usable,
             // while the row above, without it, disables the frame and clears both switches.
             id.FrontEnd = 3;
             id.VarianteF = -1;
         },
         -1, true, true, false},
        {"TQ70", settings::TabManual, [](auto& id) { id.ModelloTQ70 = -1; }, -1, true, true, false},
        {"Click", settings::TabClick, nulla, 0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset a flag set by one row, such as ModelloLT52, would still hold in the
        // rows after it.
        core::g::IdentitaRxRec = {};
        c.rx(core::g::IdentitaRxRec);
        w.setTab(c.tab);
        // Comes after the tab change, so that anything the change did to the controls or the queue
        // is overwritten before the check runs.
        GeneratoreAcceso();

        EXPECT_EQ(settings::ControllaImpGen(), c.result);
        EXPECT_EQ(frame->isEnabled(), c.frameEnabled);
        EXPECT_EQ(rfOut->isEnabled(), c.controlsEnabled);
        EXPECT_EQ(settings::mw::TBTGFreq()->isEnabled(), c.controlsEnabled);
        EXPECT_EQ(core::g::ParComuniRec.UscitaRF, c.cleared ? 0 : 1);
        EXPECT_EQ(core::g::ParComuniRec.Tracking, c.cleared ? 0 : 1);
        EXPECT_EQ(rfOut->isChecked(), !c.cleared);
        EXPECT_EQ(tracking->isChecked(), !c.cleared);
        // Cleared through the options, whose own handlers queue the change.
        if (c.cleared)
            EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParRFOut, 0}, {TabIDParRx.IDParTracking, 0}}));
        else
            EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
    }
}

// Both starting states are tried because one alone could not tell a frame left untouched from a
// frame set to that same value. The result is 0 as for an unusable generator, but RF output stays
// at 1.
TEST_F(GeneratorChecksTest, TheZF27FrontEndLeavesTheFrameAsItWas) {
    core::g::IdentitaRxRec.FrontEnd = 1;
    w.setTab(settings::TabManual);
    for (bool enabled : {true, false}) {
        GeneratoreAcceso();
        // Has to follow GeneratoreAcceso, which enables every widget, the frame included.
        frame->setEnabled(enabled);
        EXPECT_EQ(settings::ControllaImpGen(), 0);
        EXPECT_EQ(frame->isEnabled(), enabled);
        EXPECT_EQ(core::g::ParComuniRec.UscitaRF, 1);
    }
}

TEST_F(GeneratorChecksTest, ADisplayOffChoiceWithoutATQ70IsClearedWithOneMessage) {
    QAction* displayOff = nullptr;
    // Adds all four entries of the menu array, indexes 0 to 3; the condition after the semicolon
    // only picks index 3, the display-off entry, out of them.
    for (int i = 0; i < 4; ++i)
        if (QAction* a = w.addAction("MNUPreAmpTQ70", i); i == 3)
            displayOff = a;
    displayOff->setCheckable(true);
    displayOff->setChecked(true);
    core::g::ParComuniRec.PreAmpTQ70 = 1;

    platform::testing::fakeDialogs().expectMsgBox("Display shutdown available only with TQ70",
                                                  platform::MsgResult::OK);
    settings::ControllaVentolaDisplay();
    EXPECT_EQ(core::g::ParComuniRec.PreAmpTQ70, 0);
    EXPECT_FALSE(displayOff->isChecked());
    // Memory gets the opposite value before the panel file is loaded, so the 0 read afterwards can
    // only come from the file and shows that the clearing was saved.
    core::g::ParComuniRec.PreAmpTQ70 = 1;
    core::CaricaFileEAM(dir.path() + "/Panels/Untitled.EAM");
    EXPECT_EQ(core::g::ParComuniRec.PreAmpTQ70, 0);

    settings::ControllaVentolaDisplay(); // nothing to clear: no second message
}

// A start outside its range falls back to the lower limit even when it was too high: 59.5 becomes
// 0.15, not 59. A stop that is too high becomes 60. A reversed or equal pair loses both values and
// becomes the full span, 0.15 to 60.
TEST_F(GeneratorChecksTest, AStartStopPairIsClampedIntoItsRanges) {
    struct Case {
        const char* name;
        double start, stop;
        double startAfter, stopAfter;
    };
    // Start in [0.15, 59], stop in [0.2, 60].
    const Case cases[] = {
        {"inside", 1, 10, 1, 10},
        {"start below", 0.1, 10, 0.15, 10},
        {"start above", 59.5, 60, 0.15, 60},
        {"stop above", 1, 61, 1, 60},
        {"stop below start", 50, 40, 0.15, 60},
        {"stop equal to start", 5, 5, 0.15, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double start = c.start, stop = c.stop;
        // The pair is changed in place, hence the local copies. The limits follow in the order
        // start minimum, start maximum, stop minimum, stop maximum.
        settings::CoontrolloSSFreq(start, stop, 0.15, 59, 0.2, 60);
        EXPECT_EQ(start, c.startAfter);
        EXPECT_EQ(stop, c.stopAfter);
    }

    // The same reversed pair, 50 and 40, that the table above turns into 0.15 and 60 must come
    // through unchanged with this switch on the command line.
    core::ImpostaRigaComando({"Spectrane", "/LOADINPUT"});
    double start = 50, stop = 40;
    settings::CoontrolloSSFreq(start, stop, 0.15, 59, 0.2, 60);
    EXPECT_EQ(start, 50) << "a replay keeps the recorded frequencies";
    EXPECT_EQ(stop, 40);
}

} // namespace
