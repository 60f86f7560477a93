#include "tables/install_calls.h"

#include "core/upper_hooks.h"
#include "settings/upper_calls.h"
#include "shell/mode_calls.h"
#include "tables/lim_fac_rec.h"
#include "tables/receiver_limits.h"
#include "tables/store_on_receiver.h"

namespace tables {

void InstallCalls() {
    core::upperHooks().CreaAreaRicevitoreLS = [](QDialog* dialog) -> QWidget* {
        return new FRMStoreOnVR41(dialog);
    };
    settings::upperCalls().LeggiFileLimFac = LeggiFileLimFac;
    shell::modeCalls().DisattivaFacRx = DisattivaFacRx;
}

} // namespace tables
