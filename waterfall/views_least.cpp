/*
 * Answers the window's calls with bodies that are empty except for two: `VisualizzaWF3D` runs the
 * complete spectrogram preparation, and `DetIndiceRigaMarkerWF` reads the selected row from the
 * list. No state is kept here.
 */
#include "waterfall/views_least.h"

#include "waterfall/spectrogram/preparation.h"
#include "waterfall/window/frm_waterfall.h"

namespace waterfall {

void VisualizzaWF3D(FrmWaterfall& w, bool azzera) {
    PreparaTracceWF2D(w, azzera, ModoCaricoWF::Completo);
}

void AzzeraVerticiWF3D() {}
void CostruisciSegmentiWF3D() {}
void InizPosWF3D(FrmWaterfall&) {}
void ImpostaAssiXYZWF3D() {}
void ImpostaColoriWF3D(FrmWaterfall&) {}
void DisegnaWF3D(FrmWaterfall&) {}
void AzzeraVistaWF3D() {}
void EseguiZoomWF3D(FrmWaterfall&, int16_t) {}
void ApplicaOpzioniWF3D(FrmWaterfall&) {}
void AzzeraPosizioneWF3D(FrmWaterfall&) {}
void ColoraMarkerWF(FrmWaterfall&) {}
void PosizionaMarkerWF2D(FrmWaterfall&, float&, int16_t) {}
void PosizionaMarkerWF3D(FrmWaterfall&, float) {}

// Callers must be ready for -1, which Qt's `currentIndex` gives when nothing is selected.
int32_t DetIndiceRigaMarkerWF(FrmWaterfall& w) {
    return w.CBXMarker->currentIndex();
}

void VisualizzaDatiTracciaWF(FrmWaterfall&, int32_t) {}
void ChiudiFrmWFTime() {}

} // namespace waterfall
