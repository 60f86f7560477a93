#pragma once

// The rules every editor, check and report applies to the rows of `ScanTabRec`: which row is
// used, a new row's defaults, emptying and deleting rows, the detector tests, the automatic
// step and the two text-box normalisers of the hold-time and step-count boxes. They read and
// write the one global table; row indexes are 0 to 9.

#include <QString>
#include <cstdint>

class QLineEdit;

namespace core {
struct ScanTabRangeRec;
} // namespace core

namespace scantab {

/// A row is used exactly when its start frequency is not 0.
bool RigaUsata(int16_t riga);
bool RigaUsata(const core::ScanTabRangeRec& riga);
/// The number of used rows (they stay together from row 0 on).
int16_t ContaRigheUsate();

/// Brings the used rows together from row 0 on, in their order, the unused ones after them
/// with everything they hold: a table whose used rows are scattered (a file written elsewhere)
/// then shows and edits each row on the line that shows it. True when a row moved.
bool CompattaRigheUsate();

/// The default values of a new row; start, stop, step, bandwidth and step count stay, the
/// lines and polarisations follow the ancillary device in use.
void DefaultRigaScanTab(int16_t riga);
/// Every row emptied; the table-wide fields stay.
void AzzeraScanTab();
/// Deletes the row: the rows below move up and row 9 is emptied.
void CancellaRigaScanTab(int16_t riga);
/// Moves rows riga..8 one place down (row 9 is lost), for a row to be written at riga; the
/// same fields move as in `CancellaRigaScanTab`.
void SpostaAvantiRecord(int16_t riga);

/// The number of detector flags equal to 1.
int16_t ContaDetRigaScanTab(int16_t riga);
/// Smart detector with Peak, QPeak and exactly one more detector.
bool ControllaDSDRigaScanTab(int16_t riga);
/// The row is swept by FFT with that bandwidth index.
bool ControllaRigaFFT(int16_t indiceRBW, int16_t riga);
/// The automatic step (MHz) for that bandwidth index and row; 0 where there is none.
double DetStepAutoRBW(int16_t indiceRBW, int16_t riga);

/// The band code of a range's centre, which the row display takes as the bandwidth index:
/// 15, 14, 3, 2, 1 or 0.
int16_t DetCodiceBandaFreq(double startMHz, double stopMHz);

/// The default and the least hold time (ms) of the slow detectors: a = QPeak, b = Rms-Avg,
/// c = C-Avg ticks (1 ticked), n = the unticked boxes among QPeak..C-Avg.
int16_t DetHoldTimeDefaultDet(int16_t a, int16_t b, int16_t c, int16_t n);
int16_t DetHoldTimeMinDet(int16_t a, int16_t b, int16_t c, int16_t n);

/// A hold-time box: its number made positive and at most the model's longest hold time, with
/// ".", the caret kept; "0" when the number cannot be converted.
void ControllaTBHoldTime(QLineEdit& box);
/// A steps-per-frequency box: its number made positive and at most 49.
void ControllaTBNumStep(QLineEdit& box);

} // namespace scantab
