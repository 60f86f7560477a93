#pragma once

// The panel load and save asked for from the File menu while the Analyzer loop runs: the menu
// only raises the request, the trace update serves it between two samples.

namespace modes {

/// A pending load request: cleared, the panel loaded and shown, the grid and limit lines
/// redrawn; `fatto` true. Otherwise `fatto` false.
void CheckLoadAn(bool& fatto);
/// A pending save request: cleared, the panel saved and every Analyzer setting sent again;
/// `fatto` true. Otherwise `fatto` false.
void CheckSaveAn(bool& fatto);

} // namespace modes
