#pragma once

// Creating and removing folders and files where a failure changes nothing for the caller: the
// folder is there already, the file is gone already, or the next step reports the problem. The
// removals are the guarded ones of core/guarded_removal.h inside the area the caller names,
// with their result left aside.

#include "core/guarded_removal.h"
#include "platform/file_names.h"

#include <QString>

namespace core {

/// Creates the folder and any missing parents; every error is ignored.
void CreaDirSenzaErrori(const QString& folder);

/// Removes the folder, inside the area and reached through no link, when it is empty.
void CancellaDirSenzaErrori(const AreaRimozione& area, const QString& folder);
/// Deletes the files of folder (inside the area, reached through no link) that match pattern;
/// a link among them goes as the link. Only the pieces the caller added with addWild() act as
/// wildcards, so a name from a list, a file, a receiver or the operator deletes only the file
/// of that name.
void CancellaFileSenzaErrori(const AreaRimozione& area, const QString& folder,
                             const platform::NamePattern& pattern);
/// Deletes exactly the file at path, inside the area ("*" and "?" have no special meaning).
void CancellaFileSenzaErrori(const AreaRimozione& area, const QString& path);

} // namespace core
