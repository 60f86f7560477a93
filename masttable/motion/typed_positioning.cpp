/*
 * Drives mast and turntable to the targets typed in the run window. The typed positions are shared
 * state: opening the window fills them from the prescan's start, the motion reads them, and the
 * targets the axes end with are written back. The window must be loaded before the library check,
 * and the pause button is held from before the device set-up until both motions are over.
 */
#include "masttable/motion/typed_positioning.h"

#include "core/globals.h"
#include "graph/analyzer_view.h"
#include "graph/grid.h"
#include "masttable/driver/device_models.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/driver/motion_wait.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/motion/axis_motion.h"
#include "masttable/motion/run_helpers.h"
#include "masttable/run_window/frm_table_mast.h"
#include "masttable/run_window/run_window_state.h"
#include "masttable/two_step/prescan_setup.h"
#include "settings/controls/lisn_choice.h"
#include "settings/main_window_state.h"
#include "shell/mode_calls.h"
#include "sweep/run/mast_table_positions.h"

namespace masttable {

namespace {

using core::False;
using core::True;

/// The ancillary value of the mast-table.
constexpr int16_t AccessorioMastTable = 5;

/// The window loaded for typed targets, which start at the prescan's first position.
void ApriPerDigitazione() {
    // Cleared on opening; left True, the next request would load the window again and reset the
    // typed targets.
    shell::RichiestaReinizMT = False;
    ModoPosDigitataMT = True;
    RichiestaTableMast = 0;
    MostraFrmTableMast();
    DetModelloMT();
    sweep::ScansioneMT s;
    // The scan is set up from the limits in use and the stored fields first, because the typed
    // targets are taken from it on the next line.
    sweep::InizMastTablePreScan(s, LimitiInUsoMT(), sweep::CampiPosizioniMT::DaParComuni());
    PosDigitateDaScansione(s);
    AzzeraMemorieMotoMT();
}

} // namespace

void ImpLocaliMastTableAnMa(int16_t analyzer, int16_t /*posizione*/) {
    if (shell::TableMastAperta != True || shell::RichiestaReinizMT == True)
        ApriPerDigitazione();
    if (LibreriaGpibMancante == True) {
        ControllaChiusuraFrmTableMast();
        return;
    }
    FlagErroreDispositivoMT = False;
    AbDisabPausaMastTable(False);
    InizDispositivoMT(DetModelloMT(), FinestraTableMast());
    MotoMT m{FinestraTableMast(), True, InizioPosDigitataTable, FinePosDigitataTable,
             PosDigitataTable, InizioPosDigitataMast, FinePosDigitataMast, PosDigitataMast, False,
             // The request's value is no mode of the axes: a line index, a slot number or the
             // window's own request alike move them.
             ModoMuovi};
    if (core::g::ParComuniRec.MastAbilitato == 1) {
        MoveMast(m);
        // The motion can alter its target, so the value is read back; otherwise the window's typed
        // position would differ from the one driven to.
        PosDigitataMast = m.TargetMast;
    }
    m.Finestra = FinestraTableMast();
    MoveTable(m);
    PosDigitataTable = m.TargetTable;
    AbDisabPausaMastTable(True);
    ImpControlliFrmTableMast(True);
    if (analyzer == True) {
        settings::RidisegnaAn = True;
        graph::DrawGrid();
        graph::VisLimAn();
    }
    // The ancillary is looked at after the motion: if another one is selected by then, its choice
    // is left alone.
    if (FlagErroreDispositivoMT == True && core::g::ParComuniRec.Accessorio == AccessorioMastTable)
        settings::ClickLisn(0);
}

} // namespace masttable
