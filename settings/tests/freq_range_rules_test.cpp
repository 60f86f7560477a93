// The Analyzer frequency-range rules: a typed start/stop pair corrected for the connected model
// and queued, the two-band and minimum-span rules, the coupled IF bandwidth, the model rounding
// and ranges, and the input question of the conducted/radiated models against the receiver
// emulator.

#include "link/transport.h"
#include "settings/rules/freq_range_rules.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "link/freq_limits.h"
#include "link/lt52_replies.h"
#include "link/rbw_lists.h"
#include "link/status_queries.h"
#include "link/testing/rxsim_link.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_button.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "platform/xp_option.h"
#include "platform/xp_text.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/model_texts.h"
#include "settings/testing/test_main_window.h"
#include "settings/tests/settings_rxsim_fixture.h"
#include "settings/upper_calls.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QFrame>
#include <QSlider>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using core::True;
using settings::testing::Avviso;
using settings::testing::CodaDoppia;
using settings::testing::kCoupled;

const Avviso kAdjusted{"Frequency range adjusted", 1500, 20};

using VoceDoppia = std::pair<int16_t, double>;

/// A TQ receiver's own list: names and codes as it reports them.
rxlink::ListaRBWTQRec ListaTQ() {
    // Names and codes belong together by position: index 1 is "100 kHz" with code 17, index 3 "3
    // kHz" with code 22. Tests choose by index and expect the code, so a new entry goes into both
    // lists at the same place.
    return {{"10 kHz", "100 kHz", "1 MHz", "3 kHz", "1 kHz", "120 kHz-C"}, {20, 17, 12, 22, 23, 8}};
}

/// The identity, input, band records and IF-bandwidth list the connection leaves for a model.
void Collega(const std::function<void(core::IdentitaRxRec&, core::EstensioneRxRec&)>& modello) {
    auto& id = core::g::IdentitaRxRec;
    auto& est = core::g::EstensioneRxRec;
    id = {};
    est = {};
    // The model's function runs on cleared records, so it sets just what differs from the plain
    // receiver. It has to run before the choice below, which reads EstensionePresente: with it the
    // receiver stands on input 2 with band 1 and the Link2 list, else on input 1 with band 0 and
    // the Link1 list.
    modello(id, est);
    core::g::FreqMinModelloTQ = 0.009f;
    rxlink::ListaRBWTQRiportata = ListaTQ();
    if (est.EstensionePresente == 1) {
        id.Ingresso = 2;
        rxlink::ImpostaFreqMaxBanda(1);
        rxlink::CompilaListaRBWLink2(rxlink::TabModoAnalyzer);
    } else {
        id.Ingresso = 1;
        rxlink::ImpostaFreqMinBanda(0);
        rxlink::CompilaListaRBWLink1(rxlink::TabModoAnalyzer);
    }
}

void VR41(core::IdentitaRxRec&, core::EstensioneRxRec&) {}
void VR41F(core::IdentitaRxRec& id, core::EstensioneRxRec&) {
    id.VarianteF = True;
}
void VX26(core::IdentitaRxRec&, core::EstensioneRxRec& est) {
    est.TipoEstensione = 1;
    est.EstensionePresente = 1;
}
void LT52Esteso(core::IdentitaRxRec& id, core::EstensioneRxRec& est) {
    id.ModelloLT52 = True;
    id.Famiglia30P = True;
    est.EstensionePresente = 1;
}
// A TQ60 carries VarianteF too, yet it has results of its own: for a span of 0.5 MHz the coupling
// queues code 22, the F variant code 5. Both are 3 kHz, each in its own list.
void TQ60(core::IdentitaRxRec& id, core::EstensioneRxRec&) {
    id.ModelloTQ60 = True;
    id.VarianteF = True;
}

class FreqRangeRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        settings::testing::AzzeraStatoImpostazioni();
        settings::ResetRegoleFreq();
        settings::NumeraSlotAnalyzer();
        settings::upperCalls() = {};
        // Notices are caught here instead of shown. The hook has to follow the reset of all upper
        // calls in the line before, which would drop it.
        settings::upperCalls().MostraMsgBox = [this](const QString& t, int32_t ms, int16_t dim) {
            avvisi.push_back({t.toStdString(), ms, dim});
        };
        // The Mil bandwidths are off by default. A test that wants them sets this before Collega,
        // because the bandwidth list is built there.
        rxlink::DisponibileMIL = 0;
        rxlink::ListaRBWRx.clear();
        rxlink::ListaRBWTQ = {};
        for (const char* nome : {"TextFreqStart", "TextFreqStop", "TextFreqCenter", "TextFreqSpan"})
            main.add<XPText>(nome);
        coupled = main.add<XPCheck>("ChKCoupled");
        // Click stands in for the coupling handler. It notes the suspend flag as it is at that
        // moment, since the rule clears it again before it returns.
        QObject::connect(coupled, &XPCheck::Click,
                         [this] { handlerCoupled.push_back(settings::SospendiUscitaBoxAn); });
        QObject::connect(coupled, &XPCheck::Change, [this] { ++cambiCoupled; });
        main.add<XPButton>("CMBManual");
        combo = main.add<XPCombo>("CBXBWIF");
        main.setTab(settings::TabAnalyzer);
    }

    static void Digita(const char* start, const char* stop) {
        settings::mw::TextFreqStart()->setText(start);
        settings::mw::TextFreqStop()->setText(stop);
    }
    QString Box(const char* nome) const { return main.find<XPText>(nome)->text(); }

    QTemporaryDir dir;
    settings::testing::TestMainWindow main;
    XPCheck* coupled = nullptr;
    XPCombo* combo = nullptr;
    std::vector<Avviso> avvisi;
    /// The coupling handler's runs (with `SospendiUscitaBoxAn` as it found it), and the
    /// check box's first events.
    std::vector<int16_t> handlerCoupled;
    int cambiCoupled = 0;
};

TEST_F(FreqRangeRulesTest, ATypedPairIsCorrectedForTheModelStoredShownAndQueued) {
    struct Caso {
        const char* nome;
        void (*modello)(core::IdentitaRxRec&, core::EstensioneRxRec&);
        double startPrima, stopPrima;
        const char *start, *stop;
        double startAtteso, stopAtteso;
        bool avviso;
    };
    // A stop below the start gives up the whole pair: 20 and 10 become the band, 1e-5 to 30.1. On
    // the VX26 a stop of 7000 is cut to 6020, and as it lies in the upper band the start goes up
    // from 100 to 998. Rounding counts as a correction too: 0.1234567 becomes 0.123457 and the
    // notice appears.
    const std::vector<Caso> casi = {
        {"VR41 pair inside its band", VR41, 0.15, 30, "1", "20", 1, 20, false},
        {"VR41 decimal comma", VR41, 0.15, 30, "1,5", "20", 1.5, 20, false},
        {"VR41 stop above the band", VR41, 0.15, 30, "0.15", "50", 0.15, 30.1, true},
        {"VR41 start that is no number", VR41, 0.15, 30, "abc", "20", 1e-5, 20, true},
        {"VR41 stop below the start", VR41, 0.15, 30, "20", "10", 1e-5, 30.1, true},
        {"VX26 pair across both bands", VX26, 30, 1000, "100", "7000", 998, 6020, true},
        {"VX26 start just below the upper band", VX26, 30, 1000, "997.9", "2000", 998, 2000, true},
        {"VX26 start on the band top equal to the stop", VX26, 100, 6020, "6020", "6020", 100, 6000,
         true},
        {"TQ60 rounded to six decimals", TQ60, 0.15, 30, "0.1234567", "25.00000051", 0.123457,
         25.000001, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Collega(c.modello);
        // Each validation leaves SaltaStopVX26 set, as checked below. Without this reset the next
        // VX26 case would skip the rule for its stop.
        settings::ResetRegoleFreq();
        settings::IngressoAttivo = core::g::IdentitaRxRec.Ingresso;
        settings::AzzeraCodaImpRx();
        avvisi.clear();
        core::g::FlagChiusuraForm = 0;
        auto& par = core::g::ParComuniRec;
        // The pair before the change matters: the rules compare with it to find which end is new,
        // and can fall back on it. With 6020 typed in both boxes the start returns to the earlier
        // 100.
        par.FreqStartAn = c.startPrima;
        par.FreqStopAn = c.stopPrima;
        Digita(c.start, c.stop);

        settings::VariazioneFStartFStopParCom();

        EXPECT_DOUBLE_EQ(par.FreqStartAn, c.startAtteso);
        EXPECT_DOUBLE_EQ(par.FreqStopAn, c.stopAtteso);
        const std::vector<VoceDoppia> attesa = {{settings::TabIDParRx.IDParFStart, c.startAtteso},
                                                {settings::TabIDParRx.IDParFStop, c.stopAtteso}};
        EXPECT_EQ(CodaDoppia(), attesa);
        EXPECT_EQ(avvisi, c.avviso ? std::vector<Avviso>{kAdjusted} : std::vector<Avviso>{});
        EXPECT_EQ(core::g::FlagChiusuraForm, c.avviso ? True : 0);
        // Centre and span pass through single precision before they become text, so the expected
        // text is built the same way; the text of the double could carry other digits.
        const QString centro = core::CStrSng(core::CSng((c.startAtteso + c.stopAtteso) / 2));
        EXPECT_EQ(Box("TextFreqCenter"), centro);
        EXPECT_EQ(Box("TextFreqSpan"), core::CStrSng(core::CSng(c.stopAtteso - c.startAtteso)));
        EXPECT_EQ(settings::mw::CMBManual()->text(),
                  QStringLiteral("Tune Manual @\r") + centro + " MHz");
        EXPECT_EQ(settings::ValidazioneFreqAnFatta, True);
        EXPECT_EQ(settings::SaltaStopVX26, True);
    }
}

TEST_F(FreqRangeRulesTest, ACoupledBandwidthFollowsTheAcceptedSpanAndIsQueuedWithThePair) {
    rxlink::DisponibileMIL = True;
    Collega(VR41);
    auto& par = core::g::ParComuniRec;
    par.RBWAccoppiata = 1;
    par.IndiceBWIF = 0; // 300 kHz
    Digita("1", "1.5");

    settings::VariazioneFStartFStopParCom();

    // Span 0.5 MHz takes 3 kHz (code 5); with the new bandwidth the pair is queued again and
    // the bandwidth stays.
    const auto& slot = settings::TabIDParRx;
    const std::vector<VoceDoppia> attesa = {{slot.IDParFStart, 1},  {slot.IDParFStop, 1.5},
                                            {slot.IDParBWIF, 5},    {slot.IDParFStart, 1},
                                            {slot.IDParFStop, 1.5}, {slot.IDParBWIF, 5}};
    EXPECT_EQ(CodaDoppia(), attesa);
    EXPECT_EQ(par.IndiceBWIF, rxlink::ListaRBWRx.indexOf("3 kHz"));
    // The stored text has a fixed width of 20 characters: "3 kHz" is followed by 15 blanks.
    EXPECT_EQ(par.TestoBWIF, QStringLiteral("3 kHz").leftJustified(20));
    EXPECT_TRUE(avvisi.empty());
}

TEST_F(FreqRangeRulesTest, ATypedSpanTooNarrowForTheBandwidthCouplesItInsteadOfTheRangeNotice) {
    Collega(VR41);
    combo->addItems({"300 kHz"});
    combo->setCurrentIndex(0);
    // Two rules meet here. The start 0 is raised to 1e-5, which alone would bring the range
    // notice, and the span of 2 MHz is below nine times the 300 kHz shown, 2.7 MHz. For a typed
    // entry the coupling comes first and its notice is the one shown.
    settings::ImmissioneDigitata = True;
    Digita("0", "2");

    settings::VariazioneFStartFStopParCom();

    EXPECT_DOUBLE_EQ(core::g::ParComuniRec.FreqStartAn, 1e-5);
    EXPECT_TRUE(coupled->isChecked());
    EXPECT_EQ(handlerCoupled.size(), 1u);
    EXPECT_EQ(cambiCoupled, 0);
    EXPECT_EQ(avvisi, std::vector<Avviso>{kCoupled});
}

TEST_F(FreqRangeRulesTest, AModeChangeSwallowsTheRangeNoticeOnce) {
    Collega(VR41);
    settings::CambioModoInCorso = True;
    // The stop of 50 lies above the band and would bring the notice, as in the table above. The
    // flag holds back one notice and is cleared by it, so the next correction is announced again.
    Digita("0.15", "50");

    settings::VariazioneFStartFStopParCom();

    EXPECT_TRUE(avvisi.empty());
    EXPECT_EQ(settings::CambioModoInCorso, 0);
}

TEST_F(FreqRangeRulesTest, AShownLinkErrorGivesUpTheSettingStillBeingRetried) {
    Collega(VR41);
    main.add<QFrame>("FRMErrore")->show();
    Digita("1", "20");
    settings::VariazioneFStartFStopParCom();
    EXPECT_EQ(core::g::AbortRx, True);
    EXPECT_EQ(rxlink::g::LinkRFRec.AggiornaCHKLink, True);
}

TEST_F(FreqRangeRulesTest, TheTwoBandRuleKeepsTheRangeInOneBand) {
    Collega(VX26);
    const rxlink::LimFreqModelloRec& r = rxlink::LimitiFreqRxTab[1];
    const settings::LimitiAnRec banda{r.FStartMin, r.FStartMax, r.FStopMin, r.FStopMax};
    struct Caso {
        const char* nome;
        double startPrima, stopPrima, start, stop;
        settings::LimitiAnRec limiti;
        double startAtteso, stopAtteso;
    };
    // The limits read start minimum, start maximum, stop minimum, stop maximum. A new start below
    // 998 lowers both maxima to 6000 (997.9); from 998 up it also raises both minima to 998. A new
    // stop of 5000 raises the minima alone, and the start stays 30 here: moving it to 998 is left
    // to the clamping that follows.
    const std::vector<Caso> casi = {
        {"start 997.9",
         30,
         1000,
         997.9,
         1000,
         {banda.FStartMin, 6000, banda.FStopMin, 6000},
         997.9,
         1000},
        {"start 998", 30, 1000, 998, 1000, {998, 6000, 998, 6000}, 998, 1000},
        {"start above the stop", 30, 1000, 2000, 1000, {998, 6000, 998, 6000}, 2000, 6000},
        {"start on the band top equal to the stop",
         100,
         6020,
         6020,
         6020,
         {banda.FStartMin, 6000, banda.FStopMin, 6000},
         100,
         6000},
        {"stop into the upper band",
         30,
         1000,
         30,
         5000,
         {998, banda.FStartMax, 998, banda.FStopMax},
         30,
         5000},
        {"stop below the start",
         500,
         1000,
         500,
         400,
         {banda.FStartMin, 6000, banda.FStopMin, 6000},
         banda.FStartMin,
         400},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        settings::ResetRegoleFreq();
        core::g::ParComuniRec.FreqStartAn = c.startPrima;
        core::g::ParComuniRec.FreqStopAn = c.stopPrima;
        settings::LimitiAnRec limiti = banda;
        double start = c.start;
        double stop = c.stop;
        settings::DeterminaLimFStartFStopAnVX26(limiti, start, stop);
        EXPECT_EQ(limiti, c.limiti);
        EXPECT_EQ(settings::LimitiAnRicordati, c.limiti);
        EXPECT_DOUBLE_EQ(start, c.startAtteso);
        EXPECT_DOUBLE_EQ(stop, c.stopAtteso);
    }
}

TEST_F(FreqRangeRulesTest, AfterAValidationTheNextStartChangeLeavesTheStopAlone) {
    Collega(VX26);
    core::g::ParComuniRec.FreqStartAn = 30;
    core::g::ParComuniRec.FreqStopAn = 1000;
    // Both ends differ from the earlier pair, but the flag makes the rule look at the start alone:
    // the maxima drop to 6000 and the minima stay at 28. The stop of 5000 would otherwise raise
    // them to 998. The flag serves one call.
    settings::SaltaStopVX26 = True;
    settings::LimitiAnRec limiti{28, 6020, 28, 6020};
    double start = 100;
    double stop = 5000;
    settings::DeterminaLimFStartFStopAnVX26(limiti, start, stop);
    EXPECT_EQ(limiti, (settings::LimitiAnRec{28, 6000, 28, 6000}));
    EXPECT_EQ(settings::SaltaStopVX26, 0);
    EXPECT_DOUBLE_EQ(stop, 5000);
}

TEST_F(FreqRangeRulesTest, AReceiverWithOneBandKeepsItsLimits) {
    Collega(VR41);
    settings::LimitiAnRec limiti{1e-5, 30.1, 1e-5, 30.1};
    double start = 10;
    double stop = 20;
    settings::DeterminaLimFStartFStopAnVX26(limiti, start, stop);
    EXPECT_EQ(limiti, (settings::LimitiAnRec{1e-5, 30.1, 1e-5, 30.1}));
    // The remembered limits stay at their defaults too: with one band the rule touches neither.
    EXPECT_EQ(settings::LimitiAnRicordati, settings::LimitiAnRec{});
}

TEST_F(FreqRangeRulesTest, TheMinimumSpanWidensANarrowPair) {
    rxlink::DisponibileMIL = True;
    Collega(VR41);
    struct Caso {
        const char* nome;
        int16_t indiceBWIF;
        double startPrima, stopPrima, start, stop, startMin, stopMax;
        double startAtteso, stopAtteso;
    };
    // Looked up after Collega has built the list; in the empty list of SetUp it would be -1.
    const int16_t mil10Hz = static_cast<int16_t>(rxlink::ListaRBWRx.indexOf("10 Hz Mil"));
    // The earlier pair tells which end is new. If the start is new the stop gives way: 10 to
    // 10.001 becomes 10 to 10.01. At the top that would pass 30.1, so the start goes down to 30.09
    // instead. If the stop is new the start gives way, 9.995 to 10.005, unless that falls below
    // the start minimum, as with a minimum of 10.
    const std::vector<Caso> casi = {
        // 300 kHz: a tenth of its 0.1 MHz step.
        {"new start widens the stop", 0, 0, 20, 10, 10.001, 0, 30.1, 10, 10.01},
        {"new start at the top moves the start", 0, 0, 20, 30.095, 30.1, 0, 30.1, 30.09, 30.1},
        {"new stop at the bottom widens the stop", 0, 10, 20, 10, 10.005, 10, 30.1, 10, 10.01},
        {"new stop moves the start", 0, 10, 20, 10, 10.005, 1, 30.1, 9.995, 10.005},
        // 10 Hz Mil: the span the stop frequency needs.
        {"stop 31.9", mil10Hz, 0, 20, 31.89995, 31.9, 0, 100, 31.89995, 31.89995 + double(0.0001f)},
        {"stop 32", mil10Hz, 0, 20, 31.999, 32, 0, 100, 31.999, 31.999 + double(0.003f)},
        {"stop 32 at the top", mil10Hz, 0, 20, 31.999, 32, 0, 32, 32 - double(0.003f), 32},
        {"stop below 10 MHz", mil10Hz, 0, 20, 5, 5.00002, 0, 100, 5, 5.00002},
        {"equal pair", mil10Hz, 0, 20, 5, 5, 0, 100, 5, 5.00001},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto& par = core::g::ParComuniRec;
        par.IndiceBWIF = c.indiceBWIF;
        par.FreqStartAn = c.startPrima;
        par.FreqStopAn = c.stopPrima;
        double start = c.start;
        double stop = c.stop;
        EXPECT_FALSE(settings::ControllaDifMinFStartFStop(start, stop, c.startMin, c.stopMax, 0))
            << "no coupling asked";
        EXPECT_NEAR(start, c.startAtteso, 1e-9);
        EXPECT_NEAR(stop, c.stopAtteso, 1e-9);
    }
}

TEST_F(FreqRangeRulesTest, MoreThanAMillionPointsCoupleTheBandwidthOnce) {
    rxlink::DisponibileMIL = True;
    Collega(VR41);
    core::g::ParComuniRec.IndiceBWIF =
        static_cast<int16_t>(rxlink::ListaRBWRx.indexOf("10 Hz Mil"));
    // A span of 30 MHz needs more than a million points at any step finer than 30 Hz.
    double start = 0.1;
    double stop = 30.1;
    // The rule only says so; the window is left to the validation.
    EXPECT_TRUE(settings::ControllaDifMinFStartFStop(start, stop, 1e-5, 30.1, 0));
    EXPECT_FALSE(coupled->isChecked());
    EXPECT_TRUE(avvisi.empty());

    Digita("0.1", "30.1");
    settings::VariazioneFStartFStopParCom();
    EXPECT_TRUE(coupled->isChecked());
    // The box handlers must not run while the coupling moves the frequencies.
    EXPECT_EQ(handlerCoupled, std::vector<int16_t>{True});
    EXPECT_EQ(settings::SospendiUscitaBoxAn, 0);
    ASSERT_FALSE(avvisi.empty());
    EXPECT_EQ(avvisi.front(), kCoupled);
    EXPECT_EQ(cambiCoupled, 0) << "the handler runs once";

    // Already coupled: the handler runs again, without the coupling notice.
    avvisi.clear();
    Digita("0.1", "30.1");
    settings::VariazioneFStartFStopParCom();
    EXPECT_EQ(handlerCoupled.size(), 2u);
    EXPECT_EQ(std::count(avvisi.begin(), avvisi.end(), kCoupled), 0);
}

TEST_F(FreqRangeRulesTest, NothingUnderReplay) {
    Collega(VR41);
    core::ImpostaRigaComando({"spectrane", "/LOADINPUT"});
    double start = 10;
    // An equal pair is one that the minimum-span rule would widen by itself, so a stop still at 10
    // shows that replay leaves it out. Likewise GestOptBwIf neither queues nor stores.
    double stop = 10;
    EXPECT_FALSE(settings::ControllaDifMinFStartFStop(start, stop, 0, 30.1, 0));
    EXPECT_DOUBLE_EQ(stop, 10);
    settings::GestOptBwIf(3);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
    EXPECT_EQ(core::g::ParComuniRec.IndiceBWIF, 0);
}

TEST_F(FreqRangeRulesTest, TheCoupledBandwidthIsChosenBySpanAndModel) {
    struct Caso {
        const char* nome;
        void (*modello)(core::IdentitaRxRec&, core::EstensioneRxRec&);
        bool mil;
        double span;
        int16_t codice;
    };
    // The limits are strict: 20.001 MHz takes code 1, exactly 20 takes 2. Small spans take the Mil
    // codes 22 to 24 if those are available; without them 0.1 MHz stays at code 5, and the F
    // variant takes 8 either way. For the TQ60 the codes are those of its own list: 17 is 100 kHz,
    // 22 is 3 kHz.
    const std::vector<Caso> casi = {
        {"20.001 MHz", VR41, true, 20.001, 1},
        {"exactly 20 MHz", VR41, true, 20, 2},
        {"exactly 6 MHz", VR41, true, 6, 3},
        {"1 MHz", VR41, true, 1, 4},
        {"0.5 MHz", VR41, true, 0.5, 5},
        {"0.1 MHz with Mil", VR41, true, 0.1, 22},
        {"5 kHz with Mil", VR41, true, 0.005, 23},
        {"0.5 kHz with Mil", VR41, true, 0.0005, 24},
        {"0.1 MHz without Mil", VR41, false, 0.1, 5},
        {"0.1 MHz F variant", VR41F, true, 0.1, 8},
        {"0.1 MHz F variant without Mil", VR41F, false, 0.1, 8},
        {"0.5 MHz F variant without Mil", VR41F, false, 0.5, 5},
        {"extension 100 MHz", VX26, false, 100, 9},
        {"extension 30 MHz", VX26, false, 30, 1},
        {"extension 0.1 MHz", VX26, false, 0.1, 5},
        {"LT52 extension 100 MHz", LT52Esteso, false, 100, 1},
        {"TQ60 20.001 MHz", TQ60, true, 20.001, 17},
        {"TQ60 0.5 MHz", TQ60, true, 0.5, 22},
    };
    coupled->setChecked(true);
    combo->addItems(ListaTQ().Nomi);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        rxlink::DisponibileMIL = c.mil ? True : 0;
        Collega(c.modello);
        settings::AzzeraCodaImpRx();
        auto& par = core::g::ParComuniRec;
        par.RBWAccoppiata = 1;
        par.FreqStartAn = 100;
        // The spans at the thresholds, 20, 6, 1 and 0.5, come back exactly when the start of 100
        // is taken off again. FiltroCoupled looks at the span, so a start outside the model's band
        // makes no difference.
        par.FreqStopAn = 100 + c.span;
        settings::FiltroCoupled();
        EXPECT_EQ(CodaDoppia(),
                  (std::vector<VoceDoppia>{{settings::TabIDParRx.IDParBWIF, c.codice}}));
    }
    EXPECT_EQ(combo->currentText(), "3 kHz");
}

TEST_F(FreqRangeRulesTest, AnUncoupledBandwidthIsLeftAlone) {
    Collega(VR41);
    core::g::ParComuniRec.RBWAccoppiata = 0;
    core::g::ParComuniRec.FreqStopAn = 10;
    settings::FiltroCoupled();
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

TEST_F(FreqRangeRulesTest, TheBandwidthChoiceIsStoredAndQueuedWithTheCodeOfTheTab) {
    Collega(TQ60);
    settings::GestOptBwIf(1);
    EXPECT_EQ(CodaDoppia(), (std::vector<VoceDoppia>{{settings::TabIDParRx.IDParBWIF, 17}}));
    EXPECT_EQ(core::g::ParComuniRec.TestoBWIF, QStringLiteral("100 kHz").leftJustified(20));

    Collega(VR41);
    // Both the tab and the list go over to Manual before the call, since the index counts in that
    // list: its first entry, "AUTO CISPR", takes place 0.
    main.setTab(settings::TabManual);
    rxlink::CompilaListaRBWLink1(rxlink::TabModoManual);
    settings::AzzeraCodaImpRx();
    settings::GestOptBwIf(2); // after "AUTO CISPR": 100 kHz
    EXPECT_EQ(CodaDoppia(), (std::vector<VoceDoppia>{{settings::TabIDParRx.IDParBWIF, 2}}));
}

TEST_F(FreqRangeRulesTest, TheNewerReceiversTakeTheCodeOfTheirOwnListByName) {
    Collega(TQ60);
    // The argument is a code of the plain list. It is turned into its name and the name is looked
    // up in the receiver's list: 2 is 100 kHz, found with code 17. A result of 0 means the list
    // has no such name. The VR41 uses the plain codes, so 24 stays 24.
    EXPECT_EQ(settings::DetIDFiltoCoupTQ(2), 17);
    EXPECT_EQ(settings::DetIDFiltoCoupTQ(9), 12);
    EXPECT_EQ(settings::DetIDFiltoCoupTQ(24), 0);
    EXPECT_EQ(settings::DetIDFiltoCoupTQ(6), 0);
    Collega(VR41);
    EXPECT_EQ(settings::DetIDFiltoCoupTQ(24), 24);
}

TEST_F(FreqRangeRulesTest, TheStepAndMinimumSpanOfABandwidth) {
    struct Caso {
        const char* nome;
        void (*modello)(core::IdentitaRxRec&, core::EstensioneRxRec&);
        int16_t indice;
        const char* testoCombo;
        double step, spanMinimo;
    };
    // The minimum span depends on the kind of model. The plain receiver and the extension take a
    // tenth of the step, 0.1 to 0.01. The F variant takes eight times the bandwidth shown, 8 times
    // 0.3 = 2.4 MHz for 300 kHz, or 32 steps when no bandwidth can be read, 32 times 0.0000025 =
    // 0.00008. The TQ60 takes 50 steps, 50 times 0.25 = 12.5 MHz.
    const std::vector<Caso> casi = {
        {"base 300 kHz", VR41, 0, "", 0.1, 0.01},
        {"base index 10", VR41, 10, "", 0.0000025, 0.00000025},
        {"base unknown index", VR41, 11, "", 0, 0},
        {"extension index 0", VX26, 0, "", 0.25, 0.025},
        {"F variant index 4", VR41F, 4, "1 kHz", 0.00025, 0.008},
        {"F variant index 11 without combo text", VR41F, 11, "", 0.0000025, 0.00008},
        {"F variant wide bandwidth", VR41F, 0, "300 kHz", 0.1, 2.4},
        {"TQ60 10 kHz", TQ60, 0, "", double(0.0025f), double(0.0025f) * 50},
        {"TQ60 1 MHz", TQ60, 2, "", 0.25, 12.5},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Collega(c.modello);
        combo->clear();
        combo->addItem(c.testoCombo);
        combo->setCurrentIndex(0);
        EXPECT_NEAR(settings::DeterminaStepFiltroAn(c.indice), c.step, 1e-12);
        EXPECT_NEAR(settings::DeterminaLimiteMinStepFiltro(c.indice, settings::ShownBandwidthMHz()),
                    c.spanMinimo, 1e-9);
    }
}

TEST_F(FreqRangeRulesTest, TheSpanCheckComparesWithNineBandwidths) {
    combo->addItem("300 kHz");
    combo->setCurrentIndex(0);
    core::g::ParComuniRec.FreqStartAn = 10;
    // Nine times 300 kHz is 2.7 MHz: a span of 2.6 is too narrow and 2.8 is enough. Without a
    // readable bandwidth there is nothing to compare, and the check does not object.
    core::g::ParComuniRec.FreqStopAn = 12.6;
    EXPECT_TRUE(settings::ControlloSpanconRBW(settings::ShownBandwidthMHz()));
    core::g::ParComuniRec.FreqStopAn = 12.8;
    EXPECT_FALSE(settings::ControlloSpanconRBW(settings::ShownBandwidthMHz()));
    combo->setItemText(0, "");
    EXPECT_FALSE(settings::ControlloSpanconRBW(settings::ShownBandwidthMHz()));
}

TEST_F(FreqRangeRulesTest, AnAMBandwidthIsFoundByPartOfItsName) {
    rxlink::ListaRBWRx = {"30 kHz", "10 kHz", "3 kHz", "9 kHz CISPR"};
    // The search ignores case and takes part of a name: "9 khz" finds "9 kHz CISPR". Without a
    // match the current index comes back, here 2.
    core::g::ParComuniRec.IndiceBWIF = 2;
    EXPECT_EQ(settings::TrovaRBWSelAM("9 khz"), 3);
    EXPECT_EQ(settings::TrovaRBWSelAM("10"), 1);
    EXPECT_EQ(settings::TrovaRBWSelAM("1 MHz"), 2);
}

TEST_F(FreqRangeRulesTest, TheNewerReceiversRoundTheirFrequencies) {
    struct Caso {
        const char* nome;
        bool tq60, tq70;
        double freq, attesa;
    };
    // The number of decimals changes at a frequency that still belongs to the lower range: 30.1
    // MHz on the TQ60, 30 MHz on the TQ70. So 30.10001 loses its last digit at four decimals,
    // while 30.0000016 goes to 30.000002 at six.
    const std::vector<Caso> casi = {
        {"TQ60 up to 30.1 MHz: six decimals", true, false, 30.0000016, 30.000002},
        {"TQ60 at 30.1 MHz", true, false, 30.1, 30.1},
        {"TQ60 above 30.1 MHz: four decimals", true, false, 30.10001, 30.1},
        {"TQ60 above 30.1 MHz rounds up", true, false, 100.00016, 100.0002},
        {"TQ70 up to 30 MHz: seven decimals", false, true, 10.00000016, 10.0000002},
        {"TQ70 above 30 MHz: five decimals", false, true, 30.000016, 30.00002},
        {"other models unchanged", false, false, 30.123456789, 30.123456789},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        core::g::IdentitaRxRec = {};
        core::g::IdentitaRxRec.ModelloTQ60 = c.tq60 ? True : 0;
        core::g::IdentitaRxRec.ModelloTQ70 = c.tq70 ? True : 0;
        EXPECT_DOUBLE_EQ(settings::RoundsaFreqTQ60TQ70(c.freq), c.attesa);
    }
}

TEST_F(FreqRangeRulesTest, TheModelRangeForTheScanTableChecks) {
    struct Caso {
        const char* nome;
        std::function<void(core::IdentitaRxRec&, core::EstensioneRxRec&)> modello;
        float startMin, stopMax;
    };
    // These three values show through where a model has no limit of its own: the TQ70 takes the
    // minimum set here, the VR41 the input's 28 with its own top of 3000, and OEM type 1 both
    // input limits, 28 and 5000.
    rxlink::FreqMinIngressoRx = 28;
    rxlink::FreqMaxIngressoRx = 5000;
    core::g::FreqMinModelloTQ = 0.00001f;
    const std::vector<Caso> casi = {
        {"TQ70", [](auto& id, auto&) { id.ModelloTQ70 = True; }, 0.00001f, 3000},
        {"VX26", [](auto&, auto& est) { est.TipoEstensione = 1; }, 30, 6000},
        {"VX28", [](auto&, auto& est) { est.TipoEstensione = 2; }, 6000, 18000},
        {"VX28 on a /60P",
         [](auto& id, auto& est) {
             // The /60P option overrides the extension type: the same VX28 that gets 6000 to 18000
             // above gets the range of a VX26.
             est.TipoEstensione = 2;
             id.Opzione60P = True;
         },
         30, 6000},
        {"unknown extension type", [](auto&, auto& est) { est.TipoEstensione = 5; }, -1, -1},
        {"LT52/01", [](auto& id, auto&) { id.ModelloLT52 = id.LT52Var01 = True; }, 0.009f, 1000},
        {"LT52/02", [](auto& id, auto&) { id.ModelloLT52 = id.LT52Var02 = True; }, 0.009f, 30},
        {"LT52/03", [](auto& id, auto&) { id.ModelloLT52 = id.LT52Var03 = True; }, 0.009f, 3000},
        {"LT52", [](auto& id, auto&) { id.ModelloLT52 = True; }, 0.15f, 1000},
        {"/03P", [](auto& id, auto&) { id.Opzione03P = True; }, 28, 300},
        {"OEM type 1", [](auto& id, auto&) { id.TipoOEM = 1; }, 28, 5000},
        {"VR41", [](auto&, auto&) {}, 28, 3000},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        core::g::IdentitaRxRec = {};
        core::g::EstensioneRxRec = {};
        c.modello(core::g::IdentitaRxRec, core::g::EstensioneRxRec);
        // An unknown extension type leaves both results as they came in, so -1 shows that nothing
        // was written.
        float startMin = -1;
        float stopMax = -1;
        settings::DeterminaLMinFStartLMaxFStop(startMin, stopMax);
        EXPECT_EQ(startMin, c.startMin);
        EXPECT_EQ(stopMax, c.stopMax);
    }
}

TEST_F(FreqRangeRulesTest, TheLinkCheckNoticeNeedsAChangedPair) {
    // The values are compared in pairs with a tolerance: 1e-11 MHz apart counts as the same, 0.001
    // as changed. This notice stays 2500, where the one for a typed pair has 1500.
    settings::ControllaVisMsgBoxFreqL1L2An(10, 10.00000000001, 20, 20);
    EXPECT_TRUE(avvisi.empty());
    EXPECT_EQ(core::g::FlagChiusuraForm, 0);
    settings::ControllaVisMsgBoxFreqL1L2An(10, 10, 20, 19.999);
    EXPECT_EQ(avvisi, (std::vector<Avviso>{{"Frequency range adjusted", 2500, 20}}));
    EXPECT_EQ(core::g::FlagChiusuraForm, True);
}

TEST_F(FreqRangeRulesTest, TheDemodulatorOptionsAreOfferedOnTheOemTypesAndNewerReceivers) {
    std::vector<XPOption*> dem;
    for (int i = 0; i < 3; ++i) {
        dem.push_back(main.add<XPOption>("SwitchDem", i));
        dem.back()->setEnabled(false);
    }
    dem[2]->setVisible(false);
    auto* volume = main.add<QSlider>("SLDVolume");
    volume->setEnabled(false);

    core::g::IdentitaRxRec = {};
    // The reset leaves Ingresso at 0, and an OEM type alone is then not enough to offer the
    // options.
    core::g::IdentitaRxRec.TipoOEM = 1;
    settings::ControllaSwitchDemOEMF();
    EXPECT_FALSE(dem[0]->isEnabled()) << "an OEM type with no input read";

    core::g::IdentitaRxRec.Ingresso = 2;
    settings::ControllaSwitchDemOEMF();
    for (XPOption* o : dem)
        EXPECT_TRUE(o->isEnabled());
    // isHidden asks for the widget's own flag; isVisible would also need the window itself to be
    // on screen.
    EXPECT_FALSE(dem[2]->isHidden());
    EXPECT_TRUE(volume->isEnabled());
}

TEST_F(FreqRangeRulesTest, TheInputRuleAcceptsWithoutAQuestionWhenNoSwitchIsNeeded) {
    struct Caso {
        const char* nome;
        int16_t attivo;
        double start, stop;
        int16_t tipo;
        bool proposto;
    };
    // The inputs part at 30.1 MHz. A pair up to 30.1 belongs to input 1 even when the stop is
    // exactly there. A span edit that crosses over on input 1 just marks the change as proposed,
    // and a centre edit with one end on each side stays where it is.
    const std::vector<Caso> casi = {
        {"conducted pair on the conducted input", 1, 0.15, 30, settings::ModificaStartStop, false},
        {"radiated pair on the radiated input", 2, 30, 1000, settings::ModificaStartStop, false},
        {"span edits never ask", 1, 0.15, 100, settings::ModificaSpan, true},
        {"centre on the threshold", 1, 10, 30.1, settings::ModificaCentro, false},
        {"centre pair on both sides", 2, 10, 100, settings::ModificaCentro, false},
    };
    core::g::IdentitaRxRec = {};
    core::g::IdentitaRxRec.Famiglia30P = True;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        settings::IngressoAttivo = c.attivo;
        settings::CambioIngressoProposto = 0;
        settings::LimitiAnRec limiti{1, 2, 3, 4};
        double start = c.start;
        double stop = c.stop;
        EXPECT_TRUE(
            settings::DeterminaLimFStartFStopAn30P(limiti, start, stop, 0, 0, false, c.tipo));
        EXPECT_EQ(limiti, (settings::LimitiAnRec{1, 2, 3, 4}));
        EXPECT_EQ(settings::CambioIngressoProposto, c.proposto ? True : 0);
    }
}

TEST_F(FreqRangeRulesTest, TheInputRuleLeavesOtherModelsAndReplayAlone) {
    core::g::IdentitaRxRec = {};
    settings::LimitiAnRec limiti;
    double start = 0.15;
    double stop = 1000;
    EXPECT_TRUE(settings::DeterminaLimFStartFStopAn30P(limiti, start, stop, 0, 0, false, 0));
    core::g::IdentitaRxRec.Famiglia30P = True;
    core::ImpostaRigaComando({"spectrane", "/LOADINPUT"});
    EXPECT_TRUE(settings::DeterminaLimFStartFStopAn30P(limiti, start, stop, 0, 0, false, 0));
    // 0 means no input has been set yet, so neither call got as far as the first check, which
    // would set one.
    EXPECT_EQ(settings::IngressoAttivo, 0);
}

// The input question asks the receiver: the emulator answers as the model.
class InputQuestionRxSimTest : public FreqRangeRulesTest {
protected:
    void SetUp() override {
        FreqRangeRulesTest::SetUp();
        rxlink::CompilaRisposteLT52();
        lisn = main.add<XPCombo>("CBXLisn");
    }
    void TearDown() override {
        // The port is closed while the emulator still runs, so the link does not hold a connection
        // to a process that is gone.
        rxlink::ChiudiPortaRx();
        sim.stop();
    }

    void Avvia(const char* modello) { ASSERT_TRUE(settings::testing::AvviaRxSim(sim, modello)); }

    /// The commands the receiver got while `azione` ran.
    std::vector<std::string> Comandi(const std::function<void()>& azione) {
        return settings::testing::ComandiDurante(sim, azione, 10000);
    }

    rxsim::testing::RxSimProcess sim;
    XPCombo* lisn = nullptr;
};

void VR41_30P(core::IdentitaRxRec& id, core::EstensioneRxRec&) {
    id.Famiglia30P = True;
}

TEST_F(InputQuestionRxSimTest, DecliningTheRadiatedInputRestoresThePreviousRange) {
    Avvia("VR41/30P");
    Collega(VR41_30P);
    // With 0 here the call would count as the first check after mode entry and would set the input
    // without asking.
    settings::IngressoAttivo = 1;
    auto& par = core::g::ParComuniRec;
    par.FreqStartAn = 0.15;
    par.FreqStopAn = 30;
    // 30.2 lies just above the 30.1 MHz at which the inputs part, so a small change of the stop is
    // enough to bring the question.
    Digita("0.15", "30.2");
    platform::testing::fakeDialogs().expectMsgBox("Switch to radiated", platform::MsgResult::No);

    const auto comandi = Comandi([] { settings::VariazioneFStartFStopParCom(); });

    // The answer No leaves it at the first command; the second one, which switches the input, is
    // sent after a Yes, as in the next test.
    EXPECT_EQ(comandi, std::vector<std::string>{"#SSTP*"});
    EXPECT_DOUBLE_EQ(par.FreqStartAn, 0.15);
    EXPECT_DOUBLE_EQ(par.FreqStopAn, 30);
    EXPECT_EQ(CodaDoppia(), (std::vector<VoceDoppia>{{settings::TabIDParRx.IDParFStart, 0.15},
                                                     {settings::TabIDParRx.IDParFStop, 30}}));
    EXPECT_EQ(settings::EsitoCambioIngresso, 2);
    EXPECT_EQ(settings::CambioIngressoProposto, True);
    EXPECT_EQ(settings::IngressoAttivo, 1);
    EXPECT_EQ(par.IngressoAn, 2) << "the proposed input is kept for the mode";
    EXPECT_EQ(avvisi, std::vector<Avviso>{kAdjusted});
    platform::testing::fakeDialogs().verifyAllConsumed();
}

TEST_F(InputQuestionRxSimTest, AcceptingTheRadiatedInputSwitchesTheReceiverAndTakesItsLimits) {
    Avvia("VR41/30P");
    Collega(VR41_30P);
    settings::IngressoAttivo = 1;
    core::g::ParComuniRec.FreqStartAn = 0.15;
    core::g::ParComuniRec.FreqStopAn = 30;
    platform::testing::fakeDialogs().expectMsgBox("Switch to radiated", platform::MsgResult::Yes);
    settings::LimitiAnRec limiti;
    double start = 100;
    double stop = 1000;
    bool accettata = false;

    const auto comandi = Comandi([&] {
        accettata = settings::DeterminaLimFStartFStopAn30P(limiti, start, stop, 0, 0, false, 0);
    });

    EXPECT_TRUE(accettata);
    EXPECT_EQ(comandi, (std::vector<std::string>{"#SSTP*", "#S3PRR*"}));
    // The radiated input's band, not the conducted one the receiver was on.
    EXPECT_EQ(limiti, (settings::LimitiAnRec{28, 3000, 28, 3000}));
    EXPECT_EQ(core::g::IdentitaRxRec.Ingresso, 2);
    EXPECT_EQ(settings::IngressoAttivo, 2);
    EXPECT_EQ(settings::EsitoCambioIngresso, 1);
    EXPECT_EQ(settings::RichiestaRiavvioAn, 2);
    EXPECT_EQ(settings::RiavvioAnTQ, 0);
    // The flag passed as false makes the rule show start and stop; the LT52 test passes true and
    // gets centre and span shown.
    EXPECT_EQ(Box("TextFreqStart"), "100");
    EXPECT_EQ(Box("TextFreqStop"), "1000");
    // Checked first, since two empty lists would be equal as well.
    EXPECT_GT(lisn->count(), 0);
    EXPECT_EQ(lisn->count(), settings::ListaAncillariRx.size()) << "the ancillary list is loaded";
    platform::testing::fakeDialogs().verifyAllConsumed();
}

TEST_F(InputQuestionRxSimTest, TheLT52SwitchesToConductedWithoutAsking) {
    Avvia("LT52");
    Collega([](core::IdentitaRxRec& id, core::EstensioneRxRec&) {
        id.ModelloLT52 = True;
        id.Famiglia30P = True;
    });
    // Collega leaves a model without extension on input 1; the receiver has to be on input 2 for a
    // switch to conducted.
    core::g::IdentitaRxRec.Ingresso = 2;
    settings::IngressoAttivo = 2;
    core::g::ParComuniRec.FreqStartAn = 30;
    core::g::ParComuniRec.FreqStopAn = 1000;
    settings::LimitiAnRec limiti;
    // The start is the new end, 30 to 0.15, and lies below 30.1, so the pair goes to the conducted
    // input though its stop is still 1000. The rule supplies the limits and leaves cutting the
    // stop to the clamping afterwards.
    double start = 0.15;
    double stop = 1000;
    bool accettata = false;

    const auto comandi = Comandi([&] {
        accettata = settings::DeterminaLimFStartFStopAn30P(limiti, start, stop, 0.15, 999.85, true,
                                                           settings::ModificaStartStop);
    });

    EXPECT_TRUE(accettata);
    EXPECT_EQ(comandi, std::vector<std::string>{"#S3PRC*"});
    EXPECT_EQ(limiti, (settings::LimitiAnRec{0.15, 30.1, 0.15, 30.1}));
    EXPECT_EQ(settings::IngressoAttivo, 1);
    EXPECT_EQ(core::g::ParComuniRec.IngressoAn, 1);
    // Centre and span are shown as passed in, 0.15 and 999.85, not worked out from the pair, whose
    // centre would be 500.075.
    EXPECT_EQ(Box("TextFreqCenter"), "0.15");
    EXPECT_EQ(Box("TextFreqSpan"), "999.85");
    EXPECT_TRUE(platform::testing::fakeDialogs().calls().isEmpty());
}

TEST_F(InputQuestionRxSimTest, TheFirstCheckAfterModeEntrySetsTheReceiversInput) {
    Avvia("VR41/30P");
    Collega(VR41_30P);
    settings::LimitiAnRec limiti;
    double start = 0.15;
    double stop = 1000;
    bool accettata = false;

    // No active input is set here, so the rule brings the receiver to one without a question. Two
    // commands go out, the second for the conducted input, where Collega put the receiver.
    const auto comandi = Comandi([&] {
        accettata = settings::DeterminaLimFStartFStopAn30P(limiti, start, stop, 0, 0, false, 0);
    });

    EXPECT_TRUE(accettata);
    EXPECT_EQ(comandi, (std::vector<std::string>{"#SSTP*", "#S3PRC*"}));
    EXPECT_EQ(settings::IngressoAttivo, 1);
    EXPECT_DOUBLE_EQ(stop, 1000) << "the pair is left to the clamps";
}

} // namespace
