#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace core {

/// What the core asks of the subsystems above it: controls of windows that later subsystems
/// build, and the link's error display. They set these at start-up; until they do, nothing
/// happens.
struct UpperHooks {
    /// Enabled state of the main window's scan-table undo button `CMBUndo`.
    std::function<void(bool enabled)> SetUndoEnabled;
    /// Refreshes the preamplifier menu captions after a panel load.
    std::function<void()> ImpostaCaptionMenuPreAmp;
    /// Selects all six sweep detectors for display; a new working panel starts with them.
    std::function<void()> SelTuttiDetSweep;
    /// The link's error display on a window that carries the error frame.
    std::function<void(QWidget* window, const QString& text, bool error)> VisualizzaErroreRx;
};

UpperHooks& upperHooks();

} // namespace core
