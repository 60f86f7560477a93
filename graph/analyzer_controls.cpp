/*
 * Wires the Analyzer tab's widgets to the graph's handlers through Qt connections, and turns a
 * focus-out event of the picture box into a handler call. Controls looked up as null are skipped,
 * so a window without some of them still gets the rest. Each call adds new connections, so running
 * the wiring twice would make one click run its handler twice.
 */
#include "graph/analyzer_controls.h"

#include "graph/analyzer_markers.h"
#include "graph/analyzer_tuning.h"
#include "graph/main_window_controls.h"
#include "graph/pointer_events.h"
#include "graph/reference_level.h"
#include "graph/span_entry.h"
#include "platform/xp_controls.h"
#include "settings/main_window_controls.h"

#include <QEvent>

namespace graph {

namespace {

/// `MainPict`'s loss of the focus, which the picture box raises no event for.
class FocusWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            MainPictLostFocus();
        // The event is only watched: the base class returns false, so the picture box still
        // handles its own focus loss.
        return QObject::eventFilter(watched, event);
    }
};

void Click(XPButton* button, void (*handler)()) {
    if (button != nullptr)
        QObject::connect(button, &XPButton::Click, button, handler);
}

void CollegaMainPict() {
    platform::PictureBox* pict = mw::MainPict();
    if (pict == nullptr)
        return;
    // The graph labels lose their hover borders on every pointer move, buttons held or not.
    pict->setMouseTracking(true);
    QObject::connect(pict, &platform::PictureBox::MouseMove, pict, MainPictMouseMove);
    QObject::connect(pict, &platform::PictureBox::MouseUp, pict, MainPictMouseUp);
    QObject::connect(pict, &platform::PictureBox::KeyDown, pict, MainPictKeyDown);
    // The picture is the filter's parent, so the filter is destroyed together with it.
    pict->installEventFilter(new FocusWatcher(pict));
}

} // namespace

void CollegaControlliGrafico() {
    for (int k = 0; k < settings::mw::CHKMarkers.count(); ++k)
        if (XPCheck* check = settings::mw::CHKMarkers(k))
            QObject::connect(check, &XPCheck::Click, check, [k] { CHKMarkersClick(int16_t(k)); });
    Click(mw::CMBMarkerPeak(), CMBMarkerPeakClick);
    Click(mw::CMBMarkerCenter(), CMBMarkerCenterClick);
    Click(mw::CMBRefLevelPiu(), CMBRefLevelPiuClick);
    Click(mw::CMBRefLevelMeno(), CMBRefLevelMenoClick);
    Click(settings::mw::CMBManual(), CMBManualClick);
    CollegaHoldTimeAn();
    CollegaBoxFrequenza();
    CollegaMainPict();
}

} // namespace graph
