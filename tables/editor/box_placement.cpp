/*
 * Keeps the table editor's one text box over the grid cell being edited. PosizionaTBCella first
 * forces the row and column into the editable range and publishes them in globals, then sets the
 * remove button, fills the box, scrolls the grid and works out the box's place from the resulting
 * top row. The two other functions give it the number of visible rows and the last column to the
 * left of the box.
 */
#include "tables/editor/box_placement.h"

#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/number_text.h"
#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "tables/editor/frm_table_lim_fac_ft.h"

#include <algorithm>

namespace tables {

namespace {

namespace twips = shell::twips;

/// Of the grid's height, what the caption row and the borders take from the data rows.
constexpr int AltezzaFissaGriglia = 420;

} // namespace

int16_t DetNumRigheVisibiliTab(const FrmTableLimFacFT& editor) {
    const FlexGrid& grid = *editor.TabFreqTable;
    const int altezzaRiga = grid.RowHeight(0);
    // Avoids a division by zero. With rows of 300 twips, a grid 3420 high gives (3420 - 420) / 300
    // = 10 rows.
    if (altezzaRiga <= 0)
        return 0;
    return core::CIntOr(
        static_cast<double>(twips::Height(&grid) - AltezzaFissaGriglia) / altezzaRiga, 0);
}

int16_t DetColPrecedenteTab(const FrmTableLimFacFT& editor) {
    const int16_t tipo = core::g::TipoTabellaEditor;
    if (tipo < 0 || tipo > 3)
        return 0;
    const auto precedente = static_cast<int16_t>(editor.TabFreqTable->Col() - 1);
    // Kind 0 edits columns 1 and 2, so the column before the box is at most 1.
    return tipo == 0 ? std::min<int16_t>(precedente, 1) : precedente;
}

void PosizionaTBCella(FrmTableLimFacFT& editor) {
    FlexGrid& grid = *editor.TabFreqTable;
    XPText& box = *editor.TBCella;
    const int16_t tipo = core::g::TipoTabellaEditor;

    // The caption row and the number column are never edited.
    int col = std::max(grid.Col(), 1);
    if (tipo == 0)
        col = std::min(col, 2);
    else if (tipo == 2 || tipo == 3)
        col = std::min(col, 1);
    grid.SetCol(std::min(col, grid.Cols() - 1));
    if (grid.Row() < 1)
        grid.SetRow(std::min(1, grid.Rows() - 1));
    const int row = grid.Row();
    core::g::ColTBCella = static_cast<int16_t>(grid.Col());
    core::g::RigaTBCella = static_cast<int16_t>(row);

    editor.CMBRemoveRowTab->setText(QStringLiteral("Remove row ") +
                                    core::StrInt(core::g::RigaTBCella));
    // A last list entry with frequency 0 means the list is not full, so the bottom row is the
    // blank one for new entries and cannot be removed. In a full list the bottom row is a real
    // entry.
    const bool rigaNuova =
        row == grid.Rows() - 1 && core::g::FreqTabMTRec.Voci.back().Frequenza == 0;
    editor.CMBRemoveRowTab->setEnabled(!rigaNuova);

    box.setText(core::Trim(core::NormalizzaSepDec(grid.Text())));
    box.setVisible(true);

    const int visibili = DetNumRigheVisibiliTab(editor);
    // Scrolls just enough: with 10 visible rows, top row 1 and row 15, the new top is 6, which
    // shows rows 6 to 15.
    int top = grid.TopRow();
    if (row - top >= visibili)
        top = row - visibili + 1;
    // Covers a row above the window, and also a visible count of 0, where the step above gives row
    // + 1.
    if (top > row)
        top = row;
    grid.SetTopRow(top);

    // The top row is read back from the grid, so the box follows the scroll it took. The + 1
    // leaves room for the caption row.
    twips::SetTop(&box, twips::Top(&grid) + (row - grid.TopRow() + 1) * grid.RowHeight(row) + 45);
    int larghezza = grid.ColWidth(0);
    // With the grid scrolled to column 1, a box in column 1 adds nothing to the number column's
    // width, and one in column 2 adds column 1.
    for (int c = grid.LeftCol(); c <= DetColPrecedenteTab(editor); ++c)
        larghezza += grid.ColWidth(c);
    twips::SetLeft(&box, twips::Left(&grid) + larghezza + 30);
    twips::SetHeight(&box, grid.RowHeight(row));
    twips::SetWidth(&box, grid.ColWidth(grid.Col()) + 5);

    // The whole text is selected, so typing replaces the old value.
    box.setSelection(0, static_cast<int>(box.text().size()));
    if (!core::g::NoFocusTBCella)
        box.setFocus();
}

} // namespace tables
