/*
 * Moves the archive graph one result set up or down. The tree's selection moves first; if it did,
 * the list index is looked up from the new node's title, and if it stayed, the index is counted by
 * one instead. The chosen set then becomes the only selected entry, and frame, caption, units and
 * traces are redrawn in that order. Readouts, labels and menus come last, because they depend on
 * what was drawn.
 */
#include "archive/tree/measure_stepping.h"

#include "archive/main_window_controls.h"
#include "archive/selection/result_sets.h"
#include "archive/tree/node_resolution.h"
#include "archive/tree/tree_clicks.h"
#include "archive/tree/tree_control.h"
#include "archive/view/archive_state.h"
#include "archive/view/graph_span.h"
#include "archive/view/redraw.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "graph/main_window_controls.h"
#include "graph/marker_readout.h"
#include "graph/multi_marker_list.h"
#include "graph/peak_controls.h"
#include "graph/peak_symbols.h"
#include "graph/reference_level.h"
#include "graph/sweep_frame.h"
#include "modes/main_window_controls.h"
#include "platform/key_codes.h"
#include "platform/picture_box.h"
#include "platform/tree_view.h"
#include "scantab/detector_selections.h"
#include "settings/main_window_state.h"
#include "settings/upper_calls.h"
#include "shell/mode_calls.h"

#include <QAction>

namespace archive {

namespace {

constexpr int16_t AncillareMastTable = 5;

/// Save As and Import/Export enabled exactly while one set is drawn.
void impostaMenu() {
    const bool unica = ControllaSelUnicaArchivio();
    for (int i = 0; i < 3; ++i) {
        if (QAction* voce = modes::mw::MNUSaveAs(i))
            voce->setEnabled(unica);
        if (QAction* voce = mw::MNUImportExport(i))
            voce->setEnabled(unica);
    }
}

// Needs k of 0 or more. The vector ends at the chosen entry: k = 2 gives {0,0,1}.
void soloVoce(int16_t k) {
    core::g::SelArchivioTab.assign(size_t(k + 1), 0);
    core::g::SelArchivioTab[size_t(k)] = 1;
}

void cornice() {
    // The span is kept in MHz and drawn in Hz: 30 becomes 30000000.
    graph::DisegnaScalaGrafSweep(settings::FreqGrafSweep.MinMHz * 1000000.0f,
                                 settings::FreqGrafSweep.MaxMHz * 1000000.0f,
                                 graph::mw::MainPict());
}

void captionArchivio(bool visibile) {
    if (QWidget* etichetta = mw::LBSweepArchive()) {
        // Hiding also empties the caption, so an old set's name cannot reappear; showing leaves
        // the text as it stands.
        if (!visibile)
            etichetta->setProperty("Caption", QString());
        etichetta->setVisible(visibile);
    }
}

void controlliUnita() {
    if (const auto& insLoss = settings::upperCalls().ControllaCBXUDiMInsLoss)
        insLoss();
    graph::LimitaRefLevel();
}

void ridisegna() {
    RidisegnaSweepArchivio(core::False, QString(), core::False, core::True);
    if (shell::ReportAperto != 0 && shell::modeCalls().ChiudiReport)
        shell::modeCalls().ChiudiReport();
}

void dopoRidisegno() {
    graph::InizColorLBMultiMK();
    graph::AggiornaLBMultiMK(ValoreCHKShowHighestPeaks());
    if (QWidget* f = core::mainwin::Window())
        graph::AbilitaCBXDetMeasSweep(*f);
    graph::RefreshReadoutAt(graph::XMarkerSweep, -1);
    impostaMenu();
    ClickTreeViewFileSweep(true, true);
    if (platform::PictureBox* pict = graph::mw::MainPict())
        pict->setFocus();
}

} // namespace

// A result of 0 is ambiguous, either the first entry or no match, so an unknown title falls back
// to the main results. `VoceElencoArchivio` tells the two apart with -1.
int16_t TrovaMisuraSel(const QString& nome) {
    const QStringList& elenco = scantab::ElencoFileArchivio;
    const QString alto = nome.toUpper();
    for (int k = 0; k < elenco.size(); ++k)
        if (elenco[k].toUpper() == alto)
            return int16_t(k);
    return 0;
}

void InterceptMousewheelSelMeas(int16_t keyCode) {
    if (core::mainwin::CurrentTab() != core::mainwin::TabSweepsArchive)
        return;
    const bool avanti = keyCode == platform::KeyArrowDown;
    if (!avanti && keyCode != platform::KeyArrowUp)
        return;
    // Taken before the tree moves, while the marker list still belongs to the set being left.
    core::g::ParComuniRec.ColonnaDetMultiMK =
        graph::TrovaColonnaDetMultiMK(ValoreCHKShowHighestPeaks());
    const bool mosso = SelezionaNodoAdiacenteTV(avanti);
    // All marks are reset before the new node is marked, or the old one would stay coloured too.
    RipristinaColoriNodiTV();
    if (platform::TreeView* tv = AlberoTV())
        MarcaNodoTV(int16_t(tv->SelectedItem()));
    DeSelTV();

    int16_t& indice = IndiceFileSel;
    // A moved tree is followed by name below: only a tree that stayed steps by one.
    if (!avanti && !mosso) {
        // Already at the top: the main results stay selected, and the menus are set without a
        // redraw.
        if (indice <= 0) {
            soloVoce(indice = 0);
            impostaMenu();
            return;
        }
        --indice;
    } else if (avanti) {
        // For a moved tree this count is provisional, as the lookup by title replaces it below.
        ++indice;
        platform::TreeView* tv = AlberoTV();
        const int nodo = tv ? tv->SelectedItem() : 0;
        // On a mast-table measure, a step from 0 to 1 that finds the "Measure" node selected goes
        // on to entry 2.
        if (tv && tv->Exists(nodo) && core::g::ParComuniRec.Accessorio == AncillareMastTable &&
            tv->Text(nodo) == QLatin1String("Measure") && indice == 1)
            indice = 2;
    }
    // Called on every step, even when the title goes unused, because it also brings the view
    // globals into line with the node.
    const QString nome = DetNodoSelArchivioMT(avanti);
    const QStringList& elenco = scantab::ElencoFileArchivio;
    if (indice == 0 && !mosso) {
        core::g::SelArchivioTab = {0, 1};
        cornice();
        captionArchivio(false);
        controlliUnita();
        ridisegna();
        dopoRidisegno();
        return;
    }
    // With one set or none there is nowhere to step, so the index returns to 0.
    if (elenco.size() <= 1) {
        indice = 0;
        impostaMenu();
        return;
    }
    if (mosso)
        indice = TrovaMisuraSel(nome);
    soloVoce(indice);
    // With four sets, counting on from 3 gives 4, which is brought back to 3 without a redraw. A
    // looked-up index is always within the list, so only a counted one gets here.
    if (indice > elenco.size() - 1) {
        indice = int16_t(elenco.size() - 1);
        soloVoce(indice);
        impostaMenu();
        return;
    }
    cornice();
    AggiornaNomeSweepLock();
    captionArchivio(true);
    controlliUnita();
    ridisegna();
    dopoRidisegno();
}

} // namespace archive
