#pragma once

// What the Click tab keeps on the main window between its events: the report's name, the grid
// numbers and their shared build values, the Lq values the final test judges its click times
// by, the layout's top, and the state of the linked row selection.

#include <QString>
#include <array>
#include <chrono>
#include <cstdint>

namespace click {

/// Grid numbers: the index of the grids, of their export buttons and of the selection state.
inline constexpr int TabWorstLineSearch = 0;
inline constexpr int TabLqCalculation = 1;
inline constexpr int TabFinalTestReport = 2;
inline constexpr int NumTabelle = 3;

/// The name of the report shown; "Untitled" when there is none.
inline QString NomeClickCorrente = QStringLiteral("Untitled");

/// The first data row of the evaluation grids (title, headings and spacer above it).
inline int16_t PrimaRigaDati = 3;

/// The switching thresholds by `IndiceSoglia`.
inline std::array<QString, 10> NomiSogliaClick{};
void CompilaNomiSogliaClick();

/// By row position in the Lq grid's record list: the frequency (MHz, two decimals) and the
/// observation time (s) of the row's record; 0 where the record is not valid.
inline std::array<float, 4> FreqLqMHz{};
inline std::array<float, 4> TempoLqSec{};

/// The top (twips) of the Worst Line Search grid when the Click mode was entered: the first
/// visible grid stands there.
inline int32_t TopTabelle = 0;

/// The linked selection, by grid number: the grid does not own the selection; its hover
/// tracking has started; the row under the pointer and the row whose record was last shown
/// (-1 when tracking starts); the clock reading before which pointer moves are ignored.
inline std::array<bool, NumTabelle> TabNonSelezionata{true, true, true};
inline std::array<bool, NumTabelle> HoverTabAttivo{};
inline std::array<int16_t, NumTabelle> RigaMouseTab{};
inline std::array<int16_t, NumTabelle> RigaMousePrecTab{};
inline std::array<std::chrono::nanoseconds, NumTabelle> TempoBloccoTab{};

/// Everything above back to its start.
void AzzeraStatoClick();

} // namespace click
