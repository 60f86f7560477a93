/*
 * Connects the option controls' signals to the setting handlers and translates the volume slider's
 * key and mouse events into calls. Detector options answer to Click alone, whereas the demodulator
 * and on/off options connect both Change and Click. Controls that do not exist are skipped. It
 * should run once per window, because each call adds the connections and another event filter
 * again.
 */
#include "settings/controls/option_wiring.h"

#include "platform/xp_option.h"
#include "settings/controls/option_handlers.h"
#include "settings/controls/volume_demod.h"
#include "settings/main_window_controls.h"

#include <QEvent>
#include <QKeyEvent>

namespace settings {

namespace {

/// The slider's key and mouse events as the volume handlers take them.
class VolumeEvents final : public QObject {
public:
    using QObject::QObject;

protected:
    // Arrow keys are observed but not consumed: the base filter returns false, so the slider still
    // receives them and moves.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            // Qt's key constants differ from the codes 37 and 39 that SLDVolumeKeyDown compares,
            // hence the translation.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Left)
                SLDVolumeKeyDown(37);
            else if (key == Qt::Key_Right)
                SLDVolumeKeyDown(39);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The slider takes the release first, so the stored value is the one it shows.
            const bool handled = QObject::eventFilter(watched, event);
            // The queued call runs from the event loop, after the slider has handled the release.
            // With this filter as context, the call is dropped if the filter is destroyed first.
            QMetaObject::invokeMethod(
                this, [] { SLDVolumeMouseUp(); }, Qt::QueuedConnection);
            return handled;
        }
        return QObject::eventFilter(watched, event);
    }
};

void connectEvents(const core::mainwin::Control<XPOption>& handle, void (*change)(),
                   void (*click)()) {
    // The option is also the context object, so its connections end with it.
    if (XPOption* option = handle()) {
        QObject::connect(option, &XPOption::Change, option, change);
        QObject::connect(option, &XPOption::Click, option, click);
    }
}

} // namespace

void CollegaControlliOpzioni() {
    // The index is captured by value, so every lambda keeps its own after the loop ends.
    for (int i = 0; i < mw::OPTDetector.count(); ++i)
        if (auto* option = mw::OPTDetector(i))
            QObject::connect(option, &XPOption::Click, option,
                             [i] { OPTDetectorClick(static_cast<int16_t>(i)); });
    for (int i = 0; i < mw::OptDetManual.count(); ++i)
        if (auto* option = mw::OptDetManual(i))
            QObject::connect(option, &XPOption::Click, option,
                             [i] { OptDetManualClick(static_cast<int16_t>(i)); });
    connectEvents(mw::OptPreAmp, OptPreAmpChange, OptPreAmpClick);
    connectEvents(mw::OptPresel, OptPreselChange, OptPreselClick);
    connectEvents(mw::OptPulseLim, OptPulseLimChange, OptPulseLimClick);
    connectEvents(mw::OptRFOut, OptRFOutChange, OptRFOutClick);
    connectEvents(mw::OptTracking, OptTrackingChange, OptTrackingClick);
    for (int i = 0; i < mw::SwitchDem.count(); ++i)
        if (auto* option = mw::SwitchDem(i)) {
            const auto indice = static_cast<int16_t>(i);
            QObject::connect(option, &XPOption::Change, option,
                             [indice] { SwitchDemChange(indice); });
            QObject::connect(option, &XPOption::Click, option,
                             [indice] { SwitchDemClick(indice); });
        }
    // The slider becomes the filter's parent and deletes it, so the filter needs no other owner.
    if (auto* volume = mw::SLDVolume())
        volume->installEventFilter(new VolumeEvents(volume));
}

} // namespace settings
