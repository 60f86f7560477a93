// The window's close: the smart-detector check, the page stored into the row, the table saved
// when its grid line is complete, and the grid moved on to the next cell; the loss of the
// activation that closes it, and the keys that do.

#include "core/globals.h"
#include "core/main_window.h"
#include "platform/dialogs.h"
#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "scantab/cell_editors.h"
#include "scantab/cell_texts.h"
#include "scantab/editor_to_row.h"
#include "scantab/grid_fill.h"
#include "scantab/main_window_controls.h"
#include "scantab/scan_tab_form_window.h"
#include "shell/mode_calls.h"
#include "tables/grid_engine.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace scantab {

namespace {

// True for the columns where the grid's advance must not lay the in-cell text box or combo over
// the cell. In the Sweep grid such a column only gets the focus; in the archive grid it opens this
// window again.
bool colonnaFinestra(int col) {
    return col == 3 || col == 4 || col == 5 || col == 10 || col == 11;
}

/// Clears the flag when the close it marks ends, however it ends.
class InCorso {
public:
    explicit InCorso(bool& flag) : flag_(flag) { flag_ = true; }
    ~InCorso() { flag_ = false; }
    // Not copyable: the destructor of a copy would clear the flag while the close it marks is
    // still running.
    InCorso(const InCorso&) = delete;
    InCorso& operator=(const InCorso&) = delete;

private:
    bool& flag_;
};

} // namespace

bool ScanTabFormWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // The show path has run the activation already; this is a return to the window.
        if (!attiva_ && isVisible())
            Attivazione();
    } else if (e->type() == QEvent::WindowDeactivate) {
        // The old state is kept because only the first deactivation after an activation may close
        // the window. The deactivation that `hide()` raises inside `chiusura` is ignored, as
        // `inChiusura_` is still true there.
        const bool eraAttiva = attiva_;
        attiva_ = false;
        if (eraAttiva && isVisible() && !inChiusura_)
            Disattivazione();
    }
    return QWidget::event(e);
}

void ScanTabFormWindow::Disattivazione() {
    if (FinestraModale)
        return;
    // The window takes the activation back instead of closing. `attiva_` is already false here, so
    // the activation that follows runs `Attivazione` again.
    if (EditorCellaAttivo) {
        raise();
        activateWindow();
        return;
    }
    // The close that follows still stores the page and refreshes its cell, but both `SelColSuc...`
    // methods then return before moving the grid on. On Enter the flag is still true from
    // `Attivazione`, so the grid advances.
    ChiusuraConfermata = false;
    // The box being edited is checked as its leaving would check it: its focus goes only after
    // the deactivation, when the page has been stored.
    if (auto* box = qobject_cast<XPText*>(focusWidget()))
        controllaBoxNumerico(*box);
    close();
}

void ScanTabFormWindow::ChiudiFormSC(int16_t keyAscii) {
    if (keyAscii == 13)
        close();
}

void ScanTabFormWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        ChiudiFormSC(13);
        return;
    }
    QWidget::keyPressEvent(e);
}

void ScanTabFormWindow::closeEvent(QCloseEvent* e) {
    // The program is ending: the window goes with the main window, its page unstored.
    if (shell::RichiestaUscita == core::True) {
        core::g::FlagChiusuraForm = core::True;
        e->accept();
        return;
    }
    // Ignoring the event keeps Qt from hiding the window itself: `chiusura` hides it as its last
    // step, or leaves it open when the smart-detector check refuses. A close asked for while one
    // is running is dropped.
    e->ignore();
    if (!inChiusura_)
        chiusura();
}

void ScanTabFormWindow::chiusura() {
    {
        // The guard has its own block so that `inChiusura_` is false again before the reopening
        // below. Otherwise `Mostra` would only note another request and the window would stay
        // hidden.
        InCorso inCorso(inChiusura_);
        // `Attivazione` clears `ChiusuraEseguita` and only a completed close sets it, so a close
        // tried again after a refusal runs this again.
        if (!ChiusuraEseguita)
            DetFattoreUnitaStep(Riga().FreqStepRiga);
        const bool paginaDetector = ColCellaScanTab == 4 || ColCellaScanTab == 5;
        // Checked before the page is stored and the window collapsed, so a refusal leaves the
        // operator's input on the page to be corrected.
        if (paginaDetector && CHKSmart->isChecked() && !ControllaSelLimSD()) {
            activateWindow();
            FinestraModale = true;
            // The message's return re-activates the window, which must keep the red marks.
            SaltaAttivazione = true;
            platform::dialogs().MsgBox(QStringLiteral("Smart detector must have") + QChar('\r') +
                                           QStringLiteral("a Limit (enabled)"),
                                       platform::MsgButtons::OK, platform::MsgIcon::None,
                                       core::g::TitoloProgramma, this);
            FinestraModale = false;
            return;
        }
        ImpostaAltezzaTw(0);
        ImpostaLarghezzaTw(0);
        QWidget* main = core::mainwin::Window();
        // A view of a stored measure stores nothing: neither its row nor the Sweep tab's file.
        if (FrmCellaDaGrid) {
            RiportaEditorInRigaScanTab(ColCellaScanTab, RigaCellaScanTab, *this);
            // The table is saved only when the result is the last column's index, for example 12
            // in a grid of 13 columns.
            FlexGrid* grid = mw::GridScanTab();
            if (grid != nullptr && main != nullptr &&
                VisRigaGridScanTab(*grid, *main) == grid->Cols() - 1)
                SalvaScanTabCorrente();
        }
        if (main != nullptr) {
            const int16_t tab = core::mainwin::CurrentTab();
            if (tab == core::mainwin::TabSweep)
                SelColSucScanTab(*main);
            else if (tab == core::mainwin::TabSweepsArchive)
                SelColSucScanTabArchive(*main);
        }
        hide();
        core::g::FlagChiusuraForm = core::True;
        ChiusuraEseguita = true;
    }
    // The next cell was requested while this close was running. The request is cleared first, or
    // the next close would reopen the window as well.
    if (riaperturaRichiesta_) {
        riaperturaRichiesta_ = false;
        Mostra();
    }
}

// Rewrites the text of the cell the window was opened for, which need not be the current one. The
// grid's position is moved there and put back on both paths, also when only one of the two moves
// succeeded.
void ScanTabFormWindow::VisualizzaParFrmST(FlexGrid& grid) {
    const QWidget* main = core::mainwin::Window();
    const int col = grid.Col();
    const int row = grid.Row();
    if (!grid.SetCol(ColGridFrmCella) || !grid.SetRow(RigaGridFrmCella) || main == nullptr) {
        grid.SetCol(col);
        grid.SetRow(row);
        return;
    }
    // Grid row 0 is the heading, so grid row 1 shows table row 0.
    const int16_t r = int16_t(grid.Row() - 1);
    if (!VisCellaFinestraScanTab(r, grid, *main))
        grid.SetText(QStringLiteral("..."));
    grid.SetCol(col);
    grid.SetRow(row);
}

void ScanTabFormWindow::SelColSucScanTab(QWidget& main) {
    FlexGrid* grid = mw::GridScanTab();
    if (grid == nullptr)
        return;
    VisualizzaParFrmST(*grid);
    if (!ChiusuraConfermata)
        return;
    // Used up here, so one activation moves the grid on at most once; the next `Attivazione` sets
    // it again.
    ChiusuraConfermata = false;
    const int ultima = grid->Cols() - 1;
    const int16_t tab = core::mainwin::CurrentTab();
    if (grid->Col() == ultima && VisRigaGridScanTab(*grid, main) == ultima) {
        // With 10 table rows the grid is full at 11 rows, heading included. No line can be added
        // then, so the selection returns to column 1 of the same line.
        if (grid->Rows() == core::ScanTabRec::Righe + 1) {
            grid->SetCol(1);
            grid->setFocus();
        } else {
            AvanzaRigaCompletaGridScanTab(main, tab);
            grid->SetCol(1);
        }
        return;
    }
    tables::SelColSuccGrid(*grid);
    MostraColCorrenteGrid(*grid);
    // The step may have landed on the last line. If that line is already complete and the grid has
    // fewer than 11 rows, it is handled like a line just completed, and no cell editor is placed.
    if (grid->Row() == grid->Rows() - 1 && grid->Rows() < core::ScanTabRec::Righe + 1 &&
        VisRigaGridScanTab(*grid, main) == ultima) {
        AvanzaRigaCompletaGridScanTab(main, tab);
        return;
    }
    if (colonnaFinestra(grid->Col())) {
        grid->setFocus();
        return;
    }
    XPText* testo = mw::TBCella();
    XPCombo* combo = mw::CBXCella();
    QTabWidget* schede = core::mainwin::SSTabMode();
    QWidget* frame = mw::FrmPosition(FrameSweep);
    if (testo == nullptr || combo == nullptr || schede == nullptr || frame == nullptr)
        return;
    PosizionaEditorCellaGrid(*testo, *combo, *grid, *schede, *frame, main, false);
    MemorizzaCellaGridScanTab(main, int16_t(grid->Row() - 1), int16_t(grid->Col()));
}

void ScanTabFormWindow::SelColSucScanTabArchive(QWidget& main) {
    FlexGrid* grid = mw::GridArchiveScanTab();
    if (grid == nullptr)
        return;
    VisualizzaParFrmST(*grid);
    if (!ChiusuraConfermata)
        return;
    ChiusuraConfermata = false;
    if (grid->Col() == grid->Cols() - 1) {
        grid->SetCol(1);
        // From the last row the selection wraps to row 1, skipping the heading: with 5 grid rows,
        // 2 goes to 3 and 4 goes to 1.
        grid->SetRow(grid->Row() == grid->Rows() - 1 ? 1 : grid->Row() + 1);
        // Column 1 is not a window column, so from here the call records the cell and colours its
        // line without opening the window.
        AggiornaCellaSelArchivio(main);
    } else {
        AvanzaColGrid(*grid);
    }
}

void AvanzaColGrid(FlexGrid& grid) {
    grid.SetCol(grid.Col() == grid.Cols() - 1 ? 1 : grid.Col() + 1);
}

void AggiornaCellaSelArchivio(QWidget& form) {
    FlexGrid* grid = mw::GridArchiveScanTab();
    if (grid == nullptr)
        return;
    // The first field takes the table row (grid row less 1). The second takes the grid column,
    // despite its name.
    core::g::ScanTabRec.RigaGrigliaScanTab = int16_t(grid->Row() - 1);
    core::g::ScanTabRec.RigheGrigliaScanTab = int16_t(grid->Col());
    EvidenziaRigaCorrenteGrid(*grid, ColoreSelRiga());
    if (!colonnaFinestra(grid->Col()))
        return;
    QTabWidget* schede = core::mainwin::SSTabMode();
    QWidget* frame = mw::FrmPosition(FrameArchivio);
    if (schede == nullptr || frame == nullptr)
        return;
    // Must be false before the window opens: while it is true, `Disattivazione` pulls the window
    // back to the front instead of closing it.
    EditorCellaAttivo = false;
    ApriFinestraCellaScanTab(*grid, *schede, *frame, form);
}

} // namespace scantab
