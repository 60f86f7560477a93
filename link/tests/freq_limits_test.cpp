// The frequency, step and hold-time limits of each model, with the identity set as the
// identification leaves it.

#include "core/globals.h"
#include "link/freq_limits.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using core::True;
using Identita = std::function<void(core::IdentitaRxRec&, core::EstensioneRxRec&)>;

// Besides the record it sets two globals, the option and the model's lowest frequency, which the
// limits of a TQ receiver also depend on.
void tq60(core::IdentitaRxRec& id, core::EstensioneRxRec&) {
    id.ModelloTQ60 = True;
    id.VarianteF = True;
    core::g::Opt1TQ = 1;
    core::g::FreqMinModelloTQ = 0.009f;
}

void tq70(core::IdentitaRxRec& id, core::EstensioneRxRec&) {
    id.ModelloTQ70 = True;
    id.VarianteF = True;
    core::g::Opt1TQ = 1;
    core::g::FreqMinModelloTQ = 0.00001f;
}

// Takes one argument, unlike the other identities, because the LT52 rows call it from a lambda
// that then adds the variant flag.
void lt52(core::IdentitaRxRec& id) {
    id.ModelloLT52 = True;
    id.Famiglia30P = True;
}

// The limits live in globals, so the tests set an identity, run one of the band routines and read
// the table back. Most go through configura; those that need another starting input or a direct
// call set the globals themselves.
class FreqLimits : public ::testing::Test {
protected:
    // Also called by hand inside the table-driven tests, because one test body runs many models
    // and the flags of one row would otherwise carry over into the next.
    void SetUp() override {
        core::g::Reset();
        core::g::SoglieFWTab = core::SoglieFWDefault;
        // Zeroed so that a record nobody wrote still equals a default one, which the tests use to
        // prove that nothing was touched.
        rxlink::LimitiFreqRxTab = {};
        rxlink::HoldTimeMaxScanTab = 0;
        rxlink::IngressoFMin = 0;
        rxlink::IngressoFMax = 0;
    }

    /// What the per-model configuration does: the receiver's own band on the conducted input
    /// without a unit, the extension band on the radiated input with one.
    const rxlink::LimFreqModelloRec& configura(const Identita& identita, bool estensione) {
        // The identity goes first; the presence of the unit and the input are set afterwards from
        // the second argument, so a row cannot choose them itself.
        identita(core::g::IdentitaRxRec, core::g::EstensioneRxRec);
        const int16_t indice = estensione ? 1 : 0;
        core::g::EstensioneRxRec.EstensionePresente = indice;
        // Input 2 is the radiated one and input 1 the conducted one, matching record 1 and record
        // 0 of the table.
        core::g::IdentitaRxRec.Ingresso = estensione ? 2 : 1;
        if (estensione)
            rxlink::ImpostaFreqMaxBanda(indice);
        else
            rxlink::ImpostaFreqMinBanda(indice);
        // A reference into the global table, so its contents change with the next SetUp and must
        // be checked before that.
        return rxlink::LimitiFreqRxTab[indice];
    }
};

// Each row is checked with exact equality, so the expected bounds must be the very doubles the
// routine stores, not rounded ones. The upper bound is also expected as the largest step: for the
// plain VR41, FreqMax, FStartMax, FStopMax and StepFreqMax are all 30.1.
TEST_F(FreqLimits, EachModelsBand) {
    struct Caso {
        const char* modello;
        Identita identita;
        bool estensione;
        double minimo;
        double massimo;
        double risoluzione;
    };
    // Leaves the identity as SetUp left it, which stands for the base VR41.
    const auto nessuno = [](core::IdentitaRxRec&, core::EstensioneRxRec&) {};
    const Caso casi[] = {
        {"VR41", nessuno, false, 1e-5, 30.1, 1e-6},
        {"VR41F", [](auto& id, auto&) { id.VarianteF = True; }, false, 1e-5, 30.1, 1e-6},
        {"VR41 + VX23", [](auto&, auto& ext) { ext.TipoEstensione = 0; }, true, 28, 3000, 1e-6},
        {"VR41 + VX26", [](auto&, auto& ext) { ext.TipoEstensione = 1; }, true, 28, 6020, 1e-6},
        {"VR41F + VX26",
         [](auto& id, auto& ext) {
             id.VarianteF = True;
             ext.TipoEstensione = 1;
         },
         true, 28, 6020, 1e-6},
        {"ZF27", [](auto& id, auto&) { id.FrontEnd = 1; }, false, 0.009, 30.1, 1e-6},
        {"QA9 by BCD on a VR41F",
         [](auto& id, auto&) {
             // A front end raises the lower edge from 1e-5 to 0.009 MHz, whichever of the values
             // 1, 2 or 3 it has and with or without the F variant.
             id.VarianteF = True;
             id.FrontEnd = 2;
         },
         false, 0.009, 30.1, 1e-6},
        {"ZF27F",
         [](auto& id, auto&) {
             id.VarianteF = True;
             id.FrontEnd = 3;
         },
         false, 0.009, 30.1, 1e-6},
        {"VR41/30P conducted", [](auto& id, auto&) { id.Famiglia30P = True; }, false, 1e-5, 30.1,
         1e-6},
        {"VR41/30P radiated", [](auto& id, auto&) { id.Famiglia30P = True; }, true, 28, 3000, 1e-6},
        {"VR41/03P radiated",
         [](auto& id, auto&) {
             // The option narrows the family's radiated band: 300 MHz at the top against 3000 for
             // the plain 30P row.
             id.Famiglia30P = True;
             id.Opzione03P = True;
         },
         true, 28, 300, 1e-6},
        {"VR41/60P radiated",
         [](auto& id, auto&) {
             id.Famiglia30P = True;
             id.Opzione60P = True;
         },
         true, 28, 6000, 1e-6},
        {"60 OEM radiated",
         [](auto& id, auto&) {
             // This flag gives the 6000 MHz top without Opzione60P being set.
             id.Famiglia30P = True;
             id.OEM60 = True;
         },
         true, 28, 6000, 1e-6},
        {"OEM VR41F conducted",
         [](auto& id, auto&) {
             id.VarianteF = True;
             id.TipoOEM = 1;
         },
         false, 1e-5, 30.1, 1e-6},
        {"OEM VR41F radiated",
         [](auto& id, auto&) {
             // OEM type 1 has a fixed radiated band, while types 2 and 3 below take theirs from
             // IngressoFMin and IngressoFMax.
             id.VarianteF = True;
             id.TipoOEM = 1;
         },
         true, 28, 6000, 1e-6},
        {"KP3C radiated: the input's reported range",
         [](auto& id, auto&) {
             id.VarianteF = True;
             id.TipoOEM = 2;
             // Set inside the identity because SetUp zeroes both just before configura calls it.
             rxlink::IngressoFMin = 30;
             rxlink::IngressoFMax = 6000;
         },
         true, 30, 6000, 1e-6},
        {"JN55F radiated",
         [](auto& id, auto&) {
             id.VarianteF = True;
             id.TipoOEM = 3;
             rxlink::IngressoFMin = 6000.001;
             rxlink::IngressoFMax = 18000;
         },
         true, 6000.001, 18000, 1e-6},
        {"LT52 conducted", [](auto& id, auto&) { lt52(id); }, false, 0.15, 30.1, 1e-6},
        {"LT52 radiated", [](auto& id, auto&) { lt52(id); }, true, 28, 1000, 1e-6},
        {"LT52/00 conducted",
         [](auto& id, auto&) {
             // Variant 00 keeps the 0.15 MHz lower edge of the plain LT52; variants 01 and 02 go
             // down to 0.009 MHz.
             lt52(id);
             id.LT52Var00 = True;
         },
         false, 0.15, 30.1, 1e-6},
        {"LT52/01 conducted",
         [](auto& id, auto&) {
             lt52(id);
             id.LT52Var01 = True;
         },
         false, 0.009, 30.1, 1e-6},
        {"LT52/02 conducted",
         [](auto& id, auto&) {
             lt52(id);
             id.LT52Var02 = True;
         },
         false, 0.009, 30.1, 1e-6},
        {"LT52/03 radiated",
         [](auto& id, auto&) {
             // Variant 03 reaches 3000 MHz on the radiated input, where the plain LT52 stops at
             // 1000.
             lt52(id);
             id.LT52Var03 = True;
         },
         true, 28, 3000, 1e-6},
        // The lowest TQ frequency is a single, widened as it is copied.
        {"TQ60 conducted", tq60, false, static_cast<double>(0.009f), 30.1, 1e-6},
        {"TQ60 radiated", tq60, true, 28, 3000, 1e-4},
        {"TQ70 conducted", tq70, false, static_cast<double>(0.00001f), 30.1, 1e-6},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modello);
        SetUp();
        const rxlink::LimFreqModelloRec& r = configura(c.identita, c.estensione);
        EXPECT_EQ(r.FreqMin, c.minimo);
        EXPECT_EQ(r.FStartMin, c.minimo);
        EXPECT_EQ(r.FStopMin, c.minimo);
        EXPECT_EQ(r.FreqMax, c.massimo);
        EXPECT_EQ(r.StepFreqMax, c.massimo);
        EXPECT_EQ(r.FStartMax, c.massimo);
        EXPECT_EQ(r.FStopMax, c.massimo);
        // The step is 1e-6 in every row but the radiated TQ60, which expects 1e-4.
        EXPECT_EQ(r.StepFreqMin, c.risoluzione);
        EXPECT_EQ(r.HoldTimeAnMin, 0.1f);
        EXPECT_EQ(r.HoldTimeMaMin, 1);
        EXPECT_EQ(r.MaxHoldMaMin, 1);
        EXPECT_EQ(r.VolumeMin, 0.0);
        EXPECT_EQ(r.VolumeMax, 100.0);
        // The other record is untouched.
        EXPECT_EQ(rxlink::LimitiFreqRxTab[c.estensione ? 0 : 1], rxlink::LimFreqModelloRec{});
    }
}

// The tuned frequency may sit on the 6000 MHz edge itself, but a span must start and stop at least
// 0.001 MHz above it. The upper edge has no such offset: 18020 holds for both.
TEST_F(FreqLimits, TheEighteenGigahertzUnitStartsASpanAboveItsLowerEdge) {
    const auto& r = configura([](auto&, auto& ext) { ext.TipoEstensione = 2; }, true);
    EXPECT_EQ(r.FreqMin, 6000.0);
    EXPECT_EQ(r.FStartMin, 6000.001);
    EXPECT_EQ(r.FStopMin, 6000.001);
    EXPECT_EQ(r.FreqMax, 18020.0);
    EXPECT_EQ(r.FStopMax, 18020.0);
}

// Type 3 matches none of the types 0, 1 and 2 used in the other tests. The values placed in record
// 1 beforehand must survive, while VolumeMax still becomes 100, so the fields that do not depend
// on the band are filled in all the same.
TEST_F(FreqLimits, AnUnknownExtensionTypeKeepsTheFrequencyFields) {
    rxlink::LimitiFreqRxTab[1].FreqMin = 12;
    rxlink::LimitiFreqRxTab[1].FreqMax = 34;
    rxlink::LimitiFreqRxTab[1].StepFreqMin = 5;
    const auto& r = configura([](auto&, auto& ext) { ext.TipoEstensione = 3; }, true);
    EXPECT_EQ(r.FreqMin, 12.0);
    EXPECT_EQ(r.FreqMax, 34.0);
    EXPECT_EQ(r.StepFreqMin, 5.0);
    EXPECT_EQ(r.VolumeMax, 100.0);
}

// Calls the routine directly because configura would already set input 1 for record 0. Starting
// from input 2 shows that the routine itself moves the receiver back to the conducted input when
// Opt1TQ is 0.
TEST_F(FreqLimits, ATqReceiverWithoutTheOptionIsConductedOnly) {
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    core::g::FreqMinModelloTQ = 0.00001f;
    core::g::Opt1TQ = 0;
    core::g::IdentitaRxRec.Ingresso = 2;
    rxlink::ImpostaFreqMinBanda(0);
    EXPECT_EQ(core::g::IdentitaRxRec.Ingresso, 1);
    const auto& r = rxlink::LimitiFreqRxTab[0];
    EXPECT_EQ(r.FreqMin, static_cast<double>(0.00001f));
    EXPECT_EQ(r.FreqMax, 30.1);
    EXPECT_EQ(r.StepFreqMin, 1e-6);
}

// With ComandiLinkFW set, an F variant takes its band from the input's reported range.
TEST_F(FreqLimits, LinkCapableFirmwareTakesTheReportedRange) {
    auto& id = core::g::IdentitaRxRec;
    id.VarianteF = True;
    id.ComandiLinkFW = True;
    id.Ingresso = 2;
    // 28.5 differs from the fixed 28 MHz edge, so the test can tell the reported range from the
    // built-in one.
    rxlink::IngressoFMin = 28.5;
    rxlink::IngressoFMax = 6000;
    rxlink::DeterminaLimitiFreqRx(1);
    EXPECT_EQ(rxlink::LimitiFreqRxTab[1].FreqMin, 28.5);
    EXPECT_EQ(rxlink::LimitiFreqRxTab[1].FreqMax, 6000.0);

    // Never read: the limits are zero.
    rxlink::IngressoFMin = 0;
    rxlink::IngressoFMax = 0;
    // The second call overwrites the 28.5 and 6000 of the first: a zero range is copied, not
    // skipped.
    rxlink::DeterminaLimitiFreqRx(1);
    EXPECT_EQ(rxlink::LimitiFreqRxTab[1].FreqMin, 0.0);
    EXPECT_EQ(rxlink::LimitiFreqRxTab[1].FreqMax, 0.0);
}

// The longer maxima need both a TQ model and new enough firmware: 0.55 still gives 1000, 20000 and
// 30000, and 0.56 gives 120000 for all three. The VR41 row has the higher number 2.13 and keeps
// the short maxima, so the number alone does not decide.
TEST_F(FreqLimits, HoldTimeMaximaFollowTheTqFirmware) {
    struct Caso {
        const char* nome;
        Identita identita;
        const char* firmware;
        float anMax;
        int32_t maMax;
        // Expected in HoldTimeMaxScanTab, a single global shared by both records.
        int32_t scanTab;
    };
    const auto vr41 = [](core::IdentitaRxRec&, core::EstensioneRxRec&) {};
    const Caso casi[] = {
        {"TQ60 0.55", tq60, "0.55 2012", 1000.0f, 20000, 30000},
        {"TQ60 0.56", tq60, "0.56 2012", 120000.0f, 120000, 120000},
        {"TQ70 1.20", tq70, "1.20 Rel", 120000.0f, 120000, 120000},
        // Without a blank the text has no number: 0.
        {"TQ70 bare text", tq70, "1.20", 1000.0f, 20000, 30000},
        {"VR41 2.13", vr41, "2.13 beta", 1000.0f, 20000, 30000},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Both bands are tried because each goes through a different routine, and the maxima must
        // not depend on which one ran.
        for (bool estensione : {false, true}) {
            SetUp();
            // Set between SetUp, which resets the globals, and configura, which works out the
            // maxima from the text.
            core::g::ReleaseFWRx = QString::fromLatin1(c.firmware);
            const auto& r = configura(c.identita, estensione);
            EXPECT_EQ(r.HoldTimeAnMax, c.anMax);
            EXPECT_EQ(r.HoldTimeMaMax, c.maMax);
            EXPECT_EQ(r.MaxHoldMaMax, c.maMax);
            EXPECT_EQ(rxlink::HoldTimeMaxScanTab, c.scanTab);
        }
    }
}

TEST_F(FreqLimits, AnIndexOutsideTheTableChangesNothing) {
    // The values just below and just above the two valid indexes, 0 and 1. Each of the three
    // routines must return without writing to either record or to the scan maximum.
    for (int16_t indice : {int16_t(-1), int16_t(2)}) {
        rxlink::DeterminaLimitiFreqRx(indice);
        rxlink::ImpostaFreqMinBanda(indice);
        rxlink::ImpostaFreqMaxBanda(indice);
    }
    EXPECT_EQ(rxlink::LimitiFreqRxTab[0], rxlink::LimFreqModelloRec{});
    EXPECT_EQ(rxlink::LimitiFreqRxTab[1], rxlink::LimFreqModelloRec{});
    EXPECT_EQ(rxlink::HoldTimeMaxScanTab, 0);
}

} // namespace
