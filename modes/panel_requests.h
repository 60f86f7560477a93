#pragma once

// The panel load and save asked for from the File menu while a loop runs: the menu only raises
// the request, which the Analyzer's trace update serves between two samples and the Manual
// reading between two readings.

namespace modes {

/// A pending load request: cleared, the panel loaded and shown, the grid and limit lines
/// redrawn; `fatto` true. Otherwise `fatto` false.
void CheckLoadAn(bool& fatto);
/// A pending save request: cleared, the panel saved and every Analyzer setting sent again;
/// `fatto` true. Otherwise `fatto` false.
void CheckSaveAn(bool& fatto);

/// A pending load request: cleared, the panel loaded, the receiver's lists rebuilt for the tab
/// and the panel shown (which has the next reading send every setting again).
void CheckLoadMa();
/// A pending save request: cleared and the panel saved.
void CheckSaveMa();

} // namespace modes
