/*
 * Turns mouse and key events on the archive tree into marked nodes, a selection of result sets and
 * a redraw. A mouse release selects the node under the pointer and passes it to
 * ClickTreeViewFileSweep or ClickDestroTreeView, while the arrow keys go straight to the former.
 * Both handlers fetch the node's title, recolour the nodes, bring SelArchivioTab into line and
 * then redraw. The marks exist only as node colours, so any code that recolours a node also
 * changes what later clicks take as marked.
 */
#include "archive/tree/tree_clicks.h"

#include "archive/engine/engine.h"
#include "archive/main_window_controls.h"
#include "archive/selection/result_sets.h"
#include "archive/tree/display_measure.h"
#include "archive/tree/node_resolution.h"
#include "archive/tree/tree_control.h"
#include "archive/tree/tree_state.h"
#include "archive/view/archive_state.h"
#include "archive/view/graph_span.h"
#include "archive/view/redraw.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "graph/marker_readout.h"
#include "graph/multi_marker_list.h"
#include "graph/peak_controls.h"
#include "graph/peak_symbols.h"
#include "graph/reference_level.h"
#include "graph/sweep_markers.h"
#include "modes/main_window_controls.h"
#include "platform/key_codes.h"
#include "platform/picture_box.h"
#include "platform/tree_view.h"
#include "platform/xp_check.h"
#include "scantab/detector_selections.h"
#include "scantab/main_window_controls.h"
#include "settings/rules/model_texts.h"
#include "settings/upper_calls.h"
#include "shell/mode_calls.h"
#include "sweep/view/view_controls.h"
#include "tables/main_window_controls.h"

#include <QAction>
#include <QTreeWidget>

namespace archive {

namespace {

// These texts must equal the root captions that the tree builder writes, because
// ControllaSelMeasMT compares them.
const QString RadiceInviluppoMisura = QStringLiteral("Envelope Measure");
const QString RadiceMisura = QStringLiteral("Measure");

// The text colour decides, since white is also the background of an unmarked node.
bool marcato(const platform::TreeView& tv, int i) {
    return tv.ForeColor(i) == BiancoNodo;
}

// A missing check box counts as not ticked.
bool lockSpuntato() {
    const XPCheck* lock = scantab::mw::CHKLock();
    return lock && lock->isChecked();
}

void abilitaSaveAs(bool abilita) {
    for (int i = 0; i < 3; ++i)
        if (QAction* voce = modes::mw::MNUSaveAs(i))
            voce->setEnabled(abilita);
}

/// The open report window goes when the traces change.
void chiudiReport() {
    if (shell::ReportAperto != 0 && shell::modeCalls().ChiudiReport)
        shell::modeCalls().ChiudiReport();
}

/// `SelArchivioTab` = entries 0 to k with only k drawn.
void soloVoce(int k) {
    // The table is cut or grown to k + 1 entries: k = 2 gives 0, 0, 1. Its size therefore says
    // nothing about the length of the list, and k must not be negative.
    std::vector<int16_t>& sel = core::g::SelArchivioTab;
    sel.assign(size_t(k + 1), 0);
    sel[size_t(k)] = 1;
    IndiceFileSel = int16_t(k);
}

QWidget* finestra() {
    return core::mainwin::Window();
}

void compilaDetector() {
    if (QWidget* f = finestra())
        scantab::CompilaCBXDetectorMeasSweep(*f, true);
}

// False is for adding one trace to the graph, with SelArchivioTab narrowed to that trace
// beforehand; true is for drawing the selection anew.
void ridisegna(bool nuova) {
    RidisegnaSweepArchivio(core::False, QString(), core::False, nuova ? core::True : core::False);
}

/// The marker readout of the graph after the traces changed.
void letturaMarker(bool spuntaPicchi) {
    if (graph::ControllaNoSelMultiplaArchivio()) {
        // Both blocks of a compared measure, else the one.
        graph::RefreshReadoutAt(graph::XMarkerSweep, -1);
        return;
    }
    graph::NascondiTTTMK();
    // True clears the check box. The right-click passes false because it reads the box's value
    // afterwards.
    if (spuntaPicchi)
        if (XPCheck* picchi = tables::mw::CHKShowHighestPeaks())
            picchi->setChecked(false);
}

void abilitaPicchi() {
    if (QWidget* f = finestra())
        graph::AbilitaControlliPicchi(*f, graph::ControllaNoSelMultiplaArchivio(),
                                      NodoMeasureMT == 1);
}

void menuReport() {
    const shell::ModeCalls& calls = shell::modeCalls();
    // A check that is not installed leaves its entries as they are. Entries 1 and 2 share the
    // second check.
    if (calls.ControllaFrmReport)
        if (QAction* voce = sweep::mw::MNUReport(0))
            voce->setEnabled(calls.ControllaFrmReport() != 0);
    if (calls.ControllaFrmReportDSD)
        for (int i = 1; i <= 2; ++i)
            if (QAction* voce = sweep::mw::MNUReport(i))
                voce->setEnabled(calls.ControllaFrmReportDSD() != 0);
}

} // namespace

void ColoraNodoTV(int32_t sfondo, int32_t testo, int16_t indice) {
    platform::TreeView* tv = AlberoTV();
    if (!tv || tv->Count() < 1)
        return;
    tv->SetBackColor(indice, sfondo);
    tv->SetForeColor(indice, testo);
}

void MarcaNodoTV(int16_t indice) {
    ColoraNodoTV(BluMarcato, BiancoNodo, indice);
}

void RipristinaColoriNodiTV() {
    platform::TreeView* tv = AlberoTV();
    if (!tv || tv->Count() < 1)
        return;
    // The selection is read before the recolouring and set again at the end, so only the marks are
    // lost.
    const int scelto = tv->SelectedItem();
    tv->SetHideSelection(false);
    for (int i = 1; i <= tv->Count(); ++i) {
        tv->SetBackColor(i, BiancoNodo);
        tv->SetForeColor(i, NeroNodo);
    }
    tv->SetSelected(scelto, true);
}

void DeSelTV() {
    platform::TreeView* tv = AlberoTV();
    if (!tv)
        return;
    for (int i = 1; i <= tv->Count(); ++i) {
        if (tv->Selected(i)) {
            tv->SetSelected(i, false);
            return;
        }
    }
}

void ControllaSelMeasMT(bool singola) {
    // Cleared before any return, so a single click or a missing tree ends an earlier pair.
    graph::CoppiaMTSelezionata = core::False;
    platform::TreeView* tv = AlberoTV();
    if (singola || !tv)
        return;
    int blu = 0;
    for (int i = 1; i <= tv->Count(); ++i)
        blu += tv->BackColor(i) == BluMarcato ? 1 : 0;
    // The count of 2 rules out a third mark. The texts are needed because node 2 can be Envelope
    // Pre Scan when the list has no "Measure" root.
    if (blu == 2 && tv->BackColor(1) == BluMarcato && tv->BackColor(2) == BluMarcato &&
        tv->Text(1) == RadiceInviluppoMisura && tv->Text(2) == RadiceMisura)
        graph::CoppiaMTSelezionata = core::True;
}

// Works in three steps: marks, then selection, then redraw with the controls that depend on it. A
// Ctrl-click toggles the node, a plain click leaves it as the sole mark.
void ClickTreeViewFileSweep(bool avanti, bool singola) {
    platform::TreeView* tv = AlberoTV();
    chiudiReport();
    const QString titolo = DetNodoSelArchivioMT(avanti);
    // While the difference is shown, a request to add or remove is treated as a plain click.
    if (settings::VistaDifferenza != 0)
        singola = true;
    std::vector<int16_t>& sel = core::g::SelArchivioTab;
    std::vector<int16_t>& prec = core::g::SelArchivioPrecTab;
    const int16_t nodo = IndiceNodoSelTV;
    if (!singola && tv) {
        abilitaSaveAs(false);
        if (!marcato(*tv, nodo)) {
            MarcaNodoTV(nodo);
        } else {
            ColoraNodoTV(BiancoNodo, NeroNodo, nodo);
            int neri = 0;
            for (int i = 1; i <= tv->Count(); ++i)
                neri += tv->ForeColor(i) == NeroNodo ? 1 : 0;
            if (tv->Text(1) == RadiceInviluppoMisura && tv->BackColor(1) == BluMarcato)
                graph::TipoNodoMTSel = 3;
            // Taking away the last mark would leave nothing shown, so the next node is clicked
            // alone, wrapping at the end: of 3 nodes, node 1 leads to 2 and node 3 to 1. The inner
            // call is single and cannot come back here, so the recursion stops after one level.
            if (neri == tv->Count()) {
                tv->SetSelected(nodo % tv->Count() + 1, true);
                ClickTreeViewFileSweep(true, true);
                return;
            }
        }
    } else {
        RipristinaColoriNodiTV();
        MarcaNodoTV(nodo);
        // With the lock ticked the Save As entries keep their present state.
        if (!lockSpuntato())
            abilitaSaveAs(true);
    }

    bool nuova = true;
    // A negative index means no entry to select: the marks have changed, the selection stays, and
    // the redraw still runs.
    const int k = VoceElencoArchivio(titolo);
    if (!singola) {
        // From here prec is the selection wanted after this click and sel the one before it. They
        // can differ only at entry k.
        prec = sel;
        if (k >= 0) {
            // soloVoce may have left a short table: after it chose entry 2 there are 3 entries,
            // and adding entry 5 grows both tables to 6.
            if (size_t(k) >= prec.size()) {
                prec.resize(size_t(k + 1), 0);
                sel.resize(size_t(k + 1), 0);
            }
            prec[size_t(k)] = tv && marcato(*tv, nodo) ? 1 : 0;
            IndiceFileSel = int16_t(k);
            for (size_t i = 0; i < prec.size(); ++i) {
                const int16_t prima = i < sel.size() ? sel[i] : int16_t(0);
                if (prima == prec[i])
                    continue;
                if (prec[i] == 1) {
                    // Added: the redraw draws the new trace alone over the graph.
                    std::fill(sel.begin(), sel.end(), int16_t(0));
                    sel[size_t(k)] = 1;
                    nuova = false;
                } else {
                    // A trace cannot be taken off by drawing over the graph, so the remaining
                    // selection is drawn anew.
                    sel = prec;
                }
                break;
            }
        }
    } else if (k >= 0) {
        soloVoce(k);
    }

    if (const auto& insLoss = settings::upperCalls().ControllaCBXUDiMInsLoss)
        insLoss();
    compilaDetector();
    graph::LimitaRefLevel();
    // Reads the colours, so it has to follow the marking above; its result is used again at the
    // end.
    ControllaSelMeasMT(singola);
    ridisegna(nuova);
    // The full selection returns only after the redraw. With 1, 0, 0 and entry 2 added, the redraw
    // sees 0, 0, 1 and the code after it 1, 0, 1.
    if (!nuova)
        sel = prec;
    letturaMarker(true);
    abilitaPicchi();
    graph::TrovaIDDetLBMultiMK();
    menuReport();
    // Several marks disable Save As, except when they are this pair.
    if (graph::CoppiaMTSelezionata != 0)
        abilitaSaveAs(true);
}

void DoppioNodoMT() {
    // The phase is 1 during the first click, 2 during the second and 0 otherwise, so code run by
    // the clicks can tell them apart. It must return to 0 at the end.
    FaseDoppioNodoMT = 1;
    ClickTreeViewFileSweep(true, true);
    FaseDoppioNodoMT = 2;
    if (platform::TreeView* tv = AlberoTV())
        tv->SetSelected(2, true);
    ClickTreeViewFileSweep(true, false);
    FaseDoppioNodoMT = 0;
}

void ClickDestroTreeView() {
    // Set before the window opens, because the window acts on this title.
    FileNodoSel = DetNodoSelArchivioMT(true);
    RipristinaColoriNodiTV();
    MarcaNodoTV(IndiceNodoSelTV);
    MostraFrmSelectNode();
    if (const int k = VoceElencoArchivio(FileNodoSel); k >= 0)
        soloVoce(k);
    compilaDetector();
    ridisegna(true);
    letturaMarker(false);
    graph::AggiornaLBMultiMK(ValoreCHKShowHighestPeaks());
}

void TreeViewFileSweepKeyUp(int keyCode, int /*shift*/) {
    if (keyCode == platform::KeyArrowUp)
        ClickTreeViewFileSweep(false, true);
    else if (keyCode == platform::KeyArrowDown)
        ClickTreeViewFileSweep(true, true);
}

void TreeViewFileSweepMouseMove(int, int, double, double) {
    DeSelTV();
}

void TreeViewFileSweepMouseUp(int button, int shift, double x, double y) {
    platform::TreeView* tv = AlberoTV();
    if (!tv || (button != platform::VbLeftButton && button != platform::VbRightButton))
        return;
    // The release acts on the node under the pointer, whatever the moves before it unselected.
    const int nodo = tv->HitTest(x, y);
    // 0 means there is no node under the pointer, and the release is ignored.
    if (nodo == 0)
        return;
    tv->SetSelected(nodo, true);
    if (button == platform::VbRightButton) {
        ClickDestroTreeView();
        return;
    }
    const bool ctrl = (shift & platform::VbCtrlMask) != 0;
    ClickTreeViewFileSweep(true, !ctrl || settings::VistaDifferenza != 0);
}

void CollegaTreeViewFileSweep() {
    platform::TreeView* tv = AlberoTV();
    // A second connection would run each handler twice, and a Ctrl-click would then mark a node
    // and unmark it at once. The property on the tree itself prevents this.
    if (!tv || tv->property("AlberoCollegato").toBool())
        return;
    tv->setProperty("AlberoCollegato", true);
    QObject::connect(tv, &platform::TreeView::KeyUp, tv, TreeViewFileSweepKeyUp);
    QObject::connect(tv, &platform::TreeView::MouseMove, tv, TreeViewFileSweepMouseMove);
    QObject::connect(tv, &platform::TreeView::MouseUp, tv, TreeViewFileSweepMouseUp);
}

} // namespace archive
