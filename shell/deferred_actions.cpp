/*
 * Runs short main-window actions from the ticks of a timer array. ConnectDeferredActions wires
 * each timer to TimerAggiornaControlliTimer, which finds the timer again by its Index, refuses
 * re-entry through a flag per index and hands over to esegui, where the index selects the action
 * and the moment its timer is stopped. Some actions go through hooks set from outside, so a hook
 * must be set before the tick that needs it; an unset one is skipped.
 */
#include "shell/deferred_actions.h"

#include "core/globals.h"
#include "link/main_window_controls.h"
#include "link/setting_displays.h"
#include "settings/controls/volume_demod.h"

#include <QAbstractButton>
#include <QTimer>
#include <QWidget>
#include <array>

namespace shell {

namespace {

constexpr int16_t ItemRidisegnoLinee = 0;
constexpr int16_t ItemFocusGrafico = 3;
constexpr int16_t ItemEditorLimiti = 4;
constexpr int16_t ItemEditorFattori = 5;
constexpr int16_t ItemHoldDaMenu = 6;
constexpr int NumMarkerAn = 2;

QTimer* item(QWidget& form, int16_t indice) {
    for (QTimer* t : form.findChildren<QTimer*>(QStringLiteral("TimerAggiornaControlli"))) {
        // The property must exist as well as match: a missing one would convert to 0 and pass for
        // item 0.
        const QVariant v = t->property("Index");
        if (v.isValid() && v.toInt() == indice)
            return t;
    }
    return nullptr;
}

/// Back to idle: disabled with interval 0, as the checks and the one-shot actions leave it.
void spegni(QTimer* timer) {
    timer->stop();
    timer->setInterval(0);
}

void eseguiHook(const std::function<void()>& hook) {
    if (hook)
        hook();
}

void ridisegnaLinee(QWidget& form) {
    // Writing a caption back unchanged is how the line checks were made to repaint.
    for (QAbstractButton* linea :
         form.findChildren<QAbstractButton*>(QStringLiteral("CHKLineSwitch")))
        linea->update();
}

void focusAlGrafico(QWidget& form) {
    // A hidden or disabled graph cannot take the focus: it stays where it is.
    QWidget* grafico = form.findChild<QWidget*>(QStringLiteral("MainPict"));
    if (grafico && grafico->isVisible() && grafico->isEnabled())
        grafico->setFocus();
}

void tieniVisualizzazioneAn(QWidget& form) {
    if (auto* hold = form.findChild<QAbstractButton*>(QStringLiteral("ChkHoldWhenDone")))
        hold->setChecked(true);
    for (int16_t k = 0; k < NumMarkerAn; ++k) {
        if (core::g::ParComuniRec.MarkerAn[static_cast<size_t>(k)] == 1.0f &&
            deferredActionHooks().MoveMarkerGlob)
            deferredActionHooks().MoveMarkerGlob(k);
    }
}

void esegui(QWidget& form, QTimer* timer, int16_t indice) {
    switch (indice) {
    case ItemRidisegnoLinee:
        // Only stopped: this item keeps its interval, whereas the other actions set theirs back to
        // 0.
        timer->stop();
        ridisegnaLinee(form);
        break;
    case rxlink::mw::TimerVerificaBWIF:
        // Turned off before the check, so that an arming done inside the check survives; turning
        // it off afterwards would cancel it. The attenuator and volume items keep the same order.
        spegni(timer);
        rxlink::VerificaBWIFLetto();
        break;
    case rxlink::mw::TimerVerificaAtt:
        spegni(timer);
        rxlink::VerificaAttLetta();
        break;
    case ItemFocusGrafico:
        spegni(timer);
        focusAlGrafico(form);
        break;
    case ItemEditorLimiti:
        // The editor is modal: the item stays armed until it returns.
        eseguiHook(deferredActionHooks().MNUMakeLimitsClick);
        spegni(timer);
        break;
    case ItemEditorFattori:
        eseguiHook(deferredActionHooks().MNUMakeFactorsClick);
        spegni(timer);
        break;
    case ItemHoldDaMenu:
        tieniVisualizzazioneAn(form);
        spegni(timer);
        break;
    case settings::VoceTimerVolume:
        spegni(timer);
        settings::SetVolume();
        break;
    default:
        break;
    }
}

} // namespace

DeferredActionHooks& deferredActionHooks() {
    static DeferredActionHooks hooks;
    return hooks;
}

void ConnectDeferredActions(QWidget& form) {
    for (QTimer* t : form.findChildren<QTimer*>(QStringLiteral("TimerAggiornaControlli"))) {
        const auto indice = static_cast<int16_t>(t->property("Index").toInt());
        t->setInterval(1);
        QObject::connect(t, &QTimer::timeout, &form,
                         [&form, indice] { TimerAggiornaControlliTimer(form, indice); });
    }
    rxlink::TentativiVerificaBWIF = 0;
    rxlink::TentativiVerificaAtt = 0;
}

void TimerAggiornaControlliTimer(QWidget& form, int16_t indice) {
    static std::array<bool, rxlink::mw::NumTimerAggiornaControlli> inCorso{};
    QTimer* timer = item(form, indice);
    // The range is tested before the lookup below, where a negative index would turn into a huge
    // size_t.
    if (!timer || indice < 0 || indice >= static_cast<int16_t>(inCorso.size()))
        return;
    bool& occupato = inCorso[static_cast<size_t>(indice)];
    // A call for an item whose action is still running ends here; other items can still run
    // meanwhile, since each index has its own flag.
    if (occupato)
        return;
    occupato = true;
    // The destructor lowers the flag on a normal return and when an exception unwinds; a flag left
    // raised would block this item for the rest of the run.
    struct Libera {
        bool& flag;
        ~Libera() { flag = false; }
    } libera{occupato};
    esegui(form, timer, indice);
}

} // namespace shell
