// Whether a scan table mixes conducted and radiated rows for the connected receiver, and which
// unit the row-by-row prompts ask the operator to switch, with their texts.

#include "sweep/checks/cond_rad_checks.h"

#include "core/globals.h"
#include "core/identity_rec.h"
#include "core/scan_tab_rec.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using sweep::PromptCondRad;

using core::False;
using core::True;

using Righe = std::vector<std::pair<double, double>>;

// Builds a scan table from start and stop pairs in MHz, lets `modello` alter the receiver's
// identity, and returns the flag that the check writes. An empty `modello` leaves the identity as
// Reset set it.
int16_t NotMixed(const Righe& righe, const std::function<void(core::IdentitaRxRec&)>& modello,
                 int16_t opt1 = 0) {
    // Every call starts from fresh globals, so the rows and identity flags of the case before
    // can't leak into this one.
    core::g::Reset();
    for (size_t r = 0; r < righe.size(); ++r) {
        core::g::ScanTabRec.RigheScanTab[r].FreqStartRiga = righe[r].first;
        core::g::ScanTabRec.RigheScanTab[r].FreqStopRiga = righe[r].second;
    }
    if (modello)
        modello(core::g::IdentitaRxRec);
    core::g::Opt1TQ = opt1;
    // A value that no case expects, so a check that left its output unwritten would fail here.
    int16_t notMixed = 5;
    sweep::ControllaCondRadScanTab(notMixed);
    return notMixed;
}

TEST(CondRadMix, APlainVR41TableIsMixedOnlyWithBothKindsAndNoRowAcross30MHz) {
    // A row that stops at 30 MHz counts as conducted and one that starts there as radiated, so
    // this pair is the plain mixed table. It is used again below with other receivers.
    const Righe mista = {{0.15, 30}, {30, 1000}};
    struct Case {
        const char* name;
        Righe righe;
        int16_t atteso;
    };
    // False means mixed. The row from 20 to 200 turns a mixed table back to True because it lies
    // across the limit, while 30 to 30 doesn't count as across. The last case shows that an empty
    // row doesn't end the scan: the radiated row after it still counts.
    const Case cases[] = {
        {"conducted and radiated", mista, False},
        {"plus a row across 30 MHz", {{0.15, 30}, {30, 1000}, {20, 200}}, True},
        {"conducted only", {{0.009, 0.15}, {0.15, 30}}, True},
        {"radiated only", {{30, 300}, {300, 1000}}, True},
        {"30 to 30 with conducted and radiated", {{30, 30}, {0.15, 29}, {31, 100}}, False},
        {"empty table", {}, True},
        {"used row after an empty one", {{0.15, 30}, {0, 0}, {30, 1000}}, False},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NotMixed(c.righe, {}), c.atteso);
    }

    using Id = core::IdentitaRxRec;
    // Each entry changes one identity field on its own, with the table that gives False for a
    // plain receiver. A result of True therefore comes from that field alone.
    const std::pair<const char*, std::function<void(Id&)>> senzaCommutazione[] = {
        {"combined unit", [](Id& id) { id.Famiglia30P = True; }},
        {"03P", [](Id& id) { id.Opzione03P = True; }},
        {"60P", [](Id& id) { id.Opzione60P = True; }},
        {"60 OEM", [](Id& id) { id.OEM60 = True; }},
        {"OEM model", [](Id& id) { id.TipoOEM = 1; }},
        {"LT52", [](Id& id) { id.ModelloLT52 = True; }},
        {"LT52/02", [](Id& id) { id.LT52Var02 = True; }},
        {"front end", [](Id& id) { id.FrontEnd = 3; }},
        {"link commands", [](Id& id) { id.ComandiLinkFW = True; }},
    };
    for (const auto& [name, modello] : senzaCommutazione) {
        SCOPED_TRACE(name);
        EXPECT_EQ(NotMixed(mista, modello), True);
    }
    const auto tq60 = [](Id& id) { id.ModelloTQ60 = True; };
    const auto tq70 = [](Id& id) { id.ModelloTQ70 = True; };
    // These two models need option 1 as well: the same TQ60 identity gives True with the option
    // and False without it.
    EXPECT_EQ(NotMixed(mista, tq60, 1), True);
    EXPECT_EQ(NotMixed(mista, tq70, 1), True);
    EXPECT_EQ(NotMixed(mista, tq60, 0), False) << "without option 1 the rows count";
}

// Each case gives a row's range, the attached unit, the link-command flag and the input chosen
// before, then the expected prompt, new input and ready flag.
TEST(CondRadPrompts, ThePromptFollowsTheRowAndTheAttachedUnit) {
    // Type 0 is a real extension type, so a missing unit needs a marker outside the types.
    constexpr int16_t Nessuna = -1;
    struct Case {
        double start;
        double stop;
        int16_t unita; // extension type, Nessuna when none is attached
        bool comandiLink;
        int16_t ingressoPrima;
        PromptCondRad prompt;
        int16_t ingresso;
        bool pronta;
    };
    // Up to 30 MHz the input is 1, and P1 appears only with a unit attached. Above that the input
    // is 2 and the prompt depends on the range: types 0 and 1 need none for 1000 to 3000, types 1
    // and 7 none for 3000 to 6000, and type 2 none for 6000 to 18000. Ranges across 30 or 6000
    // MHz, or beyond 18000, give no prompt and input 0. With link commands, a row that follows
    // input 2 is ready at once, while one that follows input 1 still prompts.
    const Case cases[] = {
        {0.15, 30, 0, false, 0, PromptCondRad::P1, 1, false},
        {0.15, 30, Nessuna, false, 2, PromptCondRad::Nessuno, 1, false},
        {1000, 3000, Nessuna, false, 0, PromptCondRad::P2, 2, false},
        {1000, 3000, 0, false, 0, PromptCondRad::Nessuno, 2, false},
        {1000, 3000, 1, false, 0, PromptCondRad::Nessuno, 2, false},
        {1000, 3000, 2, false, 0, PromptCondRad::P2, 2, false},
        {3000, 6000, Nessuna, false, 0, PromptCondRad::P3, 2, false},
        {3000, 6000, 0, false, 0, PromptCondRad::P3, 2, false},
        {3000, 6000, 1, false, 0, PromptCondRad::Nessuno, 2, false},
        {3000, 6000, 2, false, 0, PromptCondRad::P3, 2, false},
        {3000, 6000, 7, false, 0, PromptCondRad::Nessuno, 2, false},
        {6000, 18000, 2, false, 0, PromptCondRad::Nessuno, 2, false},
        {6000, 18000, 1, false, 0, PromptCondRad::P4, 2, false},
        {6000, 18000, Nessuna, false, 0, PromptCondRad::P4, 2, false},
        {10, 100, Nessuna, false, 1, PromptCondRad::Nessuno, 0, false},
        {5000, 7000, Nessuna, false, 1, PromptCondRad::Nessuno, 0, false},
        {6000, 20000, Nessuna, false, 1, PromptCondRad::Nessuno, 0, false},
        {30, 1000, Nessuna, true, 2, PromptCondRad::Nessuno, 0, true},
        {30, 1000, Nessuna, true, 1, PromptCondRad::P2, 2, false},
        {6000, 18000, Nessuna, true, 2, PromptCondRad::Nessuno, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "-" << c.stop << " unit " << c.unita);
        // A missing unit passes type 0 as well, so only `presente` tells it from an attached unit
        // of type 0. The first two cases differ this way: P1 with the unit, no prompt without it.
        const int16_t presente = c.unita == Nessuna ? 0 : 1;
        const int16_t tipo = c.unita == Nessuna ? 0 : c.unita;
        const sweep::PreparazioneRiga p = sweep::DetPreparazioneRiga(
            c.start, c.stop, presente, tipo, c.comandiLink, c.ingressoPrima);
        EXPECT_EQ(p.prompt, c.prompt);
        EXPECT_EQ(p.ingresso, c.ingresso);
        EXPECT_EQ(p.pronta, c.pronta);
    }
}

// The texts are compared whole, so the leading spaces and the bare carriage returns between lines
// count too. Only P1 is given a unit name here and shows it; the other three get an empty name and
// carry their unit names in the text itself.
TEST(CondRadPrompts, TextsAreTheSystemsOwn) {
    EXPECT_EQ(sweep::TestoPromptCondRad(PromptCondRad::P1, "VX23"),
              "             Switch OFF VR41 and VX23\rThen switch back ON VR41 only and click OK.");
    EXPECT_EQ(sweep::TestoPromptCondRad(PromptCondRad::P2, {}),
              "Switch OFF VR41.\rSwitch ON the extension unit (VX23 or VX26),\rwait a couple of "
              "seconds, then switch back ON VR41 and click OK.");
    EXPECT_EQ(sweep::TestoPromptCondRad(PromptCondRad::P3, {}),
              "Switch OFF VR41.\rSwitch ON the extension unit (VX26),\rwait a couple of "
              "seconds, then switch back ON VR41 and click OK.");
    EXPECT_EQ(sweep::TestoPromptCondRad(PromptCondRad::P4, {}),
              "Switch OFF VR41.\rSwitch ON the extension unit (VX28),\rwait a couple of "
              "seconds, then switch back ON VR41 and click OK.");
}

} // namespace
