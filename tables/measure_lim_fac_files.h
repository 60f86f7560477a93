#pragma once

// A measure keeps copies of the limit and factor files its sweep used, so that it can be redrawn,
// reported and exported after the operator has edited or deleted the originals.

#include <QString>

namespace tables {

/// Rebuilds DirBase + "Sweep/" + measure + "Limits/" from scratch with byte-for-byte copies of
/// the limit files that the used rows of `core::g::ScanTabRec` switch on (limit 1 and limit 2).
/// measure is the measure's folder name ending in "/", as `core::DetDirMeasSweep` gives it. A
/// limit file that is missing, or whose name on disk differs in letter case, is skipped. False
/// when the measure name is no plain folder name or a copy could not be written.
bool CopiaFileLimSweep(const QString& measure);

/// The same for "Factors/", the VSC files of the enabled factor selections 0..6 of
/// `core::g::ParComuniRec`.
bool CopiaFileFacSweep(const QString& measure);

} // namespace tables
