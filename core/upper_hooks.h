#pragma once

#include "core/call_table.h"

#include <QString>
#include <array>
#include <functional>

class QDialog;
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
    /// Builds the receiver area `FRMStoreOnVR41` on the file-list dialog of a limit or factor
    /// save, hidden, and returns it; the area lays itself out, detects the receiver when the
    /// dialog is first shown and drives its own controls. Its dynamic property "Disposta" asks
    /// for a place in the button column, "AltezzaTwips" gives its height.
    std::function<QWidget*(QDialog* dialog)> CreaAreaRicevitoreLS;
};

UpperHooks& upperHooks();

/// Every member of `UpperHooks`, for the check that none is left unset by mistake.
inline constexpr std::array upperHooksMembers{
    core::member<&UpperHooks::SetUndoEnabled>("SetUndoEnabled"),
    core::member<&UpperHooks::ImpostaCaptionMenuPreAmp>("ImpostaCaptionMenuPreAmp"),
    core::member<&UpperHooks::SelTuttiDetSweep>("SelTuttiDetSweep"),
    core::member<&UpperHooks::VisualizzaErroreRx>("VisualizzaErroreRx"),
    core::member<&UpperHooks::CreaAreaRicevitoreLS>("CreaAreaRicevitoreLS"),
};
static_assert(sizeof(UpperHooks) == core::CallTableSize(upperHooksMembers.size()));

} // namespace core
