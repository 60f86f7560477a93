/*
 * Tries the left side of the control, then the right side, then the caller's fallback, and passes
 * the chosen corner through the same clamp.
 */
#include "shell/window_placement.h"

#include <algorithm>

namespace shell {

namespace {
constexpr int Gap = 4;

QPoint OnScreen(QPoint corner, const QSize& size, const QRect& screen) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires; a window wider than the screen starts at its left edge.
    corner.setX(std::clamp(corner.x(), screen.left(),
                           std::max(screen.left(), screen.right() + 1 - size.width())));
    corner.setY(std::clamp(corner.y(), screen.top(),
                           std::max(screen.top(), screen.bottom() + 1 - size.height())));
    return corner;
}
} // namespace

QPoint Beside(const QRect& control, const QSize& size, const QRect& screen,
              const QPoint& otherwise) {
    const int left = control.left() - Gap - size.width();
    if (left >= screen.left())
        return OnScreen({left, control.top()}, size, screen);
    // QRect::right() is the last pixel inside, hence the + 1.
    const int right = control.right() + 1 + Gap;
    if (right + size.width() <= screen.right() + 1)
        return OnScreen({right, control.top()}, size, screen);
    return OnScreen(otherwise, size, screen);
}

} // namespace shell
