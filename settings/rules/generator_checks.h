#pragma once

// Checks of the generator frame, of the TQ70 display choice before a sweep and of a
// start/stop frequency pair.

#include <cstdint>

namespace settings {

/// Enables or disables the generator frame `FRMGenerator` for the mode tab and the connected
/// model; True when the frame is usable. On an LT52 or TQ60 (and a front end without the
/// F variant) the stored RF output and tracking are switched off through their controls.
int16_t ControllaImpGen();

/// Before a sweep: a TQ70 gets its display choice at once; any other receiver loses a stored
/// display-off choice with one message.
void ControllaVentolaDisplay();

/// Clamps a start/stop pair (MHz) into the given ranges: a start out of range becomes the
/// start minimum, a stop out of range the stop maximum, and a pair whose stop is not above
/// its start becomes the whole range. Nothing under "/LOADINPUT".
void CoontrolloSSFreq(double& start, double& stop, double startMin, double startMax, double stopMin,
                      double stopMax);

} // namespace settings
