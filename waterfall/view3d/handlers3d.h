#pragma once

// The operator's hands on the 3-D view: drags in the three movement modes (the camera moved,
// or with "Transform  Model" the model itself), the zoom cursor and zoom keys, the marker
// keys (the row keys are the marker's, shared with the spectrogram), the movement options and
// the window's apply step, and the edge timer.

#include <cstdint>

namespace waterfall {

class FrmWaterfall;

/// The drag state.
struct Trascinamento3DRec {
    bool TrascinamentoWF3D = false;
    bool DisegnoInCorsoWF3D = false;
    bool CambioOpzioneWF3D = false;
    int32_t InizioX = 0;
    int32_t InizioY = 0;
    int32_t AttualeX = 0;
    int32_t AttualeY = 0;
};

inline Trascinamento3DRec TrascinamentoWF3D;

void PictWF3DMouseDown(FrmWaterfall& w, int pulsante, double x);
void PictWF3DMouseMove(FrmWaterfall& w, double x);
void PictWF3DMouseUp(FrmWaterfall& w);
void PictWF3DKeyDown(FrmWaterfall& w, int tasto);
/// `EseguiZoomWF3D`: Up one step nearer 1, Down one step nearer 20.
void EseguiZoomWF3D(FrmWaterfall& w, int16_t tasto);
/// The 3-D part of the window's apply step (`OKButton`).
void ApplicaOpzioniWF3D(FrmWaterfall& w);
/// A click on a movement or transform option; `blocca` for the three that take the lock.
void OpzioneWF3DClick(FrmWaterfall& w, bool blocca);
/// "Default"'s 3-D reset: rotation mode, the default angles, no offsets.
void AzzeraPosizioneWF3D(FrmWaterfall& w);
/// The window's load: no drag, zoom 1, the load's tick, rotation mode.
void InizializzaInterazioneWF3D();
void TimerBordoWF3DTimer(FrmWaterfall& w);

void CollegaVista3DWF(FrmWaterfall& w);

} // namespace waterfall
