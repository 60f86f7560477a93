/*
 * Turns a limit table into a broken line on the graph. The table is sampled at equal frequency
 * steps, samples without a limit are marked, and segments join only neighbours that both have one.
 * The unit offset and the x mapping are passed in as arguments, so sampling and drawing do not
 * depend on one view's axis. Tables and colours are read from shared globals, and nothing here
 * changes them.
 */
#include "graph/analyzer_limit.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "graph/graph_colours.h"
#include "graph/main_window_controls.h"
#include "graph/scale.h"
#include "graph/segment_plotter.h"
#include "link/vocabulary.h"
#include "tables/lim_fac_interp.h"
#include "tables/lim_fac_rec.h"

#include <algorithm>

namespace graph {

namespace {

constexpr int16_t NumSelettoriLimite = 5;

} // namespace

const tables::LimFacRec* TabellaLimite(int16_t limite) {
    if (limite < 0 || limite >= NumSelettoriLimite)
        return nullptr;
    const auto slot = static_cast<size_t>(tables::SlotLimiteSweep(limite));
    // A negative slot becomes a huge size_t in the cast, so this one comparison rejects it as
    // well.
    if (slot >= core::g::LimFacTab.size())
        return nullptr;
    return &core::g::LimFacTab[slot];
}

void DetRangeFreqLimite(int16_t limite, double& startMHz, double& stopMHz) {
    const tables::LimFacRec* t = TabellaLimite(limite);
    if (!t)
        return;
    startMHz = std::max(startMHz, double(t->Freq[0]) / 1e6);
    // A table of all 202 points ends at its last entry.
    double ultima = double(t->Freq.back()) / 1e6;
    // A zero frequency after the first entry ends the table: 150000, 30000000, 0 gives a last
    // frequency of 30 MHz. In an empty table the entry before the zero is itself 0, so the stop
    // drops to 0 or below and LimitSamples finds no range.
    for (int k = 1; k < tables::LimFacRec::NumPunti; ++k) {
        if (t->Freq[static_cast<size_t>(k)] == 0) {
            ultima = double(t->Freq[static_cast<size_t>(k - 1)]) / 1e6;
            break;
        }
    }
    stopMHz = std::min(stopMHz, ultima);
}

std::vector<LimitSample> LimitSamples(double startMHz, double stopMHz, int16_t limite,
                                      int16_t punti, float offsetUnitaDb) {
    std::vector<LimitSample> campioni;
    if (!TabellaLimite(limite) || float(startMHz) == float(stopMHz) || startMHz > stopMHz ||
        punti <= 0)
        return campioni;
    const int16_t slot = tables::SlotLimiteSweep(limite);
    // Counted steps rather than a running sum, so that the last sample is the stop itself.
    const double passo = (stopMHz - startMHz) / punti;
    const double spostamento = double(offsetUnitaDb) * 100;
    // The no-limit mark is shifted by the same amount as the levels, so the test below gives the
    // same answer in every unit. An offset of 107 dB adds 10700 to both sides.
    const double soglia = tables::NessunLimite + spostamento;
    campioni.reserve(static_cast<size_t>(punti) + 1);
    for (int n = 0; n <= punti; ++n) {
        LimitSample c;
        c.freqMHz = startMHz + n * passo;
        const double livello =
            tables::InterpolaLivLimFac(static_cast<float>(c.freqMHz * 1e6), slot) + spostamento;
        c.hasLimit = livello < soglia;
        c.level = core::CIntOr(livello, 0);
        campioni.push_back(c);
    }
    return campioni;
}

int32_t ColoreLimite(int16_t indice) {
    const auto& colori = core::g::ParStandRec.ColoreLimit;
    if (indice < 0 || indice >= 10)
        return 0;
    // Colours lie in blocks of ten, one block per set: index 3 of set 1 is element 13.
    return colori[static_cast<size_t>(indice + 10 * ColourSet())];
}

void DisegnaCampioniLimite(const std::vector<LimitSample>& campioni, double (*xDaMHz)(double),
                           int32_t colore) {
    for (size_t n = 1; n < campioni.size(); ++n) {
        const LimitSample& a = campioni[n - 1];
        const LimitSample& b = campioni[n];
        if (a.hasLimit && b.hasLimit)
            DisegnaSegmentoGraf(xDaMHz(a.freqMHz), a.level, xDaMHz(b.freqMHz), b.level, colore);
    }
}

void VisualizzaLimiteAn(double startMHz, double stopMHz, int16_t limite) {
    platform::PictureBox* pict = mw::MainPict();
    if (!pict)
        return;
    const std::vector<LimitSample> campioni =
        LimitSamples(startMHz, stopMHz, limite, NPuntiGraf, rxlink::OffsetUnitaRx.OffsetTotale);
    // Leaving here keeps AutoRedraw and the draw width as they were.
    if (campioni.empty())
        return;
    pict->SetAutoRedraw(true);
    pict->SetDrawWidth(2);
    DisegnaCampioniLimite(campioni, DetXGrafDaFreq, ColoreLimite(limite));
    pict->SetDrawWidth(1);
}

} // namespace graph
