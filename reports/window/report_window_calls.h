#pragma once

// What the main window calls of the report windows: whether the archive selection can make a
// report (closing the window when it cannot), the open window rebuilt after a change of the
// shown sweep, its closing, and the opening by the File menu's report items.

#include <cstdint>

namespace reports {

/// One measure marked (or the mast-table envelope pair) with a limit line enabled, and no
/// locked comparison; otherwise the window is closed.
int16_t ControllaFrmReport();
/// The same for the two-limit window.
int16_t ControllaFrmReportDSD();
/// The open report window's columns and rows built again; with both limit boxes cleared it
/// closes.
void RicompilaReport();
/// The open report window closed by the program.
void ChiudiReport();
/// `MNUReport`(i): 0 the one-detector window, 1 and 2 the two-limit window's two layouts.
void MNUReportClick(int16_t indice);

} // namespace reports
