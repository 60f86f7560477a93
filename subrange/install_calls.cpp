/*
 * Plugs the sub-range window's functions into the call tables of the settings and shell modules
 * and registers PickGraficoSR with the tables module.
 */
#include "subrange/install_calls.h"

#include "settings/upper_calls.h"
#include "shell/mode_calls.h"
#include "subrange/window/open_close.h"
#include "tables/sub_range_window.h"

namespace subrange {

void InstallCalls() {
    settings::upperCalls().AggiornaFrmGridSR = AggiornaFrmGridSR;
    shell::modeCalls().MNUMakeTabSubRangeClick = MNUMakeTabSubRangeClick;
    tables::RegistraPickFrmGridSR(PickGraficoSR);
}

} // namespace subrange
