#pragma once

// The Manual bar meters on `ScalePict`: per detector (0 Peak .. 5 C-Avg) the bar `BarMeter`
// with its max-hold line `LineMax`, the limit strips `BarLimS` and `BarLimD` over its edges,
// the tick picture `PCTTacche`, the title `LBTitoloBarMeter` and the value labels
// `MaxLevelPnl`, `LevelPnl` and `CorrLevelPnl`; and once the tick label `LbManual`(0) in the
// first tick picture, the over-range label `LBOverRange` and the row captions `LBLevel` and
// `LBMaxOld`. The shell creates them at their design sizes, hidden; the Manual mode lays them
// out, scales and draws them, and handles their mouse moves through `manualMeterHooks()`.

#include "core/call_table.h"

#include <array>
#include <cstdint>
#include <functional>

namespace shell {

class MainForm;

/// Creates the bar-meter controls inside `ScalePict`. Runs once the client area exists.
void CreateManualMeterControls(MainForm& form);

struct ManualMeterHooks {
    /// The pointer moved over tick picture `indice` at the level `y` of its scale.
    std::function<void(int16_t indice, double y)> PCTTaccheMouseMove;
    /// The pointer moved over bar `indice`.
    std::function<void(int16_t indice)> BarMeterMouseMove;
};

ManualMeterHooks& manualMeterHooks();

/// Every member of `ManualMeterHooks`, for the check that none is left unset by mistake.
inline constexpr std::array manualMeterHooksMembers{
    core::member<&ManualMeterHooks::PCTTaccheMouseMove>("PCTTaccheMouseMove"),
    core::member<&ManualMeterHooks::BarMeterMouseMove>("BarMeterMouseMove"),
};
static_assert(sizeof(ManualMeterHooks) == core::CallTableSize(manualMeterHooksMembers.size()));

} // namespace shell
