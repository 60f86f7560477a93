#pragma once

#include "tools/rxsim/testing/rxsim_process.h"

#include <QString>

namespace rxlink::testing {

/// A clean program for a test against the receiver emulator: the records back to their start,
/// the program folder in folder, no command-line switch, no log written yet, the real link in
/// place of the scripted one, and the link's hooks registered.
void PreparaLinkReale(const QString& folder);

/// Points serial port COM1 at the emulator's pseudo-terminal and selects the serial link.
void CollegaRxSimSuCOM1(rxsim::testing::RxSimProcess& sim);

} // namespace rxlink::testing
