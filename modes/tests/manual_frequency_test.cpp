// The Manual frequency and step on the real main window with the Manual tab's handlers
// connected: the clamp to the receiver's limits and its notice, the TQ rounding, the step
// buttons' sums, the step box, the input switch of the /30P unit and of the LT52 against the
// receiver emulator, and the Analyzer button's range.

#include "modes/manual_frequency.h"

#include "core/globals.h"
#include "link/freq_limits.h"
#include "link/rbw_lists.h"
#include "link/setting_commands.h"
#include "link/status_queries.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "modes/analyzer_state.h"
#include "modes/install_calls.h"
#include "modes/manual_input_switch.h"
#include "modes/manual_loop.h"
#include "modes/manual_panel_controls.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/freq_range_rules.h"
#include "shell/frm_msgbox.h"
#include "shell/main_controls.h"
#include "shell/main_visibility.h"
#include "shell/mode_calls.h"
#include "shell/tests/main_window_fixture.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <variant>

namespace {

using core::False;
using core::True;
using platform::MsgResult;
using platform::testing::fakeDialogs;

using Modello = std::function<void(core::IdentitaRxRec&, core::EstensioneRxRec&)>;

// Leaves both records as they are. With no extension present, Collega takes its second branch:
// input 1 and band 0, whose upper limit shows in the tests as 30.1 MHz.
void VR41(core::IdentitaRxRec&, core::EstensioneRxRec&) {}
// Marks an extension as present, which sends Collega down its first branch: input 2 and band 1.
// The tests on this model meet a lower limit of 28 MHz and an upper one of 6020 MHz.
void VR41VX26(core::IdentitaRxRec&, core::EstensioneRxRec& est) {
    est.TipoEstensione = 1;
    est.EstensionePresente = 1;
}

// A test first calls Collega to set the identity and the band, then types into a box or clicks a
// button, and checks three places that must agree: the stored parameter, the text shown and the
// entry in the pending queue.
class ManualFrequencyTest : public shell::testing::MainFormTest {
protected:
    // The queue and the installed calls are global state that outlives a test. Emptying the queue
    // here lets the tests count entries from zero, and the slots must be numbered before Accodati
    // can tell one parameter's entries from another's.
    void beforeWindow() override {
        settings::AzzeraCodaImpRx();
        settings::NumeraSlotManual();
        modes::InstallCalls();
    }
    void SetUp() override {
        MainFormTest::SetUp();
        // The Manual tab as its entry leaves it, without running the mode.
        const QSignalBlocker quiet(form->SSTabMode());
        // The signal blocker lives until SetUp returns, so this change of tab is not announced to
        // the handlers.
        form->SSTabMode()->setCurrentIndex(core::mainwin::TabManual);
        form->SSTabMode()->setEnabled(true);
    }
    void TearDown() override {
        // The notice is reached through a global, so one left open would make the next test's "no
        // notice" checks fail.
        shell::UnloadFRMMsgBox();
        // A question announced with expectMsgBox that was not asked fails the test here, so a test
        // need not check that its dialog appeared.
        fakeDialogs().verifyAllConsumed();
        MainFormTest::TearDown();
    }

    /// The identity and the band records the connection leaves for a model, on input
    /// `ingresso` (the band of the extension unit or of the radiated input when 2).
    static void Collega(const Modello& modello) {
        auto& id = core::g::IdentitaRxRec;
        auto& est = core::g::EstensioneRxRec;
        // The model only writes its own fields over what the global records already hold. A test
        // that connects several models in turn has to clear both records before each call.
        modello(id, est);
        if (est.EstensionePresente == 1) {
            id.Ingresso = 2;
            rxlink::ImpostaFreqMaxBanda(1);
        } else {
            id.Ingresso = 1;
            rxlink::ImpostaFreqMinBanda(0);
        }
    }

    // An index of -1 stands for a control that is not one of a numbered group. EXPECT is used
    // because ASSERT cannot appear in a function that returns a value; a missing control is
    // reported by name and the null pointer is still returned.
    template <class T> T* control(const char* name, int index = -1) const {
        T* c = shell::FindControl<T>(*form, name, index);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    XPText* freqBox() const { return control<XPText>("TBFreqMa"); }
    XPText* stepBox() const { return control<XPText>("TBStepMa"); }

    /// The operator types `testo` into `box` and presses Enter.
    static void Digita(XPText* box, const QString& testo) {
        // Emptying the box first makes the typed text replace the old one instead of joining it.
        box->clear();
        QTest::keyClicks(box, testo);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // An open message window is not enough: its text, duration and size must also be those of the
    // range notice, so another message cannot pass for it.
    static bool avvisoMostrato() {
        return shell::ActiveFRMMsgBox() != nullptr &&
               shell::TestoMsgBox == QLatin1String("Frequency range adjusted") &&
               shell::DurataMsgBox == 2500 && shell::DimCarMsgBox == 20;
    }

    /// The queued entries of `slot`, in order.
    static std::vector<settings::ValoreImp> Accodati(int16_t slot) {
        // The values are copied out in queue order, so size() counts the entries made since the
        // queue was emptied and back() is the latest one. The variant keeps the type that was
        // queued, and std::get with another type throws.
        std::vector<settings::ValoreImp> valori;
        const auto& coda = settings::CodaImpRx;
        // Conteggio marks the end of the entries in use, so the loop stops there and not at the
        // size of Voci.
        for (int i = 0; i < coda.Conteggio; ++i)
            if (coda.Voci[static_cast<size_t>(i)].Slot == slot)
                valori.push_back(coda.Voci[static_cast<size_t>(i)].Valore);
        return valori;
    }
};

// The codes with a step run from 1 to 10, except 8. Code 8 and the codes outside that range,
// negative ones included, give 0, which the Analyzer button turns into a range without width.
TEST(ManualStepTable, IFBandwidthCodesGiveTheirStepAndCode8None) {
    const std::vector<std::pair<int16_t, double>> casi = {
        {1, 0.1}, {2, 0.025}, {3, 0.01}, {4, 0.0025}, {5, 0.001}, {6, 0.005}, {7, 0.0001},
        {8, 0},   {9, 0.25},  {10, 0.1}, {0, 0},      {11, 0},    {-1, 0},    {24, 0}};
    // The comparison is exact: a step such as 0.1 stored as a float and widened to double would
    // fail.
    for (const auto& [codice, step] : casi)
        EXPECT_EQ(modes::DetStepSpanDaRBW(codice), step) << "code " << codice;
}

// The limit is a step of 0.001 MHz. With 0.0005 the sum 1000.0006 is kept whole; with 0.001 the
// sum 1000.0011 is cut to seven significant digits, 1000.001. Likewise 123.456789 + 1 becomes
// 124.4568, while 0.15 + 0.000001 stays 0.150001.
TEST(ManualStepSum, BelowOneKHzTheSumKeepsFullPrecisionElseSevenDigits) {
    struct Caso {
        double freq, step;
        bool su;
        double attesa;
    };
    const Caso casi[] = {
        {1000.0001, 0.0005, true, 1000.0006}, {1000.0001, 0.001, true, 1000.001},
        {1000.0001, 0.0005, false, 999.9996}, {1000.0001, 0.001, false, 999.9991},
        {0.15, 0.000001, true, 0.150001},     {123.456789, 1, true, 124.4568},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(modes::PassoFrequenza(c.freq, c.step, c.su), c.attesa)
            << c.freq << (c.su ? " + " : " - ") << c.step;
}

// The result is the input to propose, or 0 when there is nothing to ask. Input 1 serves up to and
// including 30.1 MHz and input 2 from 28 MHz, the last argument, so between the two limits neither
// is left. With no input in use yet (0), 50 MHz proposes 2 and 10 MHz proposes 1.
TEST(ManualInputQuestion, AFrequencyBeyondTheInputInUseAsksForTheOther) {
    struct Caso {
        double freq;
        int16_t attivo;
        int16_t proposto;
    };
    const Caso casi[] = {
        {50, 1, 2}, {50, 2, 0},    {30.1, 1, 0}, {30.100001, 1, 2}, {10, 2, 1},
        {10, 1, 0}, {27.99, 2, 1}, {28, 2, 0},   {50, 0, 2},        {10, 0, 1},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(modes::IngressoPropostoMa(c.freq, c.attivo, 28), c.proposto)
            << c.freq << " MHz on input " << c.attivo;
}

// A range that starts below 28 needs input 1 and one that ends above 30.1 needs input 2: 27.5 to
// 28.5 gives 1, 29.8 to 30.3 gives 2. Both limits belong to the overlap, so 28 to 30.1 keeps the
// input in use.
TEST(AnalyzerButtonInput, TheLT52TakesTheInputTheRangeNeeds) {
    struct Caso {
        double start, stop;
        int16_t attesa;
    };
    // Between the crossover and 30.1 MHz either input serves: the one in use (here 2) stays.
    const Caso casi[] = {{28.5, 29.5, 2}, {27.5, 28.5, 1}, {29.8, 30.3, 2},
                         {0.15, 2, 1},    {28, 30.1, 2},   {99, 101, 2}};
    for (const Caso& c : casi)
        EXPECT_EQ(modes::IngressoAnPerGamma(c.start, c.stop, 2, 28), c.attesa)
            << c.start << " to " << c.stop;
}

TEST_F(ManualFrequencyTest, AFrequencyAboveTheLimitIsClampedAndTheNoticeShown) {
    Collega(VR41);
    Digita(freqBox(), "50");

    // The clamp comes before anything is stored: 50 becomes 30.1, and the parameter, the box and
    // the queue all carry that value, not the typed one.
    EXPECT_EQ(core::g::ParComuniRec.FreqMa, 30.1);
    EXPECT_EQ(freqBox()->text(), "30.100000");
    // ASSERT stops the test here if the queue holds no such entry, because the next line reads
    // element 0.
    ASSERT_EQ(Accodati(settings::TabIDParRx.IDParFrequenzaMa).size(), 1u);
    EXPECT_EQ(std::get<double>(Accodati(settings::TabIDParRx.IDParFrequenzaMa)[0]), 30.1);
    EXPECT_TRUE(avvisoMostrato());
    // The button's caption writes the number in its shortest form, unlike the six fixed decimals
    // of the box.
    EXPECT_EQ(control<XPButton>("CMBAnalyzer")->text(), "Tune Analyzer @ 30.1 MHz");
}

TEST_F(ManualFrequencyTest, AFrequencyWithinTheLimitsShowsNoNotice) {
    Collega(VR41);
    // The decimal comma is read like a point, and 30.1 is the limit itself, so the upper limit
    // belongs to the band.
    for (const char* testo : {"12,5", "30.1", "0.00001"}) {
        SCOPED_TRACE(testo);
        Digita(freqBox(), testo);
        EXPECT_EQ(shell::ActiveFRMMsgBox(), nullptr);
    }
    EXPECT_EQ(core::g::ParComuniRec.FreqMa, 0.00001);
    // One entry for each value typed: a new frequency does not replace the one still waiting in
    // the queue.
    EXPECT_EQ(Accodati(settings::TabIDParRx.IDParFrequenzaMa).size(), 3u);
    EXPECT_EQ(control<XPButton>("CMBAnalyzer")->text(), "Tune Analyzer @ 1E-05 MHz");
}

// Text without a number neither keeps the old frequency nor stores zero. It is treated as a value
// below the band, so the box goes to 28 MHz and the notice appears.
TEST_F(ManualFrequencyTest, UnreadableTextGoesToTheLowerLimit) {
    Collega(VR41VX26);
    Digita(freqBox(), "abc");
    EXPECT_EQ(core::g::ParComuniRec.FreqMa, 28);
    EXPECT_TRUE(avvisoMostrato());
}

TEST_F(ManualFrequencyTest, ACapturedFrequencyOutsideTheLimitsIsNoticedOnce) {
    Collega(VR41VX26);
    // The captured 7000 MHz lies above the band's 6020, while the typed 100 lies inside it, so
    // only the captured value can cause the notice. The handler lowers the flag once it has looked
    // at it.
    shell::FreqDaMarker = True;
    shell::FreqCatturataMa = 7000;
    Digita(freqBox(), "100");
    EXPECT_TRUE(avvisoMostrato()) << "the captured frequency was beyond the band";
    EXPECT_EQ(shell::FreqDaMarker, False);
    // The first notice has to go before the same text is entered again, or the check below would
    // find the old window.
    shell::UnloadFRMMsgBox();
    Digita(freqBox(), "100");
    EXPECT_EQ(shell::ActiveFRMMsgBox(), nullptr);
}

// The TQ70 case keeps seven decimals, 12.123456789 to 12.1234568, and the TQ60 case with an
// extension keeps four, 100.123456 to 100.1235.
TEST_F(ManualFrequencyTest, TheNewerReceiversTakeTheFrequencyRounded) {
    struct Caso {
        const char* nome;
        Modello modello;
        const char* digitata;
        double attesa;
    };
    const Caso casi[] = {
        {"TQ70 conducted: 7 decimals",
         [](core::IdentitaRxRec& id, core::EstensioneRxRec&) { id.ModelloTQ70 = True; },
         "12.123456789", 12.1234568},
        {"TQ60 radiated: 4 decimals",
         [](core::IdentitaRxRec& id, core::EstensioneRxRec& est) {
             id.ModelloTQ60 = True;
             est.EstensionePresente = 1;
             core::g::Opt1TQ = 1;
         },
         "100.123456", 100.1235},
    };
    core::g::FreqMinModelloTQ = 0.00001f;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The cases only set flags, so without this reset the TQ70 flag of the first case would
        // still be up in the second. The input in use is put back to 0 for the same reason.
        core::g::IdentitaRxRec = {};
        core::g::EstensioneRxRec = {};
        settings::IngressoAttivo = 0;
        Collega(c.modello);
        Digita(freqBox(), c.digitata);
        // This comparison allows a few units in the last place, which the rounding to a number of
        // decimals may leave.
        EXPECT_DOUBLE_EQ(core::g::ParComuniRec.FreqMa, c.attesa);
        EXPECT_TRUE(fakeDialogs().calls().isEmpty()) << "the input in use serves";
    }
}

TEST_F(ManualFrequencyTest, TheStepButtonsMoveTheFrequencyWithinTheBandWithoutANotice) {
    struct Caso {
        const char* freq;
        const char* step;
        int pulsante;
        double attesa;
        const char* testo;
    };
    // The first three cases show the two precisions of the sum. The last two show the clamp:
    // 6019.5 + 1 gives 6020.5 and stops at 6020, and 28.5 - 1 gives 27.5 and stops at 28. Button 0
    // adds the step, button 1 takes it away.
    const Caso casi[] = {
        {"1000.0001", "0.0005", 0, 1000.0006, "1000.000600"},
        {"1000.0001", "0.001", 0, 1000.001, "1000.001000"},
        {"1000.0001", "0.001", 1, 999.9991, "999.999100"},
        {"6019.5", "1", 0, 6020, "6020.000000"},
        {"28.5", "1", 1, 28, "28.000000"},
    };
    Collega(VR41VX26);
    const QString caption = control<XPButton>("CMBAnalyzer")->text();
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.freq) + (c.pulsante == 0 ? " + " : " - ") + c.step);
        // Lowered in each round, so that the check after the click proves this click raised it.
        core::g::RileggiConfigRx = False;
        // The texts are set without Enter, so the click itself has to take the frequency and the
        // step from the boxes.
        freqBox()->setText(c.freq);
        stepBox()->setText(c.step);
        control<XPButton>("CMBFrequencyPM", c.pulsante)->click();
        EXPECT_EQ(core::g::ParComuniRec.FreqMa, c.attesa);
        EXPECT_EQ(freqBox()->text(), c.testo);
        // The queue is not emptied between the cases; the last entry is the one this click made.
        EXPECT_EQ(std::get<double>(Accodati(settings::TabIDParRx.IDParFrequenzaMa).back()),
                  c.attesa);
        EXPECT_EQ(core::g::RileggiConfigRx, True) << "the next configuration read rebuilds";
        EXPECT_EQ(shell::ActiveFRMMsgBox(), nullptr);
    }
    // A step leaves the Analyzer button's caption as it was, although the frequency has moved. A
    // frequency typed in the box does change it.
    EXPECT_EQ(control<XPButton>("CMBAnalyzer")->text(), caption);
}

TEST_F(ManualFrequencyTest, TheStepBoxKeepsTheStepBetweenTheResolutionAndTheBand) {
    struct Caso {
        const char* digitato;
        float attesa;
        const char* testo;
    };
    // The largest step is the band's upper limit, so 10000 becomes 6020. Unreadable and negative
    // texts both go to the smallest step, 0.000001 MHz. The parameter is a float, hence the float
    // values here and in the queue.
    const Caso casi[] = {{"0,25", 0.25f, "0.25"},
                         {"10000", 6020, "6020"},
                         {"abc", 0.000001f, "1E-06"},
                         {"-5", 0.000001f, "1E-06"}};
    Collega(VR41VX26);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        Digita(stepBox(), c.digitato);
        EXPECT_EQ(core::g::ParComuniRec.StepFreqMa, c.attesa);
        EXPECT_EQ(stepBox()->text(), c.testo);
        EXPECT_EQ(std::get<float>(Accodati(settings::TabIDParRx.IDParStepFreqMa).back()), c.attesa);
    }
    EXPECT_EQ(Accodati(settings::TabIDParRx.IDParStepFreqMa).size(), 4u);

    // Leaving a box that holds an applied value applies nothing more.
    settings::MarkApplied(stepBox());
    // The box handler runs on leaving as well as on Enter. Without the applied mark as a guard,
    // each passage through the box would queue the same step again.
    emit stepBox()->LostFocus();
    EXPECT_EQ(Accodati(settings::TabIDParRx.IDParStepFreqMa).size(), 4u);
}

// freqMa and codice are the Manual frequency and bandwidth code the button starts from; start and
// stop are the range expected, in MHz.
struct CasoAnalyzer {
    const char* nome;
    double freqMa;
    int16_t codice;
    double start, stop;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the struct. Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const CasoAnalyzer& c, std::ostream* os) {
    *os << c.nome;
}

class AnalyzerButtonTest : public ManualFrequencyTest,
                           public ::testing::WithParamInterface<CasoAnalyzer> {};

TEST_P(AnalyzerButtonTest, TheAnalyzerOpensOnARangeCentredOnTheManualFrequency) {
    const CasoAnalyzer& c = GetParam();
    Collega(VR41);
    // The limits are set by hand because the edge cases depend on them: 0.009 and 3000 are where
    // the range has to stop.
    rxlink::LimitiFreqRxTab[0].FStartMin = 0.009;
    rxlink::LimitiFreqRxTab[0].FStartMax = 3000;
    // The bandwidth list must be filled before the click, since the expected text is looked up in
    // it below.
    rxlink::CompilaListaRBWLink1(core::mainwin::TabManual);
    rxlink::UltimoCodiceRBWRx = c.codice;
    core::g::ParComuniRec.FreqMa = c.freqMa;
    // With the tab's signals blocked the index still changes, but the Analyzer mode is not started
    // by it.
    const QSignalBlocker quiet(form->SSTabMode());

    control<XPButton>("CMBAnalyzer")->click();

    EXPECT_DOUBLE_EQ(core::g::ParComuniRec.FreqStartAn, c.start);
    EXPECT_DOUBLE_EQ(core::g::ParComuniRec.FreqStopAn, c.stop);
    EXPECT_EQ(form->SSTabMode()->currentIndex(), core::mainwin::TabAnalyzer);
    EXPECT_EQ(settings::TestoBWIFScelto,
              rxlink::ListaRBWRx.value(rxlink::DetIDListaRBW(c.codice, core::mainwin::TabManual)))
        << "the Analyzer takes the Manual bandwidth";
    EXPECT_EQ(modes::CambioModoDaTasto, False) << "raised only while the tab changes";
}

// The span is 200 steps: 0.01 MHz gives 2 MHz, or 1 MHz on each side of 100. Near a limit both
// sides shrink alike: at 0.15 only 0.141 is left below, so the range ends at 0.291; at 2999.5 only
// 0.5 is left above, so it starts at 2999. Code 8 has step 0, so start and stop coincide.
INSTANTIATE_TEST_SUITE_P(
    Ranges, AnalyzerButtonTest,
    ::testing::Values(CasoAnalyzer{"a 10 kHz step spans 2 MHz", 100, 3, 99, 101},
                      CasoAnalyzer{"the lower edge keeps the centre", 0.15, 3, 0.009, 0.291},
                      CasoAnalyzer{"code 8 has no step", 100, 8, 100, 100},
                      CasoAnalyzer{"the upper edge keeps the centre", 2999.5, 3, 2999, 3000}));

TEST_F(ManualFrequencyTest, TheManualTabsChecksAndButtonsReachTheirHandlers) {
    auto* infinito = control<XPCheck>("CHKMAxHoldInf");
    infinito->click();
    // Each click queues one entry, in either direction. Ticking the box also hides the time box
    // and its label, since a time has no meaning while the hold is infinite.
    EXPECT_EQ(Accodati(settings::TabIDParRx.IDParMaxHoldInf).size(), 1u);
    EXPECT_TRUE(control<QLabel>("LBCapMa", 3)->isHidden());
    EXPECT_TRUE(control<XPText>("TBMaxHoldMa")->isHidden());
    infinito->click();
    EXPECT_FALSE(control<XPText>("TBMaxHoldMa")->isHidden());
    EXPECT_EQ(Accodati(settings::TabIDParRx.IDParMaxHoldInf).size(), 2u);
    // A panel that sets the box queues nothing.
    infinito->setChecked(true);
    EXPECT_EQ(Accodati(settings::TabIDParRx.IDParMaxHoldInf).size(), 2u);

    auto* log = control<XPButton>("CMBLogData");
    log->click();
    // The button only raises a request; the record is written by a later reading, which lowers the
    // flag.
    EXPECT_EQ(shell::LogDataOraMa, True);
    control<XPCheck>("CheckLoopDataLog")->click();
    // While the loop log is on, the button for a single record is disabled. Clearing the check
    // gives it back even when code and not a click clears it.
    EXPECT_FALSE(log->isEnabled());
    EXPECT_EQ(core::g::ParComuniRec.LogDatiMa, 1);
    control<XPCheck>("CheckLoopDataLog")->setChecked(false);
    EXPECT_TRUE(log->isEnabled()) << "a panel that clears the loop log gives the button back";
}

/// The input switch asks the receiver: the emulator answers as the model.
class ManualInputSwitchTest : public ManualFrequencyTest {
protected:
    // The port is closed while the emulator still runs, and the window goes last.
    void TearDown() override {
        rxlink::ChiudiPortaRx();
        sim.stop();
        ManualFrequencyTest::TearDown();
    }
    // The order matters: the emulator has to run before COM1 can be tied to it, and COM1 must lead
    // to it before the port is opened.
    void Avvia(const char* modello) {
        ASSERT_TRUE(sim.start(modello)) << sim.errorString().toStdString();
        rxlink::testing::CollegaRxSimSuCOM1(sim);
        ASSERT_TRUE(rxlink::ApriPortaRx(false));
    }
    /// The commands the receiver got while `azione` ran.
    std::vector<std::string> Comandi(const std::function<void()>& azione) {
        // The emulator keeps every command since it started, so the count taken before the action
        // marks where the new ones begin.
        const qsizetype prima = sim.receivedCommands().size();
        azione();
        std::vector<std::string> comandi;
        for (const QByteArray& c : sim.receivedCommands().mid(prima))
            comandi.push_back(c.toStdString());
        return comandi;
    }

    rxsim::testing::RxSimProcess sim;
};

// Sets the family flag but no extension, so Collega leaves this model on input 1 and the conducted
// band.
void VR41_30P(core::IdentitaRxRec& id, core::EstensioneRxRec&) {
    id.Famiglia30P = True;
}

TEST_F(ManualInputSwitchTest, The30PUnitRefusedTheRadiatedInputKeepsTheFrequency) {
    Avvia("VR41/30P");
    Collega(VR41_30P);
    // With input 1 in use, 50 MHz is beyond 30.1 and the question must come. The stored 10 MHz is
    // the value a refusal has to bring back.
    settings::IngressoAttivo = 1;
    core::g::ParComuniRec.FreqMa = 10;
    fakeDialogs().expectMsgBox("Switch to radiated", MsgResult::No);

    const auto comandi = Comandi([this] { Digita(freqBox(), "50"); });

    // The question comes before any command: a refusal does not even send the stop.
    EXPECT_TRUE(comandi.empty());
    EXPECT_EQ(core::g::ParComuniRec.FreqMa, 10);
    EXPECT_EQ(freqBox()->text(), "10.000000");
    EXPECT_EQ(freqBox()->backColor(), settings::ColoreFinestraBox);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0) << "nothing queued";
    // The outcome is 2 for a refused switch and 1 for one carried out, as the next test shows.
    EXPECT_EQ(settings::EsitoCambioIngresso, 2);
    EXPECT_EQ(settings::IngressoAttivo, 1);
    EXPECT_EQ(settings::RichiestaImpIniziale, False);
    EXPECT_TRUE(control<XPOption>("SwitchDem", 0)->isChecked());
    EXPECT_EQ(shell::ActiveFRMMsgBox(), nullptr);
}

TEST_F(ManualInputSwitchTest, The30PUnitSwitchedToRadiatedTakesTheFrequencyAndKeepsTheBand) {
    Avvia("VR41/30P");
    Collega(VR41_30P);
    settings::IngressoAttivo = 1;
    fakeDialogs().expectMsgBox("Switch to radiated", MsgResult::Yes);

    const auto comandi = Comandi([this] { Digita(freqBox(), "50"); });

    // The measurement is stopped before the input is switched. The command ends in R for the
    // radiated input and in C for the conducted one.
    EXPECT_EQ(comandi, (std::vector<std::string>{"#SSTP*", "#S3PRR*"}));
    EXPECT_EQ(core::g::ParComuniRec.FreqMa, 50);
    EXPECT_EQ(core::g::ParComuniRec.IngressoMa, 2);
    EXPECT_EQ(settings::RichiestaImpIniziale, True)
        << "the next reading sends the whole list again";
    EXPECT_EQ(settings::EsitoCambioIngresso, 1);
    EXPECT_EQ(settings::IngressoAttivo, 2);
    EXPECT_EQ(shell::ForzaLetturaBatteria, True);
    EXPECT_EQ(Accodati(settings::TabIDParRx.IDParFrequenzaMa).size(), 1u);
    EXPECT_EQ(shell::ActiveFRMMsgBox(), nullptr) << "50 MHz lies within the radiated input";

    // The radiated band stays in use for the frequencies that follow.
    Digita(freqBox(), "2000");
    EXPECT_EQ(core::g::ParComuniRec.FreqMa, 2000);
    EXPECT_EQ(shell::ActiveFRMMsgBox(), nullptr);
}

TEST_F(ManualInputSwitchTest, TheLT52SwitchesToConductedWithoutAsking) {
    Avvia("LT52");
    Collega([](core::IdentitaRxRec& id, core::EstensioneRxRec& est) {
        // This model carries the /30P flag as well, so the test also shows that the LT52 rule
        // comes first: the switch is made without the question.
        id.ModelloLT52 = True;
        id.Famiglia30P = True;
        est.EstensionePresente = 1;
    });
    // On input 2 a frequency of 10 MHz lies below the crossover, so the switch goes the other way,
    // to input 1.
    settings::IngressoAttivo = 2;

    const auto comandi = Comandi([this] { Digita(freqBox(), "10"); });

    EXPECT_EQ(comandi, (std::vector<std::string>{"#SSTP*", "#S3PRC*"}));
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
    EXPECT_EQ(core::g::ParComuniRec.FreqMa, 10);
    EXPECT_EQ(core::g::ParComuniRec.IngressoMa, 1);
    EXPECT_EQ(settings::IngressoAttivo, 1);
    EXPECT_EQ(settings::RichiestaImpIniziale, True);
    EXPECT_EQ(shell::ActiveFRMMsgBox(), nullptr) << "10 MHz lies within the conducted input";
}

} // namespace
