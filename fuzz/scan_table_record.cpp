// A scan-table file (Panels/*.EST) as the Sweep tab loads it, then the rows' checks that the
// Sweep tab's entry runs on it.

#include "core/globals.h"
#include "core/measure_files.h"
#include "core/scan_tab_rec.h"
#include "fuzz/fuzz_support.h"
#include "sweep/checks/par_sweep.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    core::g::ScanTabRec = {};
    core::CaricaFileScanTab(fuzz::WriteInput(QStringLiteral("Panels/Untitled.EST"), data, size));
    (void)core::ConfrontaScanTab(core::g::ScanTabRec, core::g::ScanTabPrec);
    sweep::ControllaParSweep();
    (void)core::ToBytes(core::g::ScanTabRec);
    return 0;
}
