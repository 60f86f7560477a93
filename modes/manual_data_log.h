#pragma once

// The Manual data log "Log_Data_Manual.txt" in the program folder.

namespace modes {

/// Appends one record: the heading line when it is due, then the value line.
void SalvaFileLogDataManual();

} // namespace modes
