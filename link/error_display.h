#pragma once

// The receiver error frame of a window (the main window and the file-list dialog carry one):
// "Error " + a label that blinks until the link recovers.

#include <QString>
#include <cstdint>

class QWidget;

namespace rxlink {

/// While True the frame is not hidden (set by the sweep run and the file-list dialog).
inline int16_t BloccaErroreRx = 0;
/// Set True whenever an error is shown; read and reset by the Analyzer loop and the mode change.
inline int16_t ErroreRxAvvenuto = 0;

/// Writes the staged reply into the reply log (marked "***" when error), then shows "Error " +
/// text in the window's frame (`FRMErrore`, `LBErrore`, `TimerError`, found by name) or hides
/// it. A text already shown changes nothing, so a retry loop may call it on every try. A
/// window without the frame, or none, only gets the log line.
void VisualizzaErroreRx(QWidget* window, const QString& text, bool error);

/// Hides the main window's battery display: the frames `Frmbattery`, `FrmbatteryVR41` and
/// `FrmbatteryVX23`, wherever they exist.
void NascondiBatteriaRx();

} // namespace rxlink
