#include "link/testing/rxsim_usb_relay.h"

#include "core/globals.h"
#include "link/serial_transport.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"

namespace rxlink::testing {

namespace {

/// The emulator's terminal, which the serial transport finds as COM1.
SerialTransport& relay() {
    static SerialTransport transport;
    return transport;
}

} // namespace

void CollegaRxSimSuUSB(rxsim::testing::RxSimProcess& sim) {
    CollegaRxSimSuCOM1(sim);
    core::g::ParStandRec.LinkTypeRx = 1;
    setTransportBackendForTests(&relay());
}

void ScollegaRelayUSB() {
    relay().close();
    setTransportBackendForTests(nullptr);
}

} // namespace rxlink::testing
