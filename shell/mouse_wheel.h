#pragma once

// The mouse wheel of a window: every wheel turn whose cursor lies over the window is handed to
// the window's own wheel handler, and then reaches the control under the cursor as before.

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>

class QWidget;

namespace shell {

/// The handler's arguments, all signed: the key state as MK_* flags, the rotation (+120 a notch
/// forward) and the cursor's position in screen pixels, which is negative on a screen left of
/// or above the primary one.
struct ArgomentiRotella {
    int32_t tasti = 0;
    int32_t rotazione = 0;
    int32_t x = 0;
    int32_t y = 0;
};

/// MK_LBUTTON 1, MK_RBUTTON 2, MK_SHIFT 4, MK_CONTROL 8, MK_MBUTTON 16, MK_XBUTTON1 32,
/// MK_XBUTTON2 64.
int32_t TastiMouse(Qt::MouseButtons pulsanti, Qt::KeyboardModifiers modificatori);

/// True when the point lies in the window rectangle, its four edges included (the right and
/// bottom edges lie one pixel past the last column and row, as a window rectangle has them).
bool ControllaPuntoInRect(const QRect& finestra, int32_t x, int32_t y);

using GestoreRotella = std::function<void(ArgomentiRotella& argomenti)>;

/// `AgganciaMouseWheel`: from now on the window's wheel turns reach `gestore` first. A window
/// hooked twice keeps the later handler.
void AgganciaMouseWheel(QWidget& finestra, GestoreRotella gestore);

/// `SganciaMouseWheel`: the window's wheel turns no longer reach its handler; a window never
/// hooked is left as it is.
void SganciaMouseWheel(QWidget& finestra);

} // namespace shell
