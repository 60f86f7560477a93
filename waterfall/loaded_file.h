#pragma once

// What the readers of a waterfall file leave for the views: the shown file's header fields, the
// settings of the loaded traces, their levels as floats and as 16-bit values (hundredths of the
// display unit), the points-reduction factors and the colour window. Global for the run, as the
// views and the exports share them; `AzzeraFileCaricatoWF` empties them (tests).

#include "waterfall/wfa_file.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace waterfall {

/// N of the current file.
inline int32_t UltimoPuntoFileWF = 0;
/// Decimal digits of the file's trace count: the width trace numbers are padded to.
inline int16_t CifreTracceWF = 0;
inline double FreqStartWF = 0; ///< MHz
inline double FreqStopWF = 0;  ///< MHz
inline float PassoFreqWF = 0;  ///< MHz, the file's step
/// MHz between displayed points: the file's step times the reduction factor.
inline float PassoVisWF = 0;
inline int16_t RBWAccoppiataWF = 0;
inline QString TestoRBWWF;
inline QString TestoFWWF;
inline QString TestoSWWF;
/// Hundredths of dBm.
inline int32_t LivMinFileWF = 0;
inline int32_t LivMaxFileWF = 0;
/// The frequency label mask ("0.000" for a step of 0.025 MHz).
inline QString FormatoFreqWF;

/// The colour window, hundredths of the display unit; the lower end below the upper.
struct FinestraColoriRec {
    int32_t Inferiore = 0;
    int32_t Superiore = 0;
};
inline FinestraColoriRec FinestraColoriWF;

/// The settings of the loaded traces by load slot; sized by the caller.
inline std::vector<InfoTracciaWFRec> InfoTracceWF;
/// The levels of the loaded traces, one whole row each, in load order; an empty point is 0.
inline std::vector<float> LivTracceWF;
inline std::vector<int16_t> LivTracceIntWF;
/// The points-reduction factors, one per value of `SliderPuntiTraccia`.
inline std::vector<int32_t> PassiPuntiWF;
/// Points per trace of the last trace loaded with reduction.
inline int32_t PuntiRidottiWF = 0;

/// Offset of the chosen level unit, hundredths of dB: the shown level is the stored dBm level
/// less it (dBµV -10700).
inline float OffsetUnitaWF = 0;
/// Name of the chosen unit.
inline QString NomeUnitaWF;

/// Full path of the shown measure.
inline QString PercorsoMisuraWF;

void AzzeraFileCaricatoWF();

} // namespace waterfall
