// The attenuation, IF-bandwidth and dynamics controls on a main window whose combos are filled
// as a VR41's configuration fills them: what each choice stores, saves and queues in each tab,
// the attenuator list that follows the minimum attenuation, the 18 GHz preamplifier rule, the
// TQ70 low-noise rule, the dynamics offsets and redraws, and the span rules of the bandwidth.

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "link/freq_limits.h"
#include "link/model_config.h"
#include "link/rbw_lists.h"
#include "link/setting_displays.h"
#include "link/testing/rxsim_link.h"
#include "link/vocabulary.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "settings/controls/att_bw_dyn_controls.h"
#include "settings/controls/common_panel.h"
#include "settings/controls/option_handlers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/testing/test_main_window.h"
#include "settings/tests/settings_fixture.h"
#include "settings/upper_calls.h"

#include <QAction>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using core::True;
using settings::TabIDParRx;
using settings::testing::Avviso;
using settings::testing::Coda;
using settings::testing::Elenco;
using settings::testing::kCoupled;
using settings::testing::Scegli;
using settings::testing::Voci;

// The fields follow the order in which the MostraMsgBox hook of the fixture records them: text,
// milliseconds, size. Tests compare the whole record, so a change to the wording or to either
// number fails them.
const Avviso kLowNoise{"Low Noise Pre Amplifier not available for Att > 10 db", 4000, 14};

/// The program shows entry `i` under the combo's blocking flag.
void Mostra(XPCombo* combo, int i) {
    // Puts a combo in a starting state without it counting as a choice, so that the Scegli that
    // follows is the one event a test measures. The flag is lifted again at once, otherwise that
    // later choice would be swallowed too.
    combo->setBlocked(true);
    combo->setCurrentIndex(i);
    combo->setBlocked(false);
}

// Fixture for the three groups of tests below. SetUp clears the shared program state, builds the
// controls and connects them. A test then calls Configura to fill the lists as a connected
// receiver would, picks entries with Scegli, and reads the result from the common record, the
// pending queue and the recorded notices. Nearly all of that state is global and outlives a test,
// so a new global used by these controls needs its own reset here.
class AttBwDynControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The link works in the temporary directory, so the working panel is written under it.
        // Several tests read Panels/Untitled.EAM back from there to see what was really saved.
        rxlink::testing::PreparaLinkReale(dir.path());
        // A record of the current layout, so that the working panel reads back as saved.
        core::g::ParComuniRec.MarcaConversione = -1;
        settings::testing::AzzeraStatoImpostazioni();
        settings::ResetRegoleFreq();
        settings::RichiestaImpIniziale = 0;
        settings::ConservaTracce = 0;
        settings::NumeraSlotAnalyzer();
        rxlink::BloccoEventiBWIF = 0;
        rxlink::SaltaApplicaBWIF = 0;
        rxlink::DisponibileMIL = 0;
        auto& up = settings::upperCalls();
        // Hooks are emptied before the notice recorder is installed, so a test starts with this
        // one hook and adds others as it needs them.
        up = {};
        up.MostraMsgBox = [this](const QString& t, int32_t ms, int16_t dim) {
            avvisi.push_back({t.toStdString(), ms, dim});
        };

        for (const char* nome : {"TextFreqStart", "TextFreqStop", "TextFreqCenter", "TextFreqSpan"})
            w.add<XPText>(nome);
        w.add<XPButton>("CMBManual");
        w.add<XPFrame>("FRMBWIF");
        w.add<XPFrame>("FRMAttenuator");
        bwif = w.add<XPCombo>("CBXBWIF");
        coupled = w.add<XPCheck>("ChKCoupled");
        attenuator = w.add<XPCombo>("CBXAttenuator");
        minAtt = w.add<XPCombo>("CBXMinAtt");
        dinamica = w.add<XPCombo>("CBXDinamica");
        // The combo is filled straight from the step table, so the position of an entry is its
        // step number: "40" is 2, "60" is 3, "80" is 4 and "200" is 10. The expected values of
        // Dinamica rely on this.
        for (const auto& passo : rxlink::TabDinamicaRx)
            dinamica->addItem(passo.Caption);
        preAmp = w.add<XPOption>("OptPreAmp");
        // A Qt option button that excludes its siblings cannot simply be unchecked. The 18 GHz
        // rule has to switch the preamplifier off with no other option taking its place, so
        // exclusivity is turned off.
        preAmp->setAutoExclusive(false);
        QObject::connect(preAmp, &XPOption::Change, settings::OptPreAmpChange);
        QObject::connect(preAmp, &XPOption::Click, settings::OptPreAmpClick);
        for (int i = 0; i < 2; ++i) {
            menuBassoRumore[static_cast<size_t>(i)] = w.addAction("MNULowDistNois", i);
            menuBassoRumore[static_cast<size_t>(i)]->setCheckable(true);
        }
        // What the shell's menu handler does with the choice.
        QObject::connect(menuBassoRumore[0], &QAction::triggered, [this] {
            // Qt emits triggered when an item is activated or trigger() is called, not when
            // setChecked is. The counter therefore tells a choice that was really applied through
            // the menu from a mere change of the tick.
            core::g::ParComuniRec.BassoRumore = 0;
            ++sceltaLowDistortion;
        });
        // Connected last, once all the controls exist and the dynamics list is filled, so the
        // filling above cannot reach the handlers as a choice.
        settings::CollegaControlliAttBWDin();
        w.setTab(settings::TabAnalyzer);
    }

    void TearDown() override {
        platform::testing::fakeDialogs().verifyAllConsumed();
        // The hooks hold references to the fixture and to local variables of the test body. Left
        // in place, they would point at destroyed objects when the next test runs.
        settings::upperCalls() = {};
        rxlink::sorgentiConfigRx() = {};
    }

    /// The identity and the combos a connection to the model leaves, with the stored
    /// attenuation and minimum attenuation shown.
    void Configura(int16_t attenuatore, int16_t minAttIndice) {
        // Both arguments are positions, not decibels: attenuatore counts in ListaAttRx, where 0 is
        // AUTO, 3 is 10 dB and 5 is 20 dB, and minAttIndice counts in the minimum attenuation
        // combo, where 2 is 20 dB. The record is set before the lists are built from it.
        auto& par = core::g::ParComuniRec;
        par.Attenuatore = attenuatore;
        par.MinAtt = minAttIndice;
        // The configuration read is replaced by one that returns the extension already in the
        // record, so a test chooses the extension by setting EstensioneRxRec before it calls
        // Configura.
        rxlink::sorgentiConfigRx().LeggiConfigRx = [](QWidget*) {
            return core::g::EstensioneRxRec.EstensionePresente;
        };
        rxlink::sorgentiConfigRx().ControllaRmsAvgRx = [](QWidget*) {};
        core::g::RileggiConfigRx = True;
        rxlink::ConfiguraControlliRx(settings::CurrentTab());
        attenuator->setBlocked(true);
        // Shown by caption because the combo may offer fewer entries than ListaAttRx. With a
        // minimum of 20 dB, "20" stands at position 1 in the combo but at 5 in ListaAttRx.
        attenuator->setCurrentText(rxlink::ListaAttRx.Caption.value(attenuatore));
        attenuator->setBlocked(false);
        minAtt->setBlocked(true);
        minAtt->setCurrentIndex(minAttIndice);
        minAtt->setBlocked(false);
        // Drops whatever filling the lists may have queued, so that a test finds only the entries
        // of its own choices.
        settings::AzzeraCodaImpRx();
    }

    void Frequenze(double start, double stop) {
        // Values are in MHz. The record and the text boxes are set together so that a rule reading
        // either of them sees the same span.
        core::g::ParComuniRec.FreqStartAn = start;
        core::g::ParComuniRec.FreqStopAn = stop;
        settings::mw::TextFreqStart()->setText(core::CStrDbl(start));
        settings::mw::TextFreqStop()->setText(core::CStrDbl(stop));
    }

    // Declared before the window, so it is destroyed after it: the directory still exists while
    // the window and its controls go away.
    QTemporaryDir dir;
    settings::testing::TestMainWindow w;
    XPCombo* bwif = nullptr;
    XPCheck* coupled = nullptr;
    XPCombo* attenuator = nullptr;
    XPCombo* minAtt = nullptr;
    XPCombo* dinamica = nullptr;
    XPOption* preAmp = nullptr;
    std::array<QAction*, 2> menuBassoRumore{};
    int sceltaLowDistortion = 0;
    std::vector<Avviso> avvisi;
};

// --- Attenuation --------------------------------------------------------------------------------

TEST_F(AttBwDynControlsTest, AnAttenuationChoiceIsStoredSavedAndQueuedOutsideTheArchive) {
    Configura(0, 0);
    ASSERT_EQ(Elenco(attenuator),
              (QStringList{"AUTO", "0", "5", "10", "15", "20", "25", "30", "35"}));

    Scegli(attenuator, "15");
    EXPECT_EQ(core::g::ParComuniRec.Attenuatore, 4);
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParAtt, 4}}));
    EXPECT_EQ(settings::ConservaTracce, True);
    EXPECT_EQ(settings::RiavvioTracceAn, True);
    core::g::ParComuniRec.Attenuatore = 0;
    // The record in memory was just set to 0, so the 4 expected next can come from nowhere but the
    // saved file.
    core::CaricaFileEAM(dir.path() + "/Panels/Untitled.EAM");
    EXPECT_EQ(core::g::ParComuniRec.Attenuatore, 4) << "saved before it was queued";

    // The Sweeps Archive neither stores nor queues.
    settings::AzzeraCodaImpRx();
    w.setTab(settings::TabSweepsArchive);
    Scegli(attenuator, "30");
    EXPECT_EQ(core::g::ParComuniRec.Attenuatore, 4);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

TEST_F(AttBwDynControlsTest, ATextTheAttenuatorDoesNotOfferGivesWayToTheStoredOne) {
    // Index 3 is 10 dB, which is the text that has to come back when "17" is typed.
    Configura(3, 0);
    attenuator->setEditable(true);
    attenuator->setEditText("17");
    EXPECT_EQ(attenuator->currentText(), "10");
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0) << "the first event applies nothing";

    // A second event for a text no caption has stores AUTO.
    attenuator->setBlocked(true);
    // With the combo blocked, the event that would restore the stored caption does not run. The
    // direct call to the click handler therefore meets "17" itself, finds no such caption and
    // falls back to index 0, AUTO.
    attenuator->setEditText("17");
    attenuator->setBlocked(false);
    settings::CBXAttenuatorClick();
    EXPECT_EQ(core::g::ParComuniRec.Attenuatore, 0);
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParAtt, 0}}));
}

TEST_F(AttBwDynControlsTest, RaisingTheMinimumRebuildsTheAttenuatorListAndReQueuesTheAttenuation) {
    // In coda the first number of a pair is a selector, 0 for the minimum attenuation and 1 for
    // the attenuation; the loop below turns it into the real slot. The second number is the queued
    // value.
    struct Caso {
        const char* nome;
        int16_t attenuatore; // index into ListaAttRx: 0 AUTO, 3 10 dB, 7 30 dB
        const char* mostrataDopo;
        Voci coda;
    };
    // With the minimum raised to 20 dB, 10 dB is no longer offered and 20 dB is queued in its
    // place as index 5 of ListaAttRx. 30 dB is still offered, so the minimum alone is queued. AUTO
    // is queued again as 0. The minimum comes first in each case.
    const Caso casi[] = {
        {"10 dB gives way to the lowest allowed", 3, "20", {{0, 2}, {1, 5}}},
        {"30 dB stays", 7, "30", {{0, 2}}},
        {"AUTO is chosen again", 0, "AUTO", {{0, 2}, {1, 0}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Every case starts again from minimum 0. The list left by the case before begins at 20 dB
        // and could not show a starting value of 10.
        Configura(c.attenuatore, 0);

        Scegli(minAtt, "20");

        EXPECT_EQ(core::g::ParComuniRec.MinAtt, 2);
        EXPECT_EQ(Elenco(attenuator), (QStringList{"AUTO", "20", "25", "30", "35"}));
        EXPECT_EQ(rxlink::ListaAttCombo, Elenco(attenuator));
        EXPECT_EQ(attenuator->currentText(), c.mostrataDopo);
        Voci attesa;
        for (const auto& [qualeSlot, valore] : c.coda)
            attesa.emplace_back(qualeSlot == 0 ? TabIDParRx.IDParMinAtt : TabIDParRx.IDParAtt,
                                valore);
        EXPECT_EQ(Coda(), attesa);
    }

    // Back to no minimum: every attenuation is offered again and 20 dB stays.
    Scegli(minAtt, "0");
    EXPECT_EQ(Elenco(attenuator),
              (QStringList{"AUTO", "0", "5", "10", "15", "20", "25", "30", "35"}));
    // The last case left AUTO showing, so AUTO is the choice that must survive the rebuilding of
    // the list.
    EXPECT_EQ(attenuator->currentText(), "AUTO");
}

TEST_F(AttBwDynControlsTest, TheEighteenGigahertzExtensionSwitchesThePreamplifierOffAbove20dB) {
    core::g::EstensioneRxRec.TipoEstensione = 2;
    core::g::EstensioneRxRec.EstensionePresente = 1;
    for (const char* att : {"20", "25"}) {
        SCOPED_TRACE(att);
        Configura(0, 0);
        preAmp->setBlocked(true);
        preAmp->setChecked(true);
        preAmp->setBlocked(false);
        core::g::ParComuniRec.Preamplificatore = 1;
        const int16_t indice = static_cast<int16_t>(rxlink::ListaAttRx.Caption.indexOf(att));

        Scegli(attenuator, att);

        // 20 dB is the last value that keeps the preamplifier on and 25 dB the first that switches
        // it off, so the two passes pin the limit from both sides.
        const bool sopra = QString(att) == "25";
        EXPECT_EQ(preAmp->isChecked(), !sopra);
        EXPECT_EQ(core::g::ParComuniRec.Preamplificatore, sopra ? 0 : 1);
        Voci attesa;
        if (sopra)
            attesa.emplace_back(TabIDParRx.IDParPreAmp, 0);
        attesa.emplace_back(TabIDParRx.IDParAtt, indice);
        EXPECT_EQ(Coda(), attesa) << "the preamplifier goes off before the attenuation";
    }
}

TEST_F(AttBwDynControlsTest, TheTQ70AllowsItsLowNoisePreamplifierOnlyUpTo10dB) {
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    core::g::AttMaxTQ = 50;
    core::g::AttMaxTQ10 = 50;
    Configura(0, 0);
    QAction* lowDistortion = menuBassoRumore[0];
    QAction* lowNoise = menuBassoRumore[1];
    lowNoise->setChecked(true);
    core::g::ParComuniRec.BassoRumore = 1;

    // 15 dB is the first step above the limit. Low noise is ticked and stored at this point, so
    // the rule has to move the choice to low distortion, disable the item, extend its caption and
    // show the notice.
    Scegli(attenuator, "15");
    EXPECT_TRUE(lowDistortion->isChecked());
    EXPECT_FALSE(lowNoise->isChecked());
    EXPECT_EQ(sceltaLowDistortion, 1) << "the menu's handler applied low distortion";
    EXPECT_EQ(core::g::ParComuniRec.BassoRumore, 0);
    EXPECT_FALSE(lowNoise->isEnabled());
    EXPECT_EQ(lowNoise->text(), "Low Noise (Only for Att <= 10 db)");
    EXPECT_EQ(avvisi, std::vector<Avviso>{kLowNoise});
    EXPECT_EQ(core::g::FlagChiusuraForm, True);

    // Low distortion already chosen: no second notice.
    Scegli(attenuator, "20");
    EXPECT_EQ(avvisi.size(), 1u);
    EXPECT_EQ(sceltaLowDistortion, 1);

    // The limit itself, 10 dB, is still allowed, and so is AUTO. Both must enable the item again
    // and give it back its short caption.
    for (const char* att : {"10", "AUTO"}) {
        SCOPED_TRACE(att);
        Scegli(attenuator, att);
        EXPECT_TRUE(lowNoise->isEnabled());
        EXPECT_EQ(lowNoise->text(), "Low Noise");
    }
    EXPECT_EQ(avvisi.size(), 1u);

    // Other models keep the item whatever the attenuation.
    core::g::IdentitaRxRec.ModelloTQ70 = 0;
    lowNoise->setChecked(true);
    lowDistortion->setChecked(false);
    Scegli(attenuator, "30");
    EXPECT_TRUE(lowNoise->isEnabled());
    EXPECT_TRUE(lowNoise->isChecked());
    EXPECT_EQ(avvisi.size(), 1u);
}

// --- Dynamics -----------------------------------------------------------------------------------

TEST_F(AttBwDynControlsTest, DynamicsInTheAnalyzerAndManualQueueTheStepAndTheClampedReference) {
    int clamps = 0;
    settings::upperCalls().LimitaRefLevel = [&] {
        ++clamps;
        // Stands in for the clamp and lowers 160 to 145. As the queue must hold 145, the clamp has
        // to run before the reference level is queued.
        core::g::ParComuniRec.RefLevel = 145;
    };
    core::g::ParComuniRec.RefLevel = 160;
    for (int16_t tab : {settings::TabAnalyzer, settings::TabManual}) {
        SCOPED_TRACE(tab);
        w.setTab(tab);
        settings::AzzeraCodaImpRx();

        // On the second pass "60" is already showing and the queue has been emptied, yet the same
        // two entries and a second clamp are expected: choosing the entry on show still applies
        // it.
        Scegli(dinamica, "60");

        EXPECT_EQ(core::g::ParComuniRec.Dinamica, 3);
        EXPECT_EQ(settings::DinamicaCorrente, 3);
        // For 60 dB the first offset is 95 - 60 = 35, the second is 5 lower and the third 5
        // higher, and the last is -100 times 60. The Manual offset is the first value and the
        // Analyzer offset the third, whichever of the two tabs is open.
        EXPECT_EQ(settings::OffsetDinamica, (std::array<int16_t, 4>{35, 30, 40, -6000}));
        EXPECT_EQ(settings::OffsetRefLevMa, 35);
        EXPECT_EQ(settings::OffsetRefLevAn, 40);
        EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParDinamica, 3}, {TabIDParRx.IDParRefLevel, 145}}));
        EXPECT_EQ(settings::ConservaTracce, True);
    }
    EXPECT_EQ(clamps, 2);
    core::g::ParComuniRec.Dinamica = 0;
    core::CaricaFileEAM(dir.path() + "/Panels/Untitled.EAM");
    EXPECT_EQ(core::g::ParComuniRec.Dinamica, 3);
}

TEST_F(AttBwDynControlsTest, DynamicsInTheArchiveAndSweepTabsRedrawAfterStoringAndSaving) {
    std::vector<std::string> chiamate;
    auto& up = settings::upperCalls();
    const auto annota = [&](const char* nome) {
        // The name is captured by value because the parameter is gone once annota returns, while
        // the list is captured by reference so that all hooks append to the same one.
        return [&chiamate, nome] { chiamate.emplace_back(nome); };
    };
    up.CorreggiRefLev = [&] {
        // Notes the dynamics stored at the moment of the call. The expected 5 shows that the
        // reference level is corrected while the old step is still in the record; the redraw that
        // follows already finds 2.
        chiamate.push_back("CorreggiRefLev dinamica " +
                           std::to_string(core::g::ParComuniRec.Dinamica));
    };
    up.LimitaRefLevel = annota("LimitaRefLevel");
    up.RidisegnaDinamicaArchivio = [&] {
        // The panel is saved before anything is redrawn.
        core::g::ParComuniRec.Dinamica = 0;
        core::CaricaFileEAM(dir.path() + "/Panels/Untitled.EAM");
        chiamate.push_back("RidisegnaDinamicaArchivio dinamica " +
                           std::to_string(core::g::ParComuniRec.Dinamica));
    };
    up.DisegnaScalaGrafSweep = [&](float startHz, float stopHz) {
        chiamate.push_back("DisegnaScalaGrafSweep " + std::to_string(int64_t(startHz)) + " " +
                           std::to_string(int64_t(stopHz)));
    };
    up.PosizionaPBTimerSweep = annota("PosizionaPBTimerSweep");
    up.PosizionaPBTriggerSweep = annota("PosizionaPBTriggerSweep");
    core::g::ParComuniRec.Dinamica = 5;

    w.setTab(settings::TabSweepsArchive);
    Scegli(dinamica, "40");
    EXPECT_EQ(chiamate, (std::vector<std::string>{"CorreggiRefLev dinamica 5", "LimitaRefLevel",
                                                  "RidisegnaDinamicaArchivio dinamica 2"}));

    chiamate.clear();
    // A zoomed window: the window shown is drawn, not the full span.
    settings::FreqGrafSweep = {30, 0.15f, 1000, 0.009f};
    w.setTab(settings::TabSweep);
    Scegli(dinamica, "80");
    EXPECT_EQ(core::g::ParComuniRec.Dinamica, 4);
    // The hook takes Hz: the window of 0.15 to 30 MHz must arrive as 150000 and 30000000. The full
    // span of 0.009 to 1000 MHz would give 9000 and 1000000000.
    EXPECT_EQ(chiamate,
              (std::vector<std::string>{"LimitaRefLevel", "DisegnaScalaGrafSweep 150000 30000000",
                                        "PosizionaPBTimerSweep", "PosizionaPBTriggerSweep"}));
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
    EXPECT_EQ(settings::OffsetDinamica, (std::array<int16_t, 4>{})) << "offsets are for the modes";

    // The Click tab only notes the choice.
    chiamate.clear();
    w.setTab(settings::TabClick);
    Scegli(dinamica, "200");
    EXPECT_EQ(settings::DinamicaCorrente, 10);
    EXPECT_EQ(core::g::ParComuniRec.Dinamica, 4);
    EXPECT_TRUE(chiamate.empty());
}

TEST_F(AttBwDynControlsTest, TheOffsetsFollowEveryDynamicsStep) {
    struct Caso {
        int16_t indice;
        std::array<int16_t, 4> offset;
    };
    const Caso casi[] = {
        {0, {85, 80, 90, 0}},
        {3, {35, 30, 40, -6000}},
        {10, {-105, -110, -100, -20000}},
        {11, {-105, -110, -100, -20000}}, // a damaged record reads the last step
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.indice);
        core::g::ParComuniRec.Dinamica = c.indice;
        // Called directly, without the combo, so the offsets depend on the stored step alone. Step
        // 11 lies past the last one and has to give the same values as step 10.
        settings::DetOFFSETRefLev();
        EXPECT_EQ(settings::OffsetDinamica, c.offset);
    }
}

TEST_F(AttBwDynControlsTest, TheStoredSettingsShownFillTheOffsets) {
    core::g::ParComuniRec.Dinamica = 3;
    w.setTab(settings::TabSweepsArchive);
    // Showing the stored settings fills the offsets even in the Sweeps Archive, where choosing a
    // step leaves them alone, and it must queue nothing.
    settings::VisualizzaParComuni(false);
    EXPECT_EQ(dinamica->currentText(), "60");
    EXPECT_EQ(settings::OffsetDinamica, (std::array<int16_t, 4>{35, 30, 40, -6000}));
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

// --- IF bandwidth -------------------------------------------------------------------------------

TEST_F(AttBwDynControlsTest, ABandwidthChoiceIsAppliedByTheSecondEventWithItsCode) {
    Configura(0, 0);
    Frequenze(0.15, 30);
    core::g::ParComuniRec.RBWAccoppiata = 1;
    coupled->setChecked(true);
    settings::AzzeraCodaImpRx();

    Scegli(bwif, "30 kHz");

    EXPECT_FALSE(coupled->isChecked()) << "choosing a bandwidth uncouples it";
    EXPECT_EQ(core::g::ParComuniRec.RBWAccoppiata, 0);
    EXPECT_EQ(core::g::ParComuniRec.IndiceBWIF, 2);
    // In the Analyzer the queued code is the list position plus one: "30 kHz" stands at 2 and is
    // sent as 3, "9 kHz CISPR" stands at 5 and is sent as 6.
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParBWIF, 3}}));
    EXPECT_TRUE(avvisi.empty());

    // A change the read-back makes is not the operator's.
    settings::AzzeraCodaImpRx();
    rxlink::BloccoEventiBWIF = True;
    bwif->setCurrentIndex(0);
    rxlink::BloccoEventiBWIF = 0;
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

TEST_F(AttBwDynControlsTest, RefillingTheListsIsNoChoice) {
    // Analyzer: a coupled bandwidth stays coupled when a configuration refills the list.
    Configura(0, 0);
    Mostra(bwif, 2);
    Frequenze(10, 10.001);
    core::g::ParComuniRec.RBWAccoppiata = 1;
    coupled->setChecked(true);
    settings::AzzeraCodaImpRx();
    // This second filling is the event under test. If it were taken for a choice, the check would
    // be cleared and the span of 0.001 MHz would be widened.
    Configura(0, 0);
    EXPECT_TRUE(coupled->isChecked());
    EXPECT_EQ(core::g::ParComuniRec.RBWAccoppiata, 1);
    EXPECT_EQ(core::g::ParComuniRec.FreqStopAn, 10.001) << "no span rule ran";
    EXPECT_TRUE(avvisi.empty());

    // Manual: the refill, "AUTO CISPR" in front, selects nothing and chooses nothing.
    w.setTab(settings::TabManual);
    settings::AutoCisprMa = 0;
    bwif->clear();
    Configura(0, 0);
    ASSERT_EQ(bwif->itemText(0), rxlink::NomeAutoCispr);
    EXPECT_EQ(bwif->currentIndex(), -1);
    EXPECT_EQ(settings::AutoCisprMa, 0);
}

TEST_F(AttBwDynControlsTest, MoreThanAMillionPointsCoupleTheBandwidthInsteadOfTheChoice) {
    Configura(0, 0);
    Frequenze(0.15, 200);
    settings::AutoCisprMa = True;

    // 200 Hz CISPR steps 0.1 kHz: 1,998,500 points.
    Scegli(bwif, "200 Hz CISPR");

    EXPECT_TRUE(coupled->isChecked());
    EXPECT_EQ(core::g::ParComuniRec.RBWAccoppiata, 1);
    EXPECT_EQ(core::g::ParComuniRec.IndiceBWIF, 0) << "300 kHz suits the span";
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParBWIF, 1}})) << "the choice itself is not applied";
    EXPECT_EQ(avvisi, std::vector<Avviso>{kCoupled});
    // The flag makes the second event of the refused choice do nothing. Were it still set
    // afterwards, the next choice, 9 kHz below, would be dropped as well.
    EXPECT_EQ(rxlink::SaltaApplicaBWIF, 0) << "it skips one second event only";
    EXPECT_EQ(settings::AutoCisprMa, 0);

    // A span that fits the choice applies it.
    settings::AzzeraCodaImpRx();
    Frequenze(0.15, 30);
    Scegli(bwif, "9 kHz CISPR");
    EXPECT_FALSE(coupled->isChecked());
    EXPECT_EQ(core::g::ParComuniRec.IndiceBWIF, 5);
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParBWIF, 6}}));
}

TEST_F(AttBwDynControlsTest, ASpanTooNarrowForTheBandwidthIsWidenedAndApplied) {
    Configura(0, 0);
    const double top = rxlink::LimitiFreqRxTab[0].FStartMax;
    // The first case moves the stop up to 10.01 MHz, which needs a receiver that reaches beyond
    // it.
    ASSERT_GT(top, 10.01);
    struct Caso {
        const char* nome;
        double start, stop;
        double startAtteso, stopAtteso;
    };
    // 300 kHz needs a tenth of its 0.1 MHz step.
    const Caso casi[] = {
        {"room above: the stop moves up", 10, 10.001, 10, 10.01},
        {"no room above: the start moves down", top - 0.001, top, top - 0.01, top},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Frequenze(c.start, c.stop);
        // The case before ends with the bandwidth coupled and 300 kHz refused, so the check and
        // the combo are put back, under their blocking flags, before the next choice.
        coupled->setBlocked(true);
        coupled->setChecked(false);
        coupled->setBlocked(false);
        Mostra(bwif, 2);
        avvisi.clear();
        settings::AzzeraCodaImpRx();

        Scegli(bwif, "300 kHz");

        const auto& par = core::g::ParComuniRec;
        EXPECT_NEAR(par.FreqStartAn, c.startAtteso, 1e-9);
        EXPECT_NEAR(par.FreqStopAn, c.stopAtteso, 1e-9);
        const Voci coda = Coda();
        ASSERT_GE(coda.size(), 3u);
        EXPECT_EQ(coda[0].first, TabIDParRx.IDParFStart);
        EXPECT_EQ(coda[1].first, TabIDParRx.IDParFStop);
        // The widened span is still under nine bandwidths: its validation couples, and the
        // coupled bandwidth (3 kHz) is the last one queued.
        EXPECT_TRUE(coupled->isChecked());
        // The widened span is 0.01 MHz, far below nine times 300 kHz, which is 2.7 MHz. Code 5 is
        // position 4, 3 kHz; the count below makes sure that code 1, the 300 kHz first chosen, was
        // not queued on the way.
        EXPECT_EQ(coda.back(), (std::pair<int16_t, int16_t>{TabIDParRx.IDParBWIF, 5}));
        EXPECT_EQ(std::count(coda.begin(), coda.end(),
                             std::pair<int16_t, int16_t>{TabIDParRx.IDParBWIF, 1}),
                  0);
        EXPECT_EQ(avvisi, std::vector<Avviso>{kCoupled});
    }
}

TEST_F(AttBwDynControlsTest, TheManualTabNotesAutoCisprWithoutAnySpanRule) {
    w.setTab(settings::TabManual);
    // SetUp numbered the slots for the Analyzer. They are numbered again for Manual so that the
    // slot expected in the queue is the one this mode uses.
    settings::NumeraSlotManual();
    Configura(0, 0);
    ASSERT_EQ(bwif->itemText(0), rxlink::NomeAutoCispr);
    Frequenze(10, 10.001);
    coupled->setChecked(true);

    // An ordinary bandwidth comes first and leaves the note at 0, so the True that follows is due
    // to "AUTO CISPR". That entry is sent as code 0, below the Analyzer's codes, which start at 1
    // for 300 kHz.
    Scegli(bwif, "10 kHz");
    EXPECT_EQ(settings::AutoCisprMa, 0);
    settings::AzzeraCodaImpRx();
    Scegli(bwif, rxlink::NomeAutoCispr);
    EXPECT_EQ(settings::AutoCisprMa, True);
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParBWIF, 0}}));
    EXPECT_TRUE(coupled->isChecked());
    EXPECT_EQ(core::g::ParComuniRec.FreqStopAn, 10.001);
    EXPECT_TRUE(avvisi.empty());
}

TEST_F(AttBwDynControlsTest, TheCouplingCheckStoresAndTheNewerReceiversGetEverySettingAgain) {
    Configura(0, 0);
    Frequenze(0.15, 30);
    bwif->setCurrentIndex(4);
    settings::AzzeraCodaImpRx();

    coupled->click();
    EXPECT_EQ(core::g::ParComuniRec.RBWAccoppiata, 1);
    // The last entry is checked because coupling may queue others before it. From 3 kHz at
    // position 4, the coupling moves to 300 kHz, code 1, the bandwidth for a span of 29.85 MHz.
    EXPECT_EQ(Coda().back(), (std::pair<int16_t, int16_t>{TabIDParRx.IDParBWIF, 1}));
    EXPECT_EQ(settings::RichiestaImpIniziale, 0);

    core::g::IdentitaRxRec.ModelloTQ60 = True;
    coupled->click();
    EXPECT_EQ(core::g::ParComuniRec.RBWAccoppiata, 0);
    EXPECT_EQ(settings::RichiestaImpIniziale, True);

    settings::RichiestaImpIniziale = 0;
    w.setTab(settings::TabSweepsArchive);
    // This click ticks the box again, so a stored value that stays 0 shows that the Sweeps Archive
    // does not store it.
    coupled->click();
    EXPECT_EQ(core::g::ParComuniRec.RBWAccoppiata, 0);
    EXPECT_EQ(settings::RichiestaImpIniziale, 0);
}

TEST_F(AttBwDynControlsTest, TheBandwidthANewerReceiversCouplingShowsKeepsItCoupled) {
    core::g::IdentitaRxRec.ModelloTQ60 = True;
    core::g::IdentitaRxRec.VarianteF = True;
    core::g::IdentitaRxRec.Ingresso = 1;
    core::g::FreqMinModelloTQ = 0.009f;
    // Captions and codes run in parallel, so "100 kHz" goes with 17. For this receiver the
    // reported code is what gets queued, not the list position plus one, which would be 2. The
    // list is set before Configura, which fills the combo.
    rxlink::ListaRBWTQRiportata = {{"10 kHz", "100 kHz", "1 MHz", "3 kHz"}, {20, 17, 12, 22}};
    Configura(0, 0);
    Frequenze(0.15, 30);
    Mostra(bwif, 0);
    coupled->setBlocked(true);
    coupled->setChecked(true);
    coupled->setBlocked(false);
    settings::AzzeraCodaImpRx();

    // As the display of the stored settings applies the check.
    emit coupled->Click();

    // The coupling itself moves the combo from 10 kHz to 100 kHz. That change must not pass for an
    // operator's choice, which would clear the check again.
    EXPECT_EQ(bwif->currentText(), "100 kHz") << "the bandwidth for a 29.85 MHz span";
    EXPECT_TRUE(coupled->isChecked());
    EXPECT_EQ(core::g::ParComuniRec.RBWAccoppiata, 1);
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParBWIF, 17}}));
    EXPECT_EQ(settings::RichiestaImpIniziale, True);
}

} // namespace
