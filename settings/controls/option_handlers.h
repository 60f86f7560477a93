#pragma once

// Handlers of the main window's option controls of the receiver settings: the detector
// options of the Analyzer and of Manual, and the preamplifier, preselector, pulse-limiter,
// RF-output and tracking options. Each stores its value in `core::g::ParComuniRec`, saves the
// working panel and queues {slot, value}; the running mode sends it later. The shell connects
// them to the controls' signals: `...Change` to the first event (every change of value, also
// from code), `...Click` to the second (the operator's action).

#include <cstdint>

namespace settings {

/// `OPTDetector`(i): the Analyzer detector; queues i + 1.
void OPTDetectorClick(int16_t indice);
/// `OptDetManual`(i): the Manual detector; queues i and then saves.
void OptDetManualClick(int16_t indice);

/// The first events run the second outside the Sweeps Archive tab and do nothing else,
/// but `OptRFOutChange`, which also warns about the ZF27 and silences the TQ70 generator.
void OptPreAmpChange();
void OptPreAmpClick();
void OptPreselChange();
void OptPreselClick();
void OptPulseLimChange();
void OptPulseLimClick();
void OptRFOutChange();
void OptRFOutClick();
void OptTrackingChange();
void OptTrackingClick();

} // namespace settings
