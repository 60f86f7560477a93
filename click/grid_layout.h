#pragma once

// The Click tab's layout after a report is shown: the visible evaluation grids stacked from
// `TopTabelle`, 100 twips apart; the clipboard and file buttons of the visible grids shown and
// titled after their grids; the export frames hidden when no grid is visible.

class FlexGrid;
class XPButton;

namespace click {

/// The button shown or hidden, the grid's current cell moved to its title and the title taken
/// as the button's caption.
void SistemaCMBCBST(XPButton& pulsante, bool visibile, FlexGrid& grid);

void PosizionaTabelle();

/// The save, clipboard and file frames hidden: with no grid shown there is nothing to export.
/// The retrieve and open frame stays.
void NascondiEsportazioni();

} // namespace click
