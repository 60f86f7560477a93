#pragma once

// A TQ60 or TQ70 streams the Analyzer and the sweep only over USB: on a serial link those tabs
// are refused before anything is sent.

#include <cstdint>

namespace shell {

/// True in `rifiuto`, after telling the operator, when a TQ60 or TQ70 on a serial link may not
/// run the current tab of the registered window ("/NOCONTROLRS232" lets it run).
void ControllaRS232ConTQ(int16_t& rifiuto);

} // namespace shell
