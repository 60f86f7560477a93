#pragma once

// Creating and removing folders and files where a failure changes nothing for the caller: the
// folder is there already, the file is gone already, or the next step reports the problem.

#include "platform/file_names.h"

#include <QString>

namespace core {

/// Creates the folder and any missing parents; every error is ignored.
void CreaDirSenzaErrori(const QString& folder);
/// Removes the folder when it is empty; every error is ignored.
void CancellaDirSenzaErrori(const QString& folder);
/// Deletes the files of folder that match pattern; every error is ignored. Only the pieces the
/// caller added with addWild() act as wildcards, so a name from a list, a file, a receiver or
/// the operator deletes only the file of that name.
void CancellaFileSenzaErrori(const QString& folder, const platform::NamePattern& pattern);
/// Deletes exactly the file at path ("*" and "?" have no special meaning); every error is
/// ignored.
void CancellaFileSenzaErrori(const QString& path);

} // namespace core
