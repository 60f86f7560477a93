/*
 * Passes wheel turns that reach a window to a handler, together with the buttons and keys held,
 * the turn and the screen position. AgganciaMouseWheel gives each window one event filter and
 * records it in a map keyed by the window's address, so hooking the same window again only swaps
 * the handler. The filter belongs to the window and dies with it; SganciaMouseWheel removes it
 * earlier.
 */
#include "shell/mouse_wheel.h"

#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <map>

namespace shell {

namespace {

/// On the window itself: a turn reaches it as a message reaches a window procedure, once the
/// control under the cursor has passed it on (a control that scrolls with the wheel keeps it).
class FiltroRotella : public QObject {
public:
    FiltroRotella(QWidget& finestra, GestoreRotella gestore)
        : finestra_(&finestra), gestore_(std::move(gestore)) {
        finestra.installEventFilter(this);
    }

    void setGestore(GestoreRotella gestore) { gestore_ = std::move(gestore); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || !finestra_)
            return false;
        if (watched != finestra_)
            return false;
        auto* rotella = static_cast<QWheelEvent*>(event);
        const QPoint schermo = rotella->globalPosition().toPoint();
        ArgomentiRotella a{TastiMouse(rotella->buttons(), rotella->modifiers()),
                           rotella->angleDelta().y(), schermo.x(), schermo.y()};
        // The position is in screen coordinates, so it is compared with the window's frame, not
        // its client area.
        if (gestore_ && ControllaPuntoInRect(finestra_->frameGeometry(), a.x, a.y))
            gestore_(a);
        // False lets the event go on to the window's own handling, whether or not the handler was
        // called.
        return false;
    }

private:
    QPointer<QWidget> finestra_;
    GestoreRotella gestore_;
};

std::map<const QWidget*, FiltroRotella*>& filtri() {
    static std::map<const QWidget*, FiltroRotella*> f;
    return f;
}

} // namespace

// The bits follow the Windows MK_ flags: left button with Shift gives 0x01 | 0x04 = 0x05.
int32_t TastiMouse(Qt::MouseButtons pulsanti, Qt::KeyboardModifiers modificatori) {
    int32_t tasti = 0;
    if (pulsanti & Qt::LeftButton)
        tasti |= 0x01;
    if (pulsanti & Qt::RightButton)
        tasti |= 0x02;
    if (modificatori & Qt::ShiftModifier)
        tasti |= 0x04;
    if (modificatori & Qt::ControlModifier)
        tasti |= 0x08;
    if (pulsanti & Qt::MiddleButton)
        tasti |= 0x10;
    if (pulsanti & Qt::XButton1)
        tasti |= 0x20;
    if (pulsanti & Qt::XButton2)
        tasti |= 0x40;
    return tasti;
}

// Both edges are inclusive: with left 10 and width 100, x from 10 to 110 is accepted.
bool ControllaPuntoInRect(const QRect& finestra, int32_t x, int32_t y) {
    return x >= finestra.left() && x <= finestra.left() + finestra.width() && y >= finestra.top() &&
           y <= finestra.top() + finestra.height();
}

void AgganciaMouseWheel(QWidget& finestra, GestoreRotella gestore) {
    auto trovato = filtri().find(&finestra);
    if (trovato != filtri().end()) {
        trovato->second->setGestore(std::move(gestore));
        return;
    }
    // The filter goes with the window, like a window procedure.
    auto* filtro = new FiltroRotella(finestra, std::move(gestore));
    filtro->setParent(&finestra);
    filtri()[&finestra] = filtro;
    // The window is being destroyed by then, so its address serves only as a key; erasing a key
    // already gone does nothing.
    QObject::connect(&finestra, &QObject::destroyed, [w = &finestra] { filtri().erase(w); });
}

void SganciaMouseWheel(QWidget& finestra) {
    auto trovato = filtri().find(&finestra);
    if (trovato == filtri().end())
        return;
    // Deleting the filter also detaches it from the window, so only the map entry remains to be
    // removed.
    delete trovato->second;
    filtri().erase(trovato);
}

} // namespace shell
