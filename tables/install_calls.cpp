/*
 * Fills the function slots through which the core, the settings and the shell reach the table code
 * without calling it by name. The slots are plain assignments, so running this again sets the same
 * targets, and a slot must be filled before its first use.
 */
#include "tables/install_calls.h"

#include "core/upper_hooks.h"
#include "settings/upper_calls.h"
#include "shell/deferred_actions.h"
#include "shell/mode_calls.h"
#include "tables/editor/open_editor.h"
#include "tables/lim_fac_rec.h"
#include "tables/receiver_limits.h"
#include "tables/store_on_receiver.h"

namespace tables {

void InstallCalls() {
    core::upperHooks().CreaAreaRicevitoreLS = [](QDialog* dialog) -> QWidget* {
        return new FRMStoreOnVR41(dialog);
    };
    settings::upperCalls().LeggiFileLimFac = LeggiFileLimFac;
    shell::ModeCalls& modes = shell::modeCalls();
    modes.DisattivaFacRx = DisattivaFacRx;
    modes.ChiudiTabelleEGridSR = ChiudiTabelleEGridSR;
    modes.CollegaControlliTabelle = CollegaMenuTabelle;
    shell::DeferredActionHooks& differite = shell::deferredActionHooks();
    differite.MNUMakeLimitsClick = MNUMakeLimitsClick;
    differite.MNUMakeFactorsClick = MNUMakeFactorsClick;
}

} // namespace tables
