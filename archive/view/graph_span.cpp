/*
 * Chooses the frequency span of the stored-sweep graph and draws it: the scan table's span, the
 * wheel zoom applied again, or the kept zoom limits.
 */
#include "archive/view/graph_span.h"

#include "archive/view/redraw.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "graph/main_window_controls.h"
#include "graph/multi_marker_list.h"
#include "graph/peak_controls.h"
#include "graph/sweep_frame.h"
#include "graph/sweep_zoom.h"
#include "graph/zoom_scroll.h"
#include "platform/xp_check.h"
#include "settings/main_window_state.h"
#include "shell/sweep_entry.h"
#include "tables/main_window_controls.h"

namespace archive {

void CorniceDaScanTab() {
    shell::DetFreqMinMaxScanTab();
    // The span is kept in MHz and drawn in Hz, so 30 MHz is passed as 30000000.
    graph::DisegnaScalaGrafSweep(settings::FreqGrafSweep.MinMHz * 1000000.0f,
                                 settings::FreqGrafSweep.MaxMHz * 1000000.0f,
                                 graph::mw::MainPict());
}

void RiapplicaZoomA() {
    graph::InterceptMousewheelZoom(core::True);
}

void RiapplicaZoomB() {
    shell::DetFreqMinMaxScanTab();
    // The kept limits replace the scan table's, so they are written after DetFreqMinMaxScanTab,
    // which sets the same span, and before the redraw that uses them.
    settings::FreqGrafSweep.MinMHz = core::g::StatoZoomSweep.FreqZoomMin;
    settings::FreqGrafSweep.MaxMHz = core::g::StatoZoomSweep.FreqZoomMax;
    RidisegnaSweepArchivio(core::False, QString(), core::False, core::True);
    graph::AggiornaLBMultiMK(ValoreCHKShowHighestPeaks());
    if (QWidget* finestra = core::mainwin::Window())
        graph::AbilitaCBXDetMeasSweep(*finestra);
    graph::PosizionaSBZoomSweep();
}

int16_t ValoreCHKShowHighestPeaks() {
    const XPCheck* picchi = tables::mw::CHKShowHighestPeaks();
    return picchi && picchi->isChecked() ? 1 : 0;
}

} // namespace archive
