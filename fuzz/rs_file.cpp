// A range's result file (Sweep/<measure>/<title>.RS<n>) as a repetition reads it back for the
// envelope.

#include "fuzz/fuzz_support.h"
#include "sweep/run/level_arrays.h"
#include "sweep/run/range_run.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::WriteInput(QStringLiteral("Sweep/Meas/Meas.RS0"), data, size);
    std::vector<sweep::SweepLevRec> inviluppo;
    if (!sweep::LeggiInviluppoRange(path, inviluppo))
        return 0;
    // Every whole record of the file is in the envelope.
    if (inviluppo.size() < size / 12)
        abort();
    return 0;
}
