#pragma once

// Showing a measure that came into the archive from outside the Sweeps Archive tab: one the
// correlation utility made, or one downloaded from the receiver.

#include <QString>

namespace shell {

/// The zoom lines, the zoom scroll bar and the marker readout hidden, the archive list refilled,
/// the measure made current and the archive selector's text, the measure loaded and shown, the
/// open report rebuilt and the options saved (which keeps the measure for the next start). The
/// caller has checked that `nome` is a measure folder of Sweep/.
void VisualizzaNuovaMisura(const QString& nome);

} // namespace shell
