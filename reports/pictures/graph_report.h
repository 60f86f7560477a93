#pragma once

// The File menu's "Save As PDF" and "Save As RTF" of the graph (the stored sweep on display or
// the live Analyzer trace), and the report picture of the stored sweep shown (`MainPict` with
// the parameter block under it), which the report producers share.

#include "platform/atomic_file.h"

#include <QString>
#include <cstdint>

namespace reports {

/// `ClickMNUSaveAsPDFRTF`: `estensione` "PDF" with `tipo` 1, "RTF" with 2.
void ClickMNUSaveAsPDFRTF(const QString& estensione, int16_t tipo);

/// `DetNumColMeasSweep`: the value columns of a stored-sweep report: the ticked factor and
/// detector boxes, and two (mast and table) with a mast-table set-up.
int16_t DetNumColMeasSweep();

/// `SalvaImmagineReport`: the report picture of the stored sweep into `immagine` as a BMP file;
/// with a `testo` path the archive redraw also writes the report text there. `opzione` goes to
/// the redraw; `limiti` draws the two limit lines of every used scan-table row again before
/// and after; `tipo` 2 (RTF) first brings the main window to its report size (unless
/// "/NORIDIMGRTF"), which the converter gives back. `rapporto` is the picture's height / width
/// with the block under it. Nothing is told: what the text and the picture came to is returned,
/// the first failure first, for the caller to name the file the operator chose; after a failure
/// the window has its size back.
platform::WriteResult SalvaImmagineReport(const QString& immagine, const QString& testo,
                                          int16_t opzione, float& rapporto, bool limiti,
                                          int16_t tipo);

} // namespace reports
