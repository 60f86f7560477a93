#include "graph/graph_label_events.h"

#include "graph/label_borders.h"
#include "graph/main_window_controls.h"
#include "platform/xp_controls.h"
#include "settings/main_window_controls.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace graph {

namespace {

/// A click is a left release inside the label, as the original's Click event.
class EventiLBGraf final : public QObject {
public:
    EventiLBGraf(QObject* parent, int16_t indice) : QObject(parent), indice_(indice) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseMove:
            LBGraf_MouseMove(indice_);
            return true;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto* label = static_cast<QWidget*>(watched);
            if (mouse->button() == Qt::LeftButton &&
                label->rect().contains(mouse->position().toPoint()))
                LBGraf_Click(indice_);
            return true;
        }
        // The label takes its own pointer events: the graph under it sees none of them.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
        }
    }

private:
    int16_t indice_;
};

} // namespace

void LBGraf_Click(int16_t indice) {
    namespace smw = settings::mw;
    XPText* box = indice == 0   ? smw::TextFreqStart()
                  : indice == 1 ? smw::TextFreqStop()
                  : indice == 2 ? smw::TextFreqCenter()
                                : nullptr;
    if (box) {
        box->setFocus(Qt::MouseFocusReason);
        // The whole text selected: the operator types the new value at once.
        box->setSelection(0, int(box->text().size()));
    } else if (indice == 3) {
        if (XPCombo* unita = smw::CBXUnitaDiMisura())
            unita->setFocus(Qt::MouseFocusReason);
    }
}

void LBGraf_MouseMove(int16_t indice) {
    ImpBordoLB(mw::LBGraf(indice), 1);
}

void CollegaEventiLBGraf() {
    for (int16_t i = 0; i < mw::LBGraf.count(); ++i)
        if (QLabel* label = mw::LBGraf(i)) {
            label->setMouseTracking(true);
            label->installEventFilter(new EventiLBGraf(label, i));
        }
}

} // namespace graph
