#include "masttable/install_calls.h"

#include "masttable/device_window/frm_device.h"
#include "masttable/driver/stop_sequence.h"
#include "shell/mode_calls.h"

namespace masttable {

void InstallCalls() {
    shell::ModeCalls& modes = shell::modeCalls();
    modes.FermaPosizionatori = FermaPosizionatori;
    modes.MostraFrmDevice = MostraFrmDevice;
}

} // namespace masttable
