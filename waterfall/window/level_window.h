#pragma once

// The colour window's settings of the waterfall window: the reference level and the colour
// dynamics on their sliders, kept inside -327 .. 327 dB and 2 .. 400 dB so that the window
// never leaves the levels a file holds; the check that enables "Display restore", the restore
// from the snapshot of the load, and the offsets of the level units.

#include <QString>
#include <cstdint>

namespace waterfall {

class FrmWaterfall;

/// What a slider move leaves: the reference level and the dynamics (dB, 2 decimals) and the
/// two sliders' integer values.
struct LivelliWFRec {
    float Riferimento = 0;
    float Dinamica = 0;
    int SliderRiferimento = 0;
    int SliderDinamica = 0;
};

/// The rule of `VariazioneTBWF` on the two slider values: `quale` 0 when the reference slider
/// moved, 1 when the dynamics slider did.
LivelliWFRec VariazioneLivelliWF(int16_t quale, int sliderRiferimento, int sliderDinamica);

/// "Ref. Level <r> [dB]" and "Dynamic <d> [dB]".
QString CaptionRiferimentoWF(float r);
QString CaptionDinamicaWF(float d);

/// `VariazioneTBWF`: applies the sliders to the options record, the sliders and the captions,
/// saves the options file and runs `ControllaVarWF`.
void VariazioneTBWF(FrmWaterfall& w, int16_t quale);
/// `ControllaVarWF`: "Display restore" enabled when the reference level, the dynamics or the
/// next recording's name differ from the copy taken at load.
void ControllaVarWF(FrmWaterfall& w);
/// `RipristinaWF`: the options as the load found them, the shown measure kept.
void RipristinaWF(FrmWaterfall& w);
/// `CalcolaConstGrafWF`: the offset of level unit `indice` (hundredths of dB).
void CalcolaConstGrafWF(int16_t indice);

/// The sliders' ranges, values and captions from the options record (the load).
void ImpostaSliderLivelliWF(FrmWaterfall& w);

/// Saves the options record to the options file.
void SalvaOpzioniWF();

} // namespace waterfall
