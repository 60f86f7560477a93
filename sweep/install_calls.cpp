#include "sweep/install_calls.h"

#include "shell/sweep_entry.h"
#include "sweep/par_sweep.h"

namespace sweep {

void InstallCalls() {
    shell::sweepEntryHooks().ControllaParSweep = [] { ControllaParSweep(); };
}

} // namespace sweep
