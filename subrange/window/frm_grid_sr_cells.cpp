// The cells of `FrmGridSR`: focus, Enter, the arrow keys and the keypad, each handing the text
// to the grid model and showing its answer; and the frequency picked on the graph.

#include "subrange/window/frm_grid_sr.h"

#include "core/number_text.h"
#include "core/text_entry.h"
#include "graph/main_window_controls.h"
#include "graph/marker_readout.h"
#include "link/main_window_controls.h"
#include "platform/key_codes.h"
#include "platform/xp_controls.h"

#include <QKeyEvent>
#include <QTimer>

namespace subrange {

namespace {

constexpr int16_t KeypadNumero = 0;
constexpr int ItemFuocoGrafico = 3;

// Returns 0 for a key the grid does not handle; `CellaKeyDown` takes 0 as not its own, so ordinary
// typing goes on to the box. Return and the keypad's Enter give the same code.
int CodiceTasto(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Left:
        return platform::KeyArrowLeft;
    case Qt::Key_Up:
        return platform::KeyArrowUp;
    case Qt::Key_Right:
        return platform::KeyArrowRight;
    case Qt::Key_Down:
        return platform::KeyArrowDown;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return platform::KeyEnter;
    default:
        return 0;
    }
}

} // namespace

// The handlers capture the box and not its row or column: the position is looked up when an event
// arrives. Call it once for each box, as `creaCella` does; a second call would connect each
// handler twice.
void FrmGridSR::collegaCella(XPText* cella, int colonna) {
    Q_UNUSED(colonna);
    cella->installEventFilter(this);
    connect(cella, &XPText::GotFocus, this, [this, cella] { CellaGotFocus(cella); });
    connect(cella, &XPText::LostFocus, this, [this, cella] { CellaLostFocus(cella); });
    connect(cella, &XPText::DblClick, this, [this, cella] { CellaDblClick(cella); });
}

// Searches by pointer, up to the model's last row, so a box beyond that row counts as not found.
// On false, `riga` and `colonna` are left untouched.
bool FrmGridSR::posizione(const XPText* cella, int& riga, int& colonna) const {
    for (int c = 0; c < NumColonneSR; ++c) {
        const std::vector<XPText*>& v = celle[size_t(c)];
        for (size_t r = 0; r < v.size() && int(r) <= griglia.last(); ++r) {
            if (v[r] == cella) {
                riga = int(r);
                colonna = c;
                return true;
            }
        }
    }
    return false;
}

// Copies the boxes into the model and stops at the shorter of the two, since the boxes and the
// model's rows can differ in number until `allineaRighe` has run.
void FrmGridSR::leggiCelle() {
    for (int c = 0; c < NumColonneSR; ++c)
        for (int r = 0; r <= griglia.last() && size_t(r) < celle[size_t(c)].size(); ++r)
            griglia.righe[size_t(r)][size_t(c)].testo = celle[size_t(c)][size_t(r)]->text();
}

void FrmGridSR::ConfermaCellaGriglia(int riga, int colonna) {
    if (riga < 0 || riga > griglia.last())
        return;
    // All the boxes are read, not just this one, so the model confirms the cell against what the
    // whole grid shows.
    leggiCelle();
    // A copy, so the text stays valid even if the confirmation changes the rows it came from.
    const QString testo = griglia.righe[size_t(riga)][size_t(colonna)].testo;
    ConfermaCella(griglia, riga, colonna, testo);
    Mostra();
}

void FrmGridSR::CellaGotFocus(XPText* cella) {
    int r = 0;
    int c = 0;
    if (!posizione(cella, r, c))
        return;
    // This position outlives the focus: `TimerInsFreqGrafTimer` writes the graph's pick into the
    // cell stored here.
    griglia.RigaCorrente = r;
    griglia.ColonnaCorrente = c;
    CMBRemoveRowSR->setText(CaptionRemoveRow(r));
}

void FrmGridSR::CellaLostFocus(XPText* cella) {
    int r = 0;
    int c = 0;
    // With the keypad open, another window activated or a popup shown, the user has not finished
    // with the cell, so nothing is confirmed.
    if (TastieraAperta || uscitaCella_ == Qt::ActiveWindowFocusReason ||
        uscitaCella_ == Qt::PopupFocusReason || !posizione(cella, r, c))
        return;
    // Lowered for this confirmation only; Enter, the keypad and the graph's pick confirm without
    // touching it.
    griglia.SpostaFocus = false;
    ConfermaCellaGriglia(r, c);
    griglia.SpostaFocus = true;
}

void FrmGridSR::CellaDblClick(XPText* cella) {
    // The flag holds back `CellaLostFocus` during the call, so the cell is confirmed once, after
    // the keypad returns.
    TastieraAperta = true;
    core::ApriKeyboardTB(*cella, KeypadNumero);
    TastieraAperta = false;
    int r = 0;
    int c = 0;
    if (posizione(cella, r, c))
        ConfermaCellaGriglia(r, c);
}

// True means the key is used up and `eventFilter` stops it there; false lets the box act on it.
bool FrmGridSR::CellaKeyDown(XPText* cella, int tasto) {
    int r = 0;
    int c = 0;
    if (tasto == 0 || !posizione(cella, r, c))
        return false;
    if (tasto == platform::KeyEnter) {
        ConfermaCellaGriglia(r, c);
        return true;
    }
    const std::optional<PosizioneCella> verso =
        CellaFreccia(griglia, r, c, tasto, cella->cursorPosition(), int(cella->text().size()));
    // No destination leaves the arrow to the box, which moves its own caret.
    if (!verso)
        return false;
    // Leaving the cell confirms it through its focus loss.
    XPText* destinazione = celle[size_t(verso->colonna)][size_t(verso->riga)];
    // A disabled destination leaves the focus where it is, yet the arrow still counts as handled.
    if (destinazione->isEnabled())
        destinazione->setFocus();
    return true;
}

bool FrmGridSR::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the box handles the event itself, so the reason is already stored for
    // `CellaLostFocus`.
    if (event->type() == QEvent::FocusOut)
        uscitaCella_ = static_cast<QFocusEvent*>(event)->reason();
    if (event->type() == QEvent::KeyPress) {
        if (auto* cella = qobject_cast<XPText*>(watched))
            if (CellaKeyDown(cella, CodiceTasto(static_cast<QKeyEvent*>(event)->key())))
                return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmGridSR::TimerInsFreqGrafTimer() {
    // The timer repeats, so it is stopped by hand before anything else; `PickGraficoSR` sets the
    // interval again at the next pick.
    TimerInsFreqGraf->stop();
    TimerInsFreqGraf->setInterval(0);
    const int c = griglia.ColonnaCorrente;
    const int r = griglia.RigaCorrente;
    // Only the two frequency columns accept a pick; with the last focused cell in another column
    // it is dropped.
    if ((c != ColonnaFStart && c != ColonnaFStop) || r < 0 || r > griglia.last())
        return;
    XPText* cella = celle[size_t(c)][size_t(r)];
    // The text goes into the box first because the confirmation reads its input back from the
    // boxes.
    cella->setText(core::NormalizzaSepDec(core::CStrDbl(graph::FreqPuntoMK)));
    ConfermaCellaGriglia(r, c);
    if (c == ColonnaFStart) {
        // The main graph takes the focus back a moment later, ready for the F.Stop pick.
        if (QTimer* t = rxlink::mw::TimerAggiornaControlli(ItemFuocoGrafico)) {
            t->setInterval(10);
            t->start();
        }
    }
}

} // namespace subrange
