#include "modes/manual_max_hold.h"

// Placeholder body while the max hold is written.

namespace modes {

void AggiornaPBGrandiHTMa(const QString&) {}

} // namespace modes
