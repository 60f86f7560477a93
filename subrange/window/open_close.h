#pragma once

// The Sub Range window as the main window opens and closes it: the Tools command Sub Range,
// the main window's state given back at closing, the refresh of the window's limit inputs, and
// the graph's pick.

#include <cstdint>

namespace subrange {

/// True from the opening command to the window's closing (`FinestraSRAperta`).
inline bool FinestraSRAperta = false;
/// The enabled state of `CBXDetectorMeasSweep` when the window opened.
inline bool StatoCBXDetectorSalvato = false;

/// `MNUMakeTabSubRange`: the table and the frequency list emptied; on the Sweeps Archive tab the
/// main window's highest-peak controls set aside and the window shown modeless, the Tools menu
/// disabled. Nothing opens in the other tabs.
void MNUMakeTabSubRangeClick();
/// The closing: menus, highest-peak controls, the detector list's state, the multi-marker
/// frame's caption and the graph's image given back. Nothing unless the opener ran.
void RipristinaMainWindow();
/// `AggiornaFrmGridSR`(riga): for row 0 of the limit rows, while the window is open, the Margin
/// column, the limit frame and its name follow the first limit line.
void AggiornaFrmGridSR(int16_t riga);
/// A pick on the graph: the window's pick timer starts while it is open and the table editor
/// is not.
void PickGraficoSR();

} // namespace subrange
