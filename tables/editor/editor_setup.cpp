/*
 * Adjusts the editor's controls to the kind of table and, for a limit, to its level unit. The kind
 * comes from TipoTabellaEditor and the unit from UnitaTabella, so both must be set before these
 * functions run.
 */
#include "tables/editor/editor_setup.h"

#include "core/globals.h"
#include "core/load_save_rec.h"
#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/lim_fac_rec.h"

namespace tables {

namespace {

constexpr int16_t UnitaDBpW = 3;

} // namespace

void SetChkBoxLimLin(FrmTableLimFacFT& editor) {
    XPCheck& box = *editor.CHKBoxLimLin;
    if (core::g::ParComuniRec.UnitaTabella != UnitaDBpW) {
        box.hide();
        return;
    }
    core::g::LimFacTab[1].Lineare = 1;
    // Blocked so that ticking the box from code does not count as a click; the field is already
    // set above.
    box.setBlocked(true);
    box.setChecked(true);
    box.setBlocked(false);
    box.show();
}

void PosizionaCBXUMTableLim(FrmTableLimFacFT& editor) {
    XPCombo* lista = editor.CBXUMTableLim;
    if (core::g::TipoTabellaEditor != 0) {
        lista->hide();
        return;
    }
    const FlexGrid* grid = editor.TabFreqTable;
    // Skips columns 0 and 1, so the list lies over the level column. The grid needs its final
    // column widths and current row first.
    const int left = shell::twips::Left(grid) + grid->ColWidth(0) + grid->ColWidth(1) + 600 + 30;
    shell::twips::Move(lista, left, shell::twips::Top(grid) + 40, 950,
                       grid->RowHeight(grid->Row()));
    lista->show();
    lista->raise();
}

void MostraPulsantiTipo(FrmTableLimFacFT& editor) {
    // Export belongs to kinds 2 and 3, loading to all but 3, Undo to 3 alone.
    const int16_t tipo = core::g::TipoTabellaEditor;
    const bool esporta = tipo == 2 || tipo == 3;
    const bool carica = tipo != 3;
    editor.CMBSaveFTAs->show();
    editor.CMBExitFT->show();
    editor.CMBSaveFTAsText->setVisible(esporta);
    editor.CMBSaveFTAsPDF->setVisible(esporta);
    editor.CMBSaveFTAsRTF->setVisible(esporta);
    editor.CMBLoadFT->setVisible(carica);
    editor.CMBLoadFromTXTFT->setVisible(carica);
    editor.CMBUndo->setVisible(tipo == 3);
    if (tipo == 3) {
        shell::twips::SetLeft(editor.CMBUndo, 50);
        shell::twips::SetTop(editor.CMBUndo, 75);
    }
}

} // namespace tables
