#pragma once

// Replacing an output file in one step: the new content is written into a temporary file of
// its own beside the target and renamed over it, so that whatever ends the program meanwhile,
// the target is either the old file or the new one whole.

#include <QString>

namespace reports {

/// A new, empty file of a unique name in the folder of `target`, created exclusively (no other
/// writer shares it); empty when the folder takes no new file.
QString CreaTemporaneoAccanto(const QString& target);

/// Renames `temporaneo` over `target`. A target that exists gives the new file its permission
/// bits and, with `mantieniOrari`, its access and modification times (a creation time cannot be
/// set on Linux); a new target gets the bits of any new file. False, and the temporary removed,
/// when the rename fails.
bool SostituisciFile(const QString& temporaneo, const QString& target, bool mantieniOrari);

} // namespace reports
