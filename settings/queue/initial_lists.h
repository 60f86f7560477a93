#pragma once

// The complete setting lists of the two modes. A mode entry and every full re-initialisation
// request replace the pending-settings queue with one entry per numbered slot of the mode, in
// slot order, each carrying the current value of the general settings; the mode's dispatcher
// then sends them like any other queued change.

#include <QStringList>
#include <array>

namespace settings {

/// The TQ70 pulse generator's repetition frequencies (Hz) by band, A then B. The last entry of
/// each list stands for the isolated pulse.
inline const std::array<QStringList, 2> ListeFreqRipTQ70 = {
    QStringList{"100", "60", "25", "10", "5", "2", "1", "Isolated Pulse"},
    QStringList{"1000", "100", "20", "10", "2", "1", "Isolated Pulse"}};

/// Replaces `CodaImpRx` with the 31 Analyzer entries (slots as the Analyzer entry numbered
/// them). A slot with no value for the current settings is queued with an empty text, which
/// the dispatcher skips.
void ImpoInizAn();
/// Replaces `CodaImpRx` with the 38 Manual entries.
void ImpoInizMa();

} // namespace settings
