/*
 * Checks the rule chain that turns a receiver's identity record and its extension record into one
 * numeric model code. The first test is a table: a setup function changes two fresh records,
 * DetModelloMisura() reads them, and the returned code is compared. Many rows set flags that would
 * match more than one rule, so the table fixes the order of the rules as well as their codes. The
 * second test covers the overload without arguments, which reads the global identity record
 * instead.
 */
#include "sweep/run/measure_model.h"

#include "core/globals.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using core::EstensioneRxRec;
using core::IdentitaRxRec;
using core::True;

// imposta receives default records and sets just the fields that matter to the case; nome is
// printed when the code is wrong.
struct Caso {
    const char* nome;
    std::function<void(IdentitaRxRec&, EstensioneRxRec&)> imposta;
    int16_t codice;
};

// Presence and type are set together because type 0 is a real unit (code 2), so a zero type cannot
// mean that no unit is attached.
void Estensione(EstensioneRxRec& est, int16_t tipo) {
    est.EstensionePresente = 1;
    est.TipoEstensione = tipo;
}

TEST(MeasureModel, FirstRuleThatAppliesGivesTheCode) {
    const Caso casi[] = {
        {"nothing known", [](auto&, auto&) {}, 1},
        {"OEM VR41F", [](auto& id, auto&) { id.TipoOEM = 1; }, 21},
        {"OEM KP3C", [](auto& id, auto&) { id.TipoOEM = 2; }, 23},
        {"OEM JN55F", [](auto& id, auto&) { id.TipoOEM = 3; }, 24},
        {"unknown OEM type, even on an LT52",
         [](auto& id, auto&) {
             // An OEM type outside 1 to 3 ends the search with 0; it does not fall through to the
             // LT52 rule, which would give 8.
             id.TipoOEM = 4;
             id.ModelloLT52 = True;
         },
         0},
        {"OEM before TQ70",
         [](auto& id, auto&) {
             // Each flag matches a rule by itself, 23 for the OEM type and 26 for TQ70, so the
             // result shows which is tested first.
             id.TipoOEM = 2;
             id.ModelloTQ70 = True;
         },
         23},
        {"LT52", [](auto& id, auto&) { id.ModelloLT52 = True; }, 8},
        {"LT52/01 before /02",
         [](auto& id, auto&) {
             id.ModelloLT52 = True;
             id.LT52Var01 = id.LT52Var02 = True;
         },
         14},
        {"LT52/02 before /03",
         [](auto& id, auto&) {
             id.ModelloLT52 = True;
             id.LT52Var02 = id.LT52Var03 = True;
         },
         15},
        {"LT52/03 before /00",
         [](auto& id, auto&) {
             id.ModelloLT52 = True;
             // With the two pairs above, this fixes the variant order as 01, 02, 03, 00.
             id.LT52Var03 = id.LT52Var00 = True;
         },
         20},
        {"LT52/00", [](auto& id, auto&) { id.ModelloLT52 = id.LT52Var00 = True; }, 16},
        // The LT52 rule comes before the extension unit and the 30P family.
        {"LT52 with a VX26 attached",
         [](auto& id, auto& est) {
             // Without the LT52 flag the same unit gives 3.
             id.ModelloLT52 = True;
             Estensione(est, 1);
         },
         8},
        {"LT52/01 with a VX28 and the F flag",
         [](auto& id, auto& est) {
             // Without the LT52 flags, a type 2 unit with the F flag gives 13.
             id.ModelloLT52 = id.LT52Var01 = id.VarianteF = True;
             Estensione(est, 2);
         },
         14},
        {"LT52/02 in the 30P family with a unit",
         [](auto& id, auto& est) {
             id.ModelloLT52 = id.LT52Var02 = id.Famiglia30P = True;
             Estensione(est, 0);
         },
         15},
        {"LT52/03 with a unit",
         [](auto& id, auto& est) {
             id.ModelloLT52 = id.LT52Var03 = True;
             Estensione(est, 0);
         },
         20},
        {"LT52/00 with a unit",
         [](auto& id, auto& est) {
             id.ModelloLT52 = id.LT52Var00 = True;
             Estensione(est, 1);
         },
         16},
        {"TQ60",
         [](auto& id, auto& est) {
             // The TQ60 rule also comes before the unit and the F flag, which together would give
             // 12.
             id.ModelloTQ60 = id.VarianteF = True;
             Estensione(est, 1);
         },
         25},
        {"TQ70", [](auto& id, auto&) { id.ModelloTQ70 = True; }, 26},
        {"VX23", [](auto&, auto& est) { Estensione(est, 0); }, 2},
        {"VX26", [](auto&, auto& est) { Estensione(est, 1); }, 3},
        {"VX28", [](auto&, auto& est) { Estensione(est, 2); }, 4},
        {"VX23F",
         [](auto& id, auto& est) {
             // With a unit attached, the F flag moves the code up by 9: 2, 3 and 4 become 11, 12
             // and 13.
             id.VarianteF = True;
             Estensione(est, 0);
         },
         11},
        {"VX26F",
         [](auto& id, auto& est) {
             id.VarianteF = True;
             Estensione(est, 1);
         },
         12},
        {"VX28F",
         [](auto& id, auto& est) {
             id.VarianteF = True;
             Estensione(est, 2);
         },
         13},
        {"unknown extension type", [](auto&, auto& est) { Estensione(est, 3); }, 0},
        {"extension before the front end",
         [](auto& id, auto& est) {
             id.FrontEnd = 1;
             Estensione(est, 1);
         },
         3},
        {"VR41F", [](auto& id, auto&) { id.VarianteF = True; }, 7},
        {"ZF27", [](auto& id, auto&) { id.FrontEnd = 1; }, 19},
        {"ZF27 with the F flag",
         [](auto& id, auto&) {
             // The F flag changes nothing for front end 1, turns 17 into 18 for front end 2, and
             // is required for front end 3.
             id.FrontEnd = 1;
             id.VarianteF = True;
         },
         19},
        {"VR41 with ZF27", [](auto& id, auto&) { id.FrontEnd = 2; }, 17},
        {"VR41F with ZF27",
         [](auto& id, auto&) {
             id.FrontEnd = 2;
             id.VarianteF = True;
         },
         18},
        {"ZF27F",
         [](auto& id, auto&) {
             id.FrontEnd = 3;
             id.VarianteF = True;
         },
         22},
        {"front end 3 without the F flag", [](auto& id, auto&) { id.FrontEnd = 3; }, 0},
        {"unknown front end",
         [](auto& id, auto&) {
             // The F flag alone gives 7, but an unknown front end still ends in 0.
             id.FrontEnd = 4;
             id.VarianteF = True;
         },
         0},
        // The 30P family, with or without its unit switched on.
        {"VR41/30P", [](auto& id, auto&) { id.Famiglia30P = True; }, 6},
        {"VR41/30P with the unit on",
         [](auto& id, auto& est) {
             id.Famiglia30P = True;
             Estensione(est, 0);
         },
         6},
        {"VR41/03P before 60P",
         [](auto& id, auto&) { id.Famiglia30P = id.Opzione03P = id.Opzione60P = True; }, 5},
        {"VR41/60P before OEM-60",
         [](auto& id, auto&) { id.Famiglia30P = id.Opzione60P = id.OEM60 = True; }, 9},
        {"OEM-60", [](auto& id, auto&) { id.Famiglia30P = id.OEM60 = True; }, 10},
    };
    for (const Caso& c : casi) {
        // New records for each case keep flags from leaking into the next one.
        IdentitaRxRec id;
        EstensioneRxRec est;
        c.imposta(id, est);
        EXPECT_EQ(sweep::DetModelloMisura(id, est), c.codice) << c.nome;
    }
}

TEST(MeasureModel, TheConnectedReceiverIsRead) {
    // The identity record is global, so it is reset before the test for a known start and again
    // afterwards for the tests that follow.
    core::g::Reset();
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    EXPECT_EQ(sweep::DetModelloMisura(), 26);
    core::g::Reset();
}

} // namespace
