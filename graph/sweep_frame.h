#pragma once

// The sweep view's empty frame (Sweep and Sweeps Archive tabs): background, log frequency axis
// over the point numbers with its decade grid and labels, level grid and numbers, unit label,
// and the sweep run's overlays centred on it. It fixes the sweep-view scale and empties the
// point tables, so everything drawn afterwards uses the x and level values fixed here.

#include <cstdint>

class QWidget;

namespace graph {

/// False from the first step of a frame until its last; the scan-row highlight under the
/// pointer waits for it.
inline int16_t ScalaSweepPronta = 0;
/// True once the insertion-loss difference view has taken its start reference; the archive
/// selection and every mode change clear it.
inline int16_t RefLevInsLossForzato = 0;

/// Draws the frame for the span fStart..fStop (Hz, 0 < fStart < fStop) on `picture` (the
/// callers pass `MainPict`; any other widget draws on `MainPict`). A span outside that rule
/// draws nothing.
void DisegnaScalaGrafSweep(float fStartHz, float fStopHz, QWidget* picture);

/// A mode change forgets the stored sweep's scale: the next difference view takes its start
/// reference again.
void AzzeraScalaSweepArchivio();

} // namespace graph
