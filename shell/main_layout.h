#pragma once

// The layout of the main window: every size-dependent control placed from the window's outer
// width W and height H (twips) and the current mode tab, at every resize and each time a tab is
// shown. The tab's initial view centres the tab frames (`CentraControlli`), shows and places the
// tab's controls (`VisualizzaControlli`, main_visibility.h) and last runs `RiposizionaControlli`.
//
// The layout keeps no state: each run recomputes everything from the current sizes. A size a
// control refuses (negative, in a window smaller than the fixed margins) is skipped and the next
// step runs.

#include "core/call_table.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

namespace shell {

/// True (-1) from the moment a sweep run has locked the controls until its exit handling has
/// restored them; set and cleared by the sweep run. While it is set in the Sweep tab the window
/// stays maximised.
inline int16_t SweepInCorso = 0;
/// Set by a resize in the Analyzer tab with a hold time of 5000 ms or more; the Analyzer loop
/// reads and clears it (its wait for the current sweep gives up).
inline int16_t RiavvioAnDaResize = 0;
/// The natural height and the width (twips) of the filled Click Details grid, set by its filler
/// `CompilaTabClickDetails` (click analysis).
inline int32_t AltezzaPienaTCD = 0;
inline int32_t LarghezzaPienaTCD = 0;

/// What the layout's timers and the graph's size change hand to the subsystems above the shell,
/// set by them at start-up. An unset timer hook stops its timer at the first tick.
struct LayoutHooks {
    /// Tick of `TimerResizeMa`, armed with 200 ms by `ResizeManual` (Manual mode): lays the
    /// bar meters out once `ScalePict` has kept its size for one tick, then stops the timer.
    std::function<void()> TimerResizeMaTimer;
    /// Size change of `MainPict` (graph): redraws the graph of the current tab; in the Sweeps
    /// Archive tab it arms `TimerResizeMainPict` with 100 ms.
    std::function<void()> MainPictResize;
    /// Tick of `TimerResizeMainPict` (graph): the stored sweep's redraw once the size settled.
    std::function<void()> TimerResizeMainPictTimer;
};

LayoutHooks& layoutHooks();

/// Every member of `LayoutHooks`, for the check that none is left unset by mistake.
inline constexpr std::array layoutHooksMembers{
    core::member<&LayoutHooks::TimerResizeMaTimer>("TimerResizeMaTimer"),
    core::member<&LayoutHooks::MainPictResize>("MainPictResize"),
    core::member<&LayoutHooks::TimerResizeMainPictTimer>("TimerResizeMainPictTimer"),
};
static_assert(sizeof(LayoutHooks) == core::CallTableSize(layoutHooksMembers.size()));

/// The resize event: in the Sweep tab during a sweep run it only maximises the window again;
/// otherwise it raises `RiavvioAnDaResize` in the Analyzer tab with a long hold time and runs
/// `RiposizionaControlli`.
void FormResize(QWidget& form);

/// The full layout for the current size and tab.
void RiposizionaControlli(QWidget& form);
/// Shows only the current tab's `FrmPosition` frame, centred in the page below the tab strip,
/// and centres `FrmPosCom` and `MSFLClickDetails` in the common column.
void CentraControlli(QWidget& form);

/// `MainPict` over the top left of the window.
void ResizeMainPict(QWidget& form);
void ResizeAnalyzer(QWidget& form);
/// The Sweep and the Sweeps Archive tabs.
void ResizeSweep(QWidget& form);
/// `ScalePict` where the graph would be, then `TimerResizeMa` armed with 200 ms.
void ResizeManual(QWidget& form);
/// `FRMTab` and its grids, and the height and width of `MSFLClickDetails`.
void ResizeClick(QWidget& form);

/// Centres `CBXLisn` vertically in `FRMAncillary`.
void PosizionaCBXLisn(QWidget& form);

/// The number of rows of `MSFLClickDetails` visible at a height of `altezzaTwips`.
int16_t NumRowVisTCD(QWidget& form, int32_t altezzaTwips);
/// The width of `MSFLClickDetails` for `larghezzaTwips` of columns (with room for a vertical
/// scroll bar when not all rows fit in `altezzaTwips`), and the grid centred in the column.
void DimensionaTabClickDetails(QWidget& form, int32_t altezzaTwips, int32_t larghezzaTwips);

} // namespace shell
