#pragma once

// Painting the spectrogram: each cell of a band two gradient-filled triangles between the four
// levels at its corners, cells narrower than a pixel merged into the next painted one (which
// takes the larger corner levels, so that a narrow peak stays visible); the full redraw band by
// band, the recording strip, and the shift through the off-screen picture that paints only the
// bands a new trace or a scroll uncovers.

#include "waterfall/spectrogram/colour_scale.h"

#include <cstdint>

namespace platform {
class PictureBox;
}

namespace waterfall {

class FrmWaterfall;

/// The margins of the spectrogram's picture, pixels.
inline constexpr int MargineSinistroWF = 35;
inline constexpr int MargineDestroWF = 10;
inline constexpr int MargineAltoWF = 20;
inline constexpr int MargineBassoWF = 20;
/// The bands of the recording strip.
inline constexpr int BandeStrisciaWF = 10;

/// A cell narrower than a pixel, carried to the next cell of its band.
struct CellaPendenteWF {
    bool attiva = false;
    int x1 = 0;
    float livelli[4] = {0, 0, 0, 0}; ///< top-left, top-right, bottom-left, bottom-right
    /// The levels and colours of the last painted cell's right corners (top, bottom): most
    /// often the next cell's left ones.
    bool destriNoti = false;
    float livelliDestri[2] = {0, 0};
    StopColoreRec coloriDestri[2];
    /// The right edge of the last column seen (the next column's left edge), and the band's
    /// top and bottom, worked out once.
    int32_t ultimaColonna = -2;
    int ultimoX2 = 0;
    bool bordiBandaNoti = false;
    int y1 = 0;
    int y2 = 0;
};

/// `DisegnaCellaWF2D`: the cell of point `punto` between trace rows `riga` and `riga` + 1,
/// column `colonna` of the zoom window, painted as band `banda` (between y = 20 + b * ys and
/// 20 + (b + 1) * ys, a pixel lower with `unPixelGiu`). The right edge of a trace's last point
/// repeats that point's levels.
void DisegnaCellaWF2D(int32_t banda, int32_t riga, int32_t punto, int32_t colonna,
                      platform::PictureBox& target, CellaPendenteWF& pendente, float xs, float ys,
                      bool unPixelGiu);

/// One band over the zoom window, then the target refreshed.
void DisegnaBandaWF2D(int32_t banda, platform::PictureBox& target, float xs, float ys,
                      bool unPixelGiu);

/// `RidisegnaWF2D`: the whole spectrogram from the file, then the frame and the axes.
void RidisegnaWF2D(FrmWaterfall& w, bool azzeraPunti);
/// `DisegnaPrimaBandaWF2D`: the recording's second trace, the first band of the strip.
void DisegnaPrimaBandaWF2D(FrmWaterfall& w, bool azzeraPunti);
/// `AggiungiTracciaWF2D`: a new trace of the recording, or the scroll bar moved.
void AggiungiTracciaWF2D(FrmWaterfall& w, bool azzeraPunti);
/// `PulisciPictWF2D`: the spectrogram cleared to the background colour.
void PulisciPictWF2D(FrmWaterfall& w);

/// The background, text and grid colours of the current colour set.
int32_t ColoreSfondoWF();
int32_t ColoreTestoWF();
int32_t ColoreGrigliaWF();

} // namespace waterfall
