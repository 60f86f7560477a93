// A range's result file (Sweep/<measure>/<title>.RS<n>) as a repetition reads it back for the
// envelope.

#include "core/bounded_reads.h"
#include "fuzz/fuzz_support.h"
#include "sweep/run/level_arrays.h"
#include "sweep/run/range_run.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::WriteInput(QStringLiteral("Sweep/Meas/Meas.RS0"), data, size);
    // A range of 0.15 to 30 MHz by 5 kHz: its 5971 points and the one beyond.
    const int64_t massimo = core::RecordRange(0.15, 30, 0.005);
    std::vector<sweep::SweepLevRec> inviluppo;
    if (!sweep::LeggiInviluppoRange(path, massimo, inviluppo))
        return 0;
    // The envelope is sized by what the range holds of the file, never by the file alone.
    const double letti = double(std::min<int64_t>(int64_t(size), massimo * 12));
    if (double(inviluppo.size()) != std::nearbyint(letti / 12 + 100) + 1)
        abort();
    return 0;
}
