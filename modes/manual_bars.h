#pragma once

// The Manual bar meters on `ScalePict`: which detectors get a bar, the layout, the shared
// level scale with its ticks and labels, the drawing of one reading, and the limit marks.
// The pieces stand in bar_layout, bar_scale and bar_ticks, bar_drawing, bar_limit_marks and
// manual_filter; their state in manual_bar_state.h (the infinite max hold among it).

#include "modes/manual_bar_state.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace modes {

/// Filter mode of the Manual IF bandwidth: 1 a CISPR 200 Hz, 9 kHz or 120 kHz filter (every
/// detector), 2 the CISPR 1 MHz filter (no QPeak), 3 any other bandwidth (no QPeak, no Rms-Avg).
int16_t FiltroRead();

/// The detectors that get a bar for `modoFiltro`, in bar order; another mode leaves `ids`.
/// Restarts the infinite max hold when the settings asked for it.
void DeterminaIDDetSelMa(std::vector<int16_t>& ids, int16_t modoFiltro);

/// The whole layout of the bars, their labels and the data log's column heading.
void SistemaBarreEdEtichette();
/// The max-hold value label of bar `id` shown or hidden, the value labels sized for it.
void VisualizzaLBMaxHold(int16_t id);
/// The value labels of all six bars stacked from the bottom of `ScalePict`.
void TopLbValMa();

/// The shared level scale: bar heights, tick step, tick labels and tick marks. After a link
/// failure reading the attenuation the scale stays as it was.
void PosizionaLBETaccheProrogressBar();

/// Draws one reading of detector `id`. `valore` (the max-hold value) comes back with the unit
/// offset and the factor added; `precedente` is the value passed at the previous reading.
/// `lettura` -1000 is a field without a value.
void DisegnaProrogressBar(float& valore, float& precedente, float lettura, int16_t id, int16_t span,
                          int16_t base, int16_t att, bool ridisegna, bool impulso);

/// Level (dB, with the unit offset) and description of limit lines 1 and 2 at the Manual
/// frequency, written by the limit marks and read by the max-hold tooltip.
inline std::array<float, 2> LivLimMa{};
inline std::array<QString, 2> DescrLimMa;

} // namespace modes
