#pragma once

// The records that the program keeps in files of Panels/ and saves at every change: from the
// start until its record's load, none is saved. Before its load a record holds no value of the
// operator's, and saving it would wipe the file it stands for.

#include <QString>

namespace core::g {

/// One flag per record: set when the start-up begins, cleared by the record's load (also when
/// the load creates the file). All clear after `core::g::Reset()`, outside a start.
struct AwaitingLoadRec {
    bool options = false;   // `ParStandRec`, Untitled.EPN
    bool panel = false;     // `ParComuniRec`, Untitled.EAM
    bool scanTable = false; // `ScanTabRec`, the scan table's EST file (or a measure's header)
};
inline AwaitingLoadRec AwaitingLoad;

} // namespace core::g

namespace core {

/// The start-up begins: every record awaits its load.
void AwaitStartupLoads();

/// False, with the refused save of path logged, while the record awaits its load.
bool MaySaveRecord(bool awaitingLoad, const QString& path);

} // namespace core
