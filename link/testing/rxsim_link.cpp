/*
 * Puts the program into a known state for a test and points its serial link at the emulator; the
 * preparation has to run before the connection.
 */
#include "link/testing/rxsim_link.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "link/install_calls.h"
#include "link/traffic_log.h"
#include "link/transport.h"

namespace rxlink::testing {

void PreparaLinkReale(const QString& folder) {
    // Comes first so that the folder set below survives the reset.
    core::g::Reset();
    core::ImpostaRigaComando({});
    core::g::DirBase = folder + "/";
    ResetTrafficLogsForTests();
    setTransportBackendForTests(nullptr);
    InstallCalls();
}

void CollegaRxSimSuCOM1(rxsim::testing::RxSimProcess& sim) {
    sim.exportAsComPort(1);
    core::g::ParStandRec.LinkTypeRx = 0;
    core::g::ParStandRec.PortaCOM = 1;
}

} // namespace rxlink::testing
