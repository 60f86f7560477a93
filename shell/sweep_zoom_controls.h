#pragma once

namespace shell {

class MainForm;

/// The sweep-view zoom's controls: the lines `LineZoom`(0..1) and their labels `LBZoom`(0..1)
/// on `MainPict`, and the scroll bar `SBZoomSweep` beside it, all hidden until a zoom shows
/// them. Runs after `MainPict` exists.
void CreateSweepZoomControls(MainForm& form);

} // namespace shell
