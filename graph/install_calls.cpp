#include "graph/install_calls.h"

#include "graph/analyzer_entry_calls.h"
#include "graph/analyzer_view.h"
#include "graph/graph_colours.h"
#include "graph/grid.h"
#include "graph/hold_time_readout.h"
#include "graph/label_borders.h"
#include "graph/scale.h"
#include "settings/upper_calls.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"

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
}

} // namespace graph
