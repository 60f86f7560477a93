#include "masttable/install_calls.h"

#include "archive/mast_table_calls.h"
#include "masttable/device_window/frm_device.h"
#include "masttable/driver/stop_sequence.h"
#include "masttable/motion/run_helpers.h"
#include "masttable/progress/progress_file.h"
#include "masttable/run_window/frm_table_mast.h"
#include "masttable/two_step/measuring_run.h"
#include "masttable/two_step/prescan_setup.h"
#include "masttable/two_step/run_buttons.h"
#include "masttable/two_step/second_step.h"
#include "settings/upper_calls.h"
#include "shell/mode_calls.h"
#include "sweep/mast_table_calls.h"

namespace masttable {

void InstallCalls() {
    shell::ModeCalls& modes = shell::modeCalls();
    modes.FermaPosizionatori = FermaPosizionatori;
    modes.MostraFrmDevice = MostraFrmDevice;
    modes.CollegaControlliMastTable = CollegaControlliMastTable;
    modes.EseguiMisuraManualMastTable = EseguiMisuraManualMastTable;
    sweep::MastTableRunCalls& run = sweep::mastTableRunCalls();
    run.InizPosizioniMT = InizPosizioniPreScanMT;
    run.VisualizzaPictPreScanTableMast = VisualizzaPictPreScanTableMast;
    settings::upperCalls().ControllaChiusuraFrmTableMast = ControllaChiusuraFrmTableMast;
    archive::MastTableCalls& archivio = archive::mastTableCalls();
    archivio.AttendiInputTableMast = AttendiInputTableMast;
    archivio.ControllaEsistenzaFile = ControllaEsistenzaFile;
}

} // namespace masttable
