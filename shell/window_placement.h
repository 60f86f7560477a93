#pragma once

// Where a window that works on a control of another window opens: beside that control, so that
// the operator sees what it acts on.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace shell {

/// The top-left corner for a window of `size` beside `control` on `screen` (all in screen
/// pixels): left of the control, level with its top, else right of it; when neither side holds
/// the window, `otherwise`. The window is kept on the screen.
QPoint Beside(const QRect& control, const QSize& size, const QRect& screen,
              const QPoint& otherwise);

} // namespace shell
