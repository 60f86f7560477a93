#pragma once

// The highest-peak symbols of a stored measure on `MainPict`: for each shown detector one small
// label per listed peak in the displayed span, just above the peak's level, in the detector's
// trace colour and with a glyph of its own. Hovering one shows the peak's frequency, order and
// level and arms the hint; clicking one tunes the Analyzer (left button) or Manual mode there.

#include <QString>
#include <cstdint>
#include <vector>

class QLabel;

namespace graph {

/// Removes every symbol: the loaded instances go, instance 0 of each array is hidden.
void ResettaSimboliPicchi();
/// Removes the symbols, then places those of every shown detector when the menu item
/// `MNUSymbolOnPeaks` is ticked and enabled, `SimboliPicchi` is on and one measure is selected.
void VisualizzaSimboliPicchi();
/// With three entries (measure at 1, difference result at 2): entry 1 or 2 selected;
/// otherwise exactly one entry selected.
bool ControllaSelPerSimboli(const std::vector<int16_t>& selezione);
/// Every instance of every array: no border, the detector's screen trace colour, its glyph.
void RipristinaStileSimboli();
/// Orders `ListaPicchiSweep` by detector d's level and places detector d's symbols.
void PosizionaSimboliDet(int d);
/// The top of a symbol of that height (user units) over a peak level in receiver units:
/// its lower edge on the displayed level, the whole symbol inside the graph's level range.
float DetTopSimboloPicco(int16_t livello, float altezza);

/// The hover text of peak j for detector d; empty for an entry outside the list.
QString TestoSimboloPicco(int j, int d);
/// The pointer moved over a symbol of detector d marking peak j: its tooltip, and the hint
/// armed when no hint is shown and its timer is idle.
void MouseMoveLBSymbol(QLabel& simbolo, int j, int d);
/// The point the click on peak j tunes at: the peak's x, stepped left to the nearest point with
/// a Peak level, 0 at the least; -1 for an entry outside the list.
int PuntoSintoniaPicco(int j);
/// A click on the symbol of peak j: the Analyzer (left button, 1) or Manual mode (any other)
/// is selected for that peak's point.
void MouseDownLBSymbol(int j, int bottone);

/// The symbols placed for detector d, in placing order (instance 0 first).
std::vector<QLabel*> SimboliDet(int d);

} // namespace graph

namespace core::g {

/// One entry per result file of the shown stored measure, 1 = selected; with three entries,
/// 1 is the measure and 2 the difference result. Kept by the archive.
inline std::vector<int16_t> SelArchivioTab;

} // namespace core::g
