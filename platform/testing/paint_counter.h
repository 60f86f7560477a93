#pragma once

// The paint events a widget gets, counted by an event filter: what a test sees of a control
// that must draw itself at once, without the event loop.

#include <QEvent>
#include <QObject>

namespace platform::testing {

class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

} // namespace platform::testing
