/*
 * Matches the editor's listed frequencies against the displayed sweep in one forward pass and
 * copies each matching point's level, frequency and positions into the multi-marker list. The list
 * is emptied first, so nothing of an earlier build remains. The labels are placed last, once no
 * entry is found to hold a missing level.
 */
#include "graph/multi_marker_tab.h"

#include "core/globals.h"
#include "graph/multi_marker_list.h"
#include "graph/scale.h"
#include "tables/editor/editor_window.h"

#include <algorithm>

namespace graph {

int16_t ColonnaDetMultiMKTab() {
    return std::clamp<int16_t>(core::g::ParComuniRec.ColonnaDetMultiMK, 0, 5);
}

void CompilaMultiMKDaTabFreq() {
    if (!core::g::FlagEditorTabAperto)
        return;
    MultiMKTabRec& tab = core::g::MultiMKTab;
    tab.PicchiMK.assign(size_t(UltimoPiccoMK()) + 1, PeakMKRec{});
    const std::vector<SweepPointRec>& punti = core::g::PuntiSweep;
    const auto colonna = size_t(ColonnaDetMultiMKTab());
    size_t j = 0;
    size_t k = 0;
    for (const core::FreqTabMTEntry& voce : core::g::FreqTabMTRec.Voci) {
        const double f = voce.Frequenza;
        if (f == 0)
            break;
        if (k >= tab.PicchiMK.size())
            break;
        const auto trovato = std::find_if(punti.begin() + std::ptrdiff_t(j), punti.end(),
                                          [f](const SweepPointRec& p) { return p.Freq == f; });
        // An unmatched frequency takes no slot and leaves `j` where it was, so the next one
        // searches the same points.
        if (trovato == punti.end())
            continue;
        PeakMKRec& voceMK = tab.PicchiMK[k++];
        voceMK.Liv = trovato->LivDet[colonna];
        voceMK.Freq = trovato->Freq;
        voceMK.X = trovato->XMis;
        voceMK.PosMast = trovato->PosMast;
        voceMK.PosTable = trovato->PosTable;
        // The list runs upwards in frequency: the next search starts at this point.
        j = size_t(trovato - punti.begin());
    }
    // The check precedes the layout: one missing level (-20000) raises the flag and no label is
    // placed.
    if (std::any_of(tab.PicchiMK.begin(), tab.PicchiMK.end(),
                    [](const PeakMKRec& p) { return p.Liv < -19999; })) {
        tab.FlagLivVuotoMK = core::True;
        return;
    }
    PosizionaLBMultiMK(int16_t(k));
}

} // namespace graph
