#include "sweep/install_calls.h"

#include "core/globals.h"
#include "link/status_queries.h"
#include "settings/upper_calls.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"
#include "sweep/execute_click.h"
#include "sweep/level_arrays.h"
#include "sweep/original_hold_times.h"
#include "sweep/par_sweep.h"
#include "sweep/pre_sweep_checks.h"
#include "sweep/start_mode_controls.h"
#include "sweep/timed_start.h"
#include "sweep/view_connections.h"
#include "sweep/view_factor_selection.h"
#include "sweep/view_limit_factor.h"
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
    runCalls().InizArraySweep = InizArraySweepStepRx;
    rxlink::statusHooks().StopSweepRichiesto = SweepDaFermare;
    modes.CollegaControlliSweep = [] {
        CollegaControlliSweep();
        CollegaControlliAvvioSweep();
        CollegaControlliSelezioniVista();
        AzzeraTempiRidisegnoLimite();
    };
    // The view's limit and factor selections.
    modes.CompilaCBXlimits = CompilaCBXlimits;
    modes.CompilaCBXFactor = CompilaCBXFactor;
    settings::UpperCalls& upper = settings::upperCalls();
    upper.ComboFactClick = FattoreTestoCambiato;
    upper.ChkFactClick = FattoreClick;
    upper.ChkSommaFactClick = SommaFattoriCambiata;
    upper.PosizionaPBTimerSweep = PosizionaPBTimerSweep;
    upper.PosizionaPBTriggerSweep = PosizionaPBTriggerSweep;
}

} // namespace sweep
