#pragma once

// The operator's clicks, Ctrl-clicks, arrow keys and right-clicks on the archive tree: the
// traces they mark (white on blue), the selection `SelArchivioTab` kept in step with the marks,
// and the redraw. The tree's node colours are the record of the marks.

#include <cstdint>

namespace archive {

/// The marks' colours (`ColoriFissiUI`): marked white on blue, unmarked black on white.
inline constexpr int32_t BluMarcato = 0xFF0000;
inline constexpr int32_t BiancoNodo = 0xFFFFFF;
inline constexpr int32_t NeroNodo = 0x000000;

/// Node `indice` in the colours, when the tree has nodes.
void ColoraNodoTV(int32_t sfondo, int32_t testo, int16_t indice);
/// Node `indice` marked.
void MarcaNodoTV(int16_t indice);
/// Every node unmarked, the selection kept and shown while the tree has no focus.
void RipristinaColoriNodiTV();
/// The first selected node unselected (the marks show through).
void DeSelTV();
/// `CoppiaMTSelezionata`: in a multiple selection, exactly nodes 1 Envelope Measure and 2
/// "Measure" marked.
void ControllaSelMeasMT(bool singola);

/// The automatic two-node display of a mast-table measure: the node on display clicked, then
/// node 2 added to it.
void DoppioNodoMT();

/// The click on the selected node: alone (`singola`) or added to or taken from the traces shown.
void ClickTreeViewFileSweep(bool avanti, bool singola);
/// The right-click: the node alone, drawn, and the "Display Measure" window opened on it.
void ClickDestroTreeView();

/// The tree's events: Up and Down step after the tree moved; a move unselects; a left release
/// clicks (with Ctrl: adds or removes), a right release opens the window, both on the node
/// under the pointer.
void TreeViewFileSweepKeyUp(int keyCode, int shift);
void TreeViewFileSweepMouseMove(int button, int shift, double x, double y);
void TreeViewFileSweepMouseUp(int button, int shift, double x, double y);

/// Connects the tree's events; once, after the window's controls exist.
void CollegaTreeViewFileSweep();

} // namespace archive
