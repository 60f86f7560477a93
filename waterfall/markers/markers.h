#pragma once

// The trace marker of the waterfall window: the row helpers over the trace list, the 2-D
// marker on the spectrogram and the 3-D marker on the projected model, the list row under the
// pointer, the symbols, the row keys of both views, and the handlers of the trace list, of
// "Marker" and of the spectrogram's mouse and marker keys. Its readouts `LBLev` and `LBFreq` are
// label controls.

#include <cstdint>

namespace platform {
class PictureBox;
}

namespace waterfall {

class FrmWaterfall;

/// `MarkerVisibileWF`: the value of "Marker".
inline int16_t MarkerVisibileWF = 0;
/// `MarkerAttivoWF`: the marker may follow the pointer.
inline int16_t MarkerAttivoWF = 0;
/// `PosXMarkerWF2D`, `PosXMarkerWF3D`: the last x given to each marker, pixels.
inline float PosXMarkerWF2D = 0;
inline float PosXMarkerWF3D = 0;
/// `ColonnaMarkerWF`: the marked point of the trace.
inline int32_t ColonnaMarkerWF = 0;
/// `FreqMarkerWF`: the marked frequency, MHz.
inline float FreqMarkerWF = 0;
/// `VerticeMarkerWF3D`: the marked element of `PuntiSchermoWF3D`.
inline int32_t VerticeMarkerWF3D = 0;

inline constexpr int32_t ColoreMarkerWF = 128;

/// `DetIndiceRigaMarkerWF`: the marked row, from the list's leading digits.
int32_t DetIndiceRigaMarkerWF(FrmWaterfall& w);
int32_t DetNumeroRigaMarkerWF(FrmWaterfall& w);
/// The trace number the list's text starts with.
int32_t NumeroTracciaMarkerWF(FrmWaterfall& w);

/// `PosizionaMarkerWF2D`: direction 0 (pointer or refresh), -1 or +1 (one point).
void PosizionaMarkerWF2D(FrmWaterfall& w, float& x, int16_t direzione);
void PosizionaMarkerWF3D(FrmWaterfall& w, float x);
/// `PosizionaMarkerInFeInT`: the list row under the pointer's y.
void PosizionaMarkerInFeInT(FrmWaterfall& w, float y);
/// `ColoraMarkerWF`: kind 0 the triangle, any other the cross.
void ColoraMarkerWF(platform::PictureBox& p, int16_t tipo);

void CBXMarkerClick(FrmWaterfall& w);
void CBXMarkerKeyDown(FrmWaterfall& w, int tasto);
void CHKMarkerChange(FrmWaterfall& w);
/// The marker keys of `PictWF2D` (the marker on): a point left or right, a row or a page.
void TastiMarkerWF2D(FrmWaterfall& w, int tasto);
/// The row keys of the trace list on a picture (up, down, a page up or down), paging the traces
/// past the list's ends; `seleziona` marks a row in the picture's view.
void RigheMarkerWF(FrmWaterfall& w, int tasto, platform::PictureBox& picture,
                   void (*seleziona)(FrmWaterfall&, int));
/// "Save Trace " and the marked trace's number.
void CaptionSalvaTracciaWF(FrmWaterfall& w);

/// Connects the trace list, "Marker" and the spectrogram's mouse release.
void CollegaMarkerWF(FrmWaterfall& w);

} // namespace waterfall
