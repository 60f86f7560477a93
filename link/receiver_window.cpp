/*
 * Gives the settings layer one object through which it reaches the main window's controls.
 * `finestraRx` first makes sure that a main window is registered, then hands out a single adapter
 * whose methods pass each request on to the declared handles. The free functions at the end accept
 * that adapter but pass only the number on, so they act on the registered window.
 */
#include "link/receiver_window.h"

#include "core/main_window.h"
#include "link/main_window_controls.h"
#include "link/model_config.h"
#include "link/setting_displays.h"

#include <QApplication>

namespace rxlink {

namespace {

// Keeps no pointers of its own: each control is looked up at the moment of the call, which is why
// one shared instance is enough.
class HandlesWindow final : public FinestraRx {
public:
    QWidget* Finestra() override { return core::mainwin::Window(); }
    QTabWidget* SSTabMode() override { return core::mainwin::SSTabMode(); }
    XPCombo* CBXBWIF() override { return mw::CBXBWIF(); }
    XPFrame* FRMBWIF() override { return mw::FRMBWIF(); }
    XPCombo* CBXAttenuator() override { return mw::CBXAttenuator(); }
    XPCombo* CBXMinAtt() override { return mw::CBXMinAtt(); }
    XPFrame* FRMAttenuator() override { return mw::FRMAttenuator(); }
    XPFrame* FRMDetManual() override { return mw::FRMDetManual(); }
    XPOption* OptDetManual(int i) override { return mw::OptDetManual(i); }
    XPText* TBFreqMa() override { return mw::TBFreqMa(); }
    XPCheck* CHKLink(int i) override { return mw::CHKLink(i); }
    XPButton* CMBFullSpan() override { return mw::CMBFullSpan(); }
    XPFrame* FraZF27() override { return mw::FraZF27(); }
    QAction* MNUPreAmpTQ70(int i) override { return mw::MNUPreAmpTQ70(i); }
    QAction* MNULowDistNois(int i) override { return mw::MNULowDistNois(i); }
    XPOption* OptPreAmp() override { return mw::OptPreAmp(); }
    XPOption* OptPresel() override { return mw::OptPresel(); }
    QTimer* TimerAggiornaControlli(int i) override { return mw::TimerAggiornaControlli(i); }
    XPCheck* ChKCoupled() override { return mw::ChKCoupled(); }
};

} // namespace

QWidget* FinestraPrincipaleRx() {
    if (QWidget* w = core::mainwin::Window())
        return w;
    // Fallback when nothing is registered. The first top-level widget named "MainForm" is
    // registered, so later calls return above without this search.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("MainForm")) {
            core::mainwin::Register(w);
            return w;
        }
    }
    return nullptr;
}

// Null as long as no main window can be found, so test the result before using it. The window is
// checked again on each call.
FinestraRx* finestraRx() {
    static HandlesWindow handles;
    return FinestraPrincipaleRx() != nullptr ? &handles : nullptr;
}

// Not a recursion: the call with one argument selects the other overload.
void ConfiguraControlliRx(FinestraRx&, int16_t tabModo) {
    ConfiguraControlliRx(tabModo);
}

void RileggiVisRBW(FinestraRx&, int16_t tabModo) {
    RileggiVisRBW(tabModo);
}

void AbilitaDisabilitaDetMa(FinestraRx&, int16_t codice) {
    AbilitaDisabilitaDetMa(codice);
}

} // namespace rxlink
