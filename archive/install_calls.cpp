/*
 * Hands the archive's functions to the call tables of the shell, settings and sweep modules, which
 * can then reach the archive through their own tables without including its headers. It only fills
 * in entries and runs none of the assigned functions.
 */
#include "archive/install_calls.h"

#include "archive/exchange/exchange_windows.h"
#include "archive/list/archive_list.h"
#include "archive/outputs/sub_range.h"
#include "archive/selection/result_sets.h"
#include "archive/tree/measure_stepping.h"
#include "archive/tree/tree_clicks.h"
#include "archive/view/connections.h"
#include "archive/view/entry.h"
#include "archive/view/load_measure.h"
#include "archive/view/redo.h"
#include "archive/view/redraw.h"
#include "settings/upper_calls.h"
#include "shell/colours/colour_calls.h"
#include "shell/menus/exchange_calls.h"
#include "shell/mode_calls.h"
#include "sweep/iec_calls.h"
#include "sweep/sub_range_calls.h"

namespace archive {

void InstallCalls() {
    // Held by reference, so that the assignments reach the shared table; a copy would lose them at
    // the end of the function.
    shell::ModeCalls& modes = shell::modeCalls();
    modes.AttivaSweepsArchive = AttivaSweepsArchive;
    modes.CompilaCBXSweepsArchive = CompilaCBXSweepsArchive;
    modes.VisualizzaDatiSweepata = VisualizzaDatiSweepata;
    modes.CollegaControlliArchivio = CollegaControlliArchivio;
    modes.InterceptMousewheelSelMeas = InterceptMousewheelSelMeas;
    shell::colourRefreshCalls().RidisegnaSweepArchivio = RidisegnaSweepArchivio;
    settings::upperCalls().CorreggiRefLev = CorreggiRefLev;
    sweep::SubRangeCalls& subRange = sweep::subRangeCalls();
    subRange.RedoDaMeasureAScanTab = RedoDaMeasureAScanTab;
    subRange.CopiaImmagineGrafico = CopiaImmagineGrafico;
    subRange.VisualizzaBandeSR = VisualizzaBandeSR;
    subRange.SalvaHeaderSweepSR = SalvaHeaderSweepSR;
    // The exchange entries are filled by the exchange code's own installer, so a new one belongs
    // there and not in this list.
    InstallExchangeCalls(shell::exchangeCalls());
    sweep::iecCalls().ClickTreeViewFileSweep = ClickTreeViewFileSweep;
    sweep::iecCalls().CompilaElencoFileRS = CompilaElencoFileRS;
}

} // namespace archive
