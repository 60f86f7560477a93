#include "modes/manual_factor.h"

// Placeholder bodies while the factors are written.

namespace modes {

void VisualizzaValoreFact(int16_t) {}
void SommaValoreFact() {}

} // namespace modes
