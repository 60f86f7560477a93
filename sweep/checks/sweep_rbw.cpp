/*
 * Turns a scan-table row's bandwidth into the code for the sweep command by one of two routes. TQ
 * receivers match the name shown in the grid against the shared `rxlink::ListaRBWTQ`; the others
 * take a fixed code from the index. `InizializzaRBWTQSweep` requests that list for a frequency's
 * input, so it has to run before a lookup meant for that band. On both routes 0 means that no code
 * was found.
 */
#include "sweep/checks/sweep_rbw.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/rbw_lists.h"
#include "link/rbw_names.h"
#include "link/vocabulary.h"
#include "scantab/main_window_controls.h"
#include "settings/rules/model_checks.h"

#include <algorithm>

namespace sweep {

namespace {

constexpr int ColonnaRBW = 6;
/// The automatic-step entry of `SoglieFWTab`.
constexpr int SogliaAutoStep = 5;
/// `CompilaListaRBWTQ` outside the Analyzer and Manual tabs only prepares the TQ list.
constexpr int16_t TabModoSweep = -1;

int32_t codiceRBWBase(int16_t indiceRBW, double stopMHz) {
    const auto& id = core::g::IdentitaRxRec;
    switch (indiceRBW) {
    case 0:
        return 9;
    case 1:
        return 10;
    case 2:
        // The 9 kHz CISPR filter has one code below 30 MHz and another above (extension input).
        if (id.Famiglia30P != core::False || id.TipoOEM >= 1)
            return stopMHz <= 30 ? 6 : 12;
        // Here the stop frequency plays no part: the extension alone chooses between the two
        // codes.
        return core::g::EstensioneRxRec.EstensionePresente == 1 ? 12 : 6;
    case 3:
        return 7;
    // Indexes 5 to 9 become codes 1 to 5, so 7 gives 3; 4 and 11 have no case and end in the
    // default 0.
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        return indiceRBW - 4;
    case 10:
        return 8;
    case 12:
        return 11;
    case 13:
        return 22;
    case 14:
        return 23;
    case 15:
        return 24;
    default:
        return 0;
    }
}

} // namespace

int32_t DeterminaIDRbwSweep(int16_t indiceRBW, double stopMHz, int16_t riga) {
    if (settings::RicevitoreTQ())
        return DeterminaIDRbwSweepTQ(indiceRBW, riga);
    return codiceRBWBase(indiceRBW, stopMHz);
}

int16_t CodiceRBWTQDaNome(const QString& nome) {
    const auto& lista = rxlink::ListaRBWTQ;
    // Names and codes are parallel lists; the shorter length bounds the loop, so neither is read
    // past its end.
    const qsizetype n = std::min(lista.Nomi.size(), lista.Codici.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (lista.Nomi[i] == nome)
            return lista.Codici[i];
    }
    return 0;
}

int16_t DeterminaIDRbwSweepTQ(int16_t /*indiceRBW*/, int16_t riga) {
    const FlexGrid* grid = scantab::mw::GridScanTab();
    // `riga` counts from 0 and its cell lies one grid row further down: `riga` 0 reads grid row 1,
    // and the last grid row is reached with `Rows() - 2`.
    if (!grid || riga < 0 || riga + 1 >= grid->Rows() || ColonnaRBW >= grid->Cols())
        return 0;
    return CodiceRBWTQDaNome(grid->TextMatrix(riga + 1, ColonnaRBW));
}

bool ControllaFWVR41FPerAutoStep() {
    const auto& id = core::g::IdentitaRxRec;
    if (id.VarianteF == core::False)
        return false;
    return rxlink::NumRelFWRx() >= core::g::SoglieFWTab[SogliaAutoStep] ||
           id.ModelloTQ60 != core::False || id.ModelloTQ70 != core::False;
}

void InizializzaRBWTQSweep(double freqMHz) {
    // Exactly 30 MHz still counts as input 1. The choice stays in the shared record after the
    // call.
    core::g::IdentitaRxRec.Ingresso = freqMHz <= 30 ? 1 : 2;
    rxlink::CompilaListaRBWTQ(TabModoSweep);
}

float DetValRBWSweep(int16_t indiceRBW) {
    if (indiceRBW < 0 || indiceRBW >= rxlink::NumNomiRBW)
        return 0;
    const QString& nome = rxlink::TabNomiRBW()[size_t(indiceRBW)];
    const float numero = core::CSng(core::Val(nome));
    // The units are tested from the longest name down because "MHz" and "kHz" both contain "Hz".
    // "9 kHz" gives 9 / 1000 = 0.009 MHz; with the "Hz" test first it would give 0.000009.
    if (nome.contains(QLatin1String("MHz")))
        return numero;
    if (nome.contains(QLatin1String("kHz")))
        return numero / 1000.0f;
    if (nome.contains(QLatin1String("Hz")))
        return numero / 1000000.0f;
    return 0;
}

} // namespace sweep
