#pragma once

// The Manual max-hold time, the max-hold tooltip of the bars, and the Manual and Sweep
// members of the hold-time progress bars.

#include <QString>

namespace modes {

/// The Manual member of the hold-time bars, fed with the reply text of each reading.
void AggiornaPBGrandiHTMa(const QString& risposta);

} // namespace modes
