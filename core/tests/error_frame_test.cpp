#include "core/error_frame.h"

#include "core/globals.h"
#include "core/upper_hooks.h"
#include "platform/do_events.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ErrorFrame, ATickDueWhileTheTickYieldsDoesNotEnterItAgain) {
    QWidget window;
    core::CreaFrameErrore(&window);
    auto* timer = window.findChild<QTimer*>("TimerError");
    ASSERT_NE(timer, nullptr);
    auto* label = window.findChild<QWidget*>("LBErrore");
    ASSERT_NE(label, nullptr);

    // Each tick that sees the abort clears the frame through the hook, which yields; while it
    // does, the timer is started again, as a repeated setting does, and falls due at once.
    int depth = 0;
    int deepest = 0;
    int ticks = 0;
    core::upperHooks().VisualizzaErroreRx = [&](QWidget*, const QString&, bool) {
        ++ticks;
        ++depth;
        deepest = std::max(deepest, depth);
        if (ticks < 5)
            timer->start();
        platform::DoEvents();
        --depth;
    };
    core::g::AbortRx = core::True;
    label->setProperty("ColorBegin", 255);
    timer->setInterval(0);
    timer->start();
    for (int i = 0; i < 20 && ticks < 5; ++i)
        platform::DoEvents();
    timer->stop();
    core::upperHooks().VisualizzaErroreRx = nullptr;
    core::g::AbortRx = core::False;

    EXPECT_GE(ticks, 2) << "the ticks went on";
    EXPECT_EQ(deepest, 1) << "no tick ran inside another";
}

} // namespace
