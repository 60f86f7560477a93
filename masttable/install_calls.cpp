/*
 * Enters this module's functions in the call tables of the shell, sweep, settings, archive and
 * waterfall subsystems, which can then reach the positioners without including the headers here.
 * The entries must be in place before one of those subsystems calls through them.
 */
#include "masttable/install_calls.h"

#include "archive/mast_table_calls.h"
#include "core/number_text.h"
#include "masttable/device_window/frm_device.h"
#include "masttable/driver/stop_sequence.h"
#include "masttable/motion/run_helpers.h"
#include "masttable/motion/typed_positioning.h"
#include "masttable/progress/progress_file.h"
#include "masttable/run_window/frm_table_mast.h"
#include "masttable/two_step/measuring_run.h"
#include "masttable/two_step/prescan_setup.h"
#include "masttable/two_step/run_buttons.h"
#include "masttable/two_step/second_step.h"
#include "platform/xp_text.h"
#include "settings/upper_calls.h"
#include "shell/mode_calls.h"
#include "sweep/mast_table_calls.h"
#include "waterfall/waterfall_calls.h"

namespace masttable {

namespace {

/// What the mast and table boxes of the run window hold (0 without the window).
waterfall::PosizioniMastTableRec PosizioniFinestraMT() {
    // The window is looked up at each call because it may not exist; a null result yields a record
    // of zeros.
    const FrmTableMast* finestra = FinestraTableMast();
    if (finestra == nullptr)
        return {};
    // The text is read as it stands at this moment, and 0 replaces a number that does not fit 16
    // bits.
    return {core::CIntOr(core::Val(finestra->TBMast->text()), 0),
            core::CIntOr(core::Val(finestra->TBTable->text()), 0)};
}

} // namespace

// The tables are reached by reference, so the assignments change the shared ones; a second call
// stores the same functions again.
void InstallCalls() {
    shell::ModeCalls& modes = shell::modeCalls();
    modes.FermaPosizionatori = FermaPosizionatori;
    modes.MostraFrmDevice = MostraFrmDevice;
    modes.CollegaControlliMastTable = CollegaControlliMastTable;
    modes.EseguiMisuraManualMastTable = EseguiMisuraManualMastTable;
    sweep::MastTableRunCalls& run = sweep::mastTableRunCalls();
    run.InizPosizioniMT = InizPosizioniPreScanMT;
    run.VisualizzaPictPreScanTableMast = VisualizzaPictPreScanTableMast;
    settings::UpperCalls& upper = settings::upperCalls();
    upper.ControllaChiusuraFrmTableMast = ControllaChiusuraFrmTableMast;
    upper.ImpLocaliMastTableAnMa = ImpLocaliMastTableAnMa;
    archive::MastTableCalls& archivio = archive::mastTableCalls();
    archivio.AttendiInputTableMast = AttendiInputTableMast;
    archivio.ControllaEsistenzaFile = ControllaEsistenzaFile;
    // The waterfall gets what the window's boxes show, not the last position read in `PosLettaMT`.
    waterfall::waterfallUpperCalls().PosizioniMastTable = PosizioniFinestraMT;
}

} // namespace masttable
