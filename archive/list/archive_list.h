#pragma once

// The archive's list in the main window: the measure folders of Sweep/ sorted into
// `CBXSweepsArchive` (with the tip when that takes long), the first folder made current after
// an import, and the check that the current measure holds results.

namespace archive {

/// The combo emptied, the list rebuilt and sorted and put into it; past 2.0 s, once the main
/// window has been activated and with "Check Sweep Archive Size" on, the tip that points to
/// the export.
void CompilaCBXSweepsArchive();

/// The first folder of Sweep/ (listing order) becomes the current measure; none changes
/// nothing.
void ControllaEsistenzaMeasIE();

/// True when the current measure folder holds a main result file (*.RS*). Otherwise false,
/// and a folder without results in its Sub_Measure folder either is cleared: its files and
/// those of Sub_Measure go, then Sub_Measure and the folder when empty (Limits and Factors
/// stay). A folder with results only in Sub_Measure, or one that holds another measure's
/// header, stays as it is (and false).
bool ControlContenutoDirMeasSweep();

} // namespace archive
