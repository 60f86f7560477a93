#pragma once

// The silent normalisation of a scan table as it is loaded: every field of every used row and
// the table-wide fields are brought back to values their fields can hold, with fixed defaults.
// Nothing is shown, marked or refused; the judgement against the receiver comes later.

#include <QString>
#include <cstdint>

namespace core {
struct ScanTabRec;
}

namespace sweep {

/// What the rules read besides the table.
struct AmbienteParSweep {
    /// The current mode tab (core::mainwin::Tab...); any tab but Sweeps Archive and Sweep
    /// leaves the preamplifier alone.
    int16_t tab = 0;
    /// The receiver's longest hold time, ms.
    int32_t holdTimeMax = 0;
    /// The ancillary selection of the general settings; 5 is the mast-table.
    int16_t accessorio = 0;
    /// The program folder, ending with "/": its "Limits/" holds the limit files.
    QString dirBase;
};

/// Corrects `tab` in place. Creates the Limits folder when it is missing; a limit name without
/// a file there (letter case aside) becomes "NONE", enabled or not.
void ControllaParSweep(core::ScanTabRec& tab, const AmbienteParSweep& ambiente);

/// The same on the program's scan table, with the current tab, the connected receiver's
/// hold-time limit, the general settings and the program folder.
void ControllaParSweep();

} // namespace sweep
