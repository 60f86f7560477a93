#pragma once

// What the sweep validation calls of the sweep run, which lives above it: each hook is unset
// until the run installs it, and a caller checks it first.

#include "core/call_table.h"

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

/// Every member of `RunCalls`, for the check that none is left unset by mistake.
inline constexpr std::array runCallsMembers{
    core::member<&RunCalls::InizArraySweep>("InizArraySweep"),
};
static_assert(sizeof(RunCalls) == core::CallTableSize(runCallsMembers.size()));

} // namespace sweep
