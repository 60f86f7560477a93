// The grid is rebuilt whole at every call: nothing of the previous fill survives.

#include "tables/editor/grid_display.h"

#include "core/call_table.h"
#include "core/freq_list.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/vocabulary.h"
#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "settings/rules/model_texts.h"
#include "shell/main_controls.h"
#include "tables/editor/editor_calls.h"
#include "tables/editor/editor_window.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/sweep_levels.h"

#include <QScreen>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

namespace tables {

namespace {

namespace twips = shell::twips;

constexpr int NumVoci = core::FreqTabMTRec::NumVoci;
/// Of the screen height, what the window's title, buttons and borders take besides the grid.
constexpr int RiservaSchermo = 2815;

// Only the first numero elements of both arrays count; a three-column kind leaves the last two
// empty and zero.
struct Colonne {
    int numero = 0;
    std::array<QString, 5> titoli;
    std::array<int, 5> larghezze{};
};

/// The layout of a kind; none (0 columns) for a kind outside 0..3.
Colonne ColonnePerTipo(int16_t tipo) {
    const QString freq = QStringLiteral("Frequency MHz");
    const QString livelloUnita = QStringLiteral("Level ") + settings::DetTestoUnitaLivello();
    switch (tipo) {
    case 0:
        return {3, {QString(), freq, QStringLiteral("Level")}, {500, 1500, 1550}};
    case 1:
        return {3, {QString(), freq, QStringLiteral("Level dB")}, {500, 1500, 1200}};
    case 2:
        return {3, {QString(), freq, livelloUnita}, {500, 1500, 1200}};
    case 3:
        return {
            5,
            {QString(), freq, livelloUnita, QStringLiteral("Mast cm"), QStringLiteral("Table Deg")},
            {500, 1500, 1200, 1200, 1200}};
    default:
        return {};
    }
}

/// A list read from a file may have gaps: the used entries are brought together in their
/// order, so that every one of them has its row.
void CompattaVoci() {
    // Works on the global list itself, not on a copy: frequencies 0, 100, 0, 200 become 100, 200,
    // 0, 0. ScriviVoci relies on this when it takes index + 1 as the row.
    auto& voci = core::g::FreqTabMTRec.Voci;
    std::stable_partition(voci.begin(), voci.end(),
                          [](const core::FreqTabMTEntry& v) { return v.Frequenza != 0; });
}

/// The caption row, one row per entry and the new-entry row, which a full list has not.
int RigheGriglia(int16_t tipo) {
    if (tipo < 0 || tipo > 3)
        return 2;
    // Three entries give 5 rows and an empty list 2; a full list stops at NumVoci + 1, with no row
    // for a new entry.
    return std::min(2 + core::ContaVociUsate(core::g::FreqTabMTRec), NumVoci + 1);
}

void ImpostaRighe(FrmTableLimFacFT& editor, int righe) {
    FlexGrid& grid = *editor.TabFreqTable;
    grid.SetRows(righe);
    // Rows as tall as the edit box let the box cover exactly one cell.
    const int altezza = twips::Height(editor.TBCella);
    for (int r = 0; r < grid.Rows(); ++r)
        grid.SetRowHeight(r, altezza);
}

// Leaves row 0 alone, so the captions survive a restart of the fill.
void SvuotaRigheDati(FlexGrid& grid) {
    for (int r = 1; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            grid.SetTextMatrix(r, c, QString());
}

int SommaLarghezze(const FlexGrid& grid) {
    int somma = 0;
    for (int c = 0; c < grid.Cols(); ++c)
        somma += grid.ColWidth(c);
    return somma;
}

int AltezzaSchermo(const FrmTableLimFacFT& editor) {
    const QScreen* schermo = editor.screen();
    return schermo ? schermo->geometry().height() * twips::PerPixel : 0;
}

/// The save button and the three export buttons beside it.
std::array<QWidget*, 4> PulsantiSalva(const FrmTableLimFacFT& editor) {
    return {editor.CMBSaveFTAs, editor.CMBSaveFTAsText, editor.CMBSaveFTAsPDF,
            editor.CMBSaveFTAsRTF};
}

/// The Remove button at `topRimuovi`, the save and export row under it, the load row under
/// that, and the window's height after them.
void ImpilaPulsanti(FrmTableLimFacFT& editor, double topRimuovi) {
    // Each row is placed from the position read back from the row above, so the steps cannot
    // change order. With buttons 375 high, Remove at 4650 puts the save row at 5125, the load row
    // at 5600 and the window's height at 6500.
    twips::SetTop(editor.CMBRemoveRowTab, topRimuovi);
    const int topSalva =
        twips::Top(editor.CMBRemoveRowTab) + twips::Height(editor.CMBRemoveRowTab) + 100;
    for (QWidget* b : PulsantiSalva(editor))
        twips::SetTop(b, topSalva);
    const int topCarica = twips::Top(editor.CMBSaveFTAs) + twips::Height(editor.CMBSaveFTAs) + 100;
    for (QWidget* b : std::initializer_list<QWidget*>{editor.CMBLoadFT, editor.CMBLoadFromTXTFT,
                                                      editor.CMBExitFT, editor.CMBStop})
        twips::SetTop(b, topCarica);
    twips::SetHeight(&editor,
                     twips::Top(editor.CMBLoadFT) + 2 * twips::Height(editor.CMBLoadFT) + 150);
}

void ScriviRiga(FlexGrid& grid, int riga, int16_t i) {
    grid.SetTextMatrix(riga, 0, core::StrInt(i + 1));
    grid.SetTextMatrix(
        riga, 1, TestoFrequenzaVoce(core::g::FreqTabMTRec.Voci[static_cast<size_t>(i)].Frequenza));
}

/// Step 8 of the fill: the rows of the entries, with the levels of the kind.
void ScriviVoci(FrmTableLimFacFT& editor, int16_t tipo) {
    FlexGrid& grid = *editor.TabFreqTable;
    const bool archivio = core::mainwin::CurrentTab() == core::mainwin::TabSweepsArchive;
    const bool daSweep = tipo == 2 || tipo == 3;
    // Built for the two sweep kinds only, once for the whole fill; the switch below touches it in
    // cases 2 and 3 alone.
    std::optional<ContestoLivelliSweep> sweep;
    if (daSweep)
        sweep.emplace(ContestoLivelliSweepVis());
    // Past an entry whose level search ended the list, the later entries show only their
    // number and frequency: they are still in the list.
    bool fineElenco = false;
    for (int16_t i = 0; i < NumVoci; ++i) {
        core::FreqTabMTEntry& v = core::g::FreqTabMTRec.Voci[static_cast<size_t>(i)];
        if (v.Frequenza == 0)
            continue;
        // Right only for a compacted list. With entries at places 0 and 5 there would be 4 rows,
        // and the second entry, bound for row 6, would be dropped by the check below.
        const int riga = i + 1;
        if (riga >= grid.Rows())
            break;
        ScriviRiga(grid, riga, i);
        if (fineElenco)
            continue;
        switch (tipo) {
        case 0:
        case 1:
            // Only a limit is shown in the chosen unit; a factor stays in dB.
            grid.SetTextMatrix(riga, 2, TestoLivelloVoce(v.Livello, tipo == 0));
            break;
        case 2: {
            // The search comes in a statement of its own, before v.Livello is read: v refers to
            // the list, so anything the search stores in the entry is what gets shown.
            const bool trovato = CercaLivelloTabFreq(*sweep, i);
            grid.SetTextMatrix(riga, 2,
                               TestoLivelloTabFreq(v.Livello, trovato, sweep->offset, archivio));
            break;
        }
        case 3: {
            const RisultatoLivelloMT r = CercaLivelloTabMT(*sweep, i);
            if (r.esito == EsitoLivelloMT::Rimossa) {
                // The list lost an entry: the rows are counted again and filled from the top.
                ImpostaRighe(editor, RigheGriglia(tipo));
                SvuotaRigheDati(grid);
                // The loop's increment makes this 0. Starting again is needed because the later
                // entries have moved up a row, and it comes to an end because each restart has one
                // entry fewer.
                i = -1;
                continue;
            }
            // The row was written before the search, so a moved entry needs its frequency cell
            // written again.
            if (r.spostata)
                grid.SetTextMatrix(riga, 1, core::CStrDbl(v.Frequenza));
            // This entry keeps its number and frequency too, with the level, mast and table cells
            // left empty.
            if (r.esito == EsitoLivelloMT::FineElenco) {
                fineElenco = true;
                continue;
            }
            const std::array<QString, 3> testi = TestiLivelloTabMT(v, sweep->offset, archivio);
            for (int c = 0; c < 3; ++c)
                grid.SetTextMatrix(riga, 2 + c, testi[static_cast<size_t>(c)]);
            break;
        }
        default:
            break;
        }
    }
}

// Alignment is set on the current cell, so this walks the current cell over the whole grid; the
// caller has to put the selection back afterwards. The number column has one alignment throughout,
// captions and data have one each.
void AllineaCelle(FlexGrid& grid) {
    for (int r = 0; r < grid.Rows(); ++r) {
        grid.SetRow(r);
        for (int c = 0; c < grid.Cols(); ++c) {
            grid.SetCol(c);
            grid.SetCellAlignment(c == 0 ? 4 : (r == 0 ? 1 : 7));
        }
    }
}

} // namespace

float ConvertiLivelloUnitaTabLim(float livelloDb) {
    int16_t offsetA = 0;
    int16_t offsetB = 0;
    rxlink::DetOffsetUnita(core::g::ParComuniRec.UnitaTabella, offsetA, offsetB);
    // Both offsets are tenths of a dB: 900 and 170 would add 107, turning 20 into 127. The result
    // is for display; the stored level is not changed.
    return livelloDb + static_cast<float>(offsetA + offsetB) / 10.0f;
}

QString TestoFrequenzaVoce(double frequenza) {
    // The blank at the end is part of the cell's text, as it is for levels, so code that compares
    // or parses cells has to allow for it.
    return core::CStrDbl(frequenza) + QLatin1Char(' ');
}

QString TestoLivelloVoce(int16_t livello, bool limite) {
    const QString formato = QStringLiteral(".00");
    // A stored 1250 is 12.50 for a factor; for a limit the unit's offset is added first.
    const QString testo =
        limite ? core::FormatSng(ConvertiLivelloUnitaTabLim(livello / 100.0f), formato)
               : core::Format(livello / 100.0, formato);
    return testo + QLatin1Char(' ');
}

// Uses the widths of the moment, so it has to be called again after each change of the grid's or
// window's width.
void CentraTabFreqTable(FrmTableLimFacFT& editor) {
    twips::SetLeft(editor.TabFreqTable,
                   twips::Width(&editor) / 2.0 - twips::Width(editor.TabFreqTable) / 2.0);
}

void DimensionaTabFreqTable(FrmTableLimFacFT& editor) {
    FlexGrid& grid = *editor.TabFreqTable;
    grid.SetRowHeight(grid.Row(), twips::Height(editor.TBCella));
    // Never lower than 12 rows: at 255 a row, 5 rows still give 12 * 255 + 100 = 3160, and 20 rows
    // give 5200. Row 0 stands for all, which holds as long as the rows are equally high.
    twips::SetHeight(&grid, std::max(grid.Rows(), 12) * grid.RowHeight(0) + 100);
    ImpilaPulsanti(editor, twips::Top(&grid) + twips::Height(&grid) + 150);
}

// Compares place by place, so a changed order counts as a change. Levels are left out: a list that
// differs from the copy in levels alone counts as unmodified.
bool ControllaTabMTModificata() {
    const auto& voci = core::g::FreqTabMTRec.Voci;
    const auto& copia = core::g::FreqTabMTUndo.Voci;
    for (size_t i = 0; i < voci.size(); ++i)
        if (voci[i].Frequenza != copia[i].Frequenza ||
            voci[i].AltezzaMast != copia[i].AltezzaMast ||
            voci[i].AngoloTavola != copia[i].AngoloTavola)
            return true;
    return false;
}

void CompilaGrigliaTabFreq(FrmTableLimFacFT& editor) {
    FlexGrid& grid = *editor.TabFreqTable;
    const int16_t tipo = core::g::TipoTabellaEditor;
    // Remembered now because shrinking the grid and AllineaCelle both move the current cell.
    const int rigaPrima = grid.Row();
    const int colPrima = grid.Col();

    // Has to come before the rows are counted and filled, since both go by the compacted list.
    CompattaVoci();
    grid.SetRows(2);
    const Colonne colonne = ColonnePerTipo(tipo);
    // An unknown kind has no layout and keeps the grid's present columns.
    if (colonne.numero > 0)
        grid.SetCols(colonne.numero);
    grid.Clear();
    ImpostaRighe(editor, RigheGriglia(tipo));
    for (int c = 0; c < colonne.numero; ++c) {
        grid.SetTextMatrix(0, c, colonne.titoli[static_cast<size_t>(c)]);
        grid.SetColWidth(c, colonne.larghezze[static_cast<size_t>(c)]);
    }
    twips::SetWidth(&grid, SommaLarghezze(grid) + 120);
    CentraTabFreqTable(editor);
    // Hidden during the fill, so that the cells are not drawn one by one.
    grid.setVisible(false);

    ScriviVoci(editor, tipo);
    // Runs after ScriviVoci, so the level searches have already been made for the list.
    if (tipo == 2)
        core::CallInstalled("CompilaMultiMKDaTabFreq", editorCalls().CompilaMultiMKDaTabFreq);

    int altezzaRighe = 120;
    for (int r = 0; r < grid.Rows(); ++r)
        altezzaRighe += grid.RowHeight(r);
    const int disponibile = AltezzaSchermo(editor) - RiservaSchermo;
    int spostamentoCombo = 30;
    // When the rows need more than the screen leaves, the grid gets just the free height and
    // scrolls, with the buttons 200 below it.
    if (disponibile < altezzaRighe) {
        twips::SetHeight(&grid, disponibile);
        ImpilaPulsanti(editor, twips::Top(&grid) + twips::Height(&grid) + 200);
        // Room for the vertical scroll bar.
        twips::SetWidth(&grid, SommaLarghezze(grid) + 370);
        // The grid is now 250 wider (370 against 120), and the centring below will move it 125 to
        // the left. The list is placed before that, so -100 instead of 30 makes up for the move:
        // it ends 2625 from the grid's edge, against 2630 without a scroll bar.
        spostamentoCombo = -100;
    } else {
        DimensionaTabFreqTable(editor);
    }
    if (tipo == 0)
        twips::SetLeft(editor.CBXUMTableLim, twips::Left(&grid) + grid.ColWidth(0) +
                                                 grid.ColWidth(1) + 600 + spostamentoCombo);
    // After the list's placement on purpose: centring earlier would change the left edge that the
    // two offsets reckon with.
    CentraTabFreqTable(editor);

    AllineaCelle(grid);
    // The old cell may be gone: row 9 of a grid that now has 5 rows becomes row 4.
    grid.SetRow(std::min(rigaPrima, grid.Rows() - 1));
    grid.SetCol(std::min(colPrima, grid.Cols() - 1));

    // Two rows are the captions and the new-entry row, an empty list with nothing to remove or
    // save.
    editor.CMBRemoveRowTab->setEnabled(grid.Rows() != 2);
    for (QWidget* b : PulsantiSalva(editor))
        b->setEnabled(grid.Rows() > 2);
    // While an import is running the grid stays hidden after each fill.
    if (!core::g::ImportTabInCorso)
        grid.setVisible(true);
    // Undo is offered only while the mast-table list differs from the copy kept at opening.
    if (tipo == 3)
        editor.CMBUndo->setEnabled(ControllaTabMTModificata());
}

} // namespace tables
