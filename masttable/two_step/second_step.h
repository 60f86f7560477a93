#pragma once

// Between the two steps of a radiated test: the wait in the Sweeps Archive for the measuring
// step's frequency list (or the resumption of an unfinished test), the Manual settings the
// measuring step starts from, and the first save of its progress.

#include <QString>
#include <cstdint>

namespace masttable {

/// True when the operator chose to restart an unfinished test from its beginning (False: to
/// resume it); read by the measuring step.
inline int16_t RipartiDaInizioMT = 0;

/// Waits for the measuring step's list (a resumed test takes its own from the measure's
/// folder), with the mode tabs, the archive tree and the File, Options and Tools menus locked;
/// then prepares the step and selects the Manual tab, or, when the list window closed without
/// a list, saves the first step's progress and gives the archive back.
void AttendiInputTableMast();

/// The Manual settings of scan-table row `riga` at `freqMHz` with the measure's hold time,
/// saved as the working panel.
void CatturaParManTableMast(int16_t riga, double freqMHz);

/// The measuring step prepared after the first step and its progress written the first time:
/// the result file seeded, the first frequency and window, the run window's typed values, and
/// the list copied into the measure's folder.
void SalvaAvvMastTablePrimoStep();

/// Copies the list `nome` of Mast-Table/ into the measure's folder; a failure asks "Cannot
/// open file " (or `testoErrore`) with Retry and Cancel.
void CopiaListaInMisura(const QString& nome, const QString& testoErrore);

/// The measure's folder below DirBase.
QString CartellaMisuraCompleta();

} // namespace masttable
