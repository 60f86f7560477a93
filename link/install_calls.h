#pragma once

namespace rxlink {

/// Sets what the link offers the core (the error display that the error frame's timer calls on
/// an abort, the preamplifier menu captions) and the link's own sources of the configuration
/// read and the setting displays. Called once at start-up, before any window shows.
void InstallCalls();

} // namespace rxlink
