/*
 * Keeps one highlighted line across the three evaluation grids and shows the clicks of its record.
 * Pointer moves and clicks enter through `MouseMoveGriglia` and `ClickGriglia`; both first give
 * their grid the selection, then highlight the line and read the record index from its last cell.
 * The per-grid arrays of click_state carry the state between events: who owns the selection, the
 * last line shown and the time until which a click holds it. A click handler does not return until
 * that time is reached, with other events handled meanwhile.
 */
#include "click/linked_selection.h"

#include "click/cell_texts.h"
#include "click/click_state.h"
#include "click/details_grid.h"
#include "click/main_window_controls.h"
#include "core/globals.h"
#include "platform/clock.h"
#include "platform/do_events.h"
#include "tables/grid_engine.h"

#include <array>
#include <chrono>

namespace click {

namespace {

constexpr int ColoreEvidenziato = 4; // RGB(150, 250, 255) among the fixed colours
constexpr std::chrono::seconds TempoBlocco{2};

FlexGrid* tabella(int t) {
    switch (t) {
    case TabWorstLineSearch:
        return mw::MSFLGWorstLineSearch();
    case TabLqCalculation:
        return mw::MSFLGLqCalculation();
    case TabFinalTestReport:
        return mw::MSFLGFinalTestReport();
    default:
        return nullptr;
    }
}

std::chrono::nanoseconds adesso() {
    return platform::clock().now();
}

void nascondiDettagli() {
    if (FlexGrid* dettagli = mw::MSFLClickDetails())
        dettagli->hide();
}

void mostraRecord(int tabella, int16_t indice) {
    CompilaTabClickDetails(indice, MostraTempoTabella(tabella, indice));
}

} // namespace

void EvidenziaRigha(FlexGrid& grid, int riga, int) {
    tables::SbiancaRigheGrid(grid);
    tables::ColoraRigaGrid(grid, core::g::ColoriFissiUI[ColoreEvidenziato], int16_t(riga));
}

void SbiancaAltreTabDaTab(int t) {
    // The owner's flag is false, so repeated moves within one grid stop here; otherwise every move
    // would hide the details just listed.
    if (t < 0 || t >= NumTabelle || !TabNonSelezionata[size_t(t)])
        return;
    for (int altra = 0; altra < NumTabelle; ++altra) {
        if (altra == t)
            continue;
        if (FlexGrid* grid = tabella(altra))
            tables::SbiancaRigheGrid(*grid);
        TabNonSelezionata[size_t(altra)] = true;
    }
    TabNonSelezionata[size_t(t)] = false;
    nascondiDettagli();
}

void SbiancaAltreTabDaTab1() {
    SbiancaAltreTabDaTab(TabWorstLineSearch);
}
void SbiancaAltreTabDaTab2() {
    SbiancaAltreTabDaTab(TabLqCalculation);
}
void SbiancaAltreTabDaTab3() {
    SbiancaAltreTabDaTab(TabFinalTestReport);
}

std::optional<int16_t> IndiceRecordRiga(const FlexGrid& grid, int riga) {
    bool intero = false;
    // An empty cell or a text such as "7a" fails the conversion and gives no record, as does an
    // index outside 0 to `NumRecordClick` - 1.
    const int indice = grid.TextMatrix(riga, grid.Cols() - 1).trimmed().toInt(&intero);
    if (!intero || indice < 0 || indice >= NumRecordClick)
        return std::nullopt;
    return int16_t(indice);
}

bool MostraTempoTabella(int t, int16_t indice) {
    // `indice` goes into the record table unchecked, so it must come from `IndiceRecordRiga`.
    if (t != TabFinalTestReport)
        return true;
    return ControllaTimeFinalTestRep(core::g::ClickFreqTab[size_t(indice)], FreqLqMHz, TempoLqSec);
}

void MouseMoveTab(FlexGrid& grid, int riga, int t) {
    grid.setFocus();
    // On coming back to a grid the previous line is forgotten, so its record is listed again even
    // if the pointer returns to the same line.
    if (!HoverTabAttivo[size_t(t)]) {
        RigaMousePrecTab[size_t(t)] = -1;
        HoverTabAttivo[size_t(t)] = true;
    }
    RigaMouseTab[size_t(t)] = int16_t(riga);
    if (RigaMouseTab[size_t(t)] == RigaMousePrecTab[size_t(t)])
        return;
    EvidenziaRigha(grid, riga, t);
    grid.SetRow(riga);
    grid.SetCol(grid.Cols() - 1);
    const std::optional<int16_t> indice = IndiceRecordRiga(grid, riga);
    // The previous line stays unchanged here, so a line without a record is handled afresh at the
    // next move.
    if (!indice)
        return;
    mostraRecord(t, *indice);
    RigaMousePrecTab[size_t(t)] = RigaMouseTab[size_t(t)];
}

void TimerMousePoint(FlexGrid&, int t) {
    // The time is read again on every pass because the events processed inside can change it: a
    // click on another grid sets this one to the present and ends the wait, a second click on the
    // same grid prolongs it.
    while (adesso() < TempoBloccoTab[size_t(t)]) {
        platform::DoEvents();
        platform::PollPause();
    }
}

void MouseMoveGriglia(FlexGrid& grid, int t) {
    const auto ora = adesso();
    // A hold on one grid stops the moves over all three, or passing over a neighbour would take
    // the selection away.
    for (const auto bloccato : TempoBloccoTab)
        if (ora < bloccato)
            return;
    for (int altra = 0; altra < NumTabelle; ++altra)
        if (altra != t)
            HoverTabAttivo[size_t(altra)] = false;
    const int riga = grid.MouseRow();
    // Over the title and headings the selection and the details stay as they were.
    if (riga < PrimaRigaDati)
        return;
    SbiancaAltreTabDaTab(t);
    MouseMoveTab(grid, riga, t);
}

void ClickGriglia(FlexGrid& grid, int t) {
    if (grid.Row() < PrimaRigaDati)
        return;
    const auto ora = adesso();
    // Clicking grid 0 at 10 s gives 12, 10 and 10 s: the other grids' holds end at once and moves
    // are ignored until 12 s.
    for (int k = 0; k < NumTabelle; ++k)
        TempoBloccoTab[size_t(k)] = k == t ? ora + TempoBlocco : ora;
    SbiancaAltreTabDaTab(t);
    const int riga = grid.Row();
    EvidenziaRigha(grid, riga, t);
    grid.SetCol(grid.Cols() - 1);
    if (const std::optional<int16_t> indice = IndiceRecordRiga(grid, riga))
        mostraRecord(t, *indice);
    TimerMousePoint(grid, t);
}

} // namespace click
