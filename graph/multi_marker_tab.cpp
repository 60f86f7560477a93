#include "graph/multi_marker_tab.h"

#include "core/globals.h"
#include "tables/editor/sweep_level_index.h"

#include <algorithm>

namespace graph {

int16_t ColonnaDetMultiMKTab() {
    return std::clamp<int16_t>(core::g::ParComuniRec.ColonnaDetMultiMK, 0, 5);
}

void CompilaMultiMKDaTabFreq() {
    MultiMKTabRec& tab = core::g::MultiMKTab;
    const int16_t colonna = ColonnaDetMultiMKTab();
    const tables::IndiceLivelliSweep& indice = tables::IndiceLivelliSweepVis(colonna);
    const std::vector<tables::PuntoSweepVisRec>& punti = core::g::PuntiSweepVis;
    tab.PicchiMK.clear();
    tab.FlagLivVuotoMK = core::False;
    for (const core::FreqTabMTEntry& voce : core::g::FreqTabMTRec.Voci) {
        if (voce.Frequenza == 0)
            continue;
        PeakMKRec picco;
        picco.Freq = voce.Frequenza;
        picco.Liv = LivelloAssente;
        const int j = indice.PrimoUgualeConLivello(static_cast<float>(voce.Frequenza));
        if (j >= 0 && j < int(punti.size())) {
            const tables::PuntoSweepVisRec& p = punti[static_cast<size_t>(j)];
            picco.Liv = p.Livelli[static_cast<size_t>(colonna)];
            picco.PosMast = p.AltezzaMast;
            picco.PosTable = p.AngoloTavola;
        } else {
            tab.FlagLivVuotoMK = core::True;
        }
        tab.PicchiMK.push_back(picco);
    }
}

} // namespace graph
