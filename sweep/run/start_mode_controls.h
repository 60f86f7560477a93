#pragma once

// The Sweep tab's start choice: the timed start (`ChkTimerSweep` with its delay in
// `TBTimerSweep`) and the trigger levels `ChkTriggerSweep`(0) "Low" and (1) "High". At most one
// start is on; every change is stored in the general settings and saved with the working panel.

#include <QString>
#include <cstdint>

namespace sweep {

/// Raised while one handler changes the other group's boxes, so that their click handlers do
/// nothing meanwhile.
inline int16_t SopprimiClickTrigger = 0;
inline int16_t SopprimiClickTimer = 0;

/// The keypad layout of plain numbers.
inline constexpr int16_t TastieraNumeri = 4;
inline constexpr int16_t RitardoMinimoS = 1;
inline constexpr int16_t RitardoMassimoS = 1800;

/// The delay a text gives: its first comma read as a point, rounded half to even and clamped
/// to 1..1800 s however large; a text that is no number gives 1.
int16_t RitardoDaTesto(const QString& testo);

void ChkTimerSweepClick();
void ChkTriggerSweepClick(int16_t indice);

void TBTimerSweepChange();
void TBTimerSweepDblClick();
/// Enter in the box.
void TBTimerSweepInvio();
void TBTimerSweepLostFocus();
/// Applies the box's text: clamped, shown again with the caret where it stood, stored as the
/// delay and saved.
void VariazioneTBTimerSweep();

/// Connects the handlers above to the controls of the registered main window; a control the
/// window lacks is skipped. Run it once per window.
void CollegaControlliAvvioSweep();

} // namespace sweep
