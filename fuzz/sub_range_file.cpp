// A sub-range table (Table/*.FSR) as the Sub Range window loads it: the file read and checked,
// the grid's rows built from it. A cell may show only a text the column's rules take.

#include "subrange/records/sub_range_file.h"
#include "core/globals.h"
#include "fuzz/fuzz_support.h"
#include "subrange/grid/grid_model.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    core::g::SubRangeRec = {};
    subrange::LeggiFileSubRange(fuzz::WriteInput(QStringLiteral("Table/T.FSR"), data, size));
    subrange::GrigliaSR griglia;
    subrange::RigheDaTabella(griglia);
    for (const subrange::RigaSR& riga : griglia.righe)
        for (int c = 0; c < subrange::NumColonneSR; ++c)
            if (const QString& testo = riga[size_t(c)].testo;
                !testo.isEmpty() && !subrange::TestoConfermato(c, testo))
                std::abort();
    return 0;
}
