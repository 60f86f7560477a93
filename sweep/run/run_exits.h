#pragma once

// How a sweep run leaves: the Sweep tab put back, and the three endings (normal, stopped while
// waiting, an error of the range programming), each saving the measure's header so that the
// archive reads what was measured.

#include "sweep/run/run_state.h"

#include <QString>
#include <cstdint>

namespace sweep {

/// Execute back to its caption and width, the frequency label, status label and Pause hidden,
/// the controls the run disabled enabled again, the graph unzoomed.
void RipristinaCondizioniExitSweep();

/// What every end of a run does for a two-step test: row 0's own detectors back, the run
/// window closed, and the second step pending (`StatoStep2MT` 1) only when `prescanFinito`
/// and the mast-table ancillary is selected (else 0).
void FineMastTableSweep(bool prescanFinito);

/// False for a row the receiver measures by FFT (its hold time is not read back after it).
bool LetturaHTSweepPerFFT(int16_t riga);

/// Appends to `buffer` every byte that still arrives until 50 ms pass without one, 0.25 s at
/// most and up to 1 MB kept; no yield.
void ScarigaDatiSweepRestanti(QByteArray& buffer);

/// The normal end after the last range: header, restore, the Sweeps Archive tab.
void FineNormaleSweep(StatoRunSweep& run);

/// Stop requested while the pass waits: the drained bytes are not decoded; the header and the
/// scan table are saved and the receiver's sweep stopped.
void FineStopSweep(StatoRunSweep& run, int16_t riga);

/// Cancel of a run file that cannot be opened or written: the measure's header saved with the
/// repetition in progress, so that the archive reads what reached the disk, the files closed
/// with what they gathered, the link closed and the program ended.
[[noreturn]] void FineProgrammaErroreFile(StatoRunSweep& run);

/// Before a range is measured again after a failed write: the receiver's sweep stopped and
/// what it still sends drained and dropped, so that the new pass starts from a quiet link.
void FermaFlussoPerRiprova(StatoRunSweep& run);

/// A level stream that is not the range's (`cause`: more points than it has, a point past its
/// stop, a level the receiver cannot report): the receiver's sweep stopped and the link
/// drained, then "Sweep data error" and the cause with Retry and Cancel. True for Retry, which
/// measures the range again; on Cancel the caller leaves through the error exit, so the
/// measure is not finished with what the stream brought.
bool RiprovaGuastoFlusso(StatoRunSweep& run, const QString& causa);

/// The two variants of the programming's error exit.
enum class VarianteUscitaErrore { Programmazione = 1, Abort = 2 };
/// The programming's error exit: header saved, scan table not.
void UscitaErroreSweep(StatoRunSweep& run, VarianteUscitaErrore variante);

} // namespace sweep
