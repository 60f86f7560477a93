#pragma once

// A measure folder copied or moved between the archive and another place so that it is never
// split: the whole copy is built under a folder of passage beside its destination (on the
// destination's file system), synced, and renamed into place in one step; only then, when
// moving, do the source's files go. A program killed at any moment leaves the measure whole
// at the source, at the destination, or at both.

#include "core/guarded_removal.h"

#include <QString>

namespace archive {

/// Puts a copy of the measure folder `sorgente` at `destinazione`: the ordinary files of the
/// folder and of its three known sub-folders, each with its source's modification time. A
/// destination that exists is replaced as a clearing would leave it: its ordinary files and
/// those of its three sub-folders go, everything else of it (another sub-folder, a hidden
/// file, a link) is carried into the new folder; a link in the destination's place goes as
/// the link. Moving (`muovi`), the source's copied files are then deleted, its header first,
/// and its three sub-folders and the folder itself removed when that empties them. Removals
/// act only inside `areaSorgente` and `areaDestinazione`. False, with the path and cause in
/// `errore`, when the copy could not be made whole or put in place: nothing has changed then.
bool PortaCartellaMisura(const QString& sorgente, const core::AreaRimozione& areaSorgente,
                         const QString& destinazione, const core::AreaRimozione& areaDestinazione,
                         bool muovi, QString& errore);

} // namespace archive
