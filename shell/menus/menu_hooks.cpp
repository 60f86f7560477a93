/*
 * Ties the menus to whichever mode is running. Opening a menu or moving the highlight leads to a
 * check of the current tab: the Analyzer gets a short timer that holds the trace, while in the
 * Manual tab the highlighted chain goes to the pause rule and the result is applied to the reading
 * timer. The opening of a top menu has a second, separate handler that holds the trace at once for
 * two receiver models. The menus must be built before the hooks are attached.
 */
#include "shell/menus/menu_hooks.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"
#include "shell/main_layout.h"
#include "shell/menus/manual_pause_rule.h"
#include "shell/mode_calls.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace shell {

namespace {

using core::mainwin::TabAnalyzer;
using core::mainwin::TabManual;

constexpr int ItemHoldDaMenu = 6;
constexpr int IntervalloHoldMs = 10;

// Holds just the connections that `SganciaMenuSelect` may remove; the top menus' immediate hold is
// left out and so stays connected.
std::vector<QMetaObject::Connection>& collegamenti() {
    static std::vector<QMetaObject::Connection> c;
    return c;
}

bool spuntato(const char* nome) {
    auto* box = WindowControl<QAbstractButton>(nome);
    return box && box->isChecked();
}

/// The position of the action among the shown items of its menu.
int posizione(const QMenu& menu, const QAction* action) {
    int n = 0;
    for (const QAction* a : menu.actions()) {
        if (a == action)
            return n;
        if (a->isVisible())
            ++n;
    }
    return n;
}

/// The highlighted items from the top menu's submenu down to `action` in `menu`.
std::vector<VoceEvidenziata> catenaEvidenziata(QMenu* menu, QAction* action) {
    std::vector<VoceEvidenziata> catena;
    while (menu && action) {
        // Inserted at the front because the walk goes upwards: for "Low Noise" the result is "Pre
        // Amp TQ70", then "Low Noise". The walk ends at a top menu, whose parent is the menu bar
        // and not a menu; a null action gives an empty chain.
        catena.insert(catena.begin(), VoceEvidenziata{action->text(), posizione(*menu, action)});
        auto* padre = qobject_cast<QMenu*>(menu->parentWidget());
        action = padre ? menu->menuAction() : nullptr;
        menu = padre;
    }
    return catena;
}

/// The Analyzer's hold while a menu is open: element 6 of `TimerAggiornaControlli` ticks
/// `ChkHoldWhenDone` 10 ms later; the loop's next pass unticks it again.
void holdAnalyzer() {
    if (AcquisizioneAnAttiva == 0 || HoldDaMenuAn != 0 || spuntato("ChkHoldWhenDone"))
        return;
    // Set before the timer starts, so that further highlights do not restart it while the hold is
    // pending.
    HoldDaMenuAn = 1;
    if (QTimer* timer = WindowControl<QTimer>("TimerAggiornaControlli", ItemHoldDaMenu)) {
        timer->setInterval(IntervalloHoldMs);
        timer->start();
    }
}

void pausaManual(const std::vector<VoceEvidenziata>& catena) {
    auto* timer = WindowControl<QTimer>("TimerLoopRead");
    if (!timer)
        return;
    // The battery flag starts false, so a true afterwards means that the rule restarted the
    // reading. It is then only ever set in the global, not cleared.
    StatoLetturaMenu stato{timer->isActive(), false, BloccoMenuPreAmp != 0};
    SospendiLetturaManualeMenu(catena, stato);
    BloccoMenuPreAmp = stato.bloccoPreAmp ? core::True : core::False;
    if (stato.forzaBatteria)
        ForzaLetturaBatteria = core::True;
    // A running timer is left alone: `start()` would begin its interval again, and moving through
    // a menu could keep putting off the next reading.
    if (stato.timerAttivo && !timer->isActive())
        timer->start();
    else if (!stato.timerAttivo)
        timer->stop();
}

/// `ControllaMenuEvidenziato` for a highlight in `menu` (action null: only opened).
void controllaMenuEvidenziato(QMenu* menu, QAction* action) {
    const int16_t tab = core::mainwin::CurrentTab();
    if (tab == TabAnalyzer)
        holdAnalyzer();
    else if (tab == TabManual)
        pausaManual(catenaEvidenziata(menu, action));
}

/// The click of `MNUFile`, `MNUOptions` and `MNUTools`: an LT52 or TQ60 holds the trace at once.
void holdMenuPrincipale() {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    if (core::mainwin::CurrentTab() != TabAnalyzer || AcquisizioneAnAttiva == 0 ||
        (id.ModelloLT52 == 0 && id.ModelloTQ60 == 0))
        return;
    // Ticked directly, not through the timer. The menu-select handler, connected later and so run
    // after this one, then finds the box ticked and does nothing.
    if (auto* hold = WindowControl<QAbstractButton>("ChkHoldWhenDone"))
        hold->setChecked(true);
    core::CallInstalled("MainPictResize", layoutHooks().MainPictResize);
    RipetiCicloAnDaMenu = core::True;
}

} // namespace

void AgganciaMenuSelect(MainForm& form) {
    for (QMenu* top : {form.MNUFile(), form.MNUOptions(), form.MNUTools()})
        QObject::connect(top, &QMenu::aboutToShow, &form, holdMenuPrincipale);
    // The switch leaves out the highlight rules alone; the connections made above remain.
    if (core::SwitchPresente(QStringLiteral("NOMENUEVENT")))
        return;
    for (QMenu* menu : form.findChildren<QMenu*>()) {
        const QPointer<QMenu> m(menu);
        collegamenti().push_back(QObject::connect(menu, &QMenu::hovered, &form, [m](QAction* a) {
            if (m)
                controllaMenuEvidenziato(m, a);
        }));
        // For top menus the opening counts as well. No item is highlighted yet, so the chain is
        // empty and a paused Manual reading resumes unless the preamplifier flag is set.
        if (qobject_cast<QMenuBar*>(menu->parentWidget()))
            collegamenti().push_back(QObject::connect(menu, &QMenu::aboutToShow, &form, [m] {
                if (m)
                    controllaMenuEvidenziato(m, nullptr);
            }));
    }
}

void SganciaMenuSelect(MainForm&) {
    for (const QMetaObject::Connection& c : collegamenti())
        QObject::disconnect(c);
    // Emptied so that a later attach does not keep the dead connections.
    collegamenti().clear();
}

void RiattivaLetturaManuale() {
    if (core::mainwin::CurrentTab() != TabManual)
        return;
    QTimer* timer = WindowControl<QTimer>("TimerLoopRead");
    // Does not look at `BloccoMenuPreAmp`, unlike the pause rule, so the reading restarts even
    // after a preamplifier item. A running timer keeps its interval and the battery flag is not
    // touched.
    if (timer && !timer->isActive()) {
        timer->start();
        ForzaLetturaBatteria = core::True;
    }
}

} // namespace shell
