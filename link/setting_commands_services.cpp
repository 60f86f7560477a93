// The routines of other link modules that the setting procedures call. This file includes
// neither link/setting_commands.h nor anything that does.

#include "link/identification.h"
#include "link/setting_commands_detail.h"
#include "link/setting_displays.h"
#include "link/status_queries.h"

namespace rxlink::detail {

void StopSweepRx() {
    InviaStopSweepRx();
}

int16_t IngressoInUsoRx(QWidget* form) {
    return LeggiCondRadRx(form);
}

void RileggiLinkRx(QWidget* form) {
    LeggiLinkRx(form);
}

void RiempiCBXBWIF() {
    RicompilaCBXBWIF();
}

} // namespace rxlink::detail
