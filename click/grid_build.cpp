/*
 * Builds the three evaluation grids from the shared report records. Each FillTable function gives
 * costruisciTabella a list of record numbers, a function for the headings and one that writes a
 * line; the common build hides a grid with nothing valid, otherwise lays out its head, appends the
 * lines and fits the height. Cell writing works on the grid's current row and column, so a line is
 * added and made current before its cells are filled. FillTable2 also leaves the frequency and
 * time of its rows in shared state.
 */
#include "click/grid_build.h"

#include "click/cell_texts.h"
#include "click/click_file.h"
#include "click/click_state.h"
#include "click/main_window_controls.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "shell/main_controls.h"

#include <functional>
#include <numeric>

namespace click {

namespace {

using shell::twips::SetHeight;
using shell::twips::SetLeft;
using shell::twips::SetWidth;
using shell::twips::Width;

constexpr int AltezzaTitolo = 400;
constexpr int AllineamentoCentroAlto = 3;
constexpr float PuntiTitolo = 16;
constexpr int ColonnaEccezioni = 5;
constexpr int32_t ColoreEccezioni = 6; // RGB(224, 224, 224) among the fixed colours

/// Adds a line at the bottom of the grid and makes it current.
void aggiungiRiga(FlexGrid& grid) {
    // Rows count from 0: a grid of 3 rows grows to 4 and row 3 becomes current.
    grid.SetRows(grid.Rows() + 1);
    grid.SetRow(grid.Rows() - 1);
}

void scriviRiga(FlexGrid& grid, const RigaTabella& riga) {
    aggiungiRiga(grid);
    for (int c = 0; c < riga.celle.size(); ++c)
        CompilaCella(grid, riga.celle[c], c, riga.grassetto);
}

/// The common build: the grid hidden when none of its records is valid, else its head from the
/// layout of its first record, one line per valid record, and its height.
void costruisciTabella(FlexGrid* grid, const QList<int16_t>& lista,
                       const std::function<FormaTabella(bool commutazione)>& forma,
                       const std::function<void(FlexGrid&, int k, bool commutazione)>& riga) {
    if (!grid)
        return;
    const auto& tab = core::g::ClickFreqTab;
    // One valid record anywhere in the list is enough, so the line functions must still skip the
    // invalid ones themselves.
    const bool qualcuno = std::any_of(lista.begin(), lista.end(),
                                      [&](int16_t r) { return RecordValido(tab[size_t(r)]); });
    if (!qualcuno) {
        grid->hide();
        return;
    }
    grid->show();
    // One flag serves the headings and is handed to every line, so that cells and headings follow
    // the same layout.
    const bool commutazione = LayoutCommutazione(tab[size_t(lista.front())]);
    const FormaTabella f = forma(commutazione);
    // The title is repeated in every column because the merged row 0 joins neighbouring cells with
    // equal text into one.
    const QStringList titoli(f.intestazioni.size(), f.titolo);
    if (const QWidget* frame = mw::FRMTab())
        ImpInizialiTab(*grid, *frame, f.intestazioni, f.larghezze, titoli);
    grid->SetRowHeight(0, AltezzaTitolo);
    grid->SetRowHeight(1, f.altezzaIntestazioni);
    // The line function gets the position in the list, not the record number.
    for (int k = 0; k < lista.size(); ++k)
        riga(*grid, k, commutazione);
    // The sum must come after the lines are written; the spacer row adds 0 to it.
    int altezza = 0;
    for (int r = 0; r < grid->Rows(); ++r)
        altezza += grid->RowHeight(r);
    SetHeight(grid, altezza + 90);
}

int32_t coloreFisso(int indice) {
    return core::g::ColoriFissiUI[size_t(indice)];
}

} // namespace

void CompilaCella(FlexGrid& grid, const QString& testo, int colonna, bool grassetto) {
    // The column goes first: bold and text apply to the current cell, whose row the caller has
    // set.
    grid.SetCol(colonna);
    grid.SetCellFontBold(grassetto);
    grid.SetText(core::NormalizzaSepDec(testo));
}

void ColoraTestoColonna(FlexGrid& grid, int32_t colore, int colonna) {
    // Without a data row the range below would start past the grid's last row.
    if (grid.Rows() <= PrimaRigaDati || colonna < 0 || colonna >= grid.Cols())
        return;
    const int riga = grid.Row();
    const int col = grid.Col();
    const int riempimento = grid.FillStyle();
    // The current cell is one corner of the range and RowSel and ColSel the other. Fill style 1
    // then makes the single colour assignment reach every cell between them.
    grid.SetRow(PrimaRigaDati);
    grid.SetCol(colonna);
    grid.SetRowSel(grid.Rows() - 1);
    grid.SetColSel(colonna);
    grid.SetFillStyle(1);
    grid.SetCellForeColor(colore);
    // Left at 1, the fill style could spread later single-cell writes over a selection.
    grid.SetFillStyle(riempimento);
    grid.SetRow(riga);
    grid.SetCol(col);
}

void IntestazioneTab(FlexGrid& grid, const QStringList& testi, const QList<int32_t>& larghezze,
                     int riga) {
    // The column count follows the texts, so the title and heading lists of one grid must be
    // equally long, or the second call would change what the first set.
    grid.SetCols(int(testi.size()));
    for (int c = 0; c < testi.size(); ++c) {
        grid.SetTextMatrix(riga, c, testi[c]);
        grid.SetColWidth(c, c < larghezze.size() ? larghezze[c] : 0);
        grid.SetColAlignment(c, AllineamentoCentroAlto);
    }
}

void ImpInizialiTab(FlexGrid& grid, const QWidget& frame, const QStringList& intestazioni,
                    const QList<int32_t>& larghezze, const QStringList& titoli) {
    const int32_t larghezza = std::accumulate(larghezze.begin(), larghezze.end(), int32_t(0));
    SetWidth(&grid, larghezza);
    // Centred in the frame: 9,000 twips of columns in a frame of 12,000 start at 1,500. Columns
    // wider than the frame give a negative left.
    SetLeft(&grid, Width(&frame) / 2.0 - larghezza / 2.0);
    // Cutting the grid back to its head drops the lines of an earlier report, as new ones are only
    // ever appended.
    grid.SetRows(PrimaRigaDati);
    grid.SetRowHeight(PrimaRigaDati - 1, 0);
    IntestazioneTab(grid, titoli, larghezze, 0);
    grid.SetMergeCells(2);
    grid.SetMergeRow(0, true);
    // Font settings act on the current cell, so the title's first cell is selected before them.
    grid.SetRow(0);
    grid.SetCol(0);
    grid.SetCellFontBold(true);
    grid.SetCellFontSize(PuntiTitolo);
    IntestazioneTab(grid, intestazioni, larghezze, 1);
}

void FillTable1() {
    costruisciTabella(
        mw::MSFLGWorstLineSearch(), {6, 7, 8, 9}, FormaWorstLineSearch,
        [](FlexGrid& grid, int k, bool commutazione) {
            // Relies on the list above running on from 6 without gaps: position 2 is record 8.
            const int16_t r = int16_t(6 + k);
            const ClickFreqRec& record = core::g::ClickFreqTab[size_t(r)];
            if (!RecordValido(record))
                return;
            scriviRiga(grid, RigaWorstLineSearch(record, r, commutazione, NomiSogliaClick));
            if (!commutazione)
                ColoraTestoColonna(grid, coloreFisso(ColoreEccezioni), ColonnaEccezioni);
        });
}

QList<int16_t> RecordTabellaLq(int32_t lunghezzaFile) {
    // Both ends count, so 20,160 to 20,260 bytes give four rows. A file of exactly twelve records,
    // 15,120 bytes, gives two.
    if (lunghezzaFile >= DimensioneDumpCorrente && lunghezzaFile <= DimensioneDumpCorrente + 100)
        return {0, 2, 10, 11};
    // The ten-record forms (and any other length) have their Lq results in records 0 and 2.
    return {0, 2};
}

void FillTable2() {
    // Values of an earlier report must not judge this one's click times.
    FreqLqMHz = {};
    // Clearing ahead of the common build also covers a grid that is missing or has no valid
    // record, where no line function runs.
    TempoLqSec = {};
    const QList<int16_t> lista = RecordTabellaLq(LunghezzaFileClick);
    costruisciTabella(mw::MSFLGLqCalculation(), lista, FormaLqCalculation,
                      [&lista](FlexGrid& grid, int k, bool commutazione) {
                          // In the four-row list position 2 is record 10, and its values go to
                          // index 2 of the shared arrays. Those hold four, so the list must not
                          // grow past that.
                          const int16_t r = lista[k];
                          const ClickFreqRec& record = core::g::ClickFreqTab[size_t(r)];
                          FreqLqMHz[size_t(k)] = 0;
                          TempoLqSec[size_t(k)] = 0;
                          if (!RecordValido(record))
                              return;
                          // Every row is given the outcome flags of record 2 beside its own
                          // record.
                          scriviRiga(grid, RigaLqCalculation(record, r, commutazione,
                                                             core::g::ClickFreqTab[2].FlagEsito,
                                                             NomiSogliaClick));
                          TempoLqSec[size_t(k)] = TempoLqDaRecord(record);
                          FreqLqMHz[size_t(k)] = FreqLqDaRecord(record);
                          if (!commutazione)
                              ColoraTestoColonna(grid, coloreFisso(ColoreEccezioni),
                                                 ColonnaEccezioni);
                      });
}

void FillTable3() {
    // Record 2 is left out because it belongs to the Lq grid, so position 1 is record 3.
    const QList<int16_t> lista = {1, 3, 4, 5};
    costruisciTabella(
        mw::MSFLGFinalTestReport(), lista, [](bool) { return FormaFinalTestReport(); },
        [&lista](FlexGrid& grid, int k, bool) {
            const int16_t r = lista[k];
            const ClickFreqRec& record = core::g::ClickFreqTab[size_t(r)];
            if (!RecordValido(record))
                return;
            scriviRiga(grid, RigaFinalTestReport(record, r));
            // The coloured range runs to the last row, so this must follow scriviRiga to take in
            // the new line.
            ColoraTestoColonna(grid, coloreFisso(ColoreEccezioni), ColonnaEccezioni);
        });
}

} // namespace click
