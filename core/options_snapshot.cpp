#include "core/options_snapshot.h"

#include "core/globals.h"
#include "core/par_stand_file.h"
#include "core/par_stand_rec.h"
#include "core/record_file.h"
#include "core/safe_files.h"

#include <QtGlobal>

namespace core {

namespace {

QString snapshotFile() {
    return g::DirBase + "Panels/" + "TMP.TMP";
}

QString optionsFile() {
    return g::DirBase + "Panels/" + g::NomeFileEPN;
}

} // namespace

void SalvaSnapshotOpzioni() {
    // A snapshot left by an earlier run must not lend its bytes to this one.
    CancellaFileSenzaErrori(AreaProgramma::Panels, snapshotFile());
    SalvaFileEPN(snapshotFile());
}

bool RipristinaSnapshotOpzioni() {
    const auto snapshot = CaricaRecord(snapshotFile());
    if (!snapshot)
        return false;
    // Only a whole record is put back; anything else is not a snapshot of ours.
    if (snapshot->size() < ParStandFileSize) {
        qWarning("Options snapshot %s holds %lld bytes, less than a record: the options are "
                 "not put back",
                 qPrintable(snapshotFile()), static_cast<long long>(snapshot->size()));
        return false;
    }
    // The record part is replaced atomically; bytes the options file holds beyond it stay.
    SalvaRecord(optionsFile(), snapshot->left(ParStandFileSize));
    CaricaFileEPN(optionsFile());
    return true;
}

void CancellaSnapshotOpzioni() {
    CancellaFileSenzaErrori(AreaProgramma::Panels, snapshotFile());
}

} // namespace core
