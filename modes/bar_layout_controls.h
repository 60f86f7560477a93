#pragma once

// The Manual bar layout on the window: one detector's controls hidden, sized and placed.

#include <cstdint>

namespace modes {

/// Lays out `count` bars from `margine` pixels on, for the filter mode.
void SistemaNBarre(float margine, int16_t modoFiltro, int16_t count);
void NascondiDetMaNonUsati(int16_t id);
/// The widths of the bar, its strips and its labels made even.
void DimensionaBarreEdEtichette(int16_t id);
/// The bar centred on `centroX` with its strips, tick picture and labels around it.
void PosizionaBarreEdEtichette(double centroX, int16_t id);

} // namespace modes
