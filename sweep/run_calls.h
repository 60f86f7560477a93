#pragma once

// What the sweep validation calls of the sweep run, which lives above it: each hook is unset
// until the run installs it, and a caller checks it first.

#include <array>
#include <cstdint>
#include <functional>

namespace sweep {

/// The run's level-array parameters that travel through the acknowledgement unchanged, apart
/// from the step.
struct ParArraySweepRec {
    double FreqStart = 0; ///< MHz
    double FreqStop = 0;  ///< MHz
    double Step = 0;      ///< MHz
    std::array<int32_t, 4> StatoRiga{};
    int16_t IndiceRiga = 0;
};

struct RunCalls {
    /// Sizes the run's level arrays again for a new step and fills them with -20000.
    std::function<void(ParArraySweepRec& par)> InizArraySweep;
};

RunCalls& runCalls();

} // namespace sweep
