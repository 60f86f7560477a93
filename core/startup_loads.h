#pragma once

// The records that the program keeps in files of Panels/ and saves at every change: from the
// start until its record's load, none is saved. Before its load a record holds no value of the
// operator's, and saving it would wipe the file it stands for.
//
// A save that fails during the start (a full or read-only disk) does not stop it: the record is
// kept in memory, and at the start's end one message names every record that could not be
// saved. Such a record is tried again at each of its saves, a failure only logged, until one
// succeeds; the operator can meanwhile reach the archive and delete measures.

#include "platform/atomic_file.h"

#include <QString>
#include <QStringList>

namespace core::g {

/// One flag per record: set when the start-up begins, cleared by the record's load (also when
/// the load creates the file). All clear after `core::g::Reset()`, outside a start.
struct AwaitingLoadRec {
    bool options = false;   // `ParStandRec`, Untitled.EPN
    bool panel = false;     // `ParComuniRec`, Untitled.EAM
    bool scanTable = false; // `ScanTabRec`, the scan table's EST file (or a measure's header)
};
inline AwaitingLoadRec AwaitingLoad;

/// The record files whose save failed during the start.
struct UnsavedRecordsRec {
    /// From the start's beginning until its end (the first mode entered).
    bool starting = false;
    /// Failed during the start, told at its end.
    QStringList untold;
    /// Told to the operator: a failed save of theirs is logged only.
    QStringList kept;
    /// The first failure's cause ("Disk full" ...).
    QString cause;
};
inline UnsavedRecordsRec UnsavedRecords;

} // namespace core::g

namespace core {

/// The start-up begins: every record awaits its load.
void AwaitStartupLoads();

/// False, with the refused save of path logged, while the record awaits its load.
bool MaySaveRecord(bool awaitingLoad, const QString& path);

/// A record save of path failed: true (logged, the record kept in memory) during the start and
/// for a record already told; false when the caller is to ask Retry or Cancel.
bool KeepUnsavedRecord(const QString& path, const platform::WriteResult& result);
/// A record of path was saved: it is on disk again.
void RecordSaved(const QString& path);
/// The start's end: the one message of every record it could not save, if any.
void EndStartup();

} // namespace core
