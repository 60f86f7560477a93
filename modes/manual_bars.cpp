#include "modes/manual_bars.h"

// Placeholder bodies while the bar meters are written.

namespace modes {

int16_t FiltroRead() {
    return 3;
}

void DeterminaIDDetSelMa(std::vector<int16_t>& ids, int16_t) {
    ids = {0, 2, 3};
}

void SistemaBarreEdEtichette() {}
void VisualizzaLBMaxHold(int16_t) {}
void TopLbValMa() {}
void PosizionaLBETaccheProrogressBar() {}
void DisegnaProrogressBar(float&, float&, float, int16_t, int16_t, int16_t, int16_t, bool, bool) {}

} // namespace modes
