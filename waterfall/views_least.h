#pragma once

// Least forms of the views this window calls but does not build yet: the 3-D model and its
// drawing, the trace marker, the trace information and the level-versus-time window
// ("Waterfall views" builds them). Until then "3D", "Marker" and the Save buttons stay
// disabled, so only the load, the full redraw and the import reach these. `VisualizzaWF3D`
// prepares the traces as the spectrogram does (the sliders, the trace list and the scroll range
// the window needs) and draws nothing; the others do nothing.

#include <cstdint>

namespace waterfall {

class FrmWaterfall;

/// `MarkerVisibileWF`: the marker is on (never, until the marker is built).
inline int16_t MarkerVisibileWF = 0;
/// `MarkerAttivoWF`: the marker may follow the pointer.
inline int16_t MarkerAttivoWF = 0;
/// `PosXMarkerWF2D`: the marker's last x on the spectrogram.
inline float PosXMarkerWF2D = 0;
/// `VistaTempoWF`: the level-versus-time view is on.
inline int16_t VistaTempoWF = 0;
/// `UltimoModoWF3D`: the 3-D drag mode, 1 rotation.
inline int16_t UltimoModoWF3D = 1;

void VisualizzaWF3D(FrmWaterfall& w, bool azzera);
void AzzeraVerticiWF3D();
void CostruisciSegmentiWF3D();
void InizPosWF3D(FrmWaterfall& w);
void ImpostaAssiXYZWF3D();
void ImpostaColoriWF3D(FrmWaterfall& w);
void DisegnaWF3D(FrmWaterfall& w);
void AzzeraVistaWF3D();
void EseguiZoomWF3D(FrmWaterfall& w, int16_t tasto);
/// The 3-D part of "OK": the drag flags from the options and the position readout.
void ApplicaOpzioniWF3D(FrmWaterfall& w);
/// "Default"'s 3-D reset: rotation mode, the starting angles, no offset.
void AzzeraPosizioneWF3D(FrmWaterfall& w);
void ColoraMarkerWF(FrmWaterfall& w);
void PosizionaMarkerWF2D(FrmWaterfall& w, float& x, int16_t direzione);
void PosizionaMarkerWF3D(FrmWaterfall& w, float x);
int32_t DetIndiceRigaMarkerWF(FrmWaterfall& w);
void VisualizzaDatiTracciaWF(FrmWaterfall& w, int32_t slot);
/// Closes the level-versus-time window.
void ChiudiFrmWFTime();

} // namespace waterfall
