/*
 * Places the scan table's text box or combo over the current grid cell, or opens a separate window
 * for other columns, and carries entered values into the row records and the table's file.
 * PosizionaEditorCellaGrid chooses the editor by column; RiportaCellaInRigaScanTab takes the entry
 * back and recomputes an automatic step. Once a row is complete, MemorizzaCellaGridScanTab and
 * AvanzaRigaCompletaGridScanTab save the table, and the latter adds an entry line while there is
 * room. Grid lines count from 1 below the heading and record rows from 0, so the two differ by one
 * as long as the used rows stay together.
 */
#include "scantab/cell_editors.h"

#include "core/call_table.h"
#include "core/globals.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "link/rbw_names.h"
#include "link/vocabulary.h"
#include "platform/file_names.h"
#include "platform/flex_grid.h"
#include "platform/xp_combo.h"
#include "platform/xp_text.h"
#include "scantab/cell_texts.h"
#include "scantab/grid_columns.h"
#include "scantab/grid_fill.h"
#include "scantab/main_window_controls.h"
#include "scantab/rows.h"
#include "scantab/scan_tab_form.h"
#include "settings/rules/model_texts.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"
#include "tables/grid_engine.h"

#include <QLineEdit>
#include <QTabWidget>

namespace scantab {

namespace {

namespace twips = shell::twips;

using namespace colonne;

// Null for a row outside the table, such as the -1 that the heading line gives.
core::ScanTabRangeRec* rigaValida(int16_t riga) {
    if (riga < 0 || riga >= core::ScanTabRec::Righe)
        return nullptr;
    return &core::g::ScanTabRec.RigheScanTab[size_t(riga)];
}

/// The choices of a combo column, index = the row's value.
QStringList sceltePerColonna(int16_t colonna) {
    QStringList scelte;
    switch (colonna) {
    case ColRBW:
        for (const QString& nome : rxlink::TabNomiRBW())
            scelte << nome;
        break;
    case ColMinAtt:
        for (const int16_t att : rxlink::TabMinAttRx)
            scelte << core::StrInt(att);
        break;
    case ColPreAmp:
    case ColPreSel:
        for (const QLatin1String voce : rxlink::TabOnOff)
            scelte << voce;
        break;
    default:
        break;
    }
    return scelte;
}

/// The left edge of the current column from the grid's left edge, twips.
int sinistraColonna(const FlexGrid& grid) {
    // Column 0 stays in view whatever the scroll: with LeftCol 3 and Col 5 the sum is columns 0, 3
    // and 4.
    int somma = grid.ColWidth(0);
    for (int c = grid.LeftCol(); c < grid.Col(); ++c)
        somma += grid.ColWidth(c);
    return somma;
}

/// Puts the editor over the current cell; a cell scrolled out of view hides it (false).
bool posizionaSullaCella(QWidget& editor, const FlexGrid& grid, int altezza) {
    const int riga = grid.Row();
    const int topRow = grid.TopRow();
    if (grid.LeftCol() > grid.Col() || riga - topRow >= tables::RigheVisibiliGrid(grid) ||
        topRow > riga) {
        editor.setVisible(false);
        return false;
    }
    const double top = twips::Top(&grid) + (riga - topRow + 1) * grid.RowHeight(riga) + 215;
    const double left = twips::Left(&grid) + sinistraColonna(grid) + 25;
    twips::Move(&editor, left, top, grid.ColWidth(grid.Col()) + 10, altezza);
    return true;
}

/// The combo shows the text, on its entry when it is one.
void mostraTestoCombo(XPCombo& combo, const QString& testo) {
    const int indice = combo.findText(testo);
    if (indice >= 0)
        combo.setCurrentIndex(indice);
    else if (combo.isEditable())
        combo.setEditText(testo);
    else
        combo.setCurrentIndex(-1);
}

void posizionaCombo(XPCombo& combo, FlexGrid& grid) {
    const int16_t colonna = int16_t(grid.Col());
    CompilaCBXCella(colonna, combo);
    const QString testo = grid.Text();
    if (testo.isEmpty()) {
        // A new line shows the row defaults' choices: 1 MHz-C, 10 dB, OFF, ON.
        const int voce = colonna == ColMinAtt || colonna == ColPreSel ? 1 : 0;
        combo.setCurrentIndex(voce < combo.count() ? voce : -1);
    } else {
        mostraTestoCombo(combo, testo);
    }
    // Shown before placing, because posizionaSullaCella hides the editor again when the cell is
    // out of view; it then gets no focus.
    combo.setVisible(true);
    if (!posizionaSullaCella(combo, grid, grid.RowHeight(grid.Row()) - 10))
        return;
    combo.setFocus();
    if (QLineEdit* riga = combo.lineEdit())
        riga->selectAll();
    MostraColCorrenteGrid(grid);
}

void posizionaTesto(XPText& testo, FlexGrid& grid) {
    testo.setText(grid.Text());
    testo.setVisible(true);
    if (!posizionaSullaCella(testo, grid, grid.RowHeight(grid.Row())))
        return;
    testo.setFocus();
    testo.selectAll();
    MostraColCorrenteGrid(grid);
}

void aggiornaStepAuto(int16_t riga) {
    // Needs a valid row, which RiportaCellaInRigaScanTab has checked by then. With StepAuto other
    // than 1 the row keeps its step.
    core::ScanTabRangeRec& r = core::g::ScanTabRec.RigheScanTab[size_t(riga)];
    if (r.StepAuto == 1)
        r.FreqStepRiga = DetStepAutoRBW(r.IndiceRBWRiga, riga);
}

/// A blank Start or Stop on a used row: the value stays, so that the used rows stay together.
bool frequenzaDaTenere(int16_t colonna, int16_t riga, const QString& testo) {
    // A start of 0 marks a row not yet in use, so there a blank entry goes through.
    const core::ScanTabRangeRec* r = rigaValida(riga);
    return (colonna == ColStart || colonna == ColStop) && r != nullptr && r->FreqStartRiga != 0 &&
           core::Trim(testo).isEmpty();
}

} // namespace

void PosizionaEditorCellaGrid(XPText& testo, XPCombo& combo, FlexGrid& grid, const QTabWidget& tab,
                              const QWidget& frame, QWidget& form, bool senzaFinestra) {
    EditorCellaAttivo = false;
    ColEditorCella = int16_t(grid.Col());
    RigaEditorCella = int16_t(grid.Row());
    switch (grid.Col()) {
    case ColStart:
    case ColStop:
        posizionaTesto(testo, grid);
        break;
    case ColRBW:
    case ColMinAtt:
    case ColPreAmp:
    case ColPreSel:
        posizionaCombo(combo, grid);
        break;
    case ColStep:
    case ColDetector:
    case ColHoldTime:
    case ColPrompt:
    case ColAncillary:
    case ColLink:
        if (grid.Col() == ColAncillary &&
            core::g::ParComuniRec.Accessorio == settings::AncillareTableMast) {
            // A scroll only follows the cell: it opens no window, the positioner's neither.
            if (grid.Row() != 1 || senzaFinestra)
                break;
            // Disabled across the call, so that clicks cannot move the current cell meanwhile;
            // afterwards the Ancillary column is refilled for the used rows and the cursor goes to
            // Start.
            grid.setEnabled(false);
            core::CallInstalled("MostraFrmDevice", shell::modeCalls().MostraFrmDevice, form);
            grid.setEnabled(true);
            AggiornaColAncillaryGridScanTab(grid, form);
            grid.SetCol(ColStart);
        } else if (!senzaFinestra) {
            FrmCellaDaGrid = true;
            ApriFinestraCellaScanTab(grid, tab, frame, form);
        }
        break;
    default:
        break;
    }
}

void PosizionaEditorGridScanTab(QWidget& form, bool senzaFinestra) {
    XPText* testo = mw::TBCella();
    XPCombo* combo = mw::CBXCella();
    FlexGrid* grid = mw::GridScanTab();
    QTabWidget* tab = core::mainwin::SSTabMode();
    QWidget* frame = mw::FrmPosition(FrameSweep);
    if (testo && combo && grid && tab && frame)
        PosizionaEditorCellaGrid(*testo, *combo, *grid, *tab, *frame, form, senzaFinestra);
}

void CompilaCBXCella(int16_t colonna, XPCombo& combo) {
    // For any other column the list of the previous fill is loaded again.
    if (colonna >= ColRBW && colonna <= ColPreSel)
        ListaCBXCella = sceltePerColonna(colonna);
    // Refilling is the program's own change: the combo's guard is for the operator's.
    const bool bloccato = combo.isBlocked();
    combo.setBlocked(true);
    combo.clear();
    combo.addItems(ListaCBXCella);
    // Puts back the state found, not false, so a caller that had blocked the combo keeps it
    // blocked.
    combo.setBlocked(bloccato);
}

void ApriFinestraCellaScanTab(FlexGrid& grid, const QTabWidget&, const QWidget&, const QWidget&) {
    const int colonna = grid.Col();
    TitoloColCella = colonna == ColLink ? QStringLiteral("Link") : grid.TextMatrix(0, colonna);
    ColCellaScanTab = int16_t(colonna);
    RigaCellaScanTab = int16_t(grid.Row() - 1);
    // The screen anchor: the grid's top edge and the left edge of the edited column.
    const QPoint origine = grid.mapToGlobal(QPoint(0, 0));
    TopFrmCella = int32_t(origine.y() * twips::PerPixel - 50);
    LeftFrmCella = int32_t(origine.x() * twips::PerPixel + sinistraColonna(grid) + 50);
    ColGridFrmCella = int16_t(colonna);
    RigaGridFrmCella = int16_t(grid.Row());
    MostraScanTabForm();
}

void MostraColCorrenteGrid(FlexGrid& grid) {
    if (grid.Col() == ColStart) {
        grid.SetLeftCol(1);
        return;
    }
    // The sum starts one column before LeftCol, which is the fixed column 0 when nothing is
    // scrolled. If it exceeds the grid's width the view moves one column per call, not all the
    // way.
    int somma = 0;
    for (int c = grid.LeftCol() - 1; c <= grid.Col(); ++c)
        somma += grid.ColWidth(c);
    if (twips::Width(&grid) < somma)
        grid.SetLeftCol(grid.LeftCol() + 1);
}

void AggiornaColAncillaryGridScanTab(FlexGrid& grid, const QWidget&) {
    const int col = grid.Col();
    const int riga = grid.Row();
    int linea = 1;
    for (int16_t r = 0; r < core::ScanTabRec::Righe; ++r) {
        if (!RigaUsata(r))
            continue;
        if (!grid.SetRow(linea) || !grid.SetCol(ColAncillary))
            break;
        VisCellaAncillaryScanTab(r, grid);
        ++linea;
    }
    grid.SetCol(col);
    grid.SetRow(riga);
}

int16_t AvanzaRigaCompletaGridScanTab(QWidget& form, int16_t indiceFrame) {
    FlexGrid* grid = mw::GridScanTab();
    if (grid == nullptr)
        return -1;
    // A row is complete when VisRigaGridScanTab returns the last column's index.
    const int completa = grid->Cols() - 1;
    if (VisRigaGridScanTab(*grid, form) == completa)
        SalvaScanTabCorrente();
    // Only the bottom line, when complete, moves on; -1 tells the caller that nothing was
    // advanced, 0 that it was.
    if (grid->Row() != grid->Rows() - 1 || VisRigaGridScanTab(*grid, form) != completa)
        return -1;

    // The heading and ten rows: a full table has no entry line.
    const bool piena = grid->Rows() == core::ScanTabRec::Righe + 1;
    if (piena) {
        // With no room for a new line, the end of a row wraps to Start on the next row; elsewhere
        // the cursor goes one column on.
        if (grid->Col() == completa) {
            grid->SetCol(ColStart);
            tables::SelRigaSuccGrid(*grid);
        } else {
            tables::SelColSuccGrid(*grid);
        }
    } else {
        grid->SetRows(grid->Rows() + 1);
        grid->SetTextMatrix(grid->Rows() - 1, 0, core::StrInt(grid->Rows() - 1));
        ImpostaDimGridScanTab(*grid, indiceFrame);
        grid->SetCol(ColStart);
        // Goes back to the line just completed, now second from the bottom, so that the step to
        // the next row lands on the new one.
        grid->SetRow(grid->Rows() - 2);
        tables::SelRigaSuccGrid(*grid);
    }
    PosizionaEditorGridScanTab(form, false);
    MemorizzaCellaGridScanTab(form, int16_t(grid->Row() - 1), int16_t(grid->Col()));
    if (!piena)
        grid->SetCol(ColStart);
    AbilitaCMBExecuteSweep(indiceFrame);
    return 0;
}

void MemorizzaCellaGridScanTab(QWidget& form, int16_t riga, int16_t colonna) {
    // Despite its name, RigheGrigliaScanTab receives the column. Both values are stored even when
    // there is no grid.
    core::g::ScanTabRec.RigaGrigliaScanTab = riga;
    core::g::ScanTabRec.RigheGrigliaScanTab = colonna;
    FlexGrid* grid = mw::GridScanTab();
    if (grid == nullptr)
        return;
    if (VisRigaGridScanTab(*grid, form) == grid->Cols() - 1)
        SalvaScanTabCorrente();
    EvidenziaRigaCorrenteGrid(*grid, ColoreSelRiga());
}

void RiportaCellaInRigaScanTab(int16_t colonna, int16_t riga, const QString& testo,
                               int16_t valore) {
    // Start and Stop are read from testo, the combo columns from valore. A row outside the table,
    // or a blank frequency on a used row, changes nothing.
    core::ScanTabRangeRec* r = rigaValida(riga);
    if (r == nullptr || frequenzaDaTenere(colonna, riga, testo))
        return;
    switch (colonna) {
    case ColStart:
        r->FreqStartRiga = core::Val(core::Trim(testo));
        // Recomputed after the new value is stored, because the automatic step depends on the
        // row's band and bandwidth.
        aggiornaStepAuto(riga);
        break;
    case ColStop:
        r->FreqStopRiga = core::Val(core::Trim(testo));
        aggiornaStepAuto(riga);
        break;
    case ColRBW:
        r->IndiceRBWRiga = valore;
        aggiornaStepAuto(riga);
        break;
    case ColMinAtt:
        r->MinAttRiga = valore;
        break;
    case ColPreAmp:
        r->PreampRiga = valore;
        break;
    case ColPreSel:
        r->PreselRiga = valore;
        break;
    default:
        break;
    }
}

QString TestoCellaFrequenza(int16_t colonna, int16_t riga, const QString& testo) {
    // Display side of the same rule: with 30 stored in Start, a blank entry yields the stored 30
    // again, while other text comes back unchanged. Past this test the row is known to be valid,
    // so the pointer below can be dereferenced.
    if (!frequenzaDaTenere(colonna, riga, testo))
        return testo;
    const core::ScanTabRangeRec& r = *rigaValida(riga);
    return core::CStrDbl(colonna == ColStart ? r.FreqStartRiga : r.FreqStopRiga);
}

QString PercorsoScanTabCorrente() {
    QString& nome = core::g::ParStandRec.NomeScanTab;
    // Trims the stored name itself, not a copy.
    nome = core::Trim(nome);
    const QString cartella = core::g::DirBase + "Panels";
    // The file the Sweep entry loaded, whatever the case of its name.
    QString percorso = platform::FindIgnoringCase(cartella, nome);
    if (percorso.isEmpty())
        percorso = platform::ChildPath(cartella, nome);
    // A kept name that cannot be a file of Panels/ saves the table under the default name.
    if (percorso.isEmpty())
        percorso = core::g::DirBase + "Panels/" + "Untitled" + "." + "EST";
    return percorso;
}

void SalvaScanTabCorrente() {
    core::SalvaFileScanTab(PercorsoScanTabCorrente());
}

} // namespace scantab
