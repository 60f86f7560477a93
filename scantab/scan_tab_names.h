#pragma once

// The scan-table list of the Sweep tab: the names of the scan-table files of "Panels".

#include <QStringList>

namespace scantab {

/// The scan-table names in the order of `CBXScanTab`; read by the list's handlers.
inline QStringList ElencoScanTab;

/// Fills `CBXScanTab` and `ElencoScanTab` with the names, without extension, of the "EST"
/// files of DirBase + "Panels/", sorted like every file list (by name, or newest first with
/// "Sort by date"). The combo's text stays as it was and nothing is selected; the fill raises
/// no Change.
void CompilaCBXScanTab();

} // namespace scantab
