#pragma once

// What the operator entered in the cell editor window becomes row fields here, when the window
// closes: the clamps and unit conversions that bound every row edited there. The conversions
// are functions of the page's texts and values; `RiportaEditorInRigaScanTab` reads the page and
// stores their results.

#include <QString>
#include <cstdint>

namespace scantab {

class ScanTabFormWindow;

/// Copies the page of grid column `colonna` (3, 4 or 5, 10, 11, 12; others do nothing) into
/// row `riga` (0..9; another index does nothing) of `ScanTabRec`.
void RiportaEditorInRigaScanTab(int16_t colonna, int16_t riga, const ScanTabFormWindow& finestra);

/// `StepFromTable`: the index of the first ticked step option, 0 when none is.
int16_t IndiceOpzioneStep(bool fissa, bool tabella);
/// The step in MHz: the number of the text in the box's unit times `fattoreUnita`.
double ValoreStep(const QString& testo, double fattoreUnita);
/// The steps per table frequency: |number| at most 49, rounded half to even.
int16_t ValoreNumStepFT(const QString& testo);
/// A hold time in ms: |number| at most `massimoMs` (the longest any receiver takes while no
/// receiver has set it), as a Single.
float ValoreHoldTime(const QString& testo, int32_t massimoMs);
/// The margin in dB, -19..19.
float ValoreMargine(const QString& testo);
/// `LinkSweep` from the two link boxes; both ticked keep `attuale`.
int16_t ValoreLinkSweep(bool link1, bool link2, int16_t attuale);
/// A fixed text of the row: the trimmed text, cut to the field's length.
QString TestoRiga(const QString& testo, int lunghezza);

} // namespace scantab
