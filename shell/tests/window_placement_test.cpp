// A window that works on a control opens beside it, on the screen, and only where neither side
// holds it at the place it would have had.

#include "shell/window_placement.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, BesideTheControlWhereTheScreenAllows) {
    const QRect screen(0, 0, 1024, 768);
    const QSize window(150, 200);
    const QPoint otherwise(500, 300);
    struct Case {
        const char* what;
        QRect control;
        QPoint corner;
    };
    const Case cases[] = {
        {"left of it, level with its top", QRect(760, 400, 150, 200), QPoint(606, 400)},
        {"no room on the left: right of it", QRect(100, 100, 150, 200), QPoint(254, 100)},
        {"kept on the screen when the control reaches its foot", QRect(760, 700, 150, 200),
         QPoint(606, 568)},
        {"neither side: where it would have been", QRect(60, 100, 900, 200), otherwise},
    };
    for (const Case& c : cases) {
        const QPoint corner = shell::Beside(c.control, window, screen, otherwise);
        EXPECT_EQ(corner, c.corner) << c.what;
        EXPECT_TRUE(screen.contains(QRect(corner, window))) << c.what;
        if (corner != otherwise)
            EXPECT_FALSE(QRect(corner, window).intersects(c.control)) << c.what;
    }
    // A place beyond the screen is brought onto it.
    EXPECT_EQ(shell::Beside(QRect(60, 100, 900, 200), window, screen, QPoint(950, -40)),
              QPoint(874, 0));
}

} // namespace
