#pragma once

// Cancel of the colour and aspect dialogs: the whole options record back as it was when the
// dialog opened.

#include "core/par_stand_rec.h"

#include <QString>

namespace shell {

/// The options file of the working set, Panels/<NomeFileEPN> under `DirBase`.
QString FileOpzioni();

/// Puts the snapshot taken at opening back over the options file and into the record. Without
/// a whole snapshot the record comes back from `copiaIniziale`, the in-memory copy taken at
/// opening, and is written over the options file; the file is never deleted first, so no crash
/// can leave the program without its options.
void RipristinaOpzioniIniziali(const core::ParStandRec& copiaIniziale);

} // namespace shell
