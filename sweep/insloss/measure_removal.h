#pragma once

// Removing the measure an operator gave up in the insertion-loss report: its folder below
// Sweep/ with the files of its Sub_Measure, Limits and Factors folders, nothing else.

#include <QString>

namespace sweep {

/// Deletes the files of `cartellaSweep` + `cartellaMisura`, of its three sub-folders, those
/// folders and the measure folder, every error ignored. A folder name that resolves to the
/// Sweep folder itself or outside it removes nothing and is logged; a sub-folder that is a
/// link is left alone. False when it refused.
bool CancellaCartellaMisura(const QString& cartellaSweep, const QString& cartellaMisura);

} // namespace sweep
