// The displays that follow the receiver: bandwidth combo and frame, attenuator caption, Manual
// detector options, link check boxes, Full Span caption and the re-apply checks.

#include "core/error_frame.h"
#include "core/globals.h"
#include "link/error_display.h"
#include "link/freq_limits.h"
#include "link/rbw_lists.h"
#include "link/setting_displays.h"
#include "link/tests/receiver_test_window.h"
#include "link/vocabulary.h"
#include "platform/app_font.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <optional>

namespace {

using core::True;
using rxlink::TabModoAnalyzer;
using rxlink::TabModoManual;

// Fixture for functions that work on global state: a test writes the receiver globals and the
// controls of f, calls one rxlink function and reads the controls, timers and globals back.
// AttLettaRx, TestoBWIFLetto and UltimoCodiceRBWRx are not assigned in SetUp, so a test whose
// result depends on one of them has to set it first.
class SettingDisplays : public ::testing::Test {
protected:
    // The retry counters and the error flag live outside core::g, so they are cleared one by one;
    // a count left by one test would bring the error forward in the next. The 5 dB attenuator list
    // is built last, and the attenuation tests rely on its index 4 being 15 dB.
    void SetUp() override {
        core::g::Reset();
        rxlink::ListaRBWRx.clear();
        rxlink::ListaRBWTQ = {};
        rxlink::sorgentiDisplayRx() = {};
        rxlink::TentativiVerificaBWIF = 0;
        rxlink::TentativiVerificaAtt = 0;
        rxlink::ErroreRxAvvenuto = core::False;
        rxlink::CompilaListaAttStep5();
    }
    // The sources hold closures made by a test, so they are emptied before the next one starts.
    void TearDown() override { rxlink::sorgentiDisplayRx() = {}; }

    // Scripts the bandwidth read: whatever widget is passed, the receiver "answers" codice. The
    // code is captured by value because the closure runs after this method has returned.
    void letto(int16_t codice) {
        rxlink::sorgentiDisplayRx().LeggiRBWRx = [codice](QWidget*) { return codice; };
    }
    // Puts the combo in a known state before a readback. A name missing from the list makes
    // findText return -1, which leaves the text empty and fails the assertion. That assertion
    // leaves this helper but not the calling test, which goes on to its own checks.
    void mostraLista(const QStringList& lista, const QString& mostrato) {
        f.cbxBWIF.clear();
        f.cbxBWIF.addItems(lista);
        f.cbxBWIF.setCurrentIndex(f.cbxBWIF.findText(mostrato));
        ASSERT_EQ(f.cbxBWIF.currentText(), mostrato);
    }

    // A member of the fixture, so it is built before SetUp runs and destroyed after TearDown.
    rxlink::testing::ReceiverTestWindow f;
};

// The shown entry is carried over by its text, and entry 0 takes its place when the new list lacks
// that text.
TEST_F(SettingDisplays, RicompilaKeepsTheShownNameOrFallsBackToEntry0) {
    f.tab.setCurrentIndex(TabModoAnalyzer);
    // "1 kHz Mil" is not among the five new names, which forces the fall back to index 0.
    mostraLista({"300 kHz", "1 kHz Mil"}, "1 kHz Mil");
    rxlink::ListaRBWRx = {"300 kHz", "100 kHz", "30 kHz", "10 kHz", "3 kHz"};
    rxlink::RicompilaCBXBWIF();
    EXPECT_EQ(f.cbxBWIF.count(), 5);
    EXPECT_EQ(f.cbxBWIF.currentIndex(), 0);
    EXPECT_EQ(core::g::ParComuniRec.IndiceBWIF, 0);
    // The stored text has a fixed width: "300 kHz" is 7 characters, followed by 13 spaces.
    EXPECT_EQ(core::g::ParComuniRec.TestoBWIF, QString("300 kHz").leftJustified(20));
    // This is the last valid index, not the count: five names give 4.
    EXPECT_EQ(rxlink::UltimoIdxRBW, 4);

    f.tab.setCurrentIndex(TabModoManual);
    // "10 kHz" sits at index 1 here and at index 4 in the new list, so keeping the index instead
    // of the name would show "300 kHz".
    mostraLista({"AUTO CISPR", "10 kHz"}, "10 kHz");
    rxlink::ListaRBWRx = {"AUTO CISPR", "300 kHz", "100 kHz", "30 kHz", "10 kHz", "3 kHz"};
    rxlink::RicompilaCBXBWIF();
    EXPECT_EQ(f.cbxBWIF.currentIndex(), 4);
    EXPECT_EQ(core::g::ParComuniRec.IndiceBWIF, 4);

    // Other tabs keep the combo as it is.
    f.tab.setCurrentIndex(1);
    // Loading this list would bring the count down to 1; the 6 names of the Manual list must
    // remain.
    rxlink::ListaRBWRx = {"1 MHz"};
    rxlink::RicompilaCBXBWIF();
    EXPECT_EQ(f.cbxBWIF.count(), 6);
}

// One call to RileggiVisRBW does it all: it reads the code, turns it into a name, captions the
// frame, reformats the frequency, updates the detector frame and starts the timer for the later
// comparison.
TEST_F(SettingDisplays, ManualReadBackShowsNameFontFrequencyAndArmsTheCheck) {
    core::g::EstensioneRxRec.EstensionePresente = 1;
    core::g::ParComuniRec.HoldTimeMa = 1000;
    rxlink::CompilaListaRBWLink2(TabModoManual);
    mostraLista(rxlink::ListaRBWRx, "AUTO CISPR");
    // Typed with a decimal comma and given another back colour, so that both the rewriting to
    // "30.500000" and the colour reset can be seen.
    f.tbFreqMa.setText("30,5");
    f.tbFreqMa.setBackColor(0x8080FF);
    letto(10);
    rxlink::RileggiVisRBW(TabModoManual);

    EXPECT_EQ(rxlink::UltimoCodiceRBWRx, 10);
    EXPECT_EQ(rxlink::NomeBWIFMa, "120 kHz CISPR");
    EXPECT_EQ(f.frmBWIF.title(), "BW IF 120 kHz CISPR");
    EXPECT_EQ(f.frmBWIF.font().family(), platform::ApplicationFont().family());
    EXPECT_EQ(f.frmBWIF.font().pointSize(), 7);
    EXPECT_EQ(f.tbFreqMa.text(), "30.500000");
    // The literal has its top bit set and is therefore unsigned; the cast gives the negative int
    // to compare with.
    EXPECT_EQ(f.tbFreqMa.backColor(), static_cast<int>(0x80000005));
    EXPECT_EQ(f.frmDetManual.title(), "Detector");
    // Not AM: the combo keeps the operator's choice; entry 0 chosen, so entry 0 is compared.
    EXPECT_EQ(f.cbxBWIF.currentIndex(), 0);
    EXPECT_EQ(rxlink::TestoBWIFLetto, "AUTO CISPR");
    EXPECT_TRUE(f.timer[1]->isActive());
    EXPECT_EQ(f.timer[1]->interval(), 1000);
}

// In Analyzer mode the combo itself follows the receiver, here from "300 kHz" to "3 kHz" for code
// 5.
TEST_F(SettingDisplays, AnalyzerReadBackSelectsQuietlyAndAbortChangesNothing) {
    rxlink::CompilaListaRBWLink1(TabModoAnalyzer);
    mostraLista(rxlink::ListaRBWRx, "300 kHz");
    // With a choice other than entry 0, the text kept for the check is the name read, "3 kHz"; the
    // Manual test chooses entry 0 and gets that entry's text instead.
    core::g::ParComuniRec.IndiceBWIF = 3;
    // The checks re-apply a setting through Click, so a Click raised while following the receiver
    // would count as a new choice. The spy proves that the selection is made without one.
    QSignalSpy click(&f.cbxBWIF, &XPCombo::Click);
    letto(5);
    rxlink::RileggiVisRBW(TabModoAnalyzer);
    EXPECT_EQ(f.cbxBWIF.currentText(), "3 kHz");
    EXPECT_EQ(f.frmBWIF.title(), "BW IF 3 kHz");
    EXPECT_EQ(f.frmBWIF.font().family(), platform::ApplicationFont().family());
    EXPECT_EQ(f.frmBWIF.font().pointSize(), 8);
    EXPECT_EQ(rxlink::BloccoEventiBWIF, core::False);
    EXPECT_EQ(rxlink::TestoBWIFLetto, "3 kHz");
    EXPECT_EQ(click.count(), 0);

    // The first readback left this timer running. Without the stop, the last expectation could not
    // tell whether the aborted readback had started it.
    f.timer[1]->stop();
    core::g::AbortRx = True;
    letto(1);
    rxlink::RileggiVisRBW(TabModoAnalyzer);
    EXPECT_EQ(f.cbxBWIF.currentText(), "3 kHz");
    EXPECT_FALSE(f.timer[1]->isActive());
}

// 15 is on the 5 dB list and changes the caption, while 17 is not and leaves the old one. The
// value read is stored and the check timer started even for 17, so an unlisted value still gets
// compared later.
TEST_F(SettingDisplays, VisAttAutoCaptionsOnlyListedValues) {
    f.frmAtt.setTitle("Attenuator");
    rxlink::VisAttAuto(15);
    EXPECT_EQ(f.frmAtt.title(), "Att. 15");
    rxlink::VisAttAuto(17);
    EXPECT_EQ(f.frmAtt.title(), "Att. 15");
    EXPECT_EQ(rxlink::AttLettaRx, 17);
    EXPECT_TRUE(f.timer[2]->isActive());
    EXPECT_EQ(f.timer[2]->interval(), 500);
    // AUTO's value is never matched.
    rxlink::VisAttAuto(-1);
    EXPECT_EQ(f.frmAtt.title(), "Att. 15");
}

// One row of the detector table: the option checked before the call (selezionata), the filter code
// passed in, and the caption, enabled state and checked option expected afterwards.
struct DetCase {
    const char* nome;
    bool tq70;
    float holdTimeMs;
    bool rmsAvg;
    int selezionata;
    int16_t codice;
    const char* caption;
    bool abilitato;
    int selezionataDopo;
};

// Two rules combine here. Filter and hold time decide whether the whole frame is enabled, and
// Rms-Avg decides whether options 0 and 2 are. Without Rms-Avg a checked option 2 gives way to 1
// and a checked option 0 to 3; a hold time of 500 on the TQ70 also moves 2 to 1.
TEST_F(SettingDisplays, ManualDetectorOptionsFollowFilterHoldTimeAndRmsAvg) {
    const DetCase casi[] = {
        {"base 9 kHz CISPR", false, 100, true, 0, 6, "Detector", true, 0},
        {"base 30 kHz", false, 100, true, 0, 3, "No cisp filter selected", false, 0},
        {"TQ70 short hold time", true, 500, true, 2, 7, "Hold Time < 1000 ms", false, 1},
        {"TQ70 CISPR", true, 1000, true, 2, 7, "Detector", true, 2},
        {"no Rms-Avg, option 2", false, 100, false, 2, 9, "Detector", true, 1},
        {"no Rms-Avg, option 0", false, 100, false, 0, 9, "Detector", true, 3},
    };
    for (const DetCase& c : casi) {
        SCOPED_TRACE(c.nome);
        core::g::IdentitaRxRec.ModelloTQ70 = c.tq70 ? True : core::False;
        // Names and codes are parallel lists, so code 7 of the TQ70 rows resolves to "9 kHz-C", a
        // CISPR filter.
        rxlink::ListaRBWTQ = {{"3 MHz", "9 kHz-C", "200 Hz-C"}, {0, 7, 8}};
        core::g::ParComuniRec.HoldTimeMa = c.holdTimeMs;
        // Below 30 MHz, so that the frequency rule for the 9 kHz CISPR filter, tested separately
        // below, does not disable the TQ70 rows.
        core::g::ParComuniRec.FreqMa = 10;
        core::g::IdentitaRxRec.Ingresso = 1;
        // Copied into the closure, because the source stays installed after this turn of the loop.
        const bool rmsAvg = c.rmsAvg;
        rxlink::sorgentiDisplayRx().DisponibileRmsAvg = [rmsAvg] { return rmsAvg; };
        f.opt[static_cast<size_t>(c.selezionata)]->setChecked(true);

        rxlink::AbilitaDisabilitaDetMa(c.codice);
        EXPECT_EQ(f.frmDetManual.title(), c.caption);
        EXPECT_EQ(f.frmDetManual.isEnabled(), c.abilitato);
        EXPECT_EQ(f.opt[1]->isEnabled(), c.abilitato);
        EXPECT_EQ(f.opt[0]->isEnabled(), c.abilitato && c.rmsAvg);
        EXPECT_EQ(f.opt[2]->isEnabled(), c.abilitato && c.rmsAvg);
        EXPECT_TRUE(f.opt[static_cast<size_t>(c.selezionataDopo)]->isChecked());
    }
}

// Filter, hold time and input stay the same for both calls, so the frequency alone decides: 50
// disables the frame and 10 enables it again.
TEST_F(SettingDisplays, Tq70NineKhzCisprAboveThirtyMhzIsNotOffered) {
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    core::g::IdentitaRxRec.Ingresso = 1;
    core::g::ParComuniRec.HoldTimeMa = 1000;
    rxlink::ListaRBWTQ = {{"9 kHz-C"}, {7}};
    core::g::ParComuniRec.FreqMa = 50;
    rxlink::AbilitaDisabilitaDetMa(7);
    EXPECT_FALSE(f.frmDetManual.isEnabled());
    core::g::ParComuniRec.FreqMa = 10;
    rxlink::AbilitaDisabilitaDetMa(7);
    EXPECT_TRUE(f.frmDetManual.isEnabled());
}

// Bold stands for the highlight. Enabling must leave it alone, while disabling removes it and
// resets the back colour on each check box.
TEST_F(SettingDisplays, DisablingLinkChecksDropsTheHighlight) {
    for (XPCheck* c : f.chk) {
        // font() returns a const reference, so bold is set on a copy and handed back.
        QFont bold = c->font();
        bold.setBold(true);
        c->setFont(bold);
    }
    rxlink::AbilitaDisabilitaCHKLink(true);
    EXPECT_TRUE(f.chk[3]->isEnabled());
    EXPECT_TRUE(f.chk[3]->font().bold());
    rxlink::AbilitaDisabilitaCHKLink(false);
    for (XPCheck* c : f.chk) {
        EXPECT_FALSE(c->isEnabled());
        EXPECT_FALSE(c->font().bold());
        EXPECT_EQ(c->property("BackColor").toInt(), static_cast<int>(0x8000000F));
    }
}

// One row of the caption table. An empty caption means that CaptionFullSpan has nothing to offer
// and the control keeps its present text.
struct SpanCase {
    const char* nome;
    std::function<void()> prepara;
    std::optional<QString> caption;
};

// Builds the two-line caption, with a carriage return as line break: "30" and "3000" give "(30 -
// 3000) MHz" on the second line.
QString righe(const char* min, const char* max) {
    return QString("Full Span\r(%1 - %2) MHz").arg(min, max);
}

// The range shown depends on the model flags first, then on the input, the current span or the
// limits table, according to the model.
TEST_F(SettingDisplays, FullSpanCaptionByModel) {
    auto& id = core::g::IdentitaRxRec;
    auto& est = core::g::EstensioneRxRec;
    auto& par = core::g::ParComuniRec;
    const SpanCase casi[] = {
        {"base, nothing attached", [] {}, QString("Full Span")},
        {"base with the 18 GHz unit",
         [&] {
             est = {2, 1, 0, 0};
         },
         righe("6000", "18000")},
        {"TQ60 on input 2",
         [&] {
             // The same unit values as in the 6 GHz rows further down; ModelloTQ60 makes the
             // caption follow the input instead.
             est = {1, 1, 0, 0};
             id.ModelloTQ60 = True;
             id.Ingresso = 2;
         },
         righe("30", "3000")},
        {"03P on input 1",
         [&] {
             id.Opzione03P = True;
             id.OEM60 = True;
             id.Ingresso = 1;
         },
         righe("0.009", "30")},
        {"LT52 /03, middle above 1 GHz",
         [&] {
             id.LT52Var03 = True;
             // The middle of the span decides: (900 + 2000) / 2 = 1450 lies above 1000, so the
             // upper range is shown although the span starts below it.
             par.FreqStartAn = 900;
             par.FreqStopAn = 2000;
         },
         righe("1000", "3000")},
        {"LT52 /03, low span on input 2",
         [&] {
             id.LT52Var03 = True;
             id.Ingresso = 2;
             // Here the middle is (30 + 900) / 2 = 465, which selects the lower range.
             par.FreqStartAn = 30;
             par.FreqStopAn = 900;
         },
         righe("30", "1000")},
        {"60P, low span on input 1",
         [&] {
             id.Opzione60P = True;
             par.FreqStartAn = 1;
             par.FreqStopAn = 100;
         },
         righe("0.00001", "30")},
        {"6 GHz unit without link commands",
         [&] {
             est = {1, 1, 0, 0};
         },
         std::nullopt},
        {"6 GHz unit with link commands",
         [&] {
             est = {1, 1, 0, 0};
             id.ComandiLinkFW = True;
             // With link commands the range comes from this table. Its numbers are written without
             // a leading zero, so 0.5 appears as ".5", unlike the "0.009" of the fixed captions.
             rxlink::LimitiFreqRxTab[1].FStartMin = 0.5;
             rxlink::LimitiFreqRxTab[1].FStopMax = 6000;
         },
         righe(".5", "6000")},
    };
    for (const SpanCase& c : casi) {
        SCOPED_TRACE(c.nome);
        // Model flags set by one row must not reach the next. The limits table is not part of
        // core::g and is emptied separately, before prepara fills it.
        core::g::Reset();
        rxlink::LimitiFreqRxTab = {};
        c.prepara();
        EXPECT_EQ(rxlink::CaptionFullSpan(), c.caption);
        // A marker text: it must survive when there is no caption.
        f.fullSpan.setText("before");
        rxlink::VisCaptionFullSpan();
        EXPECT_EQ(f.fullSpan.text(), c.caption.value_or("before"));
    }
}

// Frequencies get six decimals and no leading zero. The lookup returns the array position less
// one, so "A3" at position 3 gives 2. "A0" gives -1, the same answer as a text that is not found.
TEST_F(SettingDisplays, FormatAndArrayLookup) {
    EXPECT_EQ(rxlink::FormattaFreqMa(0.15), ".150000");
    EXPECT_EQ(rxlink::FormattaFreqMa(30), "30.000000");
    XPCombo lista;
    lista.addItems({"a", "b", "c", "d"});
    const QStringList array{"A0", "A1", "A2", "A3", "A4"};
    EXPECT_EQ(rxlink::TrovaIDInArray(&lista, "A3", array), 2);
    // The position must also be below the list's item count: "A4" at position 4 fails with 4 items
    // and gives 3 once there are 6.
    EXPECT_EQ(rxlink::TrovaIDInArray(&lista, "A0", array), -1);
    EXPECT_EQ(rxlink::TrovaIDInArray(&lista, "A4", array), -1); // beyond the list's items
    EXPECT_EQ(rxlink::TrovaIDInArray(&lista, "x", {}), -1);
    lista.addItems({"e", "f"});
    EXPECT_EQ(rxlink::TrovaIDInArray(&lista, "A4", array), 3); // not beyond the array's end
}

// The check is called directly, without waiting for its timer. Index 1 means "100 kHz" but "300
// kHz" was read, so each call clicks the combo to apply the choice again.
TEST_F(SettingDisplays, BandwidthCheckRetriesTenTimesThenShowsTheError) {
    f.tab.setCurrentIndex(TabModoAnalyzer);
    rxlink::ListaRBWRx = {"300 kHz", "100 kHz"};
    core::g::ParComuniRec.IndiceBWIF = 1;
    rxlink::TestoBWIFLetto = "300 kHz";
    QSignalSpy click(&f.cbxBWIF, &XPCombo::Click);
    for (int i = 0; i < 10; ++i)
        rxlink::VerificaBWIFLetto();
    EXPECT_EQ(click.count(), 10);
    EXPECT_EQ(rxlink::ErroreRxAvvenuto, core::False);
    // The eleventh mismatch raises the error and still re-applies the setting once more.
    rxlink::VerificaBWIFLetto();
    EXPECT_EQ(click.count(), 11);
    EXPECT_EQ(rxlink::ErroreRxAvvenuto, True);

    core::g::AbortRx = True;
    rxlink::VerificaBWIFLetto();
    EXPECT_EQ(click.count(), 11);

    // A match clears the counter even while AbortRx is set, so a later mismatch gets its full ten
    // retries.
    rxlink::TestoBWIFLetto = "100 kHz";
    rxlink::VerificaBWIFLetto();
    EXPECT_EQ(rxlink::TentativiVerificaBWIF, 0);
    EXPECT_EQ(click.count(), 11);
}

// Index 0 is AUTO, where the receiver picks the value itself, so reading 35 is no mismatch. With
// index 4 the expected value is 15: 35 causes one retry, and reading 15 then clears the counter.
TEST_F(SettingDisplays, AttenuationCheckSkipsAutoAndComparesTheCaption) {
    f.tab.setCurrentIndex(TabModoManual);
    QSignalSpy click(&f.cbxAtt, &XPCombo::Click);
    core::g::ParComuniRec.Attenuatore = 0;
    rxlink::AttLettaRx = 35;
    rxlink::VerificaAttLetta();
    EXPECT_EQ(click.count(), 0);
    core::g::ParComuniRec.Attenuatore = 4; // 15 dB on the 5 dB list
    rxlink::VerificaAttLetta();
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(rxlink::TentativiVerificaAtt, 1);
    rxlink::AttLettaRx = 15;
    rxlink::VerificaAttLetta();
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(rxlink::TentativiVerificaAtt, 0);
}

// Going back to AUTO must also take down an error already on display, since AUTO has no value that
// could match and clear it.
TEST_F(SettingDisplays, ChoosingAutoAfterAMismatchClearsTheAttenuationError) {
    core::CreaFrameErrore(&f.w);
    QWidget* frame = f.w.findChild<QWidget*>("FRMErrore");
    ASSERT_NE(frame, nullptr);
    // isVisible is true only if the parent window is shown as well.
    f.w.show();
    f.tab.setCurrentIndex(TabModoAnalyzer);
    core::g::ParComuniRec.Attenuatore = 4; // 15 dB on the 5 dB list
    rxlink::AttLettaRx = 35;
    // Ten retries, and an eleventh mismatch to bring up the frame.
    for (int i = 0; i < 11; ++i)
        rxlink::VerificaAttLetta();
    ASSERT_TRUE(frame->isVisible());

    core::g::ParComuniRec.Attenuatore = 0;
    rxlink::VerificaAttLetta();
    EXPECT_EQ(rxlink::TentativiVerificaAtt, 0);
    EXPECT_FALSE(frame->isVisible());
}

// Each check looks at the current tab when it runs, not at the one that was open when its timer
// started.
TEST_F(SettingDisplays, AChecksTimerThatFallsDueOnAnotherTabReappliesNothing) {
    // Both readbacks disagree with the choices, the checks fall due after the mode was left.
    rxlink::ListaRBWRx = {"300 kHz", "100 kHz"};
    core::g::ParComuniRec.IndiceBWIF = 1;
    rxlink::TestoBWIFLetto = "300 kHz";
    core::g::ParComuniRec.Attenuatore = 4;
    rxlink::AttLettaRx = 35;
    QSignalSpy banda(&f.cbxBWIF, &XPCombo::Click);
    QSignalSpy attenuatore(&f.cbxAtt, &XPCombo::Click);
    const struct {
        int tab;
        int riapplicate;
    } casi[] = {{0, 0}, {1, 0}, {TabModoAnalyzer, 1}, {TabModoManual, 1}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tab);
        // Emptied on each turn so that the counts belong to one tab. Each check runs four times in
        // all, which stays under the ten retries and keeps the error out of this test.
        banda.clear();
        attenuatore.clear();
        f.tab.setCurrentIndex(c.tab);
        rxlink::VerificaBWIFLetto();
        rxlink::VerificaAttLetta();
        EXPECT_EQ(banda.count(), c.riapplicate);
        EXPECT_EQ(attenuatore.count(), c.riapplicate);
    }
}

} // namespace
