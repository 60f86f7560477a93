#pragma once

// "Redo Sweep": the displayed stored measure becomes the working set-up again. Its scan table
// (cut to the zoom window when the graph is zoomed) is written under a free name in Panels/,
// its settings become the working panel, and the Sweep tab opens on them.

#include <QString>

namespace archive {

/// `suffisso` is added to the measure's name (the sub-range run passes its own); false when
/// nothing was written (a measure still loading, or the operator refused every name).
bool RedoDaMeasureAScanTab(const QString& suffisso);
/// The scan table cut to the window fMin..fMax (MHz): rows outside it deleted, the others
/// narrowed to it and rounded to the decimals of their step.
void AdattaScanTabAZoom(float fMin, float fMax);

} // namespace archive
