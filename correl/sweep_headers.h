#pragma once

// The header files of the stored measures the correlation reads (Sweep/<name>/<name>.ZEH: the
// scan table, then the general settings), and the comparison of two of them.

#include "core/par_comuni_rec.h"
#include "core/scan_tab_rec.h"

#include <QString>

namespace correl {

/// What a header read found. A missing file reads as an empty scan table (no used row); a short
/// one as far as it goes; a whole one whose table uses no row gives no range to correlate.
enum class StatoHeader { Letto, Mancante, Corto, SenzaRighe };

/// The header of measure `nome` under the Sweep folder of `dirBase`; empty when the name is no
/// single folder name, which no header can have.
QString PercorsoHeader(const QString& dirBase, const QString& nome);

/// `LeggiHeaderSweep`: creates the Sweep folder; fills both records from the file. A missing
/// file leaves an empty scan table and the settings as they were, and writes nothing. A file
/// that exists and cannot be read asks "Failed loading" with Retry and Cancel (Cancel ends the
/// program).
StatoHeader LeggiHeaderSweep(const QString& path, core::ScanTabRec& scanTab,
                             core::ParComuniRec& impostazioni);

/// The preview's read of a header: never asks and never ends the program; a file that cannot be
/// read counts as missing, with a line in the log.
StatoHeader LeggiHeaderAnteprima(const QString& path, core::ScanTabRec& scanTab,
                                 core::ParComuniRec& impostazioni);

/// `ConfrontaHeaderSweep`: True (-1) when the two header files differ in length or a compared
/// field of a row used in `a`, or a worst-line setting, differs; else False (0). Not compared:
/// the hold time, the frequency-table name, the prompt, the second limit and the link.
int16_t ConfrontaHeaderSweep(const core::ScanTabRec& a, const core::ScanTabRec& b,
                             const QString& pathA, const QString& pathB);

} // namespace correl
