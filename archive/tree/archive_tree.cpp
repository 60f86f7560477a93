/*
 * Refills the archive's result-set list for the current measure and redraws the main results, with
 * the tree widget kept hidden throughout.
 */
#include "archive/tree/archive_tree.h"

#include "archive/main_window_controls.h"
#include "archive/selection/result_sets.h"
#include "archive/view/archive_state.h"
#include "archive/view/redraw.h"
#include "core/globals.h"
#include "core/measure_files.h"
#include "graph/peak_symbols.h"
#include "scantab/detector_selections.h"

namespace archive {

void CompilaTreeViewFileSweep() {
    scantab::ElencoFileArchivio = CompilaElencoFileRS(true, core::DetDirMeasSweep());
    VisualizzaTreeViewFileSweep(false);
    // Nodes count from 1, so this points at the first one even while nothing is shown.
    IndiceNodoSelTV = 1;
}

void ClickTreeViewFileSweep(bool /*avanti*/, bool /*singola*/) {
    // A vector of one entry set to 1 selects list entry 0 alone, the main results.
    core::g::SelArchivioTab.assign(1, 1);
    RidisegnaSweepArchivio(core::False, QString(), core::False, core::True);
}

void VisualizzaTreeViewFileSweep(bool /*visibile*/) {
    if (QTreeWidget* albero = mw::TreeViewFileSweep())
        albero->setVisible(false);
}

void RipristinaColoriNodiTV() {}

void ColoraNodoTV(int16_t /*indice*/) {}

void DeSelTV() {}

} // namespace archive
