#include "sweep/execute_click.h"

#include "core/globals.h"
#include "platform/xp_button.h"
#include "scantab/main_window_controls.h"
#include "sweep/pre_sweep_checks.h"

namespace sweep {

void CMBExecuteSweepClick() {
    // Whatever an earlier exchange gave up on, this press starts afresh.
    core::g::AbortRx = core::False;
    float releaseFW = 0;
    int16_t risultato = 0;
    ControlliSweep(releaseFW, risultato);
}

void CollegaControlliSweep() {
    if (XPButton* esegui = scantab::mw::CMBExecuteSweep())
        QObject::connect(esegui, &XPButton::Click, esegui, [] { CMBExecuteSweepClick(); });
}

} // namespace sweep
