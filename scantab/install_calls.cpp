/*
 * Fills the call slots of the shell and the settings with this module's functions, which those
 * layers then call through the slots. The lambdas that need the grid or the main window look it up
 * at each call, so they can be installed before either exists and do nothing while it is absent.
 */
#include "scantab/install_calls.h"

#include "core/main_window.h"
#include "platform/flex_grid.h"
#include "scantab/detector_selections.h"
#include "scantab/grid_fill.h"
#include "scantab/main_grid.h"
#include "scantab/main_window_controls.h"
#include "scantab/scan_tab_form.h"
#include "scantab/scan_tab_list.h"
#include "scantab/scan_tab_names.h"
#include "scantab/worst_lines.h"
#include "settings/upper_calls.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"

namespace scantab {

void InstallCalls() {
    shell::SweepEntryHooks& entry = shell::sweepEntryHooks();
    entry.CompilaCBXScanTab = CompilaCBXScanTab;
    entry.VisDatiScanTabSweep = VisDatiScanTabSweep;
    // False when there is no grid or the grid refuses the column.
    entry.ImpostaColGridScanTab = [](int16_t colonna) {
        FlexGrid* grid = mw::GridScanTab();
        return grid && grid->SetCol(colonna);
    };
    entry.ImpostaRigaGridScanTab = [](int16_t riga) {
        FlexGrid* grid = mw::GridScanTab();
        return grid && grid->SetRow(riga);
    };

    shell::ModeCalls& modes = shell::modeCalls();
    modes.CaricaScanTabForm = CaricaScanTabForm;
    modes.CompilaCBXDetectorMeasSweep = [](bool mantieni) {
        if (QWidget* finestra = core::mainwin::Window())
            CompilaCBXDetectorMeasSweep(*finestra, mantieni);
    };
    modes.ControllaUltimaRigaGridScanTab = [] {
        if (QWidget* finestra = core::mainwin::Window())
            ControllaUltimaRigaGridScanTab(*finestra);
    };
    modes.VisIntestPreAmpGrid = [] {
        if (FlexGrid* grid = mw::GridScanTab())
            VisIntestPreAmpGrid(*grid, true);
    };
    // Must run once the main window's controls exist, since missing ones are skipped; a second run
    // would connect the grid handlers twice.
    modes.CollegaControlliScanTab = [] {
        CollegaControlliGriglie();
        CollegaControlliListaScanTab();
        CollegaControlliWorst();
    };

    settings::UpperCalls& upper = settings::upperCalls();
    upper.ScriviCellaGridScanTab = [](int16_t rigaGrid, int16_t colonna, const QString& testo) {
        FlexGrid* grid = mw::GridScanTab();
        // With 3 lines, 0 to 2 are written and 3 is dropped.
        if (grid && rigaGrid >= 0 && rigaGrid < grid->Rows() && colonna >= 0 &&
            colonna < grid->Cols())
            grid->SetTextMatrix(rigaGrid, colonna, testo);
    };
    upper.ControllaAbDisabWorstTableMast = ControllaAbDisabWorstTableMast;
    upper.ControllaAbDisabWorstInsLoss = ControllaAbDisabWorstInsLoss;
}

} // namespace scantab
