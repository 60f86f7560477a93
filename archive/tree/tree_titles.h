#pragma once

// What the archive tree reads from the titles of a measure's result sets: the suffix codes they
// end with, the position values of the mast-table titles, and the picture of a line, polarisation
// or cell position node. Titles are those the sweep and mast-table runs write ("W_03-L2",
// "W_01^M-L1", "PSM100_PST090", "MEM100_MET000", "MEASMT", "ENVMEASMT"), but any text may stand
// in a folder: every rule reads it by position or by plain substring and never fails.

#include <QString>
#include <cstdint>

namespace archive {

/// True when `testo` ends with `fine` (case counts).
bool FinisceCon(const QString& testo, const QString& fine);
/// True when `parte` occurs in `testo` (case counts).
bool ContieneStringa(const QString& testo, const QString& parte);

/// The upper-case title ends with a LISN line ("N", "L1", "L2", "L3"), a polarisation ("V",
/// "H") or a cell position code ("W", "X", "Y", "Z").
bool TitoloConSuffisso(const QString& titolo);
/// The title holds a kind code ("^R", "^M", "^D", "^E").
bool TitoloConCodice(const QString& titolo);
/// The value of characters 3 and 4 (1-based) of a "W_" title: its worst line.
int32_t NumeroWorst(const QString& titolo);
/// The upper-case text after the first "-"; the whole title, upper-cased, without one.
QString TestoDopoTrattino(const QString& titolo);
/// The first and the second position of a mast-table title: characters 4 to 6 and 11 to 13.
QString PrimaPosizione(const QString& titolo);
QString SecondaPosizione(const QString& titolo);

/// The picture of a line, polarisation or cell position node by the ancillary code of the
/// loaded settings (`DetIconaNodoFileTV`; the node's text does not count).
int16_t DetIconaNodoFileTV(const QString& titolo, int16_t ancillare);

} // namespace archive
