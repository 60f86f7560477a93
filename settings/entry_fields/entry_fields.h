#pragma once

// The main window's numeric entry boxes: the Manual frequency `TBFreqMa`, the Manual hold time
// `TBHoldTimeMa`, the generator level `TBLevel` and the tracking-generator frequency `TBTGFreq`,
// which become receiver settings, and the Manual max-hold time `TBMaxHoldMa` and data-log loop
// time `TBTimeLoopDataLog`, whose appliers the Manual mode gives. A box whose text changed is
// painted light red until its value is applied (Enter, leaving the box, or the on-screen keypad
// on a double click); the applier clamps the value, shows it, stores it, saves the working
// panel and queues it where the receiver uses it.

#include <cstdint>

class XPText;

namespace settings {

/// The light red of a box whose text has not been applied yet.
inline constexpr int32_t ColoreBoxModificato = 0x8080FF;

/// The Manual frequency was just applied from the keypad or with Enter: the focus loss that
/// follows applies nothing.
inline int16_t FreqMaGiaApplicata = 0;
/// The next receiver-configuration read rebuilds the receiver-dependent controls (set by Enter
/// in `TBFreqMa`).
inline int16_t RiconfiguraRichiesta = 0;
/// The Manual max-hold counter, zeroed by a hold-time change once the mode has started.
inline int32_t ContatoreMaxHoldMa = 0;

/// The generator level of `TBLevel`, clamped to the generator limits of the tab (`runSweep`
/// when the sweep run sets it), stored, saved and queued.
void VariazioneLevelParCom(bool runSweep);
/// The tracking-generator frequency of `TBTGFreq`, clamped to 0.00001-50 MHz.
void VariazioneTGFreqParCom();
/// The hold time of `box` as the Analyzer (Analyzer tab) or Manual (Manual tab) hold time.
void VariazioneHoldTimeParCom(XPText& box);

/// Connects the six boxes' events on the registered main window (the boxes it lacks are
/// skipped).
void CollegaCampiImmissione();

} // namespace settings
