/*
 * Fills the call tables of the shell, settings and link layers with sweep functions, so that those
 * layers can reach them without including this module. Installing only stores the calls; the work
 * happens when a table's owner uses an entry. Connecting the controls is itself such an entry, and
 * so comes later than the installation.
 */
#include "sweep/install_calls.h"

#include "core/globals.h"
#include "link/status_queries.h"
#include "settings/upper_calls.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"
#include "sweep/checks/original_hold_times.h"
#include "sweep/checks/par_sweep.h"
#include "sweep/checks/pre_sweep_checks.h"
#include "sweep/checks/zf27_method.h"
#include "sweep/insloss/ins_loss_setup.h"
#include "sweep/run/execute_click.h"
#include "sweep/run/level_arrays.h"
#include "sweep/run/start_mode_controls.h"
#include "sweep/run/timed_start.h"
#include "sweep/view/view_connections.h"
#include "sweep/view/view_factor_selection.h"
#include "sweep/view/view_limit_factor.h"

namespace sweep {

void InstallCalls() {
    shell::sweepEntryHooks().ControllaParSweep = [] { ControllaParSweep(); };
    shell::ModeCalls& modes = shell::modeCalls();
    // Adapts a check that reports through a reference argument to an entry that returns its
    // answer. The answer starts as True and stays so unless the check changes it.
    modes.ControllaZF27FFTSwept = [] {
        int16_t risultato = core::True;
        ControllaZF27FFTSwept(risultato);
        return risultato;
    };
    modes.RipristinaHTOriginale = RipristinaHTOriginaleDelRun;
    runCalls().InizArraySweep = InizArraySweepStepRx;
    rxlink::statusHooks().StopSweepRichiesto = SweepDaFermare;
    // Stored as one call because the controls are looked up when it runs, and this installation
    // comes before any window shows. It groups all the connecting steps, those of the
    // insertion-loss controls included.
    modes.CollegaControlliSweep = [] {
        CollegaControlliSweep();
        CollegaControlliAvvioSweep();
        CollegaControlliSelezioniVista();
        AzzeraTempiRidisegnoLimite();
        CollegaControlliInsLoss();
    };
    // The view's limit and factor selections.
    modes.CompilaCBXlimits = CompilaCBXlimits;
    modes.CompilaCBXFactor = CompilaCBXFactor;
    // Must be a reference: assignments to a copy would never reach the shared table.
    settings::UpperCalls& upper = settings::upperCalls();
    upper.ComboFactClick = FattoreTestoCambiato;
    upper.ChkFactClick = FattoreClick;
    upper.ChkSommaFactClick = SommaFattoriCambiata;
    upper.PosizionaPBTimerSweep = PosizionaPBTimerSweep;
    upper.PosizionaPBTriggerSweep = PosizionaPBTriggerSweep;
    upper.InizializzaInsLoss = InizializzaInsLoss;
    upper.ControllaCBXUDiMInsLoss = ControllaCBXUDiMInsLoss;
}

} // namespace sweep
