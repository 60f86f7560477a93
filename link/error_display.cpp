#include "link/error_display.h"

#include "core/globals.h"
#include "link/main_window_controls.h"
#include "link/traffic_log.h"
#include "platform/do_events.h"

#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace rxlink {

namespace {

QWidget* childControl(QWidget* window, const char* name) {
    return window ? window->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

QTimer* errorTimer(QWidget* window) {
    return window ? window->findChild<QTimer*>(QStringLiteral("TimerError")) : nullptr;
}

void hideChild(QWidget* window, const char* name) {
    if (QWidget* w = childControl(window, name))
        w->hide();
}

} // namespace

void VisualizzaErroreRx(QWidget* window, const QString& text, bool error) {
    ScriviLogRispostaRx(error, 0);
    QWidget* frame = childControl(window, "FRMErrore");
    QWidget* label = childControl(window, "LBErrore");
    QTimer* timer = errorTimer(window);
    if (!error) {
        platform::DoEvents();
        if (BloccaErroreRx != core::False)
            return;
        if (frame)
            frame->hide();
        if (label)
            label->setProperty("Caption", QString());
        if (timer)
            timer->stop();
        return;
    }
    ErroreRxAvvenuto = core::True;
    platform::DoEvents();
    // The caption is searched for the text as it stands, so an empty text counts as shown.
    const QString caption = label ? label->property("Caption").toString() : QString();
    if (caption.contains(text))
        return;
    if (window)
        window->setEnabled(true);
    if (frame)
        frame->show();
    if (label)
        label->setProperty("Caption", QStringLiteral("Error ") + text);
    if (timer)
        timer->start();
    hideChild(window, "CMBStopMT");
    hideChild(window, "CMBPauseMT");
    NascondiBatteriaRx();
}

void NascondiBatteriaRx() {
    // The battery indicators sit inside these frames; their readings are reset where the
    // indicators are built.
    for (const auto* frame : {&mw::Frmbattery, &mw::FrmbatteryVR41, &mw::FrmbatteryVX23}) {
        if (XPFrame* f = (*frame)())
            f->hide();
    }
}

} // namespace rxlink
