#pragma once

// Limit lines on the sweep graph, whose frequency axis is logarithmic: a limit interpolated in
// log frequency is straight there and drawn point to point; one interpolated linearly bends and
// is drawn from equal steps. The sweep view's five limit selectors draw from their own slots
// (`tables::SlotLimiteSweep`), never from the factors'.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
class PictureBox;
}

namespace graph {

/// The sweep graph's level window, 1/100 dB: the reference level at the top (plus the
/// level-axis offset), the dynamics below it.
struct FinestraLivelli {
    float top = 0;
    float bottom = 0;
};
FinestraLivelli FinestraLivelliSweep();

/// A corner of a limit drawn point to point: frequency (Hz) and display level.
struct PuntoLimiteSweep {
    float freqHz = 0;
    int16_t level = 0;
    bool hasLimit = false;
    bool operator==(const PuntoLimiteSweep&) const = default;
};
/// The corners of the slot's line within [fmin, fmax] (Hz): its points there, the ends
/// interpolated at fmin and fmax where the table runs past them; empty when the table starts
/// above fmax. Levels shifted by the unit's offset (dB).
std::vector<PuntoLimiteSweep> PuntiLimFacSweep(int16_t slot, float fminHz, float fmaxHz,
                                               float offsetUnitaDb);

/// Draws the slot point to point between fmin and fmax (Hz) in limit colour `colore`, two
/// pixels wide, clipped to the sweep graph's level window (the caller's window is kept);
/// redraws the border unless `CHKLock` is ticked.
void DisegnaLimFacSweep(int16_t slot, platform::PictureBox& pict, float fminHz, float fmaxHz,
                        int16_t colore);

/// Draws limit i (0..4) from `NPuntiGraf` equal steps over [start, stop] (MHz) in limit colour
/// `colore`, leaving out segments with an end without limit, then the border.
void VisualizzaLimiteLin(int16_t limite, double startMHz, double stopMHz, int16_t colore);

/// Each limit whose selector `ChkLimit`(i) is ticked: the file named in `ComboLimit`(i) loaded
/// into the selector's slot and drawn over the graph's span in colour i. A limit whose file
/// cannot be loaded draws nothing.
void VisualizzaLimitiSweep();

/// A scan-table row's limit: unless the name is "NONE" or empty or `abilitato` is not 1, its
/// file loaded into slot 1 and drawn as selector 0's limit, in colour `colore`.
void VisualizzaLimiteSweep(const QString& nome, int16_t abilitato, int16_t colore);

/// Point k (0..201) of a slot: frequency (Hz) and level (1/100 dB); none outside the tables.
struct PuntoLimFac {
    float freqHz = 0;
    int16_t livello = 0;
};
std::optional<PuntoLimFac> LeggiPuntoLimFac(int16_t slot, int16_t k);

} // namespace graph
