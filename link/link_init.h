#pragma once

namespace rxlink {

/// Registers what the link offers the layers below it (the error display that the error
/// frame's timer calls on an abort). Called once at start-up, before any window shows.
void InizializzaHookLink();

} // namespace rxlink
