#pragma once

// The Manual tab's own controls beside the frequency box and the detector frame of the
// receiver controls: the captions, the step buttons and box, the hold-time and max-hold boxes,
// the infinite max hold, the demodulator options and volume, the unit label, the Analyzer
// button and the data log. The shell creates them; the modes connect their handlers once the
// window has registered itself, through `manualTabHooks()`.

#include "core/call_table.h"

#include <array>
#include <functional>

namespace shell {

class MainForm;

/// Creates the controls in the Manual tab's frame `FrmPosition`(3).
void CreateManualTabControls(MainForm& form);

struct ManualTabHooks {
    /// Connects the Manual mode's handlers to the Manual tab's controls; run once by the window
    /// after it has registered itself.
    std::function<void()> CollegaControlliManual;
};

ManualTabHooks& manualTabHooks();

/// Every member of `ManualTabHooks`, for the check that none is left unset by mistake.
inline constexpr std::array manualTabHooksMembers{
    core::member<&ManualTabHooks::CollegaControlliManual>("CollegaControlliManual"),
};
static_assert(sizeof(ManualTabHooks) == core::CallTableSize(manualTabHooksMembers.size()));

} // namespace shell
