#include "app/install_calls.h"

#include "archive/install_calls.h"
#include "click/install_calls.h"
#include "graph/install_calls.h"
#include "link/install_calls.h"
#include "masttable/install_calls.h"
#include "modes/install_calls.h"
#include "reports/install_calls.h"
#include "scantab/install_calls.h"
#include "settings/install_calls.h"
#include "shell/install_calls.h"
#include "subrange/install_calls.h"
#include "sweep/install_calls.h"
#include "tables/install_calls.h"
#include "waterfall/install_calls.h"

namespace app {

void InstallCalls() {
    // Before any window: the main window's load already calls through the tables (the link's
    // reset of the pending-settings queue among them). From the lowest subsystem up, so that
    // where a higher subsystem replaces a least form a lower one set, the higher one's stays.
    rxlink::InstallCalls();
    settings::InstallCalls();
    shell::InstallCalls();
    tables::InstallCalls();
    graph::InstallCalls();
    modes::InstallCalls();
    scantab::InstallCalls();
    sweep::InstallCalls();
    masttable::InstallCalls();
    archive::InstallCalls();
    subrange::InstallCalls();
    click::InstallCalls();
    waterfall::InstallCalls();
    reports::InstallCalls();
}

} // namespace app
