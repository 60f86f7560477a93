/*
 * Turns keys, clicks, scrolling and focus changes of the table editor into commits of the edit box
 * and moves of the grid's current cell. CollegaEventiTabella installs one event filter on the box
 * and the grid, and the filter and the connected signals lead to the handlers here. Enter runs
 * SequenzaInvio: commit, sort, refill, then the move to the next cell. A click first makes the new
 * cell current and then takes the focus, so that TBCellaLostFocus can go back to the box's own
 * cell, commit it and return. The handlers share the working list FreqTabMTRec, the kind in
 * TipoTabellaEditor and the one-shot flag SaltaLostFocusTB.
 */
#include "tables/editor/edit_keys.h"

#include "core/freq_list.h"
#include "core/globals.h"
#include "core/keypad.h"
#include "core/load_save_rec.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "platform/flex_grid.h"
#include "platform/key_codes.h"
#include "platform/picture_box.h"
#include "platform/xp_text.h"
#include "shell/main_controls.h"
#include "tables/editor/box_placement.h"
#include "tables/editor/cell_commit.h"
#include "tables/editor/editor_window.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/grid_display.h"
#include "tables/editor/value_reading.h"
#include "tables/grid_engine.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace tables {

namespace {

constexpr int TastoDestroMouse = 2;

// Kinds 0 and 1 have a value beside the frequency, which is why they move by column as well as by
// row.
bool LimiteOFattore() {
    return core::g::TipoTabellaEditor == 0 || core::g::TipoTabellaEditor == 1;
}

// Column 0 is left out of the target: a grid of three columns has a complete row when the count
// comes back as 2.
bool RigaCompleta(FlexGrid& grid) {
    int16_t piene = 0;
    ControllaRigaCompFreqTab(grid, piene);
    return piene == grid.Cols() - 1;
}

// With 10 rows, 12 becomes 9 and 0 becomes 1, so the caption row is not selected. The inner max
// keeps the upper bound at 1 or more, because std::clamp needs its low bound not to exceed its
// high one.
void ImpostaRiga(FlexGrid& grid, int riga) {
    grid.SetRow(std::clamp(riga, 1, std::max(1, grid.Rows() - 1)));
}

/// The box text becomes the grid's current cell text, the caret kept one place before.
void CaricaTestoCella(FrmTableLimFacFT& editor) {
    // Read before setText, which moves the caret.
    auto pos = int16_t(editor.TBCella->cursorPosition() - 1);
    editor.TBCella->setText(core::Trim(core::NormalizzaSepDec(editor.TabFreqTable->Text())));
    core::RipristinaSelStartTB(*editor.TBCella, pos);
}

void SequenzaInvio(FrmTableLimFacFT& editor, int16_t shift) {
    FlexGrid& grid = *editor.TabFreqTable;
    // The starting cell is kept because the column 0 test below moves the current cell. r0 may be
    // replaced by the row the entry has after sorting.
    const int c0 = grid.Col();
    int r0 = grid.Row();
    const int16_t res = MemorizzaCellaTabFreq(editor);
    int16_t nuovaRiga = -1;
    // This comes before the test of res, so the list of a limit or factor is sorted even when the
    // commit is refused. nuovaRiga starts at -1, which means that no new row is known.
    if (LimiteOFattore()) {
        core::OrdinaFreqTabMT(core::g::FreqTabMTRec);
        TrovaIDNewRow(*editor.TBCella, int16_t(c0), nuovaRiga);
    }
    if (res == 0)
        return;
    // A changed frequency can change the order of the entries, so the grid is filled again from
    // the sorted list and the cursor follows the entry to its new row.
    if (res == 2) {
        core::OrdinaFreqTabMT(core::g::FreqTabMTRec);
        CompilaGrigliaTabFreq(editor);
        if (LimiteOFattore() && nuovaRiga != -1)
            r0 = nuovaRiga;
    }
    // A row that shows an entry without its number has not been refilled yet.
    grid.SetCol(0);
    if (grid.Row() > 0) {
        // Grid row 1 shows Voci[0], row 2 shows Voci[1] and so on.
        const int r = std::max(grid.Row() - 1, 0);
        if (grid.Text().isEmpty() && core::g::FreqTabMTRec.Voci[r].Frequenza != 0) {
            if (LimiteOFattore()) {
                // A limit or factor is refilled here only once its value column is filled too;
                // until then the half-typed row stays as it is.
                if (!grid.TextMatrix(grid.Row(), 2).isEmpty()) {
                    core::OrdinaFreqTabMT(core::g::FreqTabMTRec);
                    CompilaGrigliaTabFreq(editor);
                    if (nuovaRiga != -1)
                        r0 = nuovaRiga;
                }
            } else {
                core::OrdinaFreqTabMT(core::g::FreqTabMTRec);
                CompilaGrigliaTabFreq(editor);
            }
        }
    }
    grid.SetCol(c0);
    ImpostaRiga(grid, r0);

    const bool ultima = grid.Row() == grid.Rows() - 1;
    const bool completa = RigaCompleta(grid);
    // A complete last row makes room for another entry, unless the grid already has NumVoci rows
    // plus the caption.
    if (ultima && completa && grid.Rows() != core::FreqTabMTRec::NumVoci + 1) {
        DimensionaTabFreqTable(editor);
        grid.SetCol(1);
        // Counted on the resized grid: with 12 rows, row 10 is selected, then plain Enter asks for
        // the row after it and Shift+Enter for the row before it.
        grid.SetRow(grid.Rows() - 2);
        if (shift == 0)
            SelRigaSuccGrid(grid);
        else if (shift == platform::ShiftOnly)
            SelRigaPrecGrid(grid);
        PosizionaTBCella(editor);
    } else if (ultima || completa) {
        SelCelSuccessiva(editor, shift);
    } else {
        // A row above the last that still lacks a value: ContCompRowFreqTab deals with the cell to
        // complete, and the shift state plays no part.
        ContCompRowFreqTab(editor);
        PosizionaTBCella(editor);
    }
}

/// The Shift moves: nothing is committed, the box takes the destination cell's text.
void SpostaConShift(FrmTableLimFacFT& editor, int16_t codice) {
    FlexGrid& grid = *editor.TabFreqTable;
    const int ultima = grid.Rows() - 1;
    switch (codice) {
    // The page keys jump between the ends and wrap. With last row 9, Page Up goes from 5 to 1 and
    // from 1 to 9; Page Down goes from 5 to 9 and from 9 to 1.
    case platform::KeyPageUp:
        grid.SetRow(grid.Row() == 1 ? ultima : 1);
        break;
    case platform::KeyPageDown:
        grid.SetRow(grid.Row() == ultima ? 1 : ultima);
        break;
    case platform::KeyArrowLeft:
        SelColPrecGrid(grid);
        break;
    case platform::KeyArrowUp:
        SelRigaPrecGrid(grid);
        break;
    case platform::KeyArrowRight:
        SelColSuccGrid(grid);
        break;
    case platform::KeyArrowDown:
        SelRigaSuccGrid(grid);
        break;
    default:
        break;
    }
    PosizionaTBCella(editor);
}

// The keypad mode depends on the cell: 5 with the unit name for a limit's level, 3 for a factor's
// value, 0 for the other cells. The stored unit is checked against the list before it is used as
// an index, and one out of range gives an empty name.
void TBCellaDblClick(FrmTableLimFacFT& editor) {
    const int colonna = editor.TabFreqTable->Col();
    if (colonna == 0)
        return;
    int16_t modo = 0;
    if (colonna == 2 && core::g::TipoTabellaEditor == 0) {
        modo = 5;
        const int16_t unita = core::g::ParComuniRec.UnitaTabella;
        const auto nomi = NomiUnitaEditor();
        core::UnitaTastiera = unita >= 0 && unita < int16_t(nomi.size())
                                  ? core::Trim(nomi[size_t(unita)])
                                  : QString();
    } else if (colonna == 2 && core::g::TipoTabellaEditor == 1) {
        modo = 3;
    }
    core::ApriKeyboardTB(*editor.TBCella, modo);
    // Runs the Enter sequence on the text the keypad call left in the box, so the value is
    // committed and the cursor moves on as after typing.
    TBCellaKeyDown(editor, platform::KeyEnter, 0);
}

void TabFreqTableScroll(FrmTableLimFacFT& editor) {
    FlexGrid& grid = *editor.TabFreqTable;
    XPText& box = *editor.TBCella;
    // Kept because CaricaTestoCella overwrites the box; the comparison below then tells whether
    // the operator had typed something not yet committed.
    const QString t = box.text();
    box.setVisible(true);
    CaricaTestoCella(editor);
    const int riga = grid.Row();
    // The added 1 skips the caption row. With row 5 current, row 3 on top and rows of 300 twips,
    // the box goes 3 * 300 + 45 = 945 twips below the grid's top.
    shell::twips::SetTop(&box, shell::twips::Top(&grid) +
                                   (riga - grid.TopRow() + 1) * grid.RowHeight(riga) + 45);
    // With row 3 on top and 10 rows visible, rows 3 to 12 are in view; row 13 gives 10 and is out,
    // as is a row above the top one.
    const bool fuoriVista =
        riga - grid.TopRow() >= DetNumRigheVisibiliTab(editor) || grid.TopRow() > riga;
    const bool invariata = core::Trim(box.text()) == core::Trim(t);
    if (!invariata)
        box.setText(t);
    if (fuoriVista) {
        // Hiding the box takes its focus away: that loss of focus commits nothing.
        editor.SaltaLostFocusTB = true;
        box.setVisible(false);
    }
    // Set after the hiding, whose loss of focus uses up the flag. An unchanged box has its next
    // loss of focus skipped, while typed text put back above is still committed by it.
    editor.SaltaLostFocusTB = invariata;
}

/// Right button with Shift, Ctrl and Alt on the caption row: every level but the last row's
/// changes sign and is committed.
void TabFreqTableMouseDown(FrmTableLimFacFT& editor, int bottone, int shift, double x, double y) {
    FlexGrid& grid = *editor.TabFreqTable;
    if (bottone != TastoDestroMouse || shift != platform::ShiftCtrlAlt || grid.Cols() != 3)
        return;
    // Widths, heights and the position are all in twips. A press right of the last column or below
    // the caption row does nothing.
    int larghezza = 0;
    for (int c = 0; c < grid.Cols(); ++c)
        larghezza += grid.ColWidth(c);
    if (x >= larghezza || y >= grid.RowHeight(0))
        return;
    // Each pass sets row and column anew, because the Enter sequence at its end moves the current
    // cell. With 10 rows it visits 1 to 8.
    for (int r = 1; r <= grid.Rows() - 2; ++r) {
        grid.SetRow(r);
        grid.SetCol(grid.Cols() - 1);
        const QString testo = core::Trim(core::NormalizzaSepDec(grid.Text()));
        if (!TestoSoloNumero(testo))
            continue;
        // The order matters: the cell gets the new text, PosizionaTBCella brings it into the box,
        // and Enter commits from the box. A level of -12.5 is stored as 12.5.
        grid.SetText(TestoValoreCella(-core::Val(testo)));
        PosizionaTBCella(editor);
        TBCellaKeyDown(editor, platform::KeyEnter, 0);
    }
}

/// The box's keys and the reason of its loss of focus; the grid's mouse presses.
class FiltroEventi : public QObject {
public:
    explicit FiltroEventi(FrmTableLimFacFT& editor) : QObject(&editor), editor_(editor) {}

    /// A loss of focus to another window (a message box, the keypad, another program) is no
    /// move of the operator inside the editor.
    bool focusLasciatoAllaFinestra() const { return fuoriFinestra_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == editor_.TBCella)
            return eventoTBCella(event);
        if (event->type() == QEvent::MouseButtonPress)
            return premutoSuGriglia(static_cast<QWidget*>(watched),
                                    static_cast<QMouseEvent*>(event));
        return false;
    }

private:
    bool eventoTBCella(QEvent* event) {
        if (event->type() == QEvent::FocusOut) {
            // The filter sees the event before the box does, so the reason is already noted when
            // the box emits LostFocus. Returning false lets the box carry on with its own
            // handling.
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
            fuoriFinestra_ =
                motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason;
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* tasto = static_cast<QKeyEvent*>(event);
        // A key without a code gives 0 and stays with the box, like a key that TBCellaKeyDown does
        // not handle.
        const auto codice = int16_t(platform::PictureBox::VbKeyCode(tasto->key()));
        const auto shift = int16_t(platform::PictureBox::VbShiftState(tasto->modifiers()));
        return codice != 0 && TBCellaKeyDown(editor_, codice, shift);
    }

    /// The box's loss of focus must already see the clicked cell: the press is handled here
    /// whole, the grid's own handling of it (focus, then the cell) skipped.
    bool premutoSuGriglia(QWidget* sorgente, QMouseEvent* mouse) {
        FlexGrid& grid = *editor_.TabFreqTable;
        const QPoint pos = mouse->position().toPoint();
        if (sorgente == grid.viewport() && mouse->button() == Qt::LeftButton) {
            // Qt counts rows and columns from 0 without the headers, the grid from 1. Outside the
            // cells rowAt and columnAt give -1, which becomes 0 and leaves the current cell alone.
            const int riga = grid.rowAt(pos.y()) + 1;
            const int colonna = grid.columnAt(pos.x()) + 1;
            if (riga >= 1 && colonna >= 1) {
                grid.SetRow(riga);
                grid.SetCol(colonna);
            }
        }
        // Must follow the selection above: if the box had the focus, this runs TBCellaLostFocus,
        // which takes the grid's current cell as the destination.
        grid.setFocus(Qt::MouseFocusReason);
        // The press may come from the cells or from either header, each with its own origin.
        // Mapped to the grid, a y below the height of row 0 means the caption row.
        const QPoint twips = sorgente->mapTo(&grid, pos) * shell::twips::PerPixel;
        int bottone = 0;
        if (mouse->button() == Qt::LeftButton)
            bottone = 1;
        else if (mouse->button() == Qt::RightButton)
            bottone = TastoDestroMouse;
        else if (mouse->button() == Qt::MiddleButton)
            bottone = 4;
        TabFreqTableMouseDown(editor_, bottone,
                              platform::PictureBox::VbShiftState(mouse->modifiers()), twips.x(),
                              twips.y());
        return true;
    }

    FrmTableLimFacFT& editor_;
    // Written at each loss of focus of the box and read by the LostFocus connection.
    bool fuoriFinestra_ = false;
};

} // namespace

QObject* CollegaEventiTabella(FrmTableLimFacFT& editor) {
    auto* filtro = new FiltroEventi(editor);
    editor.TBCella->installEventFilter(filtro);
    FlexGrid* grid = editor.TabFreqTable;
    // Qt gives a click's focus before any filter sees the press, while the grid's current cell
    // is still the old one: the grid takes its focus in the press handling below instead, once
    // the clicked cell is current. The filter comes after the grid's own, so it runs first.
    grid->setFocusPolicy(Qt::NoFocus);
    for (QWidget* area : {grid->viewport(), grid->horizontalHeader()->viewport(),
                          grid->verticalHeader()->viewport()})
        area->installEventFilter(filtro);
    // The filter is the context of this connection, so deleting the filter also ends it, and a
    // loss of focus while the window closes commits nothing.
    QObject::connect(editor.TBCella, &XPText::LostFocus, filtro, [&editor, filtro] {
        if (!filtro->focusLasciatoAllaFinestra())
            TBCellaLostFocus(editor);
    });
    QObject::connect(editor.TBCella, &XPText::DblClick, &editor,
                     [&editor] { TBCellaDblClick(editor); });
    QObject::connect(grid, &FlexGrid::Click, &editor, [&editor] { PosizionaTBCella(editor); });
    QObject::connect(grid, &FlexGrid::Scroll, &editor, [&editor] { TabFreqTableScroll(editor); });
    return filtro;
}

// Enter is taken with any shift state. Arrows and page keys are taken only with Shift alone,
// otherwise they stay with the box.
bool TBCellaKeyDown(FrmTableLimFacFT& editor, int16_t codice, int16_t shift) {
    if (codice == platform::KeyEnter) {
        SequenzaInvio(editor, shift);
        return true;
    }
    switch (codice) {
    case platform::KeyPageUp:
    case platform::KeyPageDown:
    case platform::KeyArrowLeft:
    case platform::KeyArrowUp:
    case platform::KeyArrowRight:
    case platform::KeyArrowDown:
        if (shift != platform::ShiftOnly)
            return false;
        SpostaConShift(editor, codice);
        return true;
    default:
        return false;
    }
}

void TBCellaLostFocus(FrmTableLimFacFT& editor) {
    // The flag covers a single loss of focus and is lowered as it is used.
    if (editor.SaltaLostFocusTB) {
        editor.SaltaLostFocusTB = false;
        return;
    }
    FlexGrid& grid = *editor.TabFreqTable;
    if (grid.Row() == 0)
        return;
    // On entry the current cell is the destination. It is kept in rr and rc while the grid goes
    // back to the box's cell, which is the one to commit.
    const int rc = grid.Col();
    int rr = grid.Row();
    grid.SetRow(core::g::RigaTBCella);
    grid.SetCol(core::g::ColTBCella);
    // Frequency of the destination entry, read before sorting can move it. The min keeps a row
    // past the list's end on the last entry.
    const float fOld =
        float(core::g::FreqTabMTRec.Voci[size_t(std::min(rr, core::FreqTabMTRec::NumVoci) - 1)]
                  .Frequenza);
    const std::optional<double> letto = LeggiValoreCella(editor.TBCella->text());
    const float v = letto ? float(*letto) : 0.0f;
    // A number can be readable as a double and still be too large for a float: 1e50 becomes
    // infinite and is refused like unreadable text. The grid then stays on the box's cell.
    if (!letto || !std::isfinite(v)) {
        RipristinaTBCellaDaVoce(editor);
        return;
    }
    const int prima = core::ContaVociUsate(core::g::FreqTabMTRec);
    const int16_t res = MemorizzaCellaTabFreq(editor);
    if (res == 0)
        return;
    if (res == 2) {
        core::OrdinaFreqTabMT(core::g::FreqTabMTRec);
        // The sorted list is shown again with the box's cell still current, as ContCompRowFreqTab
        // works on the editor before the destination is selected.
        const int colonna = grid.Col();
        const int riga = grid.Row();
        CompilaGrigliaTabFreq(editor);
        grid.SetCol(colonna);
        ImpostaRiga(grid, riga);
    }
    ContCompRowFreqTab(editor);
    grid.SetCol(rc);
    // If the destination is row 4 with frequency 30, a new entry of 10 raises the count and makes
    // the row 5; a new entry of 50 sorts below it and leaves 4.
    const int dopo = core::ContaVociUsate(core::g::FreqTabMTRec);
    // The new entry sorted in above the clicked one moved it one row down.
    if (prima != dopo && v != 0 && !(v > fOld))
        ++rr;
    ImpostaRiga(grid, rr);
    CaricaTestoCella(editor);
    // Raised for this one placement of the box only, so that later calls of PosizionaTBCella do
    // not see it.
    core::g::NoFocusTBCella = true;
    PosizionaTBCella(editor);
    core::g::NoFocusTBCella = false;
}

// Kinds 2 and 3 step by rows. In kinds 0 and 1, Enter in the last column goes to column 1 of the
// next row once the row is complete, while Shift+Enter goes one column back. With any other shift
// state the cell stays and only the box is placed again.
void SelCelSuccessiva(FrmTableLimFacFT& editor, int16_t shift) {
    FlexGrid& grid = *editor.TabFreqTable;
    const int16_t tipo = core::g::TipoTabellaEditor;
    if (tipo == 2 || tipo == 3) {
        if (shift == 0)
            SelRigaSuccGrid(grid);
        else if (shift == platform::ShiftOnly)
            SelRigaPrecGrid(grid);
    } else if (LimiteOFattore() && (shift == 0 || shift == platform::ShiftOnly)) {
        if (grid.Col() == DetUltimaColGrid(grid)) {
            if (shift == platform::ShiftOnly) {
                SelColPrecGrid(grid);
            } else if (RigaCompleta(grid)) {
                grid.SetCol(1);
                SelRigaSuccGrid(grid);
            } else {
                SelColSuccGrid(grid);
            }
        } else if (shift == 0) {
            SelColSuccGrid(grid);
        } else {
            SelColPrecGrid(grid);
            SelRigaPrecGrid(grid);
        }
    }
    PosizionaTBCella(editor);
}

} // namespace tables
