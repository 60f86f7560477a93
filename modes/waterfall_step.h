#pragma once

// The Analyzer loop's step of the waterfall recorder.

#include <cstdint>

namespace modes {

/// One waterfall step before a sweep (`stato` and `conteggio` are the recorder's, kept by the
/// loop): true when the loop must send the sweep request itself, false when the step already
/// purged the input and sent "#SAGO*". Until the waterfall is built nothing is recorded and the
/// loop always sends its own request.
bool EseguiWFAnalyzer(int16_t& stato, int32_t& conteggio);

} // namespace modes
