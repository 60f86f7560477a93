#pragma once

// The USB link of a test played by the receiver emulator: while `LinkTypeRx` is 1, every link
// operation goes to the emulator's pseudo-terminal, so that what only works over USB can be
// tried against it.

#include "tools/rxsim/testing/rxsim_process.h"

namespace rxlink::testing {

/// Selects the USB link and relays it to the emulator until `ScollegaRelayUSB`, or the next
/// `PreparaLinkReale`.
void CollegaRxSimSuUSB(rxsim::testing::RxSimProcess& sim);
void ScollegaRelayUSB();

} // namespace rxlink::testing
