/*
 * Puts a small command window over the archive tree and carries out its commands. Those that
 * change what is drawn bring the selection vector `SelArchivioTab` and the node colours into step
 * first, and then refresh detectors, graph and marker readout through one shared helper. Collapse
 * and Erase also choose a new node and resolve it to a title before that refresh. The commands are
 * free functions working on globals, so they run with or without the window, which they reach
 * through a single guarded pointer.
 */
#include "archive/tree/display_measure.h"

#include "archive/main_window_controls.h"
#include "archive/selection/result_sets.h"
#include "archive/tree/node_resolution.h"
#include "archive/tree/tree_build.h"
#include "archive/tree/tree_clicks.h"
#include "archive/tree/tree_control.h"
#include "archive/tree/tree_state.h"
#include "archive/view/archive_state.h"
#include "archive/view/graph_span.h"
#include "archive/view/redraw.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/safe_files.h"
#include "core/window_style.h"
#include "graph/marker_readout.h"
#include "graph/multi_marker_list.h"
#include "graph/peak_controls.h"
#include "graph/peak_symbols.h"
#include "graph/sweep_markers.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/tree_view.h"
#include "platform/xp_button.h"
#include "platform/xp_frame.h"
#include "scantab/detector_selections.h"
#include "settings/rules/model_texts.h"
#include "shell/main_controls.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QTreeWidget>
#include <algorithm>

namespace archive {

namespace {

using namespace shell::twips;

// The frame and its buttons, in twips: one column, Erase last.
constexpr int FrameLeft = 100;
constexpr int FrameTop = 100;
constexpr int ButtonLeft = 150;
constexpr int ButtonTop = 250;
constexpr int ButtonWidth = 1800;
constexpr int ButtonHeight = 375;
constexpr int ButtonStep = 450;
constexpr int ButtonMargin = 150;
/// The window's bottom edge stands this far below the tree's top.
constexpr int SottoCimaAlbero = 600;

// Owns itself: closing schedules its deletion, so no caller may keep a plain pointer to it. Losing
// the activation closes it, except while one of its own buttons is at work.
class FormSelectNode final : public QWidget {
public:
    explicit FormSelectNode(QWidget* owner) : QWidget(owner, Qt::Tool) {
        setObjectName("FrmSelectNode");
        setWindowTitle(QStringLiteral("Display Measure"));
        setAccessibleName(windowTitle());
        setAttribute(Qt::WA_DeleteOnClose);
        frame_ = new XPFrame(QString(), this);
        frame_->setObjectName("FrmDipMeas");
        frame_->setAccessibleName(QStringLiteral("FrmDipMeas"));
        const auto pulsante = [this](const char* caption, const char* nome, int riga,
                                     void (*azione)()) {
            auto* b = new XPButton(QString::fromLatin1(caption), frame_);
            b->setObjectName(nome);
            Move(b, ButtonLeft, ButtonTop + riga * ButtonStep, ButtonWidth, ButtonHeight);
            // The counter brackets the action because a message box opened inside it takes the
            // activation, which would otherwise close the window. An action may close the window
            // itself: Qt defers the deletion to the event loop, so the decrement still finds a
            // live object.
            connect(b, &XPButton::Click, this, [this, azione] {
                ++azioni_;
                azione();
                --azioni_;
            });
            return b;
        };
        pulsante("Select All", "CMBSelAllTrace", 0, CMBSelAllTraceClick);
        pulsante("Unselect All", "CMBUnselectAllTrace", 1, CMBUnselectAllTraceClick);
        pulsante("Collapse", "CMBCollapse", 2, CMBCollapseClick);
        expand_ = pulsante("Expand", "CMBExpand", 3, CMBExpandClick);
        erase_ = pulsante("Erase", "CMBErase", 4, CMBEraseClick);
        core::ImpostaAspettoForm(this);
        Carica();
    }

    /// The Erase button for the node shown, and the window's size and place with it.
    void Carica() {
        // An empty caption means the node has nothing to offer for erasing, as with the root
        // nodes, so the button is hidden and the frame ends at Expand.
        const bool conErase = !CaptionNodoSel.isEmpty();
        erase_->setVisible(conErase);
        int larghezza = ButtonWidth;
        if (conErase) {
            erase_->setText(QStringLiteral("Erase ") + CaptionNodoSel);
            // The caption names any node: the button takes its width.
            const int testo = QFontMetrics(erase_->font()).horizontalAdvance(erase_->text());
            // The text is measured in pixels, given 16 for padding and turned into twips; a short
            // caption keeps the standard 1800.
            larghezza = std::max(larghezza, (testo + 16) * PerPixel);
        }
        // All the buttons share the widest one's width, so the column stays even.
        for (auto* b : frame_->findChildren<XPButton*>())
            SetWidth(b, larghezza);
        // With Erase the last button starts at 250 + 4 * 450 = 2050, which gives a frame of 2050 +
        // 375 + 150 = 2575 twips and a window of 2775. Without it the last top is 1600, the frame
        // 2125 and the window 2325.
        const int ultimo = conErase ? Top(erase_) : Top(expand_);
        const int altezzaFrame = ultimo + ButtonHeight + ButtonMargin;
        const int larghezzaFrame = ButtonLeft + larghezza + ButtonLeft;
        Move(frame_, FrameLeft, FrameTop, larghezzaFrame, altezzaFrame);
        const int altezza = FrameTop + altezzaFrame + FrameTop;
        resize(ToPixels(FrameLeft + larghezzaFrame + FrameLeft), ToPixels(altezza));
        // Comes after the resize, since the place is worked out from the window's new width and
        // height.
        posiziona();
    }

protected:
    bool event(QEvent* event) override {
        // The event still goes on to the base class after the close, which is possible because the
        // deletion is deferred.
        if (event->type() == QEvent::WindowDeactivate && azioni_ == 0 && isVisible())
            close();
        return QWidget::event(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // Raised on each accepted or attempted close, whether a command, the user or the lost
        // activation caused it.
        core::g::FlagChiusuraForm = core::True;
        QWidget::closeEvent(event);
    }

private:
    /// Centred over the tree, its bottom edge below the tree's top.
    void posiziona() {
        const QTreeWidget* albero = mw::TreeViewFileSweep();
        // Without a tree there is nothing to align to, and the window stays where it is.
        if (!albero)
            return;
        const QPoint cima = albero->mapToGlobal(QPoint(0, 0));
        // A tree at x 100 and 300 pixels wide puts a window of 140 at 100 + 150 - 70 = 180.
        // Vertically the window's height is taken off the tree's top and the 600 twips added back,
        // so it overlaps the tree by that much.
        move(cima.x() + albero->width() / 2 - width() / 2,
             cima.y() - height() + ToPixels(SottoCimaAlbero));
    }

    XPFrame* frame_ = nullptr;
    XPButton* expand_ = nullptr;
    XPButton* erase_ = nullptr;
    // Button actions now running; above zero, a lost activation does not close the window.
    int azioni_ = 0;
};

QPointer<FormSelectNode>& aperta() {
    // The pointer turns null by itself once the window is destroyed, so a closed window never
    // leaves it dangling.
    static QPointer<FormSelectNode> finestra;
    return finestra;
}

void chiudi() {
    if (FormSelectNode* f = aperta())
        f->close();
}

QWidget* principale() {
    return core::mainwin::Window();
}

/// The display refreshed for the selection: detectors, the redraw, the marker readout.
void aggiornaVisualizzazione() {
    // The detector choices are rebuilt ahead of the redraw, so that it starts from those of the
    // new selection.
    if (QWidget* f = principale())
        scantab::CompilaCBXDetectorMeasSweep(*f, true);
    RidisegnaSweepArchivio(core::False, QString(), core::False, core::True);
    if (graph::ControllaNoSelMultiplaArchivio())
        graph::RefreshReadoutAt(graph::XMarkerSweep, -1);
    else
        graph::NascondiTTTMK();
}

void etichetteMultiMK() {
    graph::AggiornaLBMultiMK(ValoreCHKShowHighestPeaks());
}

void tuttiEspansi(bool espansi) {
    if (platform::TreeView* tv = AlberoTV())
        for (int i = 1; i <= tv->Count(); ++i)
            tv->SetExpanded(i, espansi);
}

} // namespace

void MostraFrmSelectNode() {
    // The old window may still await deletion when the new one is made; the pointer is simply
    // moved to the new one.
    chiudi();
    auto* finestra = new FormSelectNode(principale());
    aperta() = finestra;
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
}

QWidget* FrmSelectNode() {
    FormSelectNode* f = aperta();
    // A closed window lives on until the event loop deletes it, hence the visibility test beside
    // the null test.
    return f && f->isVisible() ? f : nullptr;
}

void CMBSelAllTraceClick() {
    platform::TreeView* tv = AlberoTV();
    std::vector<int16_t>& sel = core::g::SelArchivioTab;
    // At least one entry is kept even for an empty list, since entry 0 is written below. Four sets
    // give {1,1,1,1}, an empty list {1}.
    sel.assign(size_t(std::max<qsizetype>(scantab::ElencoFileArchivio.size(), 1)), 1);
    // With insertion loss on, the main results are left out: four sets become {0,1,1,1}, and node
    // 1 is painted unselected below to match.
    const bool differenza = core::g::ParComuniRec.InsertionLoss == 1;
    if (differenza) {
        sel[0] = 0;
        settings::VistaDifferenza = core::False;
    }
    if (tv)
        for (int i = 1; i <= tv->Count(); ++i) {
            if (differenza && i == 1)
                ColoraNodoTV(BiancoNodo, NeroNodo, int16_t(i));
            else
                MarcaNodoTV(int16_t(i));
        }
    aggiornaVisualizzazione();
    if (QWidget* f = principale())
        graph::AbilitaControlliPicchi(*f, graph::ControllaNoSelMultiplaArchivio(),
                                      NodoMeasureMT == 1);
    chiudi();
}

void CMBUnselectAllTraceClick() {
    // The vector shrinks to entry 0, so whatever sets were chosen before, only the main results
    // remain.
    core::g::SelArchivioTab.assign(1, 1);
    if (platform::TreeView* tv = AlberoTV())
        for (int i = 1; i <= tv->Count(); ++i) {
            if (i == 1)
                MarcaNodoTV(1);
            else
                ColoraNodoTV(BiancoNodo, NeroNodo, int16_t(i));
        }
    aggiornaVisualizzazione();
    etichetteMultiMK();
    chiudi();
}

void CMBCollapseClick() {
    tuttiEspansi(false);
    core::g::SelArchivioTab.assign(1, 1);
    RipristinaColoriNodiTV();
    IndiceNodoSelTV = 1;
    if (platform::TreeView* tv = AlberoTV())
        tv->SetSelected(1, true);
    // Node 1, as the first root, has neither a previous sibling nor a parent, so the backward move
    // leaves the selection there and only confirms `IndiceNodoSelTV`.
    SelezionaNodoAdiacenteTV(false);
    MarcaNodoTV(IndiceNodoSelTV);
    // Resolving also resets the view globals and the caption, so it has to follow the selection
    // and precede the refresh.
    FileNodoSel = DetNodoSelArchivioMT(true);
    aggiornaVisualizzazione();
    etichetteMultiMK();
    chiudi();
}

void CMBExpandClick() {
    tuttiEspansi(true);
    chiudi();
}

// Runs in a fixed order: ask, delete, rebuild the list and tree, choose a neighbouring node,
// resolve its title, select its list entry, and only then refresh.
void CMBEraseClick() {
    const platform::MsgResult risposta = platform::dialogs().MsgBox(
        QStringLiteral("Are you sure you want to delete ") + CaptionNodoSel + QStringLiteral(" ?"),
        platform::MsgButtons::OKCancel, platform::MsgIcon::Exclamation, QString(), FrmSelectNode());
    // A refusal leaves files, selection and window as they were.
    if (risposta != platform::MsgResult::OK)
        return;
    const QString cartella = core::g::DirBase + QStringLiteral("Sweep/") + core::DetDirMeasSweep() +
                             QStringLiteral("Sub_Measure");
    // The title is literal, whatever it holds: only its ten result files go.
    for (int r = 0; r <= 9; ++r)
        core::CancellaFileSenzaErrori(core::AreaProgramma::Sweep, cartella,
                                      platform::NamePattern::literal(FileNodoSel +
                                                                     QStringLiteral(".RS") +
                                                                     QString::number(r)));
    platform::TreeView* tv = AlberoTV();
    // Read before the rebuild, while the erased node is still the selected one. Node 5 gives 4;
    // node 1, or no selection, gives 1.
    const int inizio = std::max((tv ? tv->SelectedItem() : 0) - 1, 1);
    CompilaTreeViewFileSweep();
    RipristinaColoriNodiTV();
    if (tv) {
        // The rebuilt tree may be shorter: a start of 4 in a tree of 3 nodes becomes 3, and an
        // empty tree gives 0, which selects nothing.
        IndiceNodoSelTV = int16_t(std::min(inizio, tv->Count()));
        if (IndiceNodoSelTV > 0)
            tv->SetSelected(IndiceNodoSelTV, true);
    }
    // Going forward from the node before the erased one lands on the trace that has taken its
    // place, or stays put at the end of the tree.
    SelezionaNodoAdiacenteTV(true);
    MarcaNodoTV(IndiceNodoSelTV);
    FileNodoSel = DetNodoSelArchivioMT(true);
    // Entry 2 gives {0,0,1}. A title missing from the list leaves the selection vector untouched.
    if (const int k = VoceElencoArchivio(FileNodoSel); k >= 0) {
        core::g::SelArchivioTab.assign(size_t(k + 1), 0);
        core::g::SelArchivioTab[size_t(k)] = 1;
    }
    aggiornaVisualizzazione();
    etichetteMultiMK();
    const QTreeWidget* albero = mw::TreeViewFileSweep();
    if (!albero || albero->isHidden()) {
        chiudi();
        return;
    }
    // The new node has its own caption, so the Erase text, the widths and the place are worked out
    // again.
    if (FormSelectNode* f = aperta())
        f->Carica();
}

} // namespace archive
