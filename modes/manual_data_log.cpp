#include "modes/manual_data_log.h"

// Placeholder body while the data log is written.

namespace modes {

void SalvaFileLogDataManual() {}

} // namespace modes
