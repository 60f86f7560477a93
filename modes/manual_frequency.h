#pragma once

// The Manual frequency and step: typed, stepped, checked against the receiver's limits (with
// the input switch of the switched-input models), stored and queued.

namespace modes {

/// Applies the text of `TBFreqMa`.
void VariazioneFrequenza();

} // namespace modes
