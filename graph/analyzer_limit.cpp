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

const tables::LimFacRec* tabella(int16_t limite) {
    const int slot = limite + 1;
    if (slot < 1 || slot >= int(core::g::LimFacTab.size()))
        return nullptr;
    return &core::g::LimFacTab[static_cast<size_t>(slot)];
}

} // namespace

void DetRangeFreqLimite(int16_t limite, double& startMHz, double& stopMHz) {
    const tables::LimFacRec* t = tabella(limite);
    if (!t)
        return;
    startMHz = std::max(startMHz, double(t->Freq[0]) / 1e6);
    double ultima = 0;
    for (int k = 1; k < tables::LimFacRec::NumPunti; ++k) {
        if (t->Freq[static_cast<size_t>(k)] == 0) {
            ultima = double(t->Freq[static_cast<size_t>(k - 1)]) / 1e6;
            break;
        }
    }
    stopMHz = std::min(stopMHz, ultima);
}

std::vector<LimitSample> AnalyzerLimitSamples(double startMHz, double stopMHz, int16_t limite,
                                              int16_t punti, float offsetUnitaDb) {
    std::vector<LimitSample> campioni;
    if (float(startMHz) == float(stopMHz) || startMHz > stopMHz || punti <= 0)
        return campioni;
    const double passo = (stopMHz - startMHz) / punti;
    const double spostamento = double(offsetUnitaDb) * 100;
    const double soglia = tables::NessunLimite + spostamento;
    campioni.reserve(static_cast<size_t>(punti) + 1);
    for (int n = 0; n <= punti; ++n) {
        LimitSample c;
        c.freqMHz = startMHz + n * passo;
        const double livello =
            tables::InterpolaLivLimFac(static_cast<float>(c.freqMHz * 1e6), limite + 1) +
            spostamento;
        c.hasLimit = livello < soglia;
        c.level = core::CIntOr(livello, 0);
        campioni.push_back(c);
    }
    return campioni;
}

void VisualizzaLimiteAn(double startMHz, double stopMHz, int16_t limite) {
    platform::PictureBox* pict = mw::MainPict();
    if (!pict)
        return;
    const std::vector<LimitSample> campioni = AnalyzerLimitSamples(
        startMHz, stopMHz, limite, NPuntiGraf, rxlink::OffsetUnitaRx.OffsetTotale);
    if (campioni.empty())
        return;
    const auto indice = static_cast<size_t>(limite + 10 * ColourSet());
    const auto& colori = core::g::ParStandRec.ColoreLimit;
    const int32_t colore = indice < colori.size() ? colori[indice] : 0;
    pict->SetAutoRedraw(true);
    pict->SetDrawWidth(2);
    for (size_t n = 1; n < campioni.size(); ++n) {
        const LimitSample& a = campioni[n - 1];
        const LimitSample& b = campioni[n];
        if (a.hasLimit && b.hasLimit)
            DisegnaSegmentoGraf(DetXGrafDaFreq(a.freqMHz), a.level, DetXGrafDaFreq(b.freqMHz),
                                b.level, colore);
    }
    pict->SetDrawWidth(1);
}

} // namespace graph
