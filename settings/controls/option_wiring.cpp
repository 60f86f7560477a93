#include "settings/controls/option_wiring.h"

#include "platform/xp_check.h"
#include "platform/xp_option.h"
#include "settings/main_window_access.h"
#include "settings/controls/option_handlers.h"
#include "settings/controls/volume_demod.h"

#include <QAbstractSlider>
#include <QEvent>
#include <QKeyEvent>

namespace settings {

namespace {

/// The slider's key and mouse events as the volume handlers take them.
class VolumeEvents final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Left)
                SLDVolumeKeyDown(37);
            else if (key == Qt::Key_Right)
                SLDVolumeKeyDown(39);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The slider takes the release first, so the stored value is the one it shows.
            const bool handled = QObject::eventFilter(watched, event);
            QMetaObject::invokeMethod(
                this, [] { SLDVolumeMouseUp(); }, Qt::QueuedConnection);
            return handled;
        }
        return QObject::eventFilter(watched, event);
    }
};

template <class T> bool CollegaEventi(const char* nome, void (*change)(), void (*click)()) {
    auto* control = Controllo<T>(nome);
    if (!control)
        return false;
    QObject::connect(control, &T::Change, control, change);
    QObject::connect(control, &T::Click, control, click);
    return true;
}

/// The single options are option buttons or check boxes, as the window draws them.
void CollegaCoppia(const char* nome, void (*change)(), void (*click)()) {
    if (!CollegaEventi<XPOption>(nome, change, click))
        CollegaEventi<XPCheck>(nome, change, click);
}

} // namespace

void CollegaControlliOpzioni() {
    for (int i = 0; i < 6; ++i)
        if (auto* option = Controllo<XPOption>("OPTDetector", i))
            QObject::connect(option, &XPOption::Click, option,
                             [i] { OPTDetectorClick(static_cast<int16_t>(i)); });
    for (int i = 0; i < 4; ++i)
        if (auto* option = Controllo<XPOption>("OptDetManual", i))
            QObject::connect(option, &XPOption::Click, option,
                             [i] { OptDetManualClick(static_cast<int16_t>(i)); });
    CollegaCoppia("OptPreAmp", OptPreAmpChange, OptPreAmpClick);
    CollegaCoppia("OptPresel", OptPreselChange, OptPreselClick);
    CollegaCoppia("OptPulseLim", OptPulseLimChange, OptPulseLimClick);
    CollegaCoppia("OptRFOut", OptRFOutChange, OptRFOutClick);
    CollegaCoppia("OptTracking", OptTrackingChange, OptTrackingClick);
    for (int i = 0; i < 3; ++i)
        if (auto* option = Controllo<XPOption>("SwitchDem", i)) {
            const auto indice = static_cast<int16_t>(i);
            QObject::connect(option, &XPOption::Change, option,
                             [indice] { SwitchDemChange(indice); });
            QObject::connect(option, &XPOption::Click, option,
                             [indice] { SwitchDemClick(indice); });
        }
    if (auto* volume = Controllo<QAbstractSlider>("SLDVolume"))
        volume->installEventFilter(new VolumeEvents(volume));
}

} // namespace settings
