// The complete setting lists of the two modes as they replace the pending-settings queue: one
// entry per slot number in ascending order, the values of the general settings, the line and
// polarisation rules of the ancillary, and the pulse generator's repetition frequency.

#include "core/globals.h"
#include "core/number_text.h"
#include "link/rbw_lists.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/initial_lists.h"
#include "settings/queue/pending_queue.h"
#include "settings/testing/test_main_window.h"
#include "settings/tests/settings_fixture.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using settings::CodaImpRx;
using settings::TabIDParRx;
using settings::TabIDParRxRec;
using settings::ValoreImp;

/// A queued value as text with its type, so that a mismatch prints readably.
std::string Descrivi(const ValoreImp& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            // The type name goes into the text, so equal numbers of different types still compare
            // unequal: an int16_t 60 starts with "i16" and a float 60 with "single". An entry
            // queued with the wrong alternative therefore fails even when its number is right.
            if constexpr (std::is_same_v<T, QString>)
                return "text \"" + x.toStdString() + "\"";
            else if constexpr (std::is_same_v<T, int16_t>)
                return "i16 " + core::StrInt(x).toStdString();
            else if constexpr (std::is_same_v<T, float>)
                return "single " + core::StrSng(x).toStdString();
            else
                return "double " + core::StrDbl(x).toStdString();
        },
        v);
}

/// The value queued for a slot number; fails when the slot is not queued exactly once.
ValoreImp Valore(int16_t slot) {
    // The scan goes on past a match, so a slot queued twice is counted as 2 and reported instead
    // of being hidden by its first entry.
    int trovati = 0;
    ValoreImp valore;
    for (int i = 0; i < CodaImpRx.Conteggio; ++i)
        if (CodaImpRx.Voci[static_cast<size_t>(i)].Slot == slot) {
            ++trovati;
            valore = CodaImpRx.Voci[static_cast<size_t>(i)].Valore;
        }
    // A failure here does not end the function: with no match the caller gets a
    // default-constructed value, with several the last one, and the remaining slots are still
    // compared.
    EXPECT_EQ(trovati, 1) << "slot " << slot;
    return valore;
}

// Fills the general settings with known values before each test. A test then selects the tab,
// numbers the slots for that mode and builds the list, in that order, because the entries are
// looked up afterwards through the slot numbers in TabIDParRx.
class InitialListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings, the queue and the slot numbers are globals that outlive a test, so they
        // are cleared before the values below are written.
        core::g::Reset();
        settings::testing::AzzeraStatoImpostazioni();
        // One test fills this list with its own bandwidth codes; emptying it here keeps them out
        // of the next test.
        rxlink::ListaRBWTQ = {};
        auto& par = core::g::ParComuniRec;
        par.FreqMa = 150.25;
        par.FreqStartAn = 0.15;
        par.FreqStopAn = 30;
        // Zero-based position in the bandwidth list, not the code that is sent: position 2 is
        // queued as code 3 in the Analyzer test.
        par.IndiceBWIF = 2;
        par.Attenuatore = 3;
        par.MinAtt = 4;
        par.Dinamica = 5;
        par.RefLevel = 70;
        par.VolumeMa = 12;
        par.MaxHoldTimeMa = 2500;
        par.DetectorMa = 2;
        par.DemodulatoreMa = 1;
        par.Preselettore = 1;
        par.Preamplificatore = 1;
        par.PulseLimiter = 1;
        par.StepFreqMa = 0.5f;
        par.HoldTimeAn = 100;
        par.HoldTimeMa = 1000;
        par.UscitaRF = 1;
        par.LivelloTG = 80.5;
        par.Tracking = 1;
        par.FreqTG = 10.125;
        // Same stored index as DetectorMa, but the two modes queue it differently: 3 in the
        // Analyzer, 2 in Manual.
        par.DetectorAn = 2;
        par.UnitaMisura = 1;
        par.SommaFattori = 1;
        par.FiltroZF27 = 1;
        par.AntennaZF27 = 1;
        par.GeneratoreImpulsi = 1;
        par.BandaGenImp = 1;
        // A stored repetition frequency is queued as it is. The repetition frequency test sets -1
        // here to have the value taken from the band's list instead.
        par.ParGenImp3 = 60;
        par.ParGenImp4 = 7;
        par.PreAmpTQ70 = 1;
    }

    /// Slot numbers 1 to last in order, each once.
    static void EsattamenteInOrdine(int16_t ultimo) {
        // The count and the vector size are separate values and must agree. Being fatal, these
        // checks also keep the loop below from indexing past the end; they end only this helper,
        // not the calling test.
        ASSERT_EQ(CodaImpRx.Conteggio, ultimo);
        ASSERT_EQ(CodaImpRx.Voci.size(), static_cast<size_t>(ultimo));
        for (int16_t n = 1; n <= ultimo; ++n)
            EXPECT_EQ(CodaImpRx.Voci[static_cast<size_t>(n - 1)].Slot, n);
    }

    // Built before SetUp runs; setTab on it chooses the mode that the test works in.
    settings::testing::TestMainWindow window;
};

// One expected entry. The slot is held as a pointer to member, so its number is read from
// TabIDParRx only at the comparison, after the mode's numbering has run.
struct Atteso {
    const char* parametro;
    int16_t TabIDParRxRec::*slot;
    ValoreImp valore;
};

TEST_F(InitialListsTest, AnalyzerListReplacesTheQueueWithItsThirtyOneSettings) {
    window.setTab(settings::TabAnalyzer);
    // Both modes write their numbers into the same TabIDParRx, so the numbering called last is the
    // one in force. Numbering Manual first shows that its leftovers do not disturb the Analyzer
    // list.
    settings::NumeraSlotManual();
    settings::NumeraSlotAnalyzer();
    // Two entries that the list must discard. Their values 9 and 8 differ from the stored
    // attenuation 3, so a survivor would show in the count as well as in the value.
    settings::AccodaImpRx(TabIDParRx.IDParAtt, int16_t{9});
    settings::AccodaImpRx(TabIDParRx.IDParAtt, int16_t{8});

    // Has to come before the list is built, because the bandwidth code is looked up in the list
    // compiled here.
    rxlink::CompilaListaRBWLink1(rxlink::TabModoAnalyzer);
    settings::ImpoInizAn();

    EsattamenteInOrdine(31);
    using R = TabIDParRxRec;
    // One row for each of the 31 slots. The rows are found by slot, so their order is free, but
    // the C++ type of each value matters: 30.0 is a double, 100.0f a float. With 60 stored, both
    // repetition frequency slots expect 60.
    const Atteso attesi[] = {
        {"bandwidth: the code of list entry 2, \"30 kHz\"", &R::IDParBWIF, int16_t{3}},
        {"attenuator", &R::IDParAtt, int16_t{3}},
        {"minimum attenuation", &R::IDParMinAtt, int16_t{4}},
        {"dynamics", &R::IDParDinamica, int16_t{5}},
        {"reference level", &R::IDParRefLevel, int16_t{70}},
        {"preselector", &R::IDParPresel, int16_t{1}},
        {"preamplifier", &R::IDParPreAmp, int16_t{1}},
        {"pulse limiter", &R::IDParPulseLim, int16_t{1}},
        {"start", &R::IDParFStart, 0.15},
        {"stop", &R::IDParFStop, 30.0},
        {"hold time", &R::IDParHoldTime, 100.0f},
        {"RF out", &R::IDParRFOut, int16_t{1}},
        {"generator level", &R::IDParLivello, 80.5},
        {"tracking", &R::IDParTracking, int16_t{1}},
        {"generator frequency", &R::IDParTGFreq, 10.125},
        {"detector one above its index", &R::IDParDetectorAn, int16_t{3}},
        {"unit", &R::IDParUnit, int16_t{1}},
        {"factors", &R::IDParCF, int16_t{0}},
        {"no line ticked", &R::IDParLineSwitch, int16_t{-1}},
        {"no polarisation", &R::IDParVHSwitch, int16_t{-1}},
        {"limits", &R::IDParLimit, int16_t{0}},
        {"waterfall", &R::IDParWaterfall, int16_t{0}},
        {"ZF27 filter", &R::IDParFiltroZF27, int16_t{1}},
        {"ZF27 input", &R::IDParAntennaZF27, int16_t{1}},
        {"pulse generator", &R::IDParGenPulTQ70, int16_t{1}},
        {"unused slot", &R::IDParGenPul2TQ70, QString()},
        {"repetition frequency", &R::IDParFreqRipTQ70, int16_t{60}},
        {"band", &R::IDParBandaTQ70, int16_t{1}},
        {"isolated pulse", &R::IDParFreqRip2TQ70, int16_t{60}},
        {"generator attenuator", &R::IDParAttGenPulTQ70, int16_t{7}},
        {"display", &R::IDParDisplayTQ70, int16_t{1}},
    };
    for (const Atteso& a : attesi) {
        SCOPED_TRACE(a.parametro);
        EXPECT_EQ(Descrivi(Valore(TabIDParRx.*a.slot)), Descrivi(a.valore));
    }
}

// The hold time uses the same slot field as in the Analyzer but takes the Manual setting, 1000
// instead of 100. An unticked line or polarisation is 0 here, where the Analyzer has -1.
TEST_F(InitialListsTest, ManualListReplacesTheQueueWithItsThirtyEightSettings) {
    window.setTab(settings::TabManual);
    settings::NumeraSlotAnalyzer();
    settings::NumeraSlotManual();

    settings::ImpoInizMa();

    EsattamenteInOrdine(38);
    using R = TabIDParRxRec;
    // Covers 18 of the 38 slots; the others are checked for presence and order only. No bandwidth
    // list is compiled in this test, and the bandwidth is not among the rows.
    const Atteso attesi[] = {
        {"frequency", &R::IDParFrequenzaMa, 150.25},
        {"volume", &R::IDParVolume, int16_t{12}},
        {"max-hold time", &R::IDParMaxHoldMa, 2500.0f},
        {"detector as stored", &R::IDParDetectorMa, int16_t{2}},
        {"demodulator", &R::IDParSwitchDem, int16_t{1}},
        {"factor sum entry", &R::IDParFattoreMa, int16_t{0}},
        {"step", &R::IDParStepFreqMa, 0.5f},
        {"hold time", &R::IDParHoldTime, 1000.0f},
        {"bar meters", &R::IDParBarreMa, int16_t{0}},
        {"limits", &R::IDParLimit, int16_t{0}},
        {"no line ticked", &R::IDParLineSwitch, int16_t{0}},
        {"no polarisation", &R::IDParVHSwitch, int16_t{0}},
        {"reserved", &R::IDParImmagineMa, int16_t{0}},
        {"factors", &R::IDParCF, int16_t{1}},
        {"infinite max hold", &R::IDParMaxHoldInf, int16_t{0}},
        {"unused slot", &R::IDParGenPul2TQ70, QString()},
        {"preselector 7.5 MHz", &R::IDParHighDynTQ70, int16_t{0}},
        {"display", &R::IDParDisplayTQ70, int16_t{1}},
    };
    for (const Atteso& a : attesi) {
        SCOPED_TRACE(a.parametro);
        EXPECT_EQ(Descrivi(Valore(TabIDParRx.*a.slot)), Descrivi(a.valore));
    }
}

TEST_F(InitialListsTest, NewerReceiverAnalyzerBandwidthIsItsOwnReportedCode) {
    window.setTab(settings::TabAnalyzer);
    settings::NumeraSlotAnalyzer();
    core::g::IdentitaRxRec.ModelloTQ70 = core::True;
    core::g::IdentitaRxRec.VarianteF = core::True;
    // Names and codes run in parallel, so index 1 stands for "9 kHz" and gives code 9.
    rxlink::ListaRBWTQ = {{"200 Hz", "9 kHz", "120 kHz"}, {4, 9, 17}};

    core::g::ParComuniRec.IndiceBWIF = 1;
    settings::ImpoInizAn();
    EXPECT_EQ(Descrivi(Valore(TabIDParRx.IDParBWIF)), Descrivi(int16_t{9}));

    // An index beyond the reported list gives no value, rather than a code the receiver lacks.
    core::g::ParComuniRec.IndiceBWIF = 3;
    // The three entries have indexes 0 to 2, so 3 is the first one outside. Building again
    // replaces the earlier list, which is why the slot is still found exactly once.
    settings::ImpoInizAn();
    EXPECT_EQ(Descrivi(Valore(TabIDParRx.IDParBWIF)), Descrivi(QString()));
}

struct LineaCaso {
    const char* nome;
    int16_t accessorio;
    // The position of the first ticked flag is the value queued: {0, 0, 1, 1} gives 2.
    std::array<int16_t, 4> linee;
    std::array<int16_t, 2> antenna;
    // Line and polarisation values, Analyzer then Manual; -99 = the line slot's own number.
    int16_t lineaAn, vhAn, lineaMa, vhMa;
};

// Marks a row whose expected value is known only after numbering; the comparison replaces it with
// 19 in the Analyzer and 24 in Manual.
constexpr int16_t ProprioSlot = -99;

TEST_F(InitialListsTest, LineAndPolarisationFollowTheAncillary) {
    // In Manual the value 0 stands both for nothing ticked and for the first line, as the first
    // and third rows show; the Analyzer keeps them apart as -1 and 0.
    const LineaCaso casi[] = {
        {"general, nothing ticked", 0, {0, 0, 0, 0}, {0, 0}, -1, -1, 0, 0},
        {"L3 Zorvik, L2 and L3 ticked: the first", 2, {0, 0, 1, 1}, {0, 0}, 2, -1, 2, 0},
        {"SWB9, output W", 4, {1, 0, 0, 0}, {0, 0}, 0, -1, 0, 0},
        {"antenna, horizontal; lines ignored", 3, {0, 1, 0, 0}, {0, 1}, -1, 1, 0, 1},
        {"antenna, nothing chosen", 3, {0, 0, 0, 0}, {0, 0}, -1, -1, 0, 0},
        {"mast table: the line slot's own number",
         5,
         {0, 1, 0, 0},
         {1, 0},
         ProprioSlot,
         -1,
         ProprioSlot,
         0},
    };
    for (const LineaCaso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto& par = core::g::ParComuniRec;
        par.Accessorio = c.accessorio;
        par.Linee = c.linee;
        par.Antenna = c.antenna;

        window.setTab(settings::TabAnalyzer);
        settings::NumeraSlotAnalyzer();
        settings::ImpoInizAn();
        // Copied now because the Manual numbering further down overwrites the same field.
        const int16_t propriaAn = TabIDParRx.IDParLineSwitch;
        EXPECT_EQ(propriaAn, 19);
        // Both branches are int16_t, so the result keeps that type and is described as "i16" like
        // the queued value.
        EXPECT_EQ(Descrivi(Valore(TabIDParRx.IDParLineSwitch)),
                  Descrivi(c.lineaAn == ProprioSlot ? propriaAn : c.lineaAn));
        EXPECT_EQ(Descrivi(Valore(TabIDParRx.IDParVHSwitch)), Descrivi(c.vhAn));

        window.setTab(settings::TabManual);
        settings::NumeraSlotManual();
        settings::ImpoInizMa();
        const int16_t propriaMa = TabIDParRx.IDParLineSwitch;
        EXPECT_EQ(propriaMa, 24);
        EXPECT_EQ(Descrivi(Valore(TabIDParRx.IDParLineSwitch)),
                  Descrivi(c.lineaMa == ProprioSlot ? propriaMa : c.lineaMa));
        EXPECT_EQ(Descrivi(Valore(TabIDParRx.IDParVHSwitch)), Descrivi(c.vhMa));
    }
}

struct FreqRipCaso {
    const char* nome;
    // Runs after the slots are numbered and the queue is emptied, since some cases queue entries
    // under the current mode's numbers.
    std::function<void()> prepara;
    ValoreImp atteso;
};

TEST_F(InitialListsTest, RepetitionFrequencyOfBothPulseSlots) {
    // The settings carry over from case to case, so each case sets all the fields its result
    // depends on.
    auto& par = core::g::ParComuniRec;
    // With -1 stored, the band selects the list and that band's index the entry: band 0 with index
    // 2 gives 25.0, band 1 with index 0 gives 1000.0. List values are doubles, while a stored
    // frequency stays an int16_t.
    const FreqRipCaso casi[] = {
        {"stored frequency", [&] { par.ParGenImp3 = 250; }, int16_t{250}},
        {"band A list entry", [&] { par.ParGenImp3 = -1, par.BandaGenImp = 0, par.ParGenImp1 = 2; },
         25.0},
        {"band B list entry", [&] { par.ParGenImp3 = -1, par.BandaGenImp = 1, par.ParGenImp2 = 0; },
         1000.0},
        {"band B isolated pulse entry",
         [&] { par.ParGenImp3 = -1, par.BandaGenImp = 1, par.ParGenImp2 = 6; }, 0.0},
        {"unknown band leaves both empty", [&] { par.ParGenImp3 = -1, par.BandaGenImp = 2; },
         QString()},
        {"index beyond the band's list leaves both empty",
         [&] { par.ParGenImp3 = -1, par.BandaGenImp = 0, par.ParGenImp1 = 8; }, QString()},
        {"pending isolated pulse at the head survives",
         [&] {
             par.ParGenImp3 = 250;
             // First in the queue, so its 0 is carried into both slots of the new list in place of
             // the stored 250.
             settings::AccodaImpRx(TabIDParRx.IDParFreqRip2TQ70, int16_t{0});
             settings::AccodaImpRx(TabIDParRx.IDParAtt, int16_t{1});
         },
         int16_t{0}},
        {"an isolated pulse behind the head does not",
         [&] {
             par.ParGenImp3 = 250;
             // The same two entries in reverse order: the attenuation is now at the head, so the
             // pending 0 is dropped and 250 is queued.
             settings::AccodaImpRx(TabIDParRx.IDParAtt, int16_t{1});
             settings::AccodaImpRx(TabIDParRx.IDParFreqRip2TQ70, int16_t{0});
         },
         int16_t{250}},
    };
    for (const auto mode : {settings::TabAnalyzer, settings::TabManual}) {
        for (const FreqRipCaso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (mode == settings::TabAnalyzer ? " (An)" : " (Ma)"));
            window.setTab(mode);
            mode == settings::TabAnalyzer ? settings::NumeraSlotAnalyzer()
                                          : settings::NumeraSlotManual();
            // The previous case leaves a complete list behind; without this, an entry queued by
            // the case would not be at the head.
            settings::AzzeraCodaImpRx();
            c.prepara();
            mode == settings::TabAnalyzer ? settings::ImpoInizAn() : settings::ImpoInizMa();
            EXPECT_EQ(Descrivi(Valore(TabIDParRx.IDParFreqRipTQ70)), Descrivi(c.atteso));
            EXPECT_EQ(Descrivi(Valore(TabIDParRx.IDParFreqRip2TQ70)), Descrivi(c.atteso));
        }
    }
}

} // namespace
