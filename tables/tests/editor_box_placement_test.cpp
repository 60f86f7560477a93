// The edit box laid over the grid's current cell on the real window: its place and text, the
// columns each kind lets the operator edit, the Remove button and the scrolling into view.

#include "core/globals.h"
#include "core/load_save_rec.h"
#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "tables/editor/box_placement.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/grid_display.h"
#include "tables/tests/editor_fixture.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace tables {
namespace {

namespace twips = shell::twips;
using testing::Punto;

class BoxPlacementTest : public testing::EditorTest {
protected:
    /// An editor of kind `tipo` over `voci` entries, from 10.5 MHz one MHz apart.
    void apri(int16_t tipo, int voci) {
        std::vector<Punto> punti;
        // Entry i is at 10.5 + i MHz and lands in grid row i + 1: row 2 holds 11.5.
        for (int i = 0; i < voci; ++i)
            punti.push_back({10 + i + 0.5});
        EditorTest::apri(tipo, punti);
    }
    // The placement takes only the editor and reads the cell from the grid, so row and column are
    // set first.
    void posiziona(int riga, int colonna) {
        grid().SetRow(riga);
        grid().SetCol(colonna);
        PosizionaTBCella(*editor);
    }
};

TEST_F(BoxPlacementTest, BoxLiesOverTheCurrentCellWithItsTextSelected) {
    apri(1, 3);
    grid().SetTopRow(1);
    posiziona(1, 1);
    EXPECT_EQ(editor->CMBRemoveRowTab->text(), "Remove row 1");
    EXPECT_EQ(core::g::RigaTBCella, 1);
    EXPECT_EQ(core::g::ColTBCella, 1);
    // Row 1 is the top row, so only the caption row's height and 45 twips lie between the grid's
    // top and the box. The tolerance of 15 twips is one pixel at 96 dpi.
    EXPECT_NEAR(twips::Top(&box()), twips::Top(&grid()) + grid().RowHeight(1) + 45, 15);
    EXPECT_NEAR(twips::Left(&box()), twips::Left(&grid()) + grid().ColWidth(0) + 30, 15);
    EXPECT_NEAR(twips::Width(&box()), grid().ColWidth(1) + 5, 15);
    EXPECT_NEAR(twips::Height(&box()), grid().RowHeight(1), 15);
    EXPECT_EQ(box().text(), "10.5");
    EXPECT_EQ(box().selectedText(), "10.5");
    EXPECT_TRUE(box().hasFocus());
    EXPECT_FALSE(box().isHidden());

    // A factor's level column is its own; a comma in the cell becomes a point.
    grid().SetTextMatrix(2, 2, "1,25 ");
    // The blank that ends the cell's text is dropped as well: "1,25 " is edited as "1.25".
    posiziona(2, 2);
    EXPECT_EQ(core::g::ColTBCella, 2);
    EXPECT_EQ(box().text(), "1.25");
    EXPECT_NEAR(twips::Left(&box()),
                twips::Left(&grid()) + grid().ColWidth(0) + grid().ColWidth(1) + 30, 15);
}

TEST_F(BoxPlacementTest, ClickOnTheLevelColumnEditsTheFrequency) {
    // Kinds 2 and 3 leave only the frequency to edit, so a click on column 2 of row 2 puts the box
    // on column 1 with the second entry's 11.5.
    for (int16_t tipo : {int16_t{2}, int16_t{3}}) {
        apri(tipo, 3);
        const QRect cella = grid().CellRect(2, 2);
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cella.center());
        EXPECT_EQ(core::g::RigaTBCella, 2) << tipo;
        EXPECT_EQ(core::g::ColTBCella, 1) << tipo;
        EXPECT_EQ(box().text(), "11.5") << tipo;
        EXPECT_NEAR(twips::Left(&box()), twips::Left(&grid()) + grid().ColWidth(0) + 30, 15);
    }
}

TEST_F(BoxPlacementTest, RemoveButtonIsOffOnlyOnTheNewEntryRow) {
    apri(0, 3);
    // Three entries fill rows 1 to 3, so row 4 is the new-entry row and there is nothing to
    // remove.
    posiziona(4, 1);
    EXPECT_EQ(editor->CMBRemoveRowTab->text(), "Remove row 4");
    EXPECT_FALSE(editor->CMBRemoveRowTab->isEnabled());
    posiziona(3, 2);
    EXPECT_TRUE(editor->CMBRemoveRowTab->isEnabled());

    // 202 entries fill the list. No new-entry row follows, so row 202 is a data row and can be
    // removed.
    apri(0, 202);
    posiziona(202, 1);
    EXPECT_TRUE(editor->CMBRemoveRowTab->isEnabled()) << "the last row of a full list";
}

TEST_F(BoxPlacementTest, CurrentRowIsScrolledIntoView) {
    apri(1, 40);
    twips::SetHeight(&grid(), 420 + 10 * grid().RowHeight(0));
    EXPECT_EQ(DetNumRigheVisibiliTab(*editor), 10);
    grid().SetTopRow(1);
    // With ten rows in view, row 15 becomes the last of them: 15 - 10 + 1 = 6 is the new top row.
    // Above the box lie the caption and rows 6 to 14, ten row heights.
    posiziona(15, 1);
    EXPECT_EQ(grid().TopRow(), 6);
    EXPECT_NEAR(twips::Top(&box()), twips::Top(&grid()) + 10 * grid().RowHeight(15) + 45, 15);
    // Row 3 is above the top row 6, so the grid scrolls back just far enough to make it the top
    // row.
    posiziona(3, 1);
    EXPECT_EQ(grid().TopRow(), 3);
    EXPECT_NEAR(twips::Top(&box()), twips::Top(&grid()) + grid().RowHeight(3) + 45, 15);
}

TEST_F(BoxPlacementTest, NoFocusFlagAndFixedCells) {
    apri(1, 3);
    // The focus is put elsewhere first, otherwise the box could still hold it from the opening and
    // the flag would prove nothing.
    editor->CMBExitFT->setFocus();
    core::g::NoFocusTBCella = true;
    posiziona(2, 1);
    EXPECT_FALSE(box().hasFocus());
    // The flag is global and would also act on the placements that follow.
    core::g::NoFocusTBCella = false;

    // The caption row and the number column never take the box.
    posiziona(0, 0);
    EXPECT_EQ(core::g::RigaTBCella, 1);
    EXPECT_EQ(core::g::ColTBCella, 1);
}

TEST_F(BoxPlacementTest, PreviousColumnByKind) {
    apri(0, 3);
    grid().SetCol(2);
    EXPECT_EQ(DetColPrecedenteTab(*editor), 1);
    // Only the global kind is switched here, the window is not opened again. Kind 3 steps back
    // from column 4 to 3, and a kind without a rule of its own, 7, gives column 0.
    core::g::TipoTabellaEditor = 3;
    grid().SetCols(5);
    grid().SetCol(4);
    EXPECT_EQ(DetColPrecedenteTab(*editor), 3);
    core::g::TipoTabellaEditor = 7;
    EXPECT_EQ(DetColPrecedenteTab(*editor), 0);
}

} // namespace
} // namespace tables
