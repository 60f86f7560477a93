/*
 * Fills the call tables through which the settings, shell and table editor code reach the graph
 * without including its headers. InstallCalls only stores functions; nothing is drawn or connected
 * until an owner of a table calls an entry. Where a table's signature matches, the graph function
 * is stored directly, otherwise a small lambda adds, drops or converts arguments. It must run
 * before the entries are needed, and running it again stores the same functions once more.
 */
#include "graph/install_calls.h"

#include "graph/analyzer_controls.h"
#include "graph/analyzer_entry_calls.h"
#include "graph/analyzer_markers.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_view.h"
#include "graph/capture_at_point.h"
#include "graph/graph_colours.h"
#include "graph/graph_label_events.h"
#include "graph/grid.h"
#include "graph/highest_peaks.h"
#include "graph/hold_time_readout.h"
#include "graph/label_borders.h"
#include "graph/marker_readout.h"
#include "graph/multi_marker_list.h"
#include "graph/multi_marker_tab.h"
#include "graph/peak_symbols.h"
#include "graph/peak_table.h"
#include "graph/pointer_events.h"
#include "graph/readout_colours.h"
#include "graph/reference_level.h"
#include "graph/scale.h"
#include "graph/sweep_frame.h"
#include "graph/sweep_pointer_events.h"
#include "graph/sweep_zoom.h"
#include "graph/zoom_scroll.h"
#include "settings/upper_calls.h"
#include "shell/analyzer_tab_controls.h"
#include "shell/colours/colour_calls.h"
#include "shell/deferred_actions.h"
#include "shell/main_layout.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"
#include "tables/editor/editor_calls.h"

namespace graph {

void InstallCalls() {
    // The graph core: scale, grid, limit lines, read-back, colours and the entry's clearing.
    settings::UpperCalls& upper = settings::upperCalls();
    upper.DrawGrid = DrawGrid;
    upper.VisLimAn = VisLimAn;
    upper.SetScaleGraph = SetScaleGraph;
    upper.VisualizzaHTAn = VisualizzaHTAn;
    shell::ModeCalls& modes = shell::modeCalls();
    modes.ImpostaColoriGrafico = ImpostaColoriGrafico;
    modes.AzzeraTestoBWIFAn = AzzeraTestoBWIFAn;
    modes.ImpBordoTutteLB = [](int16_t bordo) { ImpBordoTutteLB(bordo); };
    modes.CancellaPictureMainPict = CancellaPictureMainPict;
    modes.AzzeraGraficoAn = AzzeraGraficoAn;
    modes.PreparaGraficoMain = PreparaGraficoMain;
    shell::sweepEntryHooks().CancellaGraf = CancellaGraf;
    // The markers, the reference level, the pointer and the Analyzer tab's controls.
    upper.LimitaRefLevel = LimitaRefLevel;
    upper.CHKMarkersClick = CHKMarkersClick;
    shell::layoutHooks().MainPictResize = MainPictResize;
    // The hook carries just the marker index; the lambda supplies PuntiAnCorrenti as the second
    // argument.
    shell::deferredActionHooks().MoveMarkerGlob = [](int16_t marker) {
        MoveMarkerGlob(marker, PuntiAnCorrenti);
    };
    // One hook makes all the connections of the graph controls. They wait for the call because the
    // controls are looked up on the registered main window, which need not exist yet at
    // installation.
    shell::analyzerTabHooks().CollegaControlliGrafico = [] {
        CollegaControlliGrafico();
        CollegaEventiLBGraf();
        CollegaControlliMultiMK();
        CollegaSBZoomSweep();
        CollegaControlliPicchi();
        CollegaEventiSweep();
    };
    shell::analyzerTabHooks().AzzeraMarkerAn = AzzeraMarkerAn;
    // The sweep view: its frame, multi-marker list and readout, zoom, peak symbols and capture.
    upper.DisegnaScalaGrafSweep = [](float fStartHz, float fStopHz) {
        DisegnaScalaGrafSweep(fStartHz, fStopHz, nullptr);
    };
    upper.CheckZoomScale = CheckZoomScale;
    upper.RidisegnaDinamicaArchivio = RidisegnaDinamicaArchivio;
    modes.AzzeraScalaSweepArchivio = AzzeraScalaSweepArchivio;
    shell::SweepEntryHooks& entry = shell::sweepEntryHooks();
    entry.DisegnaScalaGrafSweep = DisegnaScalaGrafSweep;
    // The hook's widget argument is not used: the labels are reached without it.
    entry.NascondiLBMultiMK = [](QWidget&) { NascondiLBMultiMK(); };
    entry.NascondiTTTMK = NascondiTTTMK;
    modes.AggiornaLBMultiMK = AggiornaLBMultiMK;
    modes.NascondiLineZoomMK = NascondiLineZoomMK;
    modes.SelectZoomScale = SelectZoomScale;
    modes.ZoomModeAB = ZoomModeAB;
    modes.MouseWheel = [](int32_t& tasti, int32_t& rotazione, int32_t& x, int32_t& y) {
        MouseWheel(tasti, rotazione, x, y);
    };
    modes.ResettaSimboliPicchi = ResettaSimboliPicchi;
    modes.VisualizzaSimboliPicchi = VisualizzaSimboliPicchi;
    // XMarkerSweep is evaluated inside the lambda, so the capture uses its value at the time of
    // the call and not the one at installation.
    modes.CatturaParManAna = [] { CatturaParManAna(XMarkerSweep); };
    // The flags arrive as 16-bit numbers; comparing with 0 makes both 1 and -1 count as true.
    shell::colourRefreshCalls().ColoraTTTMultiMK = [](int16_t primo, int16_t singola) {
        ColoraTTTMultiMK(primo != 0, singola != 0);
    };
    shell::layoutHooks().TimerResizeMainPictTimer = TimerResizeMainPictTimer;
    // What the table editor reads of the level axis, feeds to the multi-marker readout and
    // builds from the highest peaks.
    tables::EditorCalls& editor = tables::editorCalls();
    // Reads the offset at each call, so the editor follows later changes of the scale.
    editor.OffsetCampioniGraf = [] { return core::g::ScalaGrafRec.OffsetCampioni; };
    editor.ColonnaDetMultiMKTab = ColonnaDetMultiMKTab;
    editor.CompilaMultiMKDaTabFreq = CompilaMultiMKDaTabFreq;
    editor.ShowHighestPeaks = ShowHighestPeaks;
    editor.CreaFileFTMDaPicchi = CreaFileFTMDaPicchi;
}

} // namespace graph
