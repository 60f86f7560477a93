#include "link/error_display.h"

#include "core/globals.h"
#include "link/main_window_controls.h"
#include "link/traffic_log.h"
#include "platform/do_events.h"
#include "platform/named_children.h"

#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace rxlink {

namespace {

/// The control of the error frame on `window`: through its handle on the main window; a
/// dialog with an error frame of its own answers from its own children.
template <class T> T* errorControl(QWidget* window, const core::mainwin::Control<T>& handle) {
    if (window == nullptr)
        return nullptr;
    if (window == core::mainwin::Window())
        return handle();
    return static_cast<T*>(
        platform::FindNamedChild(*window, handle.name(), -1, &T::staticMetaObject));
}

void hideControl(QWidget* window, const core::mainwin::Control<QWidget>& handle) {
    if (QWidget* w = errorControl(window, handle))
        w->hide();
}

} // namespace

void VisualizzaErroreRx(QWidget* window, const QString& text, bool error) {
    ScriviLogRispostaRx(error, 0);
    QWidget* frame = errorControl(window, mw::FRMErrore);
    QWidget* label = errorControl(window, mw::LBErrore);
    QTimer* timer = errorControl(window, mw::TimerError);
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
    hideControl(window, mw::CMBStopMT);
    hideControl(window, mw::CMBPauseMT);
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
