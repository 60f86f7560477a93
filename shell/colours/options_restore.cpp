/*
 * Brings the options record back, from the snapshot when core can restore it, otherwise from the
 * caller's copy, which is also written to disk.
 */
#include "shell/colours/options_restore.h"

#include "core/globals.h"
#include "core/options_snapshot.h"
#include "core/par_stand_file.h"

namespace shell {

QString FileOpzioni() {
    return core::g::DirBase + QStringLiteral("Panels/") + core::g::NomeFileEPN;
}

void RipristinaOpzioniIniziali(const core::ParStandRec& copiaIniziale) {
    if (core::RipristinaSnapshotOpzioni())
        return;
    core::g::ParStandRec = copiaIniziale;
    core::SalvaFileEPN(FileOpzioni());
}

} // namespace shell
