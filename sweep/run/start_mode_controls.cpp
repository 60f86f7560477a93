/*
 * Keeps the timed start and the two trigger levels of the Sweep tab mutually exclusive and turns
 * the delay box's text into a stored number. A click handler clears the other group under a
 * suppress flag, updates ParComuniRec from the boxes and saves the panel. The delay box applies
 * its text on Enter, on leaving it or after the keypad, through VariazioneTBTimerSweep.
 */
#include "sweep/run/start_mode_controls.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "platform/xp_check.h"
#include "platform/xp_text.h"
#include "settings/controls/controls_helpers.h"
#include "settings/entry_fields/entry_fields.h"
#include "settings/main_window_controls.h"
#include "settings/queue/working_panel.h"

#include <QLineEdit>
#include <QObject>

namespace sweep {

namespace mw = settings::mw;

namespace {

using core::False;
using core::True;

constexpr int NumTrigger = 2;

void deseleziona(XPCheck* box) {
    if (box)
        box->setChecked(false);
}

bool triggerSpuntato(int indice) {
    return settings::IsChecked(mw::ChkTriggerSweep(indice));
}

} // namespace

int16_t RitardoDaTesto(const QString& testo) {
    // Clamped before it becomes an Integer: a value beyond its range is still 1800 s.
    const double v = core::RoundHalfEven(core::Val(core::NormalizzaSepDec(testo)));
    // A typed "2,5" becomes 2.5 and rounds to 2, "3,5" gives 4, "0" gives 1 and "99999" gives
    // 1800.
    return int16_t(core::MaxVar(core::MinVar(v, double(RitardoMassimoS)), double(RitardoMinimoS)));
}

void ChkTimerSweepClick() {
    if (SopprimiClickTimer != False)
        return;
    core::ParComuniRec& par = core::g::ParComuniRec;
    // The stored mode is tested beside the boxes, so a saved trigger is cleared even when neither
    // box shows it.
    if (triggerSpuntato(0) || triggerSpuntato(1) || par.TriggerSweep != 0) {
        SopprimiClickTrigger = True;
        for (int i = 0; i < NumTrigger; ++i)
            deseleziona(mw::ChkTriggerSweep(i));
        SopprimiClickTrigger = False;
        par.TriggerSweep = 0;
    }
    par.TimerSweep = settings::CheckValue(mw::ChkTimerSweep());
    settings::SalvaPannelloLavoro();
}

void ChkTriggerSweepClick(int16_t indice) {
    if (SopprimiClickTrigger != False || indice < 0 || indice >= NumTrigger)
        return;
    core::ParComuniRec& par = core::g::ParComuniRec;
    if (settings::IsChecked(mw::ChkTimerSweep()) || par.TimerSweep == 1) {
        SopprimiClickTimer = True;
        deseleziona(mw::ChkTimerSweep());
        SopprimiClickTimer = False;
        par.TimerSweep = 0;
    }
    // With both boxes checked the clicked one wins: a click on box 1 unchecks box 0 and stores 2.
    const int altro = 1 - indice;
    if (triggerSpuntato(0) && triggerSpuntato(1)) {
        SopprimiClickTrigger = True;
        deseleziona(mw::ChkTriggerSweep(altro));
        SopprimiClickTrigger = False;
    }
    // The mode follows the box that is checked: after a panel left both checked, unchecking one
    // leaves the other's level in force.
    if (triggerSpuntato(indice))
        par.TriggerSweep = int16_t(indice + 1);
    else if (triggerSpuntato(altro))
        par.TriggerSweep = int16_t(altro + 1);
    else
        par.TriggerSweep = 0;
    settings::SalvaPannelloLavoro();
}

void TBTimerSweepChange() {
    if (XPText* box = mw::TBTimerSweep())
        box->setBackColor(settings::ColoreBoxModificato);
}

void TBTimerSweepDblClick() {
    XPText* box = mw::TBTimerSweep();
    if (box == nullptr)
        return;
    core::ApriKeyboardTB(*box, TastieraNumeri);
    VariazioneTBTimerSweep();
    if (core::mainwin::CurrentTab() == core::mainwin::TabSweep)
        settings::MarkApplied(box);
}

void TBTimerSweepInvio() {
    VariazioneTBTimerSweep();
    // MarkApplied follows the rewrite of the text, since a Change raised by it would colour the
    // box as edited.
    settings::MarkApplied(mw::TBTimerSweep());
}

void TBTimerSweepLostFocus() {
    XPText* box = mw::TBTimerSweep();
    // The background colour serves as the edit mark: TBTimerSweepChange sets ColoreBoxModificato,
    // and a box still in ColoreFinestraBox has nothing to apply, so just passing through it saves
    // nothing.
    if (box == nullptr || box->backColor() == settings::ColoreFinestraBox)
        return;
    VariazioneTBTimerSweep();
    settings::MarkApplied(box);
}

void VariazioneTBTimerSweep() {
    XPText* box = mw::TBTimerSweep();
    if (box == nullptr)
        return;
    const int16_t v = RitardoDaTesto(box->text());
    // Read before setText, which moves a QLineEdit's caret to the end.
    int16_t caret = int16_t(box->cursorPosition());
    box->setText(core::StrInt(v));
    core::RipristinaSelStartTB(*box, caret);
    core::g::ParComuniRec.TempoTimerSweep = v;
    settings::SalvaPannelloLavoro();
}

// Each control is also the context object of its connections, so they end with it. A second call
// on the same window would connect the handlers again and run them twice per event.
void CollegaControlliAvvioSweep() {
    if (XPCheck* timer = mw::ChkTimerSweep())
        QObject::connect(timer, &XPCheck::Click, timer, ChkTimerSweepClick);
    for (int16_t i = 0; i < NumTrigger; ++i)
        if (XPCheck* trigger = mw::ChkTriggerSweep(i))
            QObject::connect(trigger, &XPCheck::Click, trigger, [i] { ChkTriggerSweepClick(i); });
    if (XPText* box = mw::TBTimerSweep()) {
        QObject::connect(box, &XPText::Change, box, TBTimerSweepChange);
        QObject::connect(box, &XPText::DblClick, box, TBTimerSweepDblClick);
        QObject::connect(box, &QLineEdit::returnPressed, box, TBTimerSweepInvio);
        QObject::connect(box, &XPText::LostFocus, box, TBTimerSweepLostFocus);
    }
}

} // namespace sweep
