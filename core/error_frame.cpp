/*
 * Builds a hidden error frame in a window, with a label whose two gradient colours swap on the
 * ticks of a 500 ms timer. The timer is created here but not started. While g::AbortRx is set, a
 * tick also passes "---" to the VisualizzaErroreRx hook.
 */
#include "core/error_frame.h"

#include "core/globals.h"
#include "core/upper_hooks.h"
#include "platform/control_registry.h"
#include "platform/do_events.h"

#include <QFrame>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace core {

namespace {

constexpr int32_t Rosso = 255;
constexpr int32_t Rosa = 0xC0C0FF;

/// Tick of `TimerError`: the label's gradient swaps its two colours; an abort clears the frame.
/// It yields, and a setting repeated meanwhile restarts the timer: `busy` keeps that tick out.
void TimerErrorTimer(QWidget* window, QWidget* label, bool& busy) {
    const platform::ReentryGuard guard(busy);
    if (!guard.entered())
        return;
    platform::DoEvents();
    // A ColorBegin never set reads as 0, so the first tick makes it Rosso.
    const bool red = label->property("ColorBegin").toInt() == Rosso;
    label->setProperty("ColorBegin", red ? Rosa : Rosso);
    label->setProperty("ColorEnd", red ? Rosso : Rosa);
    if (g::AbortRx != False)
        CallInstalled("VisualizzaErroreRx", upperHooks().VisualizzaErroreRx, window,
                      QStringLiteral("---"), false);
}

} // namespace

void CreaFrameErrore(QWidget* window) {
    auto* frame = new QFrame(window);
    frame->setObjectName("FRMErrore");
    frame->setAccessibleName(QStringLiteral("Receiver error"));
    frame->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    QWidget* label = platform::CreateControl("Pro_Holtex.Holtex", frame);
    // A plain widget stands in when the control cannot be created; it keeps the colours as dynamic
    // properties.
    if (!label)
        label = new QWidget(frame);
    label->setObjectName("LBErrore");
    label->setProperty("Caption", QString());
    label->setMinimumHeight(24);
    layout->addWidget(label);
    frame->hide();

    auto* timer = new QTimer(window);
    timer->setObjectName("TimerError");
    timer->setInterval(500);
    // The label as context ends the connection when it is destroyed; the shared flag outlasts each
    // tick.
    QObject::connect(timer, &QTimer::timeout, label,
                     [window, label, busy = std::make_shared<bool>(false)] {
                         TimerErrorTimer(window, label, *busy);
                     });
}

} // namespace core
