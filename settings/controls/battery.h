#pragma once

// The battery frame of the main window: `Frmbattery` with the receiver's (or front end's)
// indicator `BAT_VR41` in `FrmbatteryVR41` and the extension unit's `BAT_VX23` in
// `FrmbatteryVX23`. It is refreshed from the receiver's battery reply while a mode runs, kept
// alive while the sweep run waits for the operator, and asked before a mast-table sweep.

#include <QString>
#include <cstdint>
#include <functional>

class Gemlot;

namespace settings {

/// The clock of the battery refreshes, in seconds. Unset, a monotonic clock, so that no change
/// of the wall clock (or midnight) holds the refreshes back; tests put their own in.
inline std::function<double()> OrologioBatteria;

/// Refreshes the battery frame at most every 5 s (at once with `forza`) and only when a text
/// changed, the receiver reports state 1 or `forza` is set. `colore` false draws grey and white.
/// Models without a battery, and a receiver that does not answer, hide the frame.
void VisualizzaBatteria(bool colore, bool forza);

/// One indicator from one battery text: "" leaves it, "***" shows "Charging", a voltage its
/// text and bars (at most 7.2 V red, below 7.9 V green) or "FULL" from 7.9 V.
void VisualizzaBatMacchina(const QString& testo, Gemlot* indicatore, bool colore);

/// Volts to bars: (v - 7) x 10 + 1, a half to the even neighbour (7.2 V gives 3).
int16_t DetLivelloBatteria(float volt);

/// While the sweep run's prompt `FrmMSGBOXAnc` waits for the operator: the battery is
/// refreshed every 5 s (firmware that reports it) until the prompt text has been emptied.
void ConContBatteria();

/// Before a mast-table sweep: false when a battery is low and the operator does not want to
/// continue. Nothing is asked on a TQ60, for another ancillary or older firmware.
bool ControllaBatteriaMT(float releaseFW);

} // namespace settings
