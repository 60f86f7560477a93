// The Manual appliers against the receiver emulator: the commands each sends as a base
// receiver (VR41) and a newer one (TQ70) gets them, the entry boxes and controls they restore,
// and what they do when the operator aborts a setting the receiver does not acknowledge.

#include "core/error_frame.h"
#include "core/globals.h"
#include "link/error_display.h"
#include "link/exchange.h"
#include "link/install_calls.h"
#include "link/rbw_lists.h"
#include "link/setting_commands.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "platform/xp_controls.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/manual_appliers.h"
#include "settings/testing/test_main_window.h"
#include "settings/tests/settings_rxsim_fixture.h"
#include "settings/upper_calls.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using core::True;
using V = std::vector<std::string>;

// Marks a box as still waiting to be applied. It must differ from `ColoreFinestraBox`, or a box
// that was never restored would look restored.
constexpr int32_t kPendingColour = 0x8080FF;

/// The Manual tab of a main window with the controls the appliers touch.
struct ManualWindow {
    ManualWindow() {
        core::CreaFrameErrore(&w.window);
        for (const char* box :
             {"TBFreqMa", "TBStepMa", "TBMaxHoldMa", "TBHoldTimeMa", "TBLevel", "TBTGFreq"})
            boxes.push_back(w.add<XPText>(box));
        frmBWIF = w.add<XPFrame>("FRMBWIF");
        frmFrequencygen = w.add<XPFrame>("FRMFrequencygen");
        for (const char* control : {"OptRFOut", "OptTracking"})
            w.addSwitch(control);
        w.add<XPFrame>("FRMLevelgen");
        unit = w.add<XPCombo>("CBXUnitaDiMisura");
        w.setTab(settings::TabManual);
    }

    // Gives null for a name that is not in the window; the callers use the result directly, so the
    // name must be one created above.
    XPText* box(const char* name) { return w.window.findChild<XPText*>(name); }
    void colourAllBoxes() {
        for (XPText* b : boxes)
            b->setBackColor(kPendingColour);
    }

    settings::testing::TestMainWindow w;
    std::vector<XPText*> boxes;
    XPFrame* frmBWIF = nullptr;
    XPFrame* frmFrequencygen = nullptr;
    XPCombo* unit = nullptr;
};

// `identity` fills an already cleared identity record, so it only needs to set what distinguishes
// the model.
struct Model {
    const char* rxsimModel;
    std::function<void(core::IdentitaRxRec&)> identity;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of `Model`. Without
// it a failing parameter would be printed as raw bytes.
void PrintTo(const Model& m, std::ostream* os) {
    *os << m.rxsimModel;
}

// Runs every test once per model against its own emulator process. SetUp prepares link, tables and
// window once; Start then resets the shared globals for each case within a test. Apply runs an
// applier and gives back the commands accepted meanwhile.
class ManualAppliersRxSimTest : public ::testing::TestWithParam<Model> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        settings::ResetStatoFinestra();
        rxlink::InizTabelleRx();
        ASSERT_TRUE(settings::testing::AvviaRxSim(sim, GetParam().rxsimModel));
        window = std::make_unique<ManualWindow>();
        // The position in this table is the unit's code and, since the combo is filled from it,
        // also the combo index: 4 is "dBuV/m".
        core::g::TabNomiUnita = {"dBm", "dBuV", "dBuA", "dBpW", "dBuV/m", "dBuA/m", "dBpT"};
        for (const QString& name : core::g::TabNomiUnita)
            window->unit->addItem(name);
    }

    void TearDown() override {
        // The port is closed while the emulator still runs, and only then is the process stopped.
        rxlink::ChiudiPortaRx();
        sim.stop();
        // Tests put lambdas here that capture their own locals, so they must not outlast the test.
        settings::upperCalls() = {};
    }

    /// The receiver and the record as each case finds them.
    void Start() {
        // Cleared before the model sets its fields, so that nothing a previous case put there,
        // such as a front end, carries over.
        core::g::IdentitaRxRec = {};
        GetParam().identity(core::g::IdentitaRxRec);
        core::g::EstensioneRxRec = {};
        core::g::AbortRx = core::False;
        rxlink::ErroreRxAvvenuto = core::False;
        auto& par = core::g::ParComuniRec;
        par = {};
        par.UscitaRF = 1;
        par.DemodulatoreMa = 1;
        par.Dinamica = 5; // 100 dB
        par.RefLevel = -10;
        // Different offsets for Manual and Analyzer tell the two reference appliers apart: from
        // the same level, +5 leads to 95 in the command and -5 to 85.
        settings::OffsetRefLevMa = 5;
        settings::OffsetRefLevAn = -5;
        settings::LineaLT52TQAttiva = core::False;
        settings::ModoAnMaPronto = True;
        // As after a bandwidth was sent: the read-back asks the receiver.
        rxlink::UltimoCodiceRBWRx = 0;
        rxlink::RBWInviato = True;
        // The appliers take a list index and not a value in dB. With steps of 5, index 0 is AUTO,
        // 1 is 0 dB and 6 is 25 dB.
        rxlink::CompilaListaAttStep5();
        rxlink::CompilaListaRBWLink1(rxlink::TabModoManual);
    }

    /// Runs `apply` and returns the commands the receiver got meanwhile. A command left
    /// unacknowledged would be retried without end: the watchdog aborts it.
    std::vector<std::string> Apply(const std::function<void()>& apply) {
        return settings::testing::ComandiAccettati(sim, apply, 10000);
    }

    // Compared as a string, because comparing two `const char*` would compare addresses.
    bool IsTQ70() const { return std::string(GetParam().rxsimModel) == "TQ70"; }

    // Members are destroyed in reverse order: the window goes first, then the emulator, and the
    // folder last.
    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
    std::unique_ptr<ManualWindow> window;
};

// `prepare` changes the state that Start has set, `apply` calls the applier, and the lists hold
// the expected commands in the order of sending.
struct Case {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> apply;
    std::vector<std::string> vr41;
    /// What a TQ70 gets where it differs from the VR41 ("same" otherwise).
    std::optional<std::vector<std::string>> tq70 = std::nullopt;
};

// Each row runs one applier from a fresh state and compares the full command list, so missing,
// extra and reordered commands all fail. Values are converted on the way: 150.1234567 MHz goes out
// as 150123.4567e3, and minimum attenuation index 3 as 30 dB.
TEST_P(ManualAppliersRxSimTest, EachApplierSendsItsParameter) {
    auto& par = core::g::ParComuniRec;
    const auto none = [] {};
    const std::vector<Case> cases = {
        {"IF bandwidth", none, [] { settings::ImpLocaliBWIFMa(5); }, {"#SRBW5*", "#?RBW *"}},
        {"attenuator AUTO", none, [] { settings::ImpLocaliAttMa(0); }, {"#SMAT-1*"}},
        {"attenuator 25 dB", none, [] { settings::ImpLocaliAttMa(6); }, {"#SMAT25*"}},
        {"minimum attenuation", none, [] { settings::ImpLocaliMinAttMa(3); }, {"#STAT30*"}},
        {"dynamics and reference (base family only)",
         none,
         [] { settings::ImpLocaliRLDynMa(100, 90); },
         {"#SDIS100;90*"},
         V{}},
        {"volume", none, [] { settings::ImpLocaliVolumeMa(35); }, {"#SDMV35*"}},
        {"demodulator on",
         none,
         [] { settings::ImpLocaliSwitchDemMa(1); },
         {"#SDMDON*"},
         V{"#SDMDAM*"}},
        {"preselector", none, [] { settings::ImpLocaliPreselMa(1); }, {"#SMPSON*"}},
        {"preamplifier through off",
         none,
         [] { settings::ImpLocaliPreAmpMa(1); },
         {"#SMPAOFF*", "#SMPAON*"}},
        {"pulse limiter", none, [] { settings::ImpLocaliPulseLimMa(1); }, {"#SPLMON*"}},
        {"frequency",
         none,
         [] { settings::ImpLocaliFrequenzaMa(150.1234567); },
         {"#SMAF150123.4567e3*", "#?RBW *"}},
        {"hold time", none, [] { settings::ImpLocaliHoldTimeMa(1000); }, {"#SMHT1000*"}},
        {"RF out", none, [] { settings::ImpLocaliRFOutMa(1); }, {"#STGSON*"}},
        {"generator level", none, [] { settings::ImpLocaliLivelloMa(-10.5); }, {"#STGL-10.5*"}},
        {"generator frequency",
         none,
         [] { settings::ImpLocaliTGFreqenzaMa(150); },
         {"#STGF150000e3*"}},
        {"ZF27 filter", none, [] { settings::ImpLocaliFiltroZF27Ma(1); }, {"#SIHPON*"}},
        {"ZF27 input with its tracking",
         [&] { par.UscitaRF = 0; },
         [] { settings::ImpLocaliAntennaZF27Ma(1); },
         {"#SMODH*", "#SITG 0*", "#SICMOFF*"}},
        {"ZF27 input only: front end 2 on an F/TQ receiver",
         [] {
             // With this front end and variant only the mode command is expected, where the row
             // before also expects the two tracking commands.
             core::g::IdentitaRxRec.FrontEnd = 2;
             core::g::IdentitaRxRec.VarianteF = True;
         },
         [] { settings::ImpLocaliAntennaZF27Ma(0); },
         {"#SMODA*"}},
        {"pulse generator on",
         none,
         [] { settings::ImpLocaliTQ70GenPulMa(1); },
         {"#SPWD 1000*", "#SGOU0*"}},
        {"repetition frequency",
         none,
         [] { settings::ImpLocaliTQ70FreqRipMa(100); },
         {"#SPRF 100*"}},
        {"pulse band B", none, [] { settings::ImpLocaliTQ70BandMa(1); }, {"#SGBNB*"}},
        {"pulse attenuator", none, [] { settings::ImpLocaliTQ70AttImpGenMa(7); }, {"#SIGL7*"}},
        {"SWB9 output Y",
         [&] { par.Accessorio = 4; },
         [] { settings::ImpLocaliLineSwitchSWB9Ma(2); },
         {"#SUPP2*"}},
        {"L2 Zorvik L2 on the user port",
         [&] { par.Accessorio = 1; },
         [] { settings::ImpLocaliLineSwitchMa(2); },
         {"#SUPP4*"}},
        {"L2 Zorvik has no N line",
         [&] { par.Accessorio = 1; },
         [] { settings::ImpLocaliLineSwitchMa(0); },
         {}},
        {"LN33 L1",
         [&] { par.Accessorio = 7; },
         [] { settings::ImpLocaliLineSwitchLN33Ma(1); },
         {"#SCAA1*"}},
        {"LN33 has no L3",
         [&] { par.Accessorio = 7; },
         [] { settings::ImpLocaliLineSwitchLN33Ma(3); },
         {}},
        {"LT52/TQ LISN L3 is its line 0",
         [&] { par.Accessorio = 8; },
         [] { settings::ImpLocaliLineSwitchLT52TQMa(3); },
         {"#SLSN0*"}},
        {"nothing to send: max hold, step, polarisation, unit",
         none,
         [] {
             // Four appliers in one row, as each of them must leave the line silent; their effects
             // on the window are tested separately below.
             settings::ImpLocaliMaxHoldMa(2000);
             settings::ImpLocaliStepFrequenzaMa(0.5f);
             settings::ImpLocaliVHSwitchMa(1);
             settings::ImpLocaliUnitMa(1);
         },
         {}},
        {"preamplifier change: reference with the Manual offset",
         none,
         [] { settings::SetDinRefLevPAPLMa(); },
         {"#SDIS100;95*"},
         V{}},
        {"preamplifier change: reference with the Analyzer offset",
         none,
         [] { settings::SetDinRefLevPAPLAn(); },
         {"#SDIS100;85*"},
         V{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // Has to follow Start, which would otherwise wipe what the row prepares.
        c.prepare();
        // An empty list in `tq70` is still a value and means that a TQ70 gets no command; only a
        // missing one falls back to the VR41 list.
        const auto expected = IsTQ70() && c.tq70 ? *c.tq70 : c.vr41;
        EXPECT_EQ(Apply(c.apply), expected);
    }
}

// Every box is coloured as pending before each applier runs, and only its own may return to the
// window colour. The step applier restores two, its own and the frequency box.
TEST_P(ManualAppliersRxSimTest, AppliedEntryBoxesGetTheWindowColourBack) {
    struct BoxCase {
        const char* name;
        std::function<void()> apply;
        std::vector<const char*> restored;
    };
    const std::vector<BoxCase> cases = {
        {"frequency", [] { settings::ImpLocaliFrequenzaMa(150.1234567); }, {"TBFreqMa"}},
        {"step", [] { settings::ImpLocaliStepFrequenzaMa(1); }, {"TBFreqMa", "TBStepMa"}},
        {"max hold", [] { settings::ImpLocaliMaxHoldMa(1); }, {"TBMaxHoldMa"}},
        {"hold time", [] { settings::ImpLocaliHoldTimeMa(100); }, {"TBHoldTimeMa"}},
        {"level", [] { settings::ImpLocaliLivelloMa(80); }, {"TBLevel"}},
        {"generator frequency", [] { settings::ImpLocaliTGFreqenzaMa(10); }, {"TBTGFreq"}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        window->colourAllBoxes();
        Apply(c.apply);
        for (XPText* b : window->boxes) {
            // The comparison goes through QString and so compares the text of the names, not the
            // pointers.
            const bool restored = std::find(c.restored.begin(), c.restored.end(),
                                            b->objectName()) != c.restored.end();
            // Looks at all the boxes, so restoring one that belongs to another applier fails as
            // well.
            EXPECT_EQ(b->backColor(), restored ? settings::ColoreFinestraBox : kPendingColour)
                << b->objectName().toStdString();
        }
    }
    // The box shows six decimals, so 150.1234567 is rounded to 150.123457. The text dates from the
    // first row; the later ones have not replaced it.
    EXPECT_EQ(window->box("TBFreqMa")->text(), "150.123457");
}

// The first call makes 3 the last code sent, starting from the 0 set by Start. The second finds
// the same code and sends nothing.
TEST_P(ManualAppliersRxSimTest, SameBandwidthAgainSendsNothingButStillShowsIt) {
    Start();
    Apply([] { settings::ImpLocaliBWIFMa(3); });
    // Emptied so that the title found afterwards can only come from the second call.
    window->frmBWIF->setTitle("");
    EXPECT_EQ(Apply([] { settings::ImpLocaliBWIFMa(3); }), std::vector<std::string>{});
    EXPECT_EQ(rxlink::UltimoCodiceRBWRx, 3);
    EXPECT_TRUE(window->frmBWIF->title().startsWith("BW IF "))
        << window->frmBWIF->title().toStdString();
}

// The on or off command goes out in every row; only the controls differ. On an LT52 or a TQ60,
// turning tracking off leaves the frequency and RF out disabled, where a receiver without these
// flags gets the frequency back.
TEST_P(ManualAppliersRxSimTest, TrackingFreesOrLocksTheGeneratorFrequency) {
    struct TrackingCase {
        const char* name;
        int16_t lt52, tq60, value;
        bool freqEnabled, rfOutEnabled;
    };
    const TrackingCase cases[] = {
        {"off frees the frequency", 0, 0, 0, true, true},
        {"on locks it", 0, 0, 1, false, true},
        {"off on an LT52: the generator controls disabled again", True, 0, 0, false, false},
        {"off on a TQ60: likewise", 0, True, 0, false, false},
    };
    for (const TrackingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        core::g::IdentitaRxRec.ModelloLT52 = c.lt52;
        core::g::IdentitaRxRec.ModelloTQ60 = c.tq60;
        // The previous row may have left controls disabled, so all start enabled; otherwise the RF
        // out check would depend on the row order.
        for (QWidget* w : window->w.window.findChildren<QWidget*>())
            w->setEnabled(true);
        // Starts the frequency controls in the opposite of the expected state, so an applier that
        // does nothing fails.
        window->box("TBTGFreq")->setEnabled(!c.freqEnabled);
        window->frmFrequencygen->setEnabled(!c.freqEnabled);
        const auto sent = Apply([&] { settings::ImpLocaliTrackingMa(c.value); });
        EXPECT_EQ(sent, std::vector<std::string>{c.value ? "#STGTON*" : "#STGTOFF*"});
        EXPECT_EQ(window->box("TBTGFreq")->isEnabled(), c.freqEnabled);
        EXPECT_EQ(window->frmFrequencygen->isEnabled(), c.freqEnabled);
        EXPECT_EQ(window->w.window.findChild<XPOption*>("OptRFOut")->isEnabled(), c.rfOutEnabled);
    }
}

TEST_P(ManualAppliersRxSimTest, UnitComboFollowsTheStoredUnit) {
    Start();
    // Starts away from the expected entry, so that index 4 has to come from the applier.
    window->unit->setCurrentIndex(0);
    Apply([] { settings::ImpLocaliUnitMa(4); });
    EXPECT_EQ(core::g::ParComuniRec.UnitaMisura, 4);
    EXPECT_EQ(window->unit->currentIndex(), 4);
}

TEST_P(ManualAppliersRxSimTest, LT52TQLineSwitchKeepsTrackOfItsLisn) {
    auto& par = core::g::ParComuniRec;
    Start();
    par.Accessorio = 6;
    EXPECT_EQ(Apply([] { settings::ImpLocaliLineSwitchLT52TQMa(2); }),
              std::vector<std::string>{"#SLSN2*"});
    EXPECT_EQ(settings::LineaLT52TQAttiva, True);

    EXPECT_EQ(Apply([] { settings::ImpLocaliLineSwitchLT52TQMa(0); }),
              std::vector<std::string>{"#SLSN0*"});
    EXPECT_EQ(settings::LineaLT52TQAttiva, core::False);

    // A LISN without a code for the line sends nothing, yet counts as switched on.
    par.Accessorio = 1;
    EXPECT_EQ(Apply([] { settings::ImpLocaliLineSwitchLT52TQMa(3); }), std::vector<std::string>{});
    EXPECT_EQ(settings::LineaLT52TQAttiva, True);
}

// The loader is replaced by a recorder, so only path and slot are tested and no file is needed.
TEST_P(ManualAppliersRxSimTest, LimitFilesLoadOnlyOnceTheModeIsReady) {
    std::vector<std::pair<std::string, int16_t>> loaded;
    settings::upperCalls().LeggiFileLimFac = [&](const QString& path, int16_t slot) {
        loaded.emplace_back(path.toStdString(), slot);
    };
    Start();
    auto& par = core::g::ParComuniRec;
    // All three are ticked and named, yet only the first two are expected to load, into slots 1
    // and 2.
    par.LimitOn = {1, 1, 1};
    par.NomeLimit[0] = "  EN55022 B   ";
    par.NomeLimit[1] = "CISPR 25";
    par.NomeLimit[2] = "third";

    // With the mode not ready nothing loads, although ticks and names are valid; the same call
    // succeeds once the flag is set.
    settings::ModoAnMaPronto = core::False;
    settings::ImpLocaliLimitMa();
    EXPECT_TRUE(loaded.empty());

    settings::ModoAnMaPronto = True;
    settings::ImpLocaliLimitMa();
    const std::string limits = dir.path().toStdString() + "/Limits/";
    EXPECT_EQ(loaded, (std::vector<std::pair<std::string, int16_t>>{{limits + "EN55022 B.VSL", 1},
                                                                    {limits + "CISPR 25.VSL", 2}}));
    // The spaces around the name are removed in the record itself and not just in the path.
    EXPECT_EQ(par.NomeLimit[0], "EN55022 B");

    // Unticked, or a name that would leave the folder: nothing is read.
    loaded.clear();
    // Each name is stopped by its own rule: the first is valid but unticked, the second ticked but
    // containing "../".
    par.LimitOn[0] = 0;
    par.NomeLimit[1] = "../Panels/Untitled";
    settings::ImpLocaliLimitMa();
    EXPECT_TRUE(loaded.empty());
}

// All four appliers have to return after an abort, but only bandwidth and frequency close the
// window. The attenuator and the hold time leave it open.
TEST_P(ManualAppliersRxSimTest, AbortClearsTheErrorAndClosesTheWindowOnlyForBandwidthAndFrequency) {
    struct AbortCase {
        const char* name;
        std::function<void()> apply;
        bool closes;
    };
    const AbortCase cases[] = {
        {"IF bandwidth", [] { settings::ImpLocaliBWIFMa(7); }, true},
        {"frequency", [] { settings::ImpLocaliFrequenzaMa(30); }, true},
        {"attenuator", [] { settings::ImpLocaliAttMa(2); }, false},
        {"hold time", [] { settings::ImpLocaliHoldTimeMa(50); }, false},
    };
    auto* frame = window->w.window.findChild<QWidget*>("FRMErrore");
    ASSERT_NE(frame, nullptr);
    for (const AbortCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // The window must really be shown, since isVisible would be false in every row otherwise
        // and the closing could not be seen.
        window->w.window.show();
        // From here the emulator does not answer, so the applier keeps waiting until something
        // sets the abort flag.
        ASSERT_EQ(sim.send("fault silence"), "ok fault silence");
        // The operator aborts once the error frame shows the unacknowledged setting.
        QTimer operatorAbort;
        bool sawError = false;
        // The timer fires while the applier is still waiting, which works only because that wait
        // processes events. It sets the abort once the error is flagged, and `sawError` proves
        // that the abort came in answer to the error.
        QObject::connect(&operatorAbort, &QTimer::timeout, [&] {
            if (rxlink::ErroreRxAvvenuto == True) {
                sawError = true;
                core::g::AbortRx = True;
            }
        });
        operatorAbort.start(20);
        c.apply();
        operatorAbort.stop();
        // Ends the silence before the checks, so that a failing expectation does not leave the
        // next row with a mute receiver.
        ASSERT_EQ(sim.send("fault none"), "ok fault none");
        EXPECT_TRUE(sawError);
        // The applier leaves the abort flag set; it is Start that clears it for the next row.
        EXPECT_EQ(core::g::AbortRx, True);
        EXPECT_EQ(window->w.window.isVisible(), !c.closes);
        if (c.closes) {
            EXPECT_FALSE(frame->isVisible());
        }
    }
}

// The last argument names the runs after the model. GoogleTest allows only letters, digits and
// underscores there, so a new model name has to keep to these.
INSTANTIATE_TEST_SUITE_P(Models, ManualAppliersRxSimTest,
                         ::testing::Values(Model{"VR41",
                                                 [](core::IdentitaRxRec& id) { id.Ingresso = 1; }},
                                           Model{"TQ70",
                                                 [](core::IdentitaRxRec& id) {
                                                     id.Ingresso = 1;
                                                     id.ModelloTQ70 = True;
                                                     // The TQ70 carries the variant flag besides its
                                                     // model flag, so on this model every case starts
                                                     // with both set.
                                                     id.VarianteF = True;
                                                 }}),
                         [](const auto& info) { return std::string(info.param.rxsimModel); });

} // namespace
