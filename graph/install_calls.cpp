#include "graph/install_calls.h"

#include "graph/analyzer_controls.h"
#include "graph/analyzer_entry_calls.h"
#include "graph/analyzer_markers.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_view.h"
#include "graph/graph_colours.h"
#include "graph/grid.h"
#include "graph/hold_time_readout.h"
#include "graph/label_borders.h"
#include "graph/multi_marker_tab.h"
#include "graph/pointer_events.h"
#include "graph/reference_level.h"
#include "graph/scale.h"
#include "settings/upper_calls.h"
#include "shell/analyzer_tab_controls.h"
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
    shell::deferredActionHooks().MoveMarkerGlob = [](int16_t marker) {
        MoveMarkerGlob(marker, PuntiAnCorrenti);
    };
    shell::analyzerTabHooks().CollegaControlliGrafico = CollegaControlliGrafico;
    shell::analyzerTabHooks().AzzeraMarkerAn = AzzeraMarkerAn;
    // What the table editor reads of the level axis and feeds to the multi-marker readout.
    tables::EditorCalls& editor = tables::editorCalls();
    editor.OffsetCampioniGraf = [] { return core::g::ScalaGrafRec.OffsetCampioni; };
    editor.ColonnaDetMultiMKTab = ColonnaDetMultiMKTab;
    editor.CompilaMultiMKDaTabFreq = CompilaMultiMKDaTabFreq;
}

} // namespace graph
