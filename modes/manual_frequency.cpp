#include "modes/manual_frequency.h"

// Placeholder body while the Manual frequency is written.

namespace modes {

void VariazioneFrequenza() {}

} // namespace modes
