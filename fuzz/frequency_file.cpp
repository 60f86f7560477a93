// A frequency table (Table/*.VSF) and a mast-table list (Mast-Table/*.FTM) as the editor and
// the sweep load them.

#include "core/freq_tab_rec.h"
#include "core/globals.h"
#include "core/measure_files.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    core::g::FreqTabMTRec = {};
    core::CaricaFileVSF(fuzz::WriteInput(QStringLiteral("Table/T.VSF"), data, size));
    core::g::FreqTabMTRec = {};
    core::CaricaFileFTM(fuzz::WriteInput(QStringLiteral("Mast-Table/T.FTM"), data, size));
    (void)core::ToBytes(core::g::FreqTabMTRec);
    return 0;
}
