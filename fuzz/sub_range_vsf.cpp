// The sub-range frequency table (Table/SUB_RANGE.VSF) as the final measurement reads it back
// and completes its single-frequency ranges: never an entry written past the list, never one
// dropped.

#include "core/globals.h"
#include "core/measure_files.h"
#include "fuzz/fuzz_support.h"
#include "subrange/run/single_freq.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    core::g::FreqTabMTRec = {};
    core::CaricaFileVSF(fuzz::WriteInput(QStringLiteral("Table/SUB_RANGE.VSF"), data, size));
    core::ScanTabRec scan;
    const double bande[][3] = {{0.15, 30, 0.005}, {30, 1000, 1}, {-5, 1e300, 1e-300}};
    for (size_t r = 0; r < std::size(bande); ++r) {
        scan.RigheScanTab[r].FreqStartRiga = bande[r][0];
        scan.RigheScanTab[r].FreqStopRiga = bande[r][1];
        scan.RigheScanTab[r].FreqStepRiga = bande[r][2];
    }
    // Bit for bit: a NaN read from the file is the same entry when left alone.
    const auto uguali = [](const core::FreqTabMTRec& a, const core::FreqTabMTRec& b) {
        for (size_t i = 0; i < a.Voci.size(); ++i) {
            const auto& x = a.Voci[i];
            const auto& y = b.Voci[i];
            if (std::bit_cast<uint64_t>(x.Frequenza) != std::bit_cast<uint64_t>(y.Frequenza) ||
                x.Livello != y.Livello || x.AltezzaMast != y.AltezzaMast ||
                x.AngoloTavola != y.AngoloTavola)
                return false;
        }
        return true;
    };
    const auto usate = [](const core::FreqTabMTRec& l) {
        return std::count_if(l.Voci.begin(), l.Voci.end(),
                             [](const core::FreqTabMTEntry& v) { return v.Frequenza != 0; });
    };
    core::FreqTabMTRec lista = core::g::FreqTabMTRec;
    const auto prima = usate(lista);
    const bool aggiunta = subrange::CompletaRangeSingoli(lista, scan, 0);
    if (usate(lista) < prima || (!aggiunta && !uguali(lista, core::g::FreqTabMTRec)))
        std::abort();
    return 0;
}
