#pragma once

// The sweep-view zoom's arithmetic as functions of values: the wheel-zoom window, the scroll
// bar's range and the shift it makes, and the rows of the two zoom-line labels. Frequencies
// in MHz unless a name says Hz.

#include <cstdint>

namespace graph {

struct FinestraMHz {
    double min = 0;
    double max = 0;
    bool operator==(const FinestraMHz&) const = default;
};

/// f rounded to the decimals of `passo` (as its default text writes it), read back as the
/// number the original's Format/Val round trip gives.
double ArrotondaAlPasso(double f, double passo);

/// The mode-A window: the whole span [lo, hi] divided by `fattore`, centred on the pointer
/// frequency and moved, keeping its width, to lie inside the span; rounded to `passoMin`.
FinestraMHz FinestraZoomRotella(double puntatoreHz, FinestraMHz span, double fattore,
                                double passoMin);

/// The scroll bar's map onto the drawn span.
struct ScrollZoomMap {
    /// MHz per scroll unit.
    double passo = 0;
    int32_t nPos = 0;
    int32_t min = -32768;
    int32_t max = -32768;
    /// The value that shows the window's lower end.
    int32_t valore = -32767;
};
/// `passoMin` is doubled until the positions fit the 16-bit bar. A step that is not positive
/// (no range drawn) maps the span onto the whole bar instead of looping for ever.
ScrollZoomMap MappaScrollZoom(FinestraMHz disegnato, FinestraMHz vis, double passoMin);

/// The window after the bar moved from `ultimoValore` to `valore` units of `passo`, cut at
/// the span's ends, the old window back when the cut leaves it empty. `daChange`: the Change
/// event, which moves nothing while `ultimoValore` is 0 and keeps the old upper end where the
/// new one would be below 0; the Scroll event (thumb drag) always moves.
FinestraMHz SpostaFinestraZoom(FinestraMHz vis, int32_t valore, float ultimoValore, double passo,
                               bool daChange, FinestraMHz tot);

/// SmallChange of the bar for scroll size `indice` (0 "X 1", 1 "X 10", 2 "X 100"); another
/// index keeps `attuale`. LargeChange is always 10 x SmallChange.
int32_t SmallChangeZoom(int16_t indice, int32_t attuale);

/// A zoom-line label in the picture's scale (Top its upper edge, y growing upwards).
struct RigaEtichetta {
    double left = 0;
    double width = 0;
    double top = 0;
    double height = 0;
};
/// Which lines must be lengthened to their labels again after a row change.
struct LineeDaAllungare {
    bool iniz = false;
    bool fin = false;
    bool operator==(const LineeDaAllungare&) const = default;
};
/// Touching labels count as overlapping.
bool EtichetteSovrapposte(const RigaEtichetta& e0, const RigaEtichetta& e1);
/// The rows after the start label (`e0`) moved: an overlap on one row lifts it above the
/// other; apart, both go back to the base row above `ymax`.
LineeDaAllungare RigheDopoEtichettaIniz(RigaEtichetta& e0, RigaEtichetta& e1, double ymax);
/// The mirror for the end label (`e1`); nothing at all while both labels share their Left.
LineeDaAllungare RigheDopoEtichettaFin(RigaEtichetta& e0, RigaEtichetta& e1, double ymax);

} // namespace graph
