#pragma once

// The panel files (Panels/<name>.EAM): one `ParComuniRec` each. The working copy
// Panels/Untitled.EAM is saved after every setting change and read back when a mode starts.

#include "core/par_comuni_rec.h"

#include <QString>

namespace core {

/// Writes `ParComuniRec` whole at offset 0 of path, after creating Panels/; nothing while
/// `SospendiSalvaEAM` is set. A failed write asks Retry or Cancel; Cancel ends the program.
void SalvaFileEAM(const QString& path);

/// Reads a panel into `ParComuniRec`, converting older layouts, or creates a missing one from
/// the current record with the fixed values of a new panel; the fields beyond the end of a
/// short file take those of an empty record with the fixed values. A failed read, or an older
/// layout whose dynamics does not fit, asks "Failed loading" with Retry or Cancel; Cancel ends the
/// program. With `ConservaSelCopia` set, the limit and factor selections and `BassoRumore`
/// come from `ParComuniCopia` when the archive has taken the operator's settings into it
/// (`CopiaOperatorePresa`, used once); both flags are cleared.
void CaricaFileEAM(const QString& path);

/// The conversion of an older layout (`MarcaConversione` other than -1): `Dinamica` =
/// `MarcaConversione` + 4 and the mark -1. False, with the record unchanged, when the dynamics
/// does not fit in 16 bits.
bool ConvertiLayoutVecchio(ParComuniRec& rec);

/// `ParComuniCopia` := `ParComuniRec`: the operator's settings set aside before a stored
/// header is loaded into the record (`CopiaOperatorePresa` then set).
void PrendiCopiaParComuni();
/// Marks that a stored header is about to replace the record: the first time, the record is
/// the operator's panel and is kept in `PannelloOperatore`, which the panel saves then write
/// (unless `CopiaObsoleta`: the header is then meant to be the panel).
void SegnaHeaderInVisione();
/// Leaving the shown measure: the record gets the operator's panel back, with what the operator
/// set over the measure (unless `CopiaObsoleta`).
void RipristinaPannelloOperatore();
/// Copies the display and option fields back from `ParComuniCopia`, unless `CopiaObsoleta`.
void RipristinaParVisDaCopia();

/// Copies the operator's set-up back from `ParComuniCopia` after a stored measure's settings
/// were shown; dynamics, reference level and unit only when tutto.
void RipristinaParComDaCopia(bool tutto);

} // namespace core
