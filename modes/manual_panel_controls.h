#pragma once

// The Manual tab's buttons and boxes that its handlers serve: the Analyzer button, the step
// buttons and the step box, and the connection of these and of the display handlers
// (modes/analyzer_controls.h) to the window's controls.

#include <cstdint>

namespace modes {

/// The Analyzer range that the Analyzer button keeps centred on the Manual frequency within
/// the lowest start and the highest stop (MHz): an end beyond its limit is put on the limit
/// and the other end mirrored about the frequency; only the first end found beyond is
/// corrected.
void CentraGammaSuFreqMa(double freqMaMHz, double& startMHz, double& stopMHz, double startMinMHz,
                         double stopMaxMHz);

/// The Analyzer input for a range on the LT52 and the OEM models: radiated when an end lies
/// above 30.1 MHz, conducted unless both lie at or above the crossover `sogliaMHz` (compared as
/// Singles), else the input `attuale` stays.
int16_t IngressoAnPerGamma(double startMHz, double stopMHz, int16_t attuale, float sogliaMHz);

/// "Tune Analyzer @": the Analyzer mode on a range centred on the Manual frequency, as wide as
/// the current IF bandwidth's step times its span factor, with that bandwidth chosen for it.
void CMBAnalyzer_Click();

/// The step buttons: item 0 ("+") one step up, any other ("-") one step down.
void CMBFrequencyPM_Click(int16_t indice);

/// Connects the Manual tab's handlers to the window's controls; run once by the window after
/// it has registered itself.
void CollegaControlliManual();

} // namespace modes
