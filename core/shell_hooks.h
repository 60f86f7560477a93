#pragma once

#include <functional>

namespace core {

/// What the core's file routines do to windows that later subsystems build. The windows set
/// these at start-up; until they do, nothing is shown.
struct ShellHooks {
    /// Enabled state of the main window's scan-table undo button `CMBUndo`.
    std::function<void(bool enabled)> SetUndoEnabled;
    /// Refreshes the preamplifier menu captions after a panel load.
    std::function<void()> ImpostaCaptionMenuPreAmp;
    /// Selects all six sweep detectors for display; a new working panel starts with them.
    std::function<void()> SelTuttiDetSweep;
};

ShellHooks& shellHooks();

} // namespace core
