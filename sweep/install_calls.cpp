#include "sweep/install_calls.h"

#include "core/globals.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"
#include "sweep/execute_click.h"
#include "sweep/original_hold_times.h"
#include "sweep/par_sweep.h"
#include "sweep/zf27_method.h"

namespace sweep {

void InstallCalls() {
    shell::sweepEntryHooks().ControllaParSweep = [] { ControllaParSweep(); };
    shell::ModeCalls& modes = shell::modeCalls();
    modes.ControllaZF27FFTSwept = [] {
        int16_t risultato = core::True;
        ControllaZF27FFTSwept(risultato);
        return risultato;
    };
    modes.RipristinaHTOriginale = RipristinaHTOriginale;
    modes.CollegaControlliSweep = CollegaControlliSweep;
}

} // namespace sweep
