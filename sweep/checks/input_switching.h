#pragma once

// The conducted/radiated input of the receivers with two RF inputs (the 30P family and the
// LT52, the OEM edition, the TQ60 and TQ70 with "Opt.1"), chosen from the frequency about to be
// measured and switched only when needed.

#include <cstdint>

namespace sweep {

/// The sweep run, for every pass of every row, before the row's definition is written: a stop
/// of 30 MHz or less means conducted, above means radiated. After a switch to radiated the
/// row's minimum attenuation is sent again and the receiver gets 2 s to settle under the notice
/// "Setting up radiated". The start is not looked at; a row index outside 0-9 sends no minimum
/// attenuation.
void SettaCondRad30PSweep(double& start, double& stop, int16_t& riga);

/// The same for a pass of the run: an error frame already on screen stays there through the
/// switch, whose own exchange would clear it while the definition is still being resent.
void SettaCondRadPassoSweep(double start, double stop, int16_t riga);

/// The Manual mast-table measurement, at each new frequency: stops the receiver's sweep, reads
/// its input and switches it without notice or settling time.
void SettaCondRad30PManual(double& frequenza);

} // namespace sweep
