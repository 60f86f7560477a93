/*
 * Brings the detector boxes, their swatches and the display flags in line with the detectors
 * listed in ElencoIDDetPresenti. For each detector the flags are settled first and the box is then
 * set from them, so the two agree afterwards. The list must therefore be up to date before the
 * call.
 */
#include "sweep/view/view_detector_lists.h"

#include "graph/marker_controls.h"
#include "link/vocabulary.h"
#include "platform/xp_controls.h"
#include "scantab/detector_selections.h"
#include "settings/rules/sweep_detectors.h"
#include "sweep/view/view_controls.h"

#include <algorithm>

namespace sweep {

namespace {

constexpr int16_t NumDet = 6;

bool Presente(int16_t k) {
    const auto& elenco = scantab::ElencoIDDetPresenti;
    // Free slots hold -1 and never name a detector.
    return k >= 0 && std::find(elenco.begin(), elenco.end(), k) != elenco.end();
}

/// The box's state as code: blocked, so its handlers apply nothing.
void ImpostaStato(XPCheck* box, int16_t stato) {
    box->setBlocked(true);
    box->setChecked(stato != 0);
    box->setBlocked(false);
}

} // namespace

void CompilaCHKDetector() {
    const bool bloccato = settings::SweepLockTicked();
    for (int16_t k = 0; k < NumDet; ++k) {
        XPCheck* box = graph::mw::CHKDetector(k);
        // A missing box skips only the box itself; the flags and the swatch of that detector are
        // still handled.
        if (box)
            box->setText(rxlink::TabNomiDet[size_t(k)].Nome);
        const bool presente = Presente(k);
        if (!presente) {
            // An absent detector loses its display flag for good: if it is present at a later
            // call, its box comes back unticked until something sets the flag again.
            settings::DetVisSweep[size_t(k)] = 0;
            settings::AllineaDetLock(k, bloccato);
        }
        if (box) {
            box->setEnabled(presente);
            ImpostaStato(box, presente ? settings::DetVisSweep[size_t(k)] : int16_t{0});
        }
        if (QWidget* swatch = mw::ShapeCHKColDet(k))
            swatch->setVisible(presente);
    }
}

} // namespace sweep
