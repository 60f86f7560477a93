/*
 * Prepares the prescan's positioner side: the configured limits seed the read of the devices'
 * limits, those bound the grid, and the grid's positions become the typed ones. Each stage works
 * on the result of the one before.
 */
#include "masttable/two_step/prescan_setup.h"

#include "core/globals.h"
#include "masttable/driver/device_models.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/driver/tcp_link.h"
#include "masttable/motion/run_helpers.h"
#include "masttable/run_window/run_window_state.h"

namespace masttable {

namespace {

/// What `LeggiLimitiMastTable` starts from: the configured limits, which a model that answers
/// nothing leaves in place.
LimitiLettiMT LimitiConfigurati() {
    const auto& par = core::g::ParComuniRec;
    // The same four values fill both halves of the record, so whichever half a caller takes holds
    // the configured limits if the read changes nothing.
    return {par.LimiteTavola1, par.LimiteTavola2, par.LimiteTavola1, par.LimiteTavola2,
            par.LimiteMast1,   par.LimiteMast2,   par.LimiteMast1,   par.LimiteMast2};
}

} // namespace

sweep::LimitiMT LimitiInUsoMT() {
    LimitiLettiMT l = LimitiConfigurati();
    LeggiLimitiMastTable(l);
    return {l.MinTable, l.MaxTable, l.MinMast, l.MaxMast};
}

bool InizPosizioniPreScanMT(sweep::ScansioneMT& s) {
    StopMT = 0;
    PausaMT = 0;
    AsseTcpMT = -1;
    ModoPosDigitataMT = 0;
    RichiestaTableMast = 0;
    core::g::ParStandRec.MargineReport = core::g::ParComuniRec.MargineMT;
    DetModelloMT();
    const sweep::LimitiMT limiti = LimitiInUsoMT();
    sweep::InizMastTablePreScan(s, limiti, sweep::CampiPosizioniMT::DaParComuni());
    PosDigitateDaScansione(s);
    // Tested last: on false the flags, the limits and the grid have been set all the same.
    return LibreriaGpibMancante != core::True;
}

} // namespace masttable
