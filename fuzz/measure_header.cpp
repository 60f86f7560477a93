// A stored measure's header (Sweep/<measure>/*.ZEH): the scan table, then the general
// settings, older layouts converted.

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/par_comuni_rec.h"
#include "core/scan_tab_rec.h"
#include "fuzz/fuzz_support.h"

// Loads each input as a header file into the global records, then serialises both, whether or not
// the load succeeded.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    core::g::ParStandRec.NomeMisura = QStringLiteral("Meas.EST");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // These globals outlive a call; without the reset, one input's fields would carry into the
    // next.
    core::g::ScanTabRec = {};
    core::g::ParComuniRec = {};
    const QString path = fuzz::WriteInput(QStringLiteral("Sweep/Meas/Meas.ZEH"), data, size);
    // Cancel on a failed load throws, and the input still counts as handled.
    try {
        core::CaricaHeaderSweep(path);
    } catch (const fuzz::ProgramEnded&) {
    }
    (void)core::ToBytes(core::g::ScanTabRec);
    (void)core::ToBytes(core::g::ParComuniRec);
    return 0;
}
