#pragma once

// The Sweep tab's generator brought in line with the connected receiver before a run: the
// models without a tracking generator get it switched off, and a ZF27 front end ties tracking
// to the RF output.

namespace sweep {

/// OEM 60 units, the OEM editions and the TQ60 have no generator for a sweep (the JN55F has
/// one); on every other receiver the frame shows the RF-output setting again.
void AllineaGeneratoreSweep();
/// The front end's rules for the generator; false when the operator cancels the ZF27's
/// RF-output warning.
bool AllineaFrontEndSweep();

} // namespace sweep
