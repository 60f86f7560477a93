#pragma once

// The Sweep tab's entry: menus for the tab, the working panel and the current scan table
// loaded, every limit selection off, the common parameters shown and the empty sweep graph
// drawn for the table's span. No receiver is involved: the sweep checks open the link later.

#include "core/call_table.h"

#include <array>
#include <cstdint>
#include <functional>

class QWidget;

namespace shell {

/// What the Sweep entry calls of the graph, the scan tables and the sweep checks, which sit
/// above the shell. They set these at start-up; an unset call does nothing.
struct SweepEntryHooks {
    // Spectrum graph.
    /// Hides the marker readout box and the marker lines, and gives the mode tabs their plain
    /// captions back.
    std::function<void()> NascondiTTTMK;
    /// Hides the multi-marker labels of the window.
    std::function<void(QWidget& form)> NascondiLBMultiMK;
    /// Clears `MainPict` and hides its labels and markers.
    std::function<void()> CancellaGraf;
    /// Draws the empty sweep graph for the span in Hz on the picture.
    std::function<void(float fStartHz, float fStopHz, QWidget* pict)> DisegnaScalaGrafSweep;
    // Sweep checks.
    /// Validates and corrects the rows of `ScanTabRec` in memory, grid cursor included.
    std::function<void()> ControllaParSweep;
    /// Fills `CBXScanTab` with the scan tables of Panels/.
    std::function<void()> CompilaCBXScanTab;
    // Scan-table grid.
    /// Shows `ScanTabRec` in `GridScanTab` and the worst-line controls.
    std::function<void()> VisDatiScanTabSweep;
    /// Sets `GridScanTab`'s current column or row (grid rows, title row 0); false when the grid
    /// refuses the value.
    std::function<bool(int16_t colonna)> ImpostaColGridScanTab;
    std::function<bool(int16_t riga)> ImpostaRigaGridScanTab;
};

SweepEntryHooks& sweepEntryHooks();

/// Every member of `SweepEntryHooks`, for the check that none is left unset by mistake.
inline constexpr std::array sweepEntryHooksMembers{
    core::member<&SweepEntryHooks::NascondiTTTMK>("NascondiTTTMK"),
    core::member<&SweepEntryHooks::NascondiLBMultiMK>("NascondiLBMultiMK"),
    core::member<&SweepEntryHooks::CancellaGraf>("CancellaGraf"),
    core::member<&SweepEntryHooks::DisegnaScalaGrafSweep>("DisegnaScalaGrafSweep"),
    core::member<&SweepEntryHooks::ControllaParSweep>("ControllaParSweep"),
    core::member<&SweepEntryHooks::CompilaCBXScanTab>("CompilaCBXScanTab"),
    core::member<&SweepEntryHooks::VisDatiScanTabSweep>("VisDatiScanTabSweep"),
    core::member<&SweepEntryHooks::ImpostaColGridScanTab>("ImpostaColGridScanTab"),
    core::member<&SweepEntryHooks::ImpostaRigaGridScanTab>("ImpostaRigaGridScanTab"),
};
static_assert(sizeof(SweepEntryHooks) == core::CallTableSize(sweepEntryHooksMembers.size()));

/// True (-1) while the Sweep entry writes `CBXScanTab`'s text: the list's own change handler
/// then leaves it alone.
inline int16_t BloccaClickCBXScanTab = 0;

/// Makes the Sweep tab ready. The dispatcher passes True (refill `CBXScanTab` and show the
/// current table's name); the scan-table list passes False after a choice and True after a
/// deletion. On the Sweeps Archive tab it stops once the table and the parameters are shown.
void AttivaSweep(QWidget& mainForm, bool ricaricaLista);

/// Shows the eleven frequency labels `LBFr`(0..10) of the graph afresh in the graph colours,
/// those from 1 upwards without caption; the graph gives them captions and places.
void CreaLBFR();

/// Sets both pairs of `FreqGrafSweep` from the rows of `ScanTabRec` whose start is not 0 (row 0
/// gives the first values): the lowest start, 1e-5 MHz when 0, and the highest stop, 18000 MHz
/// when 0. Nothing is redrawn.
void DetFreqMinMaxScanTab();

} // namespace shell
