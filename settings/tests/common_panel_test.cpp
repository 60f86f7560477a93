// The common-parameter panel on a window holding the controls it sets, tab by tab: the
// controls and menu ticks show the record, what the model cannot do is switched off, the
// factor marks of a stored measure, and the re-initialisation it asks of the running mode.
// The Analyzer and Manual tabs talk to the receiver emulator, as the panel checks the record
// against the connected receiver and the Analyzer sends its settings at once.

#include "core/command_line.h"
#include "core/error_frame.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "link/identification.h"
#include "link/install_calls.h"
#include "link/model_config.h"
#include "link/rbw_lists.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "platform/xp_controls.h"
#include "settings/controls/common_panel.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/model_texts.h"
#include "settings/testing/test_main_window.h"
#include "settings/tests/settings_rxsim_fixture.h"
#include "settings/upper_calls.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using core::True;
using settings::TabAnalyzer;
using settings::TabClick;
using settings::TabManual;
using settings::TabSweep;
using settings::TabSweepsArchive;
using Calls = std::vector<std::string>;

// The literal is above the largest signed 32-bit value, so the cast makes its conversion to a
// negative int32_t explicit. The tests compare it with what backColor() returns.
constexpr int32_t WindowColour = static_cast<int32_t>(0x80000005);
// Colours keep red in the lowest byte: Red is 0x0000FF and Yellow, red plus green, is 0x00FFFF.
// Reading them as 0xRRGGBB would turn them into blue and cyan.
constexpr int32_t Yellow = 0x00FFFF;
constexpr int32_t Red = 0x0000FF;

/// A main window with every control the panel sets, named as the shell names them.
class PanelWindow {
public:
    // Builds the controls in three steps: single ones are added by name, arrays by name and index
    // from 0, and the combo lists are filled last. The panel finds its controls by these names and
    // indexes, so a control renamed or left out here shows up as a failed lookup in the tests.
    PanelWindow() {
        for (const char* name : {"CHKFiltroZF27", "CHKAntennaZF27", "ChKCoupled", "ChkMaxHold",
                                 "ChkHoldWhenDone", "CHKMAxHoldInf", "CheckLoopDataLog",
                                 "ChkSommaFact", "CHKLock", "ChkTimerSweep", "CHKLisnout"})
            w.add<XPCheck>(name);
        Array<XPCheck>("CHKLink", 4);
        Array<XPCheck>("CHKAntenna", 2);
        Array<XPCheck>("CHKLineSwitch", 4);
        Array<XPCheck>("CHKMarkers", 2);
        Array<XPCheck>("ChkLimit", 2);
        Array<XPCheck>("ChkFact", 7);
        Array<XPCheck>("ChkTriggerSweep", 2);
        for (const char* name :
             {"OptPresel", "OptPreAmp", "OptPulseLim", "OptRFOut", "OptTracking"})
            w.addSwitch(name);
        // Qt treats auto-exclusive buttons under one parent as a single group, whatever array they
        // come from. With exclusivity left on, ticking a demodulator option could untick a
        // detector, so the three option arrays switch it off and the panel alone decides what is
        // ticked.
        for (XPOption* o : Array<XPOption>("OPTDetector", 6))
            o->setAutoExclusive(false);
        for (XPOption* o : Array<XPOption>("OptDetManual", 4))
            o->setAutoExclusive(false);
        for (XPOption* o : Array<XPOption>("SwitchDem", 3))
            o->setAutoExclusive(false);
        // The boxes start with a background other than WindowColour. The later backColor() checks
        // therefore prove that the panel repainted a box, and cannot pass on an untouched one.
        for (const char* name : {"TextFreqStart", "TextFreqStop", "TBHoldTimeAn", "TBFreqMa",
                                 "TBStepMa", "TBHoldTimeMa", "TBMaxHoldMa", "TBTimeLoopDataLog",
                                 "TBLevel", "TBTGFreq", "TBTimerSweep"})
            w.add<XPText>(name)->setBackColor(0x8080FF);
        for (const char* name : {"CBXBWIF", "CBXAttenuator", "CBXMinAtt", "CBXLisn",
                                 "CBXUnitaDiMisura", "CBXDinamica"})
            w.add<XPCombo>(name)->setEditable(true);
        // These two combos get no items at all, so they must be editable to show a limit name such
        // as "EN55022B" taken from the record.
        for (XPCombo* c : Array<XPCombo>("ComboLimit", 2))
            c->setEditable(true);
        // Editable because the Archive tab shows factor names that are not in the list: F2 and F3
        // of the record appear although only NONE and F1 are offered.
        for (XPCombo* c : Array<XPCombo>("ComboFact", 4))
            c->setEditable(true);
        for (const char* name : {"FRMLevelgen", "FRMFrequencygen", "FRMGenerator", "FRMBWIF"})
            w.add<XPFrame>(name);
        // The mark frames are numbered from 100, so factor slot 1 owns frame 101. They start
        // visible, which means a frame found hidden was hidden by the panel.
        for (int slot = 0; slot < 4; ++slot)
            w.add<QFrame>("ShapeCBXLim", 100 + slot)->setVisible(true);
        w.add<QFrame>("FrmPosCom");
        w.add<QSlider>("SLDVolume")->setRange(0, 100);
        w.add<XPButton>("CMBAnalyzer");
        w.add<QLabel>("LBUMManual");
        for (const char* name : {"MNUSymbolOnPeaks", "MNUOverwriteWarning", "MNUorderForDate",
                                 "MNUCheckSweepArchiveSize"})
            w.addAction(name);
        for (const char* name : {"MNUZF27FFTSwept", "MNULowDistNois", "MNUZoomMode"})
            for (int i = 0; i < 2; ++i)
                w.addAction(name, i);
        for (int i = 0; i < 4; ++i)
            w.addAction("MNUPreAmpTQ70", i);
        core::CreaFrameErrore(&w.window);

        // The position in this list is the unit number of the record: 1 gives dBµV and 4 gives
        // dBµV/m. The order must match TabNomiUnita as set in Reset().
        Combo("CBXUnitaDiMisura")
            ->addItems({"dBm", "dBµV", "dBµA", "dBpW", "dBµV/m", "dBµA/m", "dBpT"});
        // Filled from the link's own table, so that the record's dynamics index selects the same
        // entry here: index 2 shows "40" and index 5 shows "100".
        for (const auto& d : rxlink::TabDinamicaRx)
            Combo("CBXDinamica")->addItem(d.Caption);
        Combo("CBXMinAtt")->addItems({"0", "10", "20", "30", "40", "50"});
        // F1 is the only real factor offered. The record also names F2 and F3, and that gap is
        // what the mark tests depend on.
        for (int slot = 0; slot < 4; ++slot)
            Combo("ComboFact", slot)->addItems({"NONE", "F1"});
    }

    // Creates the controls, with indexes 0 to count - 1, and returns them in index order so that
    // the caller can adjust each one. A second call with the same name would add a second set, so
    // use Find() for a lookup.
    template <class T> std::vector<T*> Array(const char* name, int count) {
        std::vector<T*> items;
        for (int i = 0; i < count; ++i)
            items.push_back(w.add<T>(name, i));
        return items;
    }

    XPCheck* Check(const char* name, int i = -1) { return Find<XPCheck>(name, i); }
    XPOption* Option(const char* name, int i = -1) { return Find<XPOption>(name, i); }
    XPText* Text(const char* name) { return Find<XPText>(name, -1); }
    XPCombo* Combo(const char* name, int i = -1) { return Find<XPCombo>(name, i); }
    QWidget* Widget(const char* name, int i = -1) { return Find<QWidget>(name, i); }
    QAction* Menu(const char* name, int i = -1) { return Find<QAction>(name, i); }

    // Index -1 stands for a control added without an index. A missing control is reported with its
    // name, but the check is not fatal and null is still returned, so a caller that uses the
    // pointer directly crashes just after the message.
    template <class T> T* Find(const char* name, int i) {
        T* c = w.find<T>(name, i);
        EXPECT_NE(c, nullptr) << name << " " << i;
        return c;
    }

    settings::testing::TestMainWindow w;
};

/// The record of a plain measurement set-up, valid for a base receiver.
void FillRecord() {
    // This is the program's global record, not a copy. Tests change single fields after this call
    // and before showing the panel, and expected values across the tests rest on the numbers
    // below, so changing one here can break several of them.
    auto& par = core::g::ParComuniRec;
    par.FreqStartAn = 0.15;
    par.FreqStopAn = 30;
    par.DetectorAn = 2;
    par.HoldTimeAn = 1000;
    par.MarkerAn = {1, 1};
    par.MaxHoldAn = 1;
    par.HoldWhenDone = 1;
    par.FreqMa = 100.5;
    par.StepFreqMa = 0.25f;
    par.VolumeMa = 40;
    par.DetectorMa = 1;
    par.HoldTimeMa = 500;
    par.MaxHoldTimeMa = 2000;
    par.ModoMisuraMa = 1;
    par.LogDatiMa = 1;
    par.TempoLogDatiMa = 12;
    par.IndiceBWIF = 1;
    par.TestoBWIF = "9 kHz";
    par.MinAtt = 0;
    par.Attenuatore = 40;
    par.Preselettore = 1;
    par.Preamplificatore = 1;
    par.Accessorio = settings::AncillareL3Zorvik;
    par.Linee = {0, 0, 1, 0};
    par.LimitOn = {1, 0};
    // The trailing blanks are deliberate: the Sweep test expects the panel to trim the name and
    // store "EN55022B" back. The empty second name covers the slot that is shown as NONE.
    par.NomeLimit[0] = "EN55022B   ";
    par.NomeLimit[1] = "";
    par.LivelloTG = 80.5;
    par.FreqTG = 12.5;
    // One case for each slot that has a combo: F1 is offered, F2 and F3 are not, and NONE is no
    // factor. The record holds seven slots, but only the first four have a combo and a mark frame.
    par.NomeFattore = {"F1", "F2", "F3", "NONE", "", "", ""};
    // Slots 0 and 2 are on. The Archive test expects the same pattern in FacSelTab after each slot
    // has been applied, so a check handler that disturbed the selection would be noticed.
    par.FattoreOn = {1, 0, 1, 0, 0, 0, 0};
    par.SommaFattori = 0;
    par.UnitaMisura = 1;
    par.Dinamica = 2;
    par.TempoTimerSweep = 30;
    par.TimerSweep = 0;
    // The mode counts from 1 while the boxes count from 0: mode 2 ticks box 1 and mode 1 ticks box
    // 0.
    par.TriggerSweep = 2;
    // Links count from 1 within their tab, and the four CHKLink boxes are shared: 0 and 1 belong
    // to the Analyzer, 2 and 3 to Manual. Analyzer link 2 is therefore box 1, and Manual link 1 is
    // box 2.
    par.LinkAn = 2;
    par.LinkMa = 1;
}

class CommonPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Reset(dir.path());
    }
    void TearDown() override {
        // The recorded calls hold a pointer to this fixture and write into its list. They are
        // dropped before the fixture is destroyed, so that no later call reaches a dead object.
        settings::upperCalls() = {};
        core::ImpostaRigaComando({});
    }

    // Globals outlive a single test, so whatever a test here may have changed is set again. The
    // receiver fixture calls this too, after its own link preparation.
    void Reset(const QString& folder) {
        settings::testing::PreparaProgramma(folder);
        // Names are padded to six characters, as "dBµV  " shows. The Manual test expects the unit
        // label without those blanks.
        core::g::TabNomiUnita = {"dBm   ", "dBµV  ", "dBµA  ", "dBpW  ",
                                 "dBµV/m", "dBµA/m", "dBpT  "};
        core::ImpostaRigaComando({});
        settings::RichiestaImpIniziale = 0;
        settings::VistaDifferenza = 0;
        settings::ListaFileFattori = {"NONE", "F1"};
        rxlink::CompilaListaAttStep5();
        FillRecord();
        RecordCalls();
    }

    /// The calls up to the views, with the factor-update flag as each factor check saw it.
    void RecordCalls() {
        auto& up = settings::upperCalls();
        // Emptying the whole set first leaves any call not assigned below unset, instead of
        // keeping one from an earlier test.
        up = {};
        up.CheckZoomScale = [this] { calls.push_back("CheckZoomScale"); };
        up.VisCHKAutoSaveReport = [this] { calls.push_back("VisCHKAutoSaveReport"); };
        // The limit flag is read at the moment of the call and kept as a suffix of the entry. It
        // is back to 0 once the panel returns, so a check made afterwards could not tell whether
        // it had been set.
        up.AggiornaFrmGridSR = [this](int16_t s) {
            calls.push_back("AggiornaFrmGridSR " + std::to_string(s) +
                            (settings::AggiornaLimitiInCorso ? " flagged" : ""));
        };
        up.ColoraControlLimit = [this](int16_t i) {
            calls.push_back("ColoraControlLimit " + std::to_string(i));
        };
        up.ComboFactClick = [this](int16_t s) {
            calls.push_back("ComboFact " + std::to_string(s));
        };
        up.ChkFactClick = [this](int16_t s) {
            calls.push_back("ChkFact " + std::to_string(s) +
                            (settings::AggiornaFattoriInCorso ? " flagged" : ""));
        };
        up.CHKMarkersClick = [this](int16_t i) {
            calls.push_back("CHKMarkers " + std::to_string(i));
        };
        up.ChkSommaFactClick = [this] { calls.push_back("ChkSommaFact"); };
        up.ChangeHoldWhenDone = [this] { calls.push_back("ChangeHoldWhenDone"); };
        up.InizializzaInsLoss = [this] { calls.push_back("InizializzaInsLoss"); };
        up.ControllaAbDisabWorstInsLoss = [this] { calls.push_back("WorstInsLoss"); };
        up.ControllaAbDisabWorstTableMast = [this] { calls.push_back("WorstTableMast"); };
    }

    // The whole entry must match, so "ChkFact 3" does not find "ChkFact 3 flagged". The list is
    // not emptied between two displays in one test, so a match after the second display may come
    // from the first.
    bool Called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    /// Runs the panel with the ancillary list of the tab, as the mode entries build it first.
    void Show(int tab, bool limits = false) {
        // The order matters: the ancillary list is built for the current tab, then copied into the
        // combo, and only then can the panel select the record's ancillary in it. Tests that show
        // the panel again on the same tab call VisualizzaParComuni() directly.
        p.w.setTab(tab);
        settings::CompilaListaAncillari();
        rxlink::CompilaCBXDaArray(p.Combo("CBXLisn"), settings::ListaAncillariRx);
        settings::VisualizzaParComuni(limits);
    }

    QTemporaryDir dir;
    PanelWindow p;
    Calls calls;
};

// Both 1 and -1 are used as "on" values, and both must tick. In the paired menus item 0 stands for
// a stored 0 and item 1 for the other value. The second half returns to 0 to prove that the item
// ticked before is cleared, not just that the new one is set.
TEST_F(CommonPanelTest, MenuTicksMirrorTheRecord) {
    auto& par = core::g::ParComuniRec;
    par.SimboliPicchi = 1;
    par.AvvisoSovrascrittura = 0;
    par.OrdinaPerData = -1;
    par.ControlloDimArchivio = 1;
    par.MetodoZF27 = 1;
    par.BassoRumore = 1;
    par.ModoZoom = -1;
    Show(TabSweepsArchive);

    EXPECT_TRUE(p.Menu("MNUSymbolOnPeaks")->isChecked());
    EXPECT_FALSE(p.Menu("MNUOverwriteWarning")->isChecked());
    EXPECT_TRUE(p.Menu("MNUorderForDate")->isChecked());
    EXPECT_TRUE(p.Menu("MNUCheckSweepArchiveSize")->isChecked());
    EXPECT_FALSE(p.Menu("MNUZF27FFTSwept", 0)->isChecked());
    EXPECT_TRUE(p.Menu("MNUZF27FFTSwept", 1)->isChecked());
    EXPECT_FALSE(p.Menu("MNULowDistNois", 0)->isChecked());
    EXPECT_TRUE(p.Menu("MNULowDistNois", 1)->isChecked());
    EXPECT_FALSE(p.Menu("MNUZoomMode", 0)->isChecked());
    EXPECT_TRUE(p.Menu("MNUZoomMode", 1)->isChecked());
    EXPECT_TRUE(Called("CheckZoomScale"));
    EXPECT_TRUE(Called("VisCHKAutoSaveReport"));

    par.MetodoZF27 = 0;
    par.BassoRumore = 0;
    par.ModoZoom = 0;
    settings::VisualizzaParComuni(false);
    EXPECT_TRUE(p.Menu("MNUZF27FFTSwept", 0)->isChecked());
    EXPECT_FALSE(p.Menu("MNUZF27FFTSwept", 1)->isChecked());
    EXPECT_TRUE(p.Menu("MNUZoomMode", 0)->isChecked());
    EXPECT_FALSE(p.Menu("MNUZoomMode", 1)->isChecked());
    EXPECT_TRUE(p.Menu("MNULowDistNois", 0)->isChecked());
    EXPECT_FALSE(p.Menu("MNULowDistNois", 1)->isChecked());
}

TEST_F(CommonPanelTest, ArchiveTabShowsTheTq70DisplayItemOnlyForATq70Measure) {
    QAction* display = p.Menu("MNUPreAmpTQ70", 3);
    auto& par = core::g::ParComuniRec;
    par.ModelloMisura = 26;
    par.PreAmpTQ70 = 1;
    // Only the third view flag is raised, so the check on it below shows that displaying the
    // Archive tab resets it.
    settings::FlagViste = {0, 0, True};
    Show(TabSweepsArchive);
    EXPECT_TRUE(display->isVisible());
    EXPECT_TRUE(display->isChecked());
    EXPECT_EQ(settings::FlagViste[2], 0) << "the mast-table wait view is cleared";

    par.ModelloMisura = 19;
    settings::VisualizzaParComuni(false);
    EXPECT_FALSE(display->isVisible());
}

TEST_F(CommonPanelTest, UnitComboIsCorrectedUnderItsBlockAndTheDifferenceViewSelected) {
    std::vector<int16_t> blockSeen;
    // The handler notes the block flag while the combo is changing. The flag must be True at that
    // moment and 0 again after the display, so both are checked.
    QObject::connect(p.Combo("CBXUnitaDiMisura"), &XPCombo::Change,
                     [&] { blockSeen.push_back(settings::BloccoCBXUnitaDiMisura); });
    core::g::ParComuniRec.UnitaMisura = 4;
    Show(TabSweepsArchive);
    EXPECT_EQ(p.Combo("CBXUnitaDiMisura")->currentText(), "dBµV/m");
    // Fatal on purpose: calling back() on an empty list would be undefined.
    ASSERT_FALSE(blockSeen.empty());
    EXPECT_EQ(blockSeen.back(), True);
    EXPECT_EQ(settings::BloccoCBXUnitaDiMisura, 0);
    EXPECT_EQ(settings::VistaDifferenza, True);
    int16_t offsetA = 0;
    int16_t offsetB = 0;
    // The expected offset comes from the same link function, so this checks that the panel used
    // unit 4 and says nothing about the offset's value.
    rxlink::DetOffsetUnita(4, offsetA, offsetB);
    EXPECT_EQ(rxlink::OffsetUnitaRx.OffsetA, offsetA);

    blockSeen.clear();
    settings::VisualizzaParComuni(false);
    EXPECT_TRUE(blockSeen.empty()) << "a combo already showing the unit is left alone";
}

TEST_F(CommonPanelTest, ArchiveFactorsNotOfferedAreMarkedYellowOrRedWhenTheMeasureLacksThem) {
    core::g::ParStandRec.NomeMisura = "M1";
    // Sets up the three outcomes: F1 is offered and gets no mark, F2 is not offered but has a file
    // in the measure and turns yellow, F3 has neither and turns red. An empty F2.VSC is enough, as
    // only its presence counts.
    const QString factors = dir.path() + "/Sweep/M1/Factors";
    ASSERT_TRUE(QDir().mkpath(factors));
    QFile kept(factors + "/F2.VSC");
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();

    Show(TabSweepsArchive);

    const char* shown[] = {"F1", "F2", "F3", "NONE"};
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(p.Combo("ComboFact", slot)->currentText(), shown[slot]) << slot;
    EXPECT_FALSE(p.Widget("ShapeCBXLim", 100)->isVisible());
    EXPECT_TRUE(p.Widget("ShapeCBXLim", 101)->isVisible());
    EXPECT_EQ(p.Widget("ShapeCBXLim", 101)->property("FillColor").toInt(), Yellow);
    EXPECT_EQ(p.Widget("ShapeCBXLim", 101)->property("BorderColor").toInt(), Yellow);
    EXPECT_TRUE(p.Widget("ShapeCBXLim", 102)->isVisible());
    EXPECT_EQ(p.Widget("ShapeCBXLim", 102)->property("FillColor").toInt(), Red);
    EXPECT_FALSE(p.Widget("ShapeCBXLim", 103)->isVisible()) << "NONE is never marked";
    // The result is 0 when the measure holds the slot's factor and -1 when it does not. It is not
    // a slot number: slot 1 also gives 0.
    EXPECT_EQ(settings::CercainFacInDirMeas(1), 0);
    EXPECT_EQ(settings::CercainFacInDirMeas(2), -1);

    // Each slot applied with its check under the factor-update flag, the selection kept.
    EXPECT_TRUE(Called("ComboFact 0"));
    EXPECT_TRUE(Called("ChkFact 3 flagged"));
    EXPECT_EQ(settings::FacSelTab.On, (std::array<int16_t, 7>{1, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(settings::FacSelTab.Nome[2], "F3");

    // With this argument the factors that are not offered show NONE instead of their stored name,
    // yet their marks keep the same colours: slot 1 yellow and slot 2 red. F1 stays selected
    // because it is offered.
    core::ImpostaRigaComando({"/SETFCSWEEP"});
    settings::VisualizzaParComuni(false);
    EXPECT_EQ(p.Combo("ComboFact", 1)->currentText(), "NONE");
    EXPECT_EQ(p.Widget("ShapeCBXLim", 101)->property("FillColor").toInt(), Yellow);
    EXPECT_EQ(p.Combo("ComboFact", 2)->currentText(), "NONE");
    EXPECT_EQ(p.Widget("ShapeCBXLim", 102)->property("FillColor").toInt(), Red);
    EXPECT_EQ(p.Combo("ComboFact", 0)->currentText(), "F1");
    EXPECT_FALSE(p.Widget("ShapeCBXLim", 103)->isVisible());
}

TEST_F(CommonPanelTest, CercainFacInDirMeasSearchesOnlyThatMeasureAndWritesNothing) {
    core::g::ParStandRec.NomeMisura = "M2";
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/Sweep/M2"));
    // Slot 0 holds F1 from the record. The measure folder exists without a Factors folder, which
    // must read as "not found" and must not create one.
    EXPECT_EQ(settings::CercainFacInDirMeas(0), -1);
    EXPECT_EQ(QDir(dir.path() + "/Sweep/M2").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList()) << "a measure looked at gets no Factors folder";

    ASSERT_TRUE(QDir().mkpath(dir.path() + "/Sweep/M2/Factors"));
    QFile other(dir.path() + "/Sweep/M2/Factors/F1.VSC");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    EXPECT_EQ(settings::CercainFacInDirMeas(0), 0);
    core::g::ParStandRec.NomeMisura = "M3";
    EXPECT_EQ(settings::CercainFacInDirMeas(0), -1) << "another measure's files do not count";
}

TEST_F(CommonPanelTest, SweepTabShowsItsBlockLimitsAndGenerator) {
    Show(TabSweep, true);

    EXPECT_FALSE(p.Check("ChkTimerSweep")->isChecked());
    EXPECT_EQ(p.Text("TBTimerSweep")->text(), "30");
    EXPECT_EQ(p.Text("TBTimerSweep")->backColor(), WindowColour);
    EXPECT_TRUE(p.Check("ChkTriggerSweep", 1)->isChecked());
    EXPECT_FALSE(p.Check("ChkTriggerSweep", 0)->isChecked());
    EXPECT_TRUE(Called("InizializzaInsLoss"));
    EXPECT_TRUE(Called("WorstInsLoss"));
    EXPECT_TRUE(Called("WorstTableMast"));

    EXPECT_EQ(p.Text("TBTGFreq")->text(), "12.5");
    EXPECT_EQ(p.Text("TBTGFreq")->backColor(), WindowColour);
    EXPECT_EQ(p.Text("TBLevel")->text(), "80.5");
    EXPECT_EQ(p.Text("TBLevel")->backColor(), WindowColour);

    // Limits: trimmed names stored back, an empty slot shown as NONE, under their flags.
    EXPECT_EQ(core::g::ParComuniRec.NomeLimit[0], "EN55022B");
    EXPECT_EQ(p.Combo("ComboLimit", 0)->currentText(), "EN55022B");
    EXPECT_EQ(p.Combo("ComboLimit", 1)->currentText(), "NONE");
    EXPECT_TRUE(p.Check("ChkLimit", 0)->isChecked());
    EXPECT_FALSE(p.Check("ChkLimit", 1)->isChecked());
    EXPECT_TRUE(Called("AggiornaFrmGridSR 0 flagged"));
    EXPECT_TRUE(Called("AggiornaFrmGridSR 1 flagged"));
    EXPECT_TRUE(Called("ColoraControlLimit 1"));
    // The flag must be released at the end, or later limit changes would still look like part of a
    // display.
    EXPECT_EQ(settings::AggiornaLimitiInCorso, 0);
    EXPECT_EQ(core::g::CopiaObsoleta, 0);

    // Factors outside the archive: only the offered ones are shown.
    EXPECT_EQ(p.Combo("ComboFact", 0)->currentText(), "F1");
    EXPECT_EQ(p.Combo("ComboFact", 1)->currentText(), "NONE");
    // The frame was created visible and F2 is not offered here either, so a hidden frame shows
    // that the marks are confined to the Archive tab.
    EXPECT_FALSE(p.Widget("ShapeCBXLim", 101)->isVisible());

    EXPECT_EQ(p.Combo("CBXLisn")->currentText(), "L3 Zorvik");
    EXPECT_EQ(p.Combo("CBXDinamica")->currentText(), "40");
    EXPECT_EQ(settings::DinamicaCorrente, 2);
}

TEST_F(CommonPanelTest, TheTriggerBoxesBothFollowTheShownMode) {
    // A panel with "Low" shown, then one with "High": only "High" stays ticked.
    core::g::ParComuniRec.TriggerSweep = 1;
    Show(TabSweep, true);
    // Without this the next step would prove nothing: box 0 could be clear simply because it had
    // never been ticked.
    ASSERT_TRUE(p.Check("ChkTriggerSweep", 0)->isChecked());
    core::g::ParComuniRec.TriggerSweep = 2;
    Show(TabSweep, true);
    EXPECT_FALSE(p.Check("ChkTriggerSweep", 0)->isChecked());
    EXPECT_TRUE(p.Check("ChkTriggerSweep", 1)->isChecked());
    core::g::ParComuniRec.TriggerSweep = 0;
    Show(TabSweep, true);
    EXPECT_FALSE(p.Check("ChkTriggerSweep", 1)->isChecked());
}

TEST_F(CommonPanelTest, LockedDynamicsOverridesTheRecord) {
    p.Check("CHKLock")->setChecked(true);
    // The record holds index 2. With the lock ticked, the current index 5 wins, is written back to
    // the record and shows as "100".
    settings::DinamicaCorrente = 5;
    Show(TabSweep);
    EXPECT_EQ(core::g::ParComuniRec.Dinamica, 5);
    EXPECT_EQ(p.Combo("CBXDinamica")->currentText(), "100");
}

TEST_F(CommonPanelTest, FirstDisplayAfterAZf27IdentificationSwitchesTheRfOutputOffOnce) {
    // The state moves from 1 to 2 on the first display, and that step alone switches the output
    // off. The second half stores 1 again and finds it kept, because the state is already 2.
    core::g::IdentitaRxRec.FrontEnd = 1;
    core::g::StatoFrontEnd = 1;
    core::g::ParComuniRec.UscitaRF = 1;
    Show(TabSweep);
    EXPECT_EQ(core::g::ParComuniRec.UscitaRF, 0);
    EXPECT_EQ(core::g::StatoFrontEnd, 2);
    EXPECT_FALSE(p.Option("OptRFOut")->isChecked());

    core::g::ParComuniRec.UscitaRF = 1;
    settings::VisualizzaParComuni(false);
    EXPECT_EQ(core::g::ParComuniRec.UscitaRF, 1) << "later displays keep the choice";
    EXPECT_TRUE(p.Option("OptRFOut")->isChecked());
}

TEST_F(CommonPanelTest, GeneratorIsOffInTheClickTabAndTrackingLocksItsFrequency) {
    // Output and tracking are both stored as on, so the zeros read back below are written by the
    // panel and not left over from the set-up.
    core::g::ParComuniRec.UscitaRF = 1;
    core::g::ParComuniRec.Tracking = 1;
    Show(TabClick);
    EXPECT_EQ(core::g::ParComuniRec.UscitaRF, 0);
    EXPECT_FALSE(p.Widget("TBTGFreq")->isEnabled());
    EXPECT_FALSE(p.Widget("FRMFrequencygen")->isEnabled());
    EXPECT_EQ(core::g::ParComuniRec.Tracking, 0) << "no generator in this tab";
}

TEST_F(CommonPanelTest, CancelledZf27WarningReturnsToTheArchiveAndStops) {
    // Presets the answer that stands for a cancelled warning. The panel must use it up and set it
    // back to 0, or the next display would be cancelled as well.
    settings::RispostaRFOutZF27 = 2;
    // A marker text: a complete display would replace it with the record's 80.5, so finding "1"
    // afterwards shows that the panel stopped early.
    p.Text("TBLevel")->setText("1");
    Show(TabSweep);
    EXPECT_EQ(p.w.tabs->currentIndex(), TabSweepsArchive);
    EXPECT_EQ(settings::RispostaRFOutZF27, 0);
    EXPECT_EQ(p.Text("TBLevel")->text(), "1") << "nothing after the warning is shown";
}

/// The Analyzer and Manual tabs against the receiver emulator.
class CommonPanelRxSimTest : public CommonPanelTest {
protected:
    // Repeats the base set-up instead of calling it, because the real link and the receiver tables
    // must be prepared before Reset() fills the record and the attenuator list.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        rxlink::InizTabelleRx();
        Reset(dir.path());
        ASSERT_TRUE(settings::testing::AvviaRxSim(sim, "VR41"));
        // These boxes have no entry among the recorded upward calls, so their Click signals are
        // added to the same list and Called() covers them too.
        QObject::connect(p.Check("ChKCoupled"), &XPCheck::Click,
                         [this] { calls.push_back("ChKCoupled"); });
        for (int i = 0; i < 4; ++i)
            QObject::connect(p.Check("CHKLink", i), &XPCheck::Click,
                             [this, i] { calls.push_back("CHKLink " + std::to_string(i)); });
    }
    void TearDown() override {
        // The port is closed while the emulator is still running, and the shared clean-up of calls
        // and command line comes last.
        rxlink::ChiudiPortaRx();
        sim.stop();
        CommonPanelTest::TearDown();
    }

    /// What the mode entry does first: the receiver identified and the model's lists, input
    /// and band limits set for the tab.
    void EnterMode(int tab) {
        p.w.setTab(tab);
        // Asks for the receiver's configuration to be read again by the next call, so that its
        // lists belong to the model just connected and not to an earlier state.
        core::g::RileggiConfigRx = True;
        rxlink::ConfiguraControlliRx(static_cast<int16_t>(tab));
        // Queue slots are numbered differently in the two modes. An entry queued under one
        // numbering would be taken for another parameter under the other, so this must be done
        // before the panel queues anything.
        if (tab == TabAnalyzer)
            settings::NumeraSlotAnalyzer();
        else
            settings::NumeraSlotManual();
        settings::ModoAnMaPronto = True;
    }

    /// Shows the panel; an exchange left unanswered is aborted by the watchdog, which fails.
    void ShowWithReceiver(int tab) {
        {
            // The inner scope ends the watchdog before the abort flag is read, so it cannot raise
            // the flag later during the test's own checks.
            const settings::testing::Watchdog watchdog(30000);
            Show(tab);
        }
        EXPECT_EQ(core::g::AbortRx, core::False);
    }

    bool Sent(const char* command) const {
        return sim.receivedCommands().contains(QByteArray(command));
    }

    rxsim::testing::RxSimProcess sim;
};

TEST_F(CommonPanelRxSimTest, AnalyzerTabShowsTheRecordAndSendsEverySettingAtOnce) {
    EnterMode(TabAnalyzer);
    // A list shorter than the one the record was checked against: the index is clamped.
    rxlink::CompilaListaAtt0e10();
    core::g::ParComuniRec.Attenuatore = 8;
    QStringList holdTexts;
    // Every text is collected because the box may be written again during the same display. The
    // first one must be the record's 1000.
    QObject::connect(p.Text("TBHoldTimeAn"), &XPText::Change,
                     [&] { holdTexts << p.Text("TBHoldTimeAn")->text(); });
    ShowWithReceiver(TabAnalyzer);

    EXPECT_EQ(p.Text("TextFreqStart")->text(), "0.15");
    EXPECT_EQ(p.Text("TextFreqStop")->text(), "30");
    EXPECT_TRUE(p.Option("OPTDetector", 2)->isChecked());
    EXPECT_FALSE(p.Option("OPTDetector", 0)->isChecked());
    ASSERT_FALSE(holdTexts.isEmpty());
    EXPECT_EQ(holdTexts.first(), "1000");
    EXPECT_TRUE(p.Check("CHKMarkers", 0)->isChecked());
    EXPECT_TRUE(p.Check("CHKMarkers", 1)->isChecked());
    EXPECT_TRUE(Called("CHKMarkers 0"));
    EXPECT_TRUE(Called("CHKMarkers 1"));
    // The record has both Max Hold and Hold When Done at 1, but only Max Hold stays ticked. The
    // call for a changed Hold When Done is still expected.
    EXPECT_TRUE(p.Check("ChkMaxHold")->isChecked());
    EXPECT_FALSE(p.Check("ChkHoldWhenDone")->isChecked());
    EXPECT_TRUE(Called("ChangeHoldWhenDone"));
    EXPECT_TRUE(Called("ChKCoupled"));

    // The stored link 2 ticks the second Analyzer box and applies it.
    EXPECT_FALSE(p.Check("CHKLink", 0)->isChecked());
    EXPECT_TRUE(p.Check("CHKLink", 1)->isChecked());
    EXPECT_TRUE(Called("CHKLink 1"));

    // Front panel: the attenuator index above the list is stored back as its last entry.
    EXPECT_EQ(core::g::ParComuniRec.Attenuatore, 2);
    EXPECT_EQ(p.Combo("CBXAttenuator")->currentText(), "10");
    EXPECT_TRUE(p.Check("CHKLineSwitch", 2)->isChecked());
    EXPECT_FALSE(p.Check("CHKLineSwitch", 0)->isChecked());
    EXPECT_FALSE(p.Option("OptPresel")->isChecked()) << "no marker view: preselector shown off";
    EXPECT_TRUE(p.Option("OptPreAmp")->isChecked());

    // The full re-initialisation went out at once.
    EXPECT_EQ(settings::RichiestaImpIniziale, core::False);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
    EXPECT_TRUE(Sent("#SAFF150e3,30000e3*"));
}

TEST_F(CommonPanelRxSimTest, ManualTabShowsTheRecordAndAsksForTheWholeList) {
    core::g::ParComuniRec.FreqMa = 12.5;
    EnterMode(TabManual);
    // The record's minimum attenuation is index 0, but an empty box does not follow it: entry 1,
    // "10", is selected.
    p.Combo("CBXMinAtt")->setEditText("");
    // Marks a test being resumed. The record has the factor sum at 0, so the 1 checked below is
    // set by the panel.
    settings::StatoStep2MT = 1;
    ShowWithReceiver(TabManual);

    // The same 12.5 MHz appears in two forms: six decimals in the frequency box and the short form
    // on the Analyzer button.
    EXPECT_EQ(p.Text("TBFreqMa")->text(), "12.500000");
    EXPECT_EQ(p.Text("TBFreqMa")->backColor(), WindowColour);
    EXPECT_EQ(p.Widget("CMBAnalyzer")->property("text").toString(), "Tune Analyzer @ 12.5 MHz");
    EXPECT_EQ(p.Text("TBStepMa")->text(), "0.25");
    EXPECT_EQ(p.Text("TBStepMa")->backColor(), WindowColour);
    EXPECT_EQ(settings::mw::SLDVolume()->value(), 40);
    EXPECT_EQ(p.Text("TBHoldTimeMa")->text(), "500");
    EXPECT_EQ(p.Text("TBMaxHoldMa")->text(), "2000");
    EXPECT_TRUE(p.Option("OptDetManual", 1)->isChecked());
    EXPECT_TRUE(p.Check("CHKMAxHoldInf")->isChecked());
    EXPECT_EQ(qobject_cast<QLabel*>(settings::mw::LBUMManual())->text(), "dBµV");
    EXPECT_TRUE(p.Check("CheckLoopDataLog")->isChecked());
    EXPECT_EQ(p.Text("TBTimeLoopDataLog")->text(), "12");
    EXPECT_TRUE(p.Option("SwitchDem", 0)->isChecked());
    // isVisibleTo() asks whether the option itself is hidden within the window, so the answer does
    // not depend on the window being on screen.
    EXPECT_FALSE(p.Widget("SwitchDem", 2)->isVisibleTo(&p.w.window)) << "FM only on the LT52";
    EXPECT_EQ(p.Combo("CBXMinAtt")->currentText(), "10") << "an empty box takes entry 1";

    // The stored Manual link 1 ticks the first Manual box.
    EXPECT_TRUE(p.Check("CHKLink", 2)->isChecked());
    EXPECT_FALSE(p.Check("CHKLink", 3)->isChecked());
    EXPECT_TRUE(Called("CHKLink 2"));

    // A resumed test adds the ticked factors.
    EXPECT_EQ(core::g::ParComuniRec.SommaFattori, 1);
    EXPECT_TRUE(p.Check("ChkSommaFact")->isChecked());
    EXPECT_TRUE(Called("ChkSommaFact"));

    // Unlike the Analyzer tab, which clears the request during the display, Manual leaves it set
    // for the reading loop to act on.
    EXPECT_EQ(settings::RichiestaImpIniziale, True) << "the Manual reading sends the list";
}

} // namespace
