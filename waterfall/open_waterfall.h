#pragma once

// "Open Waterfall" / "Start Waterfall" (`MNUWaterfall`) of the main window's Tools menu: on the
// Analyzer tab it asks for a recording under the name in the name box, on the Sweeps Archive
// tab it hides the main window and shows the waterfall window to browse the stored measures.

namespace waterfall {

void MNUWaterfallClick();

/// Connects the menu item to its command (once, at the main window's load).
void CollegaMenuWaterfall();

} // namespace waterfall
