#pragma once

// The archive tree of the shown measure's result sets (`CompilaTreeViewFileSweep`). A mast-table
// measure gets the roots Envelope Measure, "Measure" and Envelope Pre Scan (those its sets call
// for, in that order) with a group per mast height or table angle and a leaf per position; any
// other measure one root for its main results and a child per Sub_Measure set, the line,
// polarisation and cell sets of one worst line grouped under it. Nodes are numbered in creation
// order, which the navigation relies on.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace platform {
class TreeView;
}

namespace archive {

/// What the tree's layout depends on beside the titles.
struct ParAlbero {
    bool mastTable = false;
    /// 0: the mast comes first in the position titles.
    int16_t prioritaMT = 0;
    /// The scan table's worst-line mode (1 or 2 record worst lines).
    int16_t modoWorst = 0;
    /// The ancillary code of the loaded settings, for the line pictures.
    int16_t ancillare = 0;
};

/// The nodes of `elenco` (entry 0 the main results, then the Sub_Measure titles) added to the
/// empty tree; `progresso` is told each entry's index before it is added.
void RiempiAlbero(platform::TreeView& tv, const QStringList& elenco, const ParAlbero& par,
                  const std::function<void(int)>& progresso = {});

/// The position group and leaf of one "PSM"/"PST" or "MEM"/"MET" title under `radice`.
void AggiungiNodiPosizioneMT(platform::TreeView& tv, int radice, int& gruppo, const QString& titolo,
                             QString& mastPrec, QString& tablePrec, int16_t prioritaMT);

/// `ElencoFileRS` rebuilt for the current measure and the tree with it: hidden when the measure
/// has no Sub_Measure sets, the bar `PBTreeView` over it while a long list is added, node 1
/// selected; `TipoNodoMTSel` 1 and `NodoMeasureMT` 0.
void CompilaTreeViewFileSweep();

/// Shows or hides the tree and moves the detector frame `FRMDetSelMeas` beside it or into its
/// place.
void VisualizzaTreeViewFileSweep(bool visibile);

} // namespace archive
