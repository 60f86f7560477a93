#include "graph/multi_marker_tab.h"

#include "core/globals.h"
#include "tables/editor/sweep_level_index.h"

#include <algorithm>

namespace graph {

int16_t ColonnaDetMultiMKTab() {
    return std::clamp<int16_t>(core::g::MultiMKTab.ColonnaDet, 0, 5);
}

void CompilaMultiMKDaTabFreq() {
    MultiMKTabRec& tab = core::g::MultiMKTab;
    const int16_t colonna = ColonnaDetMultiMKTab();
    const tables::IndiceLivelliSweep& indice = tables::IndiceLivelliSweepVis(colonna);
    const std::vector<tables::PuntoSweepVisRec>& punti = core::g::PuntiSweepVis;
    tab.Picchi.clear();
    tab.LivelloVuoto = false;
    for (const core::FreqTabMTEntry& voce : core::g::FreqTabMTRec.Voci) {
        if (voce.Frequenza == 0)
            continue;
        PeakMKRec picco;
        picco.Frequenza = voce.Frequenza;
        const int j = indice.PrimoUgualeConLivello(static_cast<float>(voce.Frequenza));
        if (j >= 0 && j < int(punti.size())) {
            const tables::PuntoSweepVisRec& p = punti[static_cast<size_t>(j)];
            picco.Livello = p.Livelli[static_cast<size_t>(colonna)];
            picco.AltezzaMast = p.AltezzaMast;
            picco.AngoloTavola = p.AngoloTavola;
        } else {
            tab.LivelloVuoto = true;
        }
        tab.Picchi.push_back(picco);
    }
}

} // namespace graph
