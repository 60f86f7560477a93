// The option handlers of the main window as the shell connects them: what each stores, saves
// and queues in each mode tab, the 18 GHz extension's 20 dB cap, the ZF27 warning (Cancel
// leaves the RF output off everywhere) and the TQ70 pulse generator giving way to the RF output.

#include "core/globals.h"
#include "core/panel_files.h"
#include "link/lt52_replies.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "settings/controls/option_handlers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/frontend_availability.h"
#include "settings/tests/settings_fixture.h"
#include "settings/upper_calls.h"

#include <QFile>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using settings::TabIDParRx;
using settings::testing::Coda;
using settings::testing::Voci;

// Exercises the option handlers through controls wired to them by signals, then checks the stored
// parameters, the pending queue, the trace flags and the saved working panel. How a test moves an
// option matters: setChecked runs the Change handler if the state really changes, while click runs
// the Change and the Click handler. Queue slots are numbered per mode, so tests that check Manual
// entries renumber them first. Dialog answers are registered before the action that asks.
class OptionHandlersTest : public settings::testing::SettingsTest {
protected:
    void SetUp() override {
        // A fatal failure in the base SetUp returns only from that function. The wrapper ends this
        // one too, before it uses a window that may not be ready.
        ASSERT_NO_FATAL_FAILURE(SettingsTest::SetUp());
        settings::ConservaTracce = 0;
        // Expected entries are read from TabIDParRx, so the numbering must be in place before a
        // test compares the queue.
        settings::NumeraSlotAnalyzer();

        hold = w.add<XPCheck>("ChkHoldWhenDone");
        preAmp = Option("OptPreAmp", settings::OptPreAmpChange, settings::OptPreAmpClick);
        presel = Option("OptPresel", settings::OptPreselChange, settings::OptPreselClick);
        pulseLim = Option("OptPulseLim", settings::OptPulseLimChange, settings::OptPulseLimClick);
        rfOut = Option("OptRFOut", settings::OptRFOutChange, settings::OptRFOutClick);
        tracking = Option("OptTracking", settings::OptTrackingChange, settings::OptTrackingClick);
        tgFreq = w.add<XPText>("TBTGFreq");
        frmFrequencygen = w.add<XPFrame>("FRMFrequencygen");
        minAtt = w.add<XPCombo>("CBXMinAtt");
        minAtt->addItems({"0", "10", "20", "30", "40", "50"});
        attenuator = w.add<XPCombo>("CBXAttenuator");
        // The cap needs an entry "20" in both lists: it is index 2 in the minimum attenuation list
        // and index 5 here, where AUTO takes index 0.
        attenuator->addItems({"AUTO", "0", "5", "10", "15", "20", "25", "30"});
        w.setTab(settings::TabAnalyzer);
    }

    void TearDown() override {
        // Fails a test whose expected message box was not asked for.
        platform::testing::fakeDialogs().verifyAllConsumed();
        SettingsTest::TearDown();
    }

    // The handlers are free functions connected without a context object, so the connections last
    // as long as the control.
    template <class T> T* Connect(T* c, void (*change)(), void (*click)()) {
        QObject::connect(c, &T::Change, change);
        QObject::connect(c, &T::Click, click);
        return c;
    }
    XPOption* Option(const char* name, void (*change)(), void (*click)()) {
        auto* o = Connect(w.add<XPOption>(name), change, click);
        // With auto-exclusion, Qt lets one button of a parent switch its siblings off and refuses
        // to uncheck the checked one. These options are independent on/off switches.
        o->setAutoExclusive(false);
        return o;
    }

    XPCheck* hold = nullptr;
    XPOption* preAmp = nullptr;
    XPOption* presel = nullptr;
    XPOption* pulseLim = nullptr;
    XPOption* rfOut = nullptr;
    XPOption* tracking = nullptr;
    XPText* tgFreq = nullptr;
    XPFrame* frmFrequencygen = nullptr;
    XPCombo* minAtt = nullptr;
    XPCombo* attenuator = nullptr;
};

TEST_F(OptionHandlersTest, DetectorsQueueTheAnalyzerIndexPlusOneAndTheManualIndexAsIs) {
    int holdChanges = 0;
    // The lambda holds a reference to a local counter, so it is valid only while this test runs.
    settings::upperCalls().ChangeHoldWhenDone = [&] { ++holdChanges; };
    hold->setChecked(true);

    // Index 0 is stored as 0 but queued as 1 for the Analyzer. The Manual handler below stores and
    // queues 0.
    settings::OPTDetectorClick(0);
    EXPECT_EQ(core::g::ParComuniRec.DetectorAn, 0);
    EXPECT_FALSE(hold->isChecked());
    EXPECT_EQ(holdChanges, 1);
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParDetectorAn, 1}}));

    // Empties the Analyzer entry out, so the next comparison sees the Manual entry alone.
    settings::AzzeraCodaImpRx();
    settings::NumeraSlotManual();
    w.setTab(settings::TabManual);
    settings::OptDetManualClick(0);
    EXPECT_EQ(core::g::ParComuniRec.DetectorMa, 0);
    EXPECT_EQ(settings::CambioDetMaPendente, core::True);
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParDetectorMa, 0}}));
    EXPECT_EQ(holdChanges, 1) << "the hold-when-done check was already off";

    // The working panel holds the last choice.
    core::g::ParComuniRec.DetectorMa = 3;
    // The value in memory was just set to 3, so the 0 read back can come only from the saved panel
    // file.
    core::CaricaFileEAM(dir.path() + "/Panels/Untitled.EAM");
    EXPECT_EQ(core::g::ParComuniRec.DetectorMa, 0);
}

TEST_F(OptionHandlersTest, AnOperatorClickReachesThePreamplifierTwice) {
    preAmp->click();
    EXPECT_EQ(core::g::ParComuniRec.Preamplificatore, 1);
    // Both handlers ran and each queued the same value, so the entry stands twice. The queue does
    // not merge equal entries.
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParPreAmp, 1}, {TabIDParRx.IDParPreAmp, 1}}));
    EXPECT_EQ(settings::ConservaTracce, core::True);
    EXPECT_EQ(settings::RiavvioTracceAn, core::True);
    EXPECT_TRUE(QFile::exists(dir.path() + "/Panels/Untitled.EAM"));
}

// Preamplifier, RF output and tracking are neither stored nor queued on this tab. The detector
// differs: its choice is stored, but still not queued.
TEST_F(OptionHandlersTest, TheSweepsArchiveStoresAndQueuesNothing) {
    w.setTab(settings::TabSweepsArchive);
    preAmp->click();
    rfOut->click();
    tracking->click();
    EXPECT_EQ(core::g::ParComuniRec.Preamplificatore, 0);
    EXPECT_EQ(core::g::ParComuniRec.UscitaRF, 0);
    EXPECT_EQ(core::g::ParComuniRec.Tracking, 0);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
    settings::OPTDetectorClick(2);
    EXPECT_EQ(core::g::ParComuniRec.DetectorAn, 2) << "stored even there";
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

// The cap applies when the preamplifier goes on with a VX28 present. It lowers values above 20, so
// 30 and 25 become 20, while 20 itself and AUTO stay.
TEST_F(OptionHandlersTest, TheEighteenGigahertzExtensionCapsBothAttenuationsAtTwenty) {
    struct Case {
        const char* name;
        bool vx28;
        bool preAmpOn;
        const char* minAtt;
        const char* att;
        const char* minAttAfter;
        const char* attAfter;
    };
    const Case cases[] = {
        {"above 20 with VX28", true, true, "30", "25", "20", "20"},
        {"exactly 20 and AUTO stay", true, true, "20", "AUTO", "20", "AUTO"},
        {"without VX28", false, true, "30", "25", "30", "25"},
        {"preamplifier off", true, false, "30", "25", "30", "25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A present unit of type 2 is the VX28. Both fields are written in each row, so the
        // previous row cannot show through.
        core::g::EstensioneRxRec.EstensionePresente = c.vx28 ? 1 : 0;
        core::g::EstensioneRxRec.TipoEstensione = c.vx28 ? 2 : 0;
        minAtt->setCurrentText(c.minAtt);
        attenuator->setCurrentText(c.att);
        {
            // Puts the option in the opposite state without running its handler. If it already had
            // the target state, the setChecked below would change nothing and emit no signal.
            const QSignalBlocker blocco(preAmp);
            preAmp->setChecked(!c.preAmpOn);
        }
        // Cleared after the preparation, so the queue holds what the switch itself causes.
        settings::AzzeraCodaImpRx();
        // Stand-ins for the attenuation controls' own handlers, run as for the operator.
        auto m = QObject::connect(minAtt, &XPCombo::Click, [] {
            // Index 2 of this list is "20", the entry the cap selects.
            settings::AccodaImpRx(TabIDParRx.IDParMinAtt, int16_t{2});
        });
        auto a = QObject::connect(attenuator, &XPCombo::Click,
                                  [] { settings::AccodaImpRx(TabIDParRx.IDParAtt, int16_t{5}); });

        preAmp->setChecked(c.preAmpOn);

        QObject::disconnect(m);
        QObject::disconnect(a);
        EXPECT_EQ(minAtt->currentText(), c.minAttAfter);
        EXPECT_EQ(attenuator->currentText(), c.attAfter);
        Voci expected{{TabIDParRx.IDParPreAmp, c.preAmpOn ? 1 : 0}};
        // One side must be a QString, since comparing two char pointers would compare addresses.
        // An entry is expected only where the cap changed the text, after the preamplifier's own
        // and with the minimum attenuation first.
        if (QString(c.minAtt) != c.minAttAfter)
            expected.push_back({TabIDParRx.IDParMinAtt, 2});
        if (QString(c.att) != c.attAfter)
            expected.push_back({TabIDParRx.IDParAtt, 5});
        EXPECT_EQ(Coda(), expected);
    }
}

TEST_F(OptionHandlersTest, ThePreselectorIgnoresItsOwnDisplayOfTheStoredSettings) {
    // While this flag is set the handler takes the change as the program showing a stored value:
    // the option goes on, but nothing is stored or queued.
    settings::BloccoOptPresel = core::True;
    presel->setChecked(true);
    settings::BloccoOptPresel = 0;
    EXPECT_EQ(core::g::ParComuniRec.Preselettore, 0);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);

    // The option was left on above, so this is a real change. With the flag clear it is queued,
    // even though the stored value was already 0.
    presel->setChecked(false);
    EXPECT_EQ(core::g::ParComuniRec.Preselettore, 0);
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParPresel, 0}}));
    EXPECT_EQ(settings::RiavvioTracceAn, core::True);
    EXPECT_EQ(settings::ConservaTracce, core::True);
}

TEST_F(OptionHandlersTest, ThePulseLimiterIgnoresItsOwnDisplayAndOnlyFlagsTheArchive) {
    // Same guard as for the preselector, with its own flag. It also keeps the trace restart flag
    // at 0.
    settings::AggiornaPLInCorso = core::True;
    pulseLim->setChecked(true);
    settings::AggiornaPLInCorso = 0;
    EXPECT_EQ(core::g::ParComuniRec.PulseLimiter, 0);
    EXPECT_EQ(settings::RiavvioTracceAn, 0);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);

    w.setTab(settings::TabSweepsArchive);
    // The option was on, so this click turns it off. In the archive that sets the restart flag and
    // leaves the stored value and the queue alone.
    pulseLim->click();
    EXPECT_EQ(settings::RiavvioTracceAn, core::True);
    EXPECT_EQ(core::g::ParComuniRec.PulseLimiter, 0);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);

    w.setTab(settings::TabManual);
    settings::NumeraSlotManual();
    // Called directly, the handler reads the option's present state, which is off, and queues a
    // single 0.
    settings::OptPulseLimClick();
    EXPECT_EQ(core::g::ParComuniRec.PulseLimiter, 0) << "the option is off";
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParPulseLim, 0}}));
    EXPECT_EQ(settings::ConservaTracce, core::True);
}

TEST_F(OptionHandlersTest, TrackingLocksTheGeneratorFrequencyInTheSweepAndBlanksItInManual) {
    w.setTab(settings::TabSweep);
    // In the sweep, tracking disables both the frequency box and its frame, and switching it off
    // enables them again. Each change queues one entry.
    tracking->setChecked(true);
    EXPECT_FALSE(tgFreq->isEnabled());
    EXPECT_FALSE(frmFrequencygen->isEnabled());
    tracking->setChecked(false);
    EXPECT_TRUE(tgFreq->isEnabled());
    EXPECT_TRUE(frmFrequencygen->isEnabled());
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParTracking, 1}, {TabIDParRx.IDParTracking, 0}}));

    settings::AzzeraCodaImpRx();
    w.setTab(settings::TabManual);
    settings::NumeraSlotManual();
    int16_t flagDuringWrite = 0;
    // The handler clears the flag before it returns, so its value during the write can be seen
    // only from inside the text change signal.
    QObject::connect(tgFreq, &QLineEdit::textChanged,
                     [&] { flagDuringWrite = settings::ScritturaTGFreqInCorso; });
    tracking->setChecked(true);
    // In Manual the frequency text is replaced by dashes. The flag marks that as the program's own
    // write.
    EXPECT_EQ(tgFreq->text(), "---");
    EXPECT_EQ(flagDuringWrite, core::True);
    EXPECT_EQ(settings::ScritturaTGFreqInCorso, 0);
    EXPECT_EQ(core::g::ParComuniRec.Tracking, 1);
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParTracking, 1}}));
}

TEST_F(OptionHandlersTest, TheZF27WarningAnsweredOkKeepsTheOutputOnWithTracking) {
    core::g::IdentitaRxRec.FrontEnd = 1;
    // The answer must be registered first, because the handler asks while setChecked is still
    // running.
    platform::testing::fakeDialogs().expectMsgBox(rxlink::DetMsgRFOutZF27(),
                                                  platform::MsgResult::OK);
    rfOut->setChecked(true);
    EXPECT_EQ(core::g::ParComuniRec.UscitaRF, 1);
    // Accepting the warning also forces tracking on and locks it for as long as the output stays
    // on.
    EXPECT_EQ(core::g::ParComuniRec.Tracking, 1);
    EXPECT_TRUE(tracking->isChecked());
    EXPECT_FALSE(tracking->isEnabled());
    // The answer is kept as 1 for OK and 2 for Cancel.
    EXPECT_EQ(settings::RispostaRFOutZF27, 1);
    const auto& call = platform::testing::fakeDialogs().calls().back();
    EXPECT_EQ(call.buttons, platform::MsgButtons::OKCancel);
    EXPECT_EQ(call.icon, platform::MsgIcon::Information);

    // No answer is registered here, since switching off asks nothing.
    rfOut->setChecked(false);
    EXPECT_TRUE(tracking->isEnabled()) << "RF off frees the tracking option, without a question";
    EXPECT_EQ(Coda().back(), (std::pair<int16_t, int16_t>{TabIDParRx.IDParRFOut, 0}));
}

TEST_F(OptionHandlersTest, TheZF27WarningCancelledLeavesTheOutputOffEverywhere) {
    for (int16_t frontEnd : {1, 3}) {
        SCOPED_TRACE(frontEnd);
        core::g::IdentitaRxRec.FrontEnd = frontEnd;
        settings::AzzeraCodaImpRx();
        {
            // Starts each pass from off without running the handler, so that the click below turns
            // the output on.
            const QSignalBlocker blocco(rfOut);
            rfOut->setChecked(false);
        }
        // One answer is registered although a click runs two handlers: the refusal switches the
        // option back off, so the question is expected once.
        platform::testing::fakeDialogs().expectMsgBox(rxlink::DetMsgRFOutZF27(),
                                                      platform::MsgResult::Cancel);
        rfOut->click();

        EXPECT_FALSE(rfOut->isChecked());
        EXPECT_EQ(core::g::ParComuniRec.UscitaRF, 0);
        EXPECT_TRUE(tracking->isEnabled());
        EXPECT_EQ(settings::RispostaRFOutZF27, 2) << "the shell returns to the Sweeps Archive";
        // The refusal may leave more than one entry for this slot. The check asks for at least one
        // and for the value 0 in each, so no request to switch the output on stays queued.
        bool anyRFOut = false;
        for (const auto& [slot, value] : Coda())
            if (slot == TabIDParRx.IDParRFOut) {
                anyRFOut = true;
                EXPECT_EQ(value, 0);
            }
        EXPECT_TRUE(anyRFOut);
        // Memory is set to 1 so that the 0 after loading must come from the panel file.
        core::g::ParComuniRec.UscitaRF = 1;
        core::CaricaFileEAM(dir.path() + "/Panels/Untitled.EAM");
        EXPECT_EQ(core::g::ParComuniRec.UscitaRF, 0) << "the working panel says off too";
        // Cleared so that the second front end has to set the answer 2 itself.
        settings::RispostaRFOutZF27 = 0;
    }
}

TEST_F(OptionHandlersTest, TheRFOutputSwitchesTheTQ70PulseGeneratorOff) {
    int silenced = 0;
    bool shown = false;
    settings::upperCalls().AzzeraOptGenPulseTQ = [&] { ++silenced; };
    // Reads the local variable by reference, so changing shown later in the test opens the window
    // as far as the handler can tell.
    settings::upperCalls().FrmGenPulTQ7Mostrata = [&]() -> int16_t {
        return shown ? core::True : 0;
    };
    core::g::IdentitaRxRec.ModelloTQ70 = core::True;
    core::g::ParComuniRec.GeneratoreImpulsi = 1;

    // On the Analyzer tab the generator gives way although its window is not shown. The output is
    // queued first, then the generator's 0.
    rfOut->setChecked(true);
    EXPECT_EQ(silenced, 1);
    EXPECT_EQ(core::g::ParComuniRec.GeneratoreImpulsi, 0);
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParRFOut, 1}, {TabIDParRx.IDParGenPulTQ70, 0}}));
    EXPECT_EQ(settings::ConservaTracce, core::True);

    rfOut->setChecked(false);
    EXPECT_EQ(silenced, 1) << "switching off leaves the generator alone";

    w.setTab(settings::TabSweep);
    // On the Sweep tab the generator is silenced only while its window is shown, so the count
    // stays at 1 here and reaches 2 once shown is true.
    rfOut->setChecked(true);
    EXPECT_EQ(silenced, 1) << "the pulse-generator window is not shown";
    // The option must go off again, or the next setChecked(true) would be no change and run no
    // handler.
    rfOut->setChecked(false);
    shown = true;
    rfOut->setChecked(true);
    EXPECT_EQ(silenced, 2);
}

TEST_F(OptionHandlersTest, TheRFOutputMarksAManualSettingChangeOnly) {
    // No TQ70 is set here, so there is no generator to switch off and the Analyzer leaves the flag
    // at 0.
    rfOut->setChecked(true);
    EXPECT_EQ(settings::ConservaTracce, 0)
        << "the Analyzer keeps its traces only for the generator";
    w.setTab(settings::TabManual);
    settings::NumeraSlotManual();
    // The option is on from the Analyzer step, so this is a real change, and in Manual switching
    // off is enough to set the flag.
    rfOut->setChecked(false);
    EXPECT_EQ(settings::ConservaTracce, core::True);
}

} // namespace
