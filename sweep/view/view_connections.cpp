/*
 * Ties the selection controls of the main window to the procedures that act on them. Each
 * connection captures its row number by value and has the control itself as context, so it ends
 * together with the control. Key presses take another path: an event filter on each limit and
 * factor list hands them to the table hot key. A second run on the same window would add every
 * connection and filter again, and one action would then act twice.
 */
#include "sweep/view/view_connections.h"

#include "platform/picture_box.h"
#include "platform/xp_controls.h"
#include "settings/main_window_controls.h"
#include "sweep/view/view_factor_selection.h"
#include "sweep/view/view_limit_factor.h"
#include "sweep/view/view_table_hot_key.h"
#include "sweep/view/view_unit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

namespace sweep {

namespace mw = settings::mw;

namespace {

/// Hands a list's key presses to the table hot key; the key still reaches the list.
class TastiListaTabella : public QObject {
public:
    // The list is the filter's parent as well as the object it watches, so Qt deletes the filter
    // with the list and nobody else has to own it.
    TastiListaTabella(XPCombo* combo, bool limite) : QObject(combo), limite_(limite) {}

protected:
    // The cast of `watched` holds because CollegaTastoTabella installs the filter on an XPCombo
    // and nowhere else. Returning true would swallow the key before the list saw it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* tasto = static_cast<QKeyEvent*>(event);
            TastoGiuListaTabella(
                *static_cast<XPCombo*>(watched), limite_,
                static_cast<int16_t>(platform::PictureBox::VbKeyCode(tasto->key())),
                static_cast<int16_t>(platform::PictureBox::VbShiftState(tasto->modifiers())));
        }
        return false;
    }

private:
    // True for a limit list, false for a factor list; it tells the hot key which kind of table is
    // meant.
    bool limite_;
};

void CollegaTastoTabella(XPCombo* combo, bool limite) {
    combo->installEventFilter(new TastiListaTabella(combo, limite));
}

} // namespace

void CollegaControlliSelezioniVista() {
    for (int16_t i = 0; i < mw::ChkLimit.count(); ++i) {
        if (XPCheck* chk = mw::ChkLimit(i)) {
            // Click and Change both end in LimiteStatoCambiato, so one tick by the operator can
            // arrive there twice; the redraw window kept in that procedure drops the second
            // arrival.
            QObject::connect(chk, &XPCheck::Click, chk, [i] { LimiteClick(i); });
            QObject::connect(chk, &XPCheck::Change, chk, [i] { LimiteStatoCambiato(i); });
        }
    }
    for (int16_t i = 0; i < mw::ComboLimit.count(); ++i)
        if (XPCombo* combo = mw::ComboLimit(i)) {
            QObject::connect(combo, &XPCombo::Click, combo, [i] { LimiteScelto(i); });
            CollegaTastoTabella(combo, true);
        }
    for (int16_t i = 0; i < mw::ChkFact.count(); ++i) {
        if (XPCheck* chk = mw::ChkFact(i)) {
            QObject::connect(chk, &XPCheck::Click, chk, [i] { FattoreClick(i); });
            QObject::connect(chk, &XPCheck::Change, chk, [i] { FattoreStatoCambiato(i); });
        }
    }
    for (int16_t i = 0; i < mw::ComboFact.count(); ++i) {
        if (XPCombo* combo = mw::ComboFact(i)) {
            QObject::connect(combo, &XPCombo::Click, combo, [i] { FattoreScelto(i); });
            QObject::connect(combo, &XPCombo::Change, combo, [i] { FattoreTestoCambiato(i); });
            CollegaTastoTabella(combo, false);
        }
    }
    if (XPCheck* somma = mw::ChkSommaFact())
        QObject::connect(somma, &XPCheck::Change, somma, [] { SommaFattoriCambiata(); });
    // The change of the list comes before its click, so the check goes first in the change.
    if (XPCombo* unita = mw::CBXUnitaDiMisura())
        QObject::connect(unita, &XPCombo::Change, unita, [] { SceltaUnita(); });
}

} // namespace sweep
