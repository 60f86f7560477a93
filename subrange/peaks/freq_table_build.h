#pragma once

// `CreaFreqTabDaSubRange`: the sub-range frequency table built from the bands over the trace on
// the graph, and opened in the table editor when asked.

namespace subrange {

class FrmGridSR;

/// `FreqTabMTRec` built from the used rows (the detector column the main window's detector
/// choice gives, the first limit line when it is on); the window then hides, and with `modifica`
/// the table editor opens beside the main window on the list. Building for the final run
/// (`modifica` false) with no peak kept shows "Not found Peaks" and gives false; with no row
/// used nothing changes and the result is true.
bool CreaFreqTabDaSubRange(FrmGridSR& f, bool modifica);

} // namespace subrange
