#include "settings/entry_fields/entry_fields.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "settings/controls/controls_helpers.h"
#include "settings/entry_fields/entry_field_calls.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"

#include <functional>

namespace settings {

namespace {

using core::mainwin::CurrentTab;

constexpr int16_t KeypadFrequenza = 0;
constexpr int16_t KeypadTempo = 1;
constexpr int16_t KeypadLivello = 2;

bool Modificato(const XPText& box) {
    return box.backColor() != ColoreFinestraBox;
}

void Marca(XPText& box) {
    box.setBackColor(ColoreBoxModificato);
}

void ApplicaFreqMa() {
    entryFieldCalls().VariazioneFrequenza();
}

void CollegaFreqMa(XPText& box) {
    QObject::connect(&box, &XPText::Change, &box, [&box] { Marca(box); });
    QObject::connect(&box, &XPText::DblClick, &box, [&box] {
        core::ApriKeyboardTB(box, KeypadFrequenza);
        FreqMaGiaApplicata = core::True;
        ApplicaFreqMa();
    });
    QObject::connect(&box, &QLineEdit::returnPressed, &box, [] {
        RiconfiguraRichiesta = core::True;
        FreqMaGiaApplicata = core::True;
        ApplicaFreqMa();
    });
    QObject::connect(&box, &XPText::LostFocus, &box, [&box] {
        // Enter or the keypad has just applied it: leaving the box does not apply it again.
        if (FreqMaGiaApplicata != core::False) {
            FreqMaGiaApplicata = core::False;
            return;
        }
        if (Modificato(box))
            ApplicaFreqMa();
    });
}

/// A box of the plain pattern: a change marks it; the keypad on a double click, Enter, or
/// leaving the marked box applies it. `daTastierino` turns the keypad's number, written into
/// the box, into the box's own unit.
void CollegaNumerico(XPText& box, int16_t keypad, std::function<void()> applica,
                     void (*daTastierino)(XPText&) = nullptr) {
    QObject::connect(&box, &XPText::Change, &box, [&box] { Marca(box); });
    QObject::connect(&box, &XPText::DblClick, &box, [&box, keypad, applica, daTastierino] {
        if (core::ApriKeyboardTB(box, keypad) && daTastierino != nullptr)
            daTastierino(box);
        applica();
    });
    QObject::connect(&box, &QLineEdit::returnPressed, &box, applica);
    QObject::connect(&box, &XPText::LostFocus, &box, [&box, applica] {
        if (Modificato(box))
            applica();
    });
}

/// The time keypad gives milliseconds; the loop-time box holds whole seconds.
void MillisecondiInSecondi(XPText& box) {
    const double secondi = core::RoundHalfEven(core::Val(box.text()) / 1000);
    box.setText(core::StrDbl(secondi));
}

/// The generator boxes: nothing in the Sweeps Archive, where they show a stored measure; in
/// the Sweep tab nothing is sent at once, so the box takes its window colour when applied.
void CollegaGeneratore(XPText& box, int16_t keypad, void (*applica)(), bool (*bloccato)()) {
    QObject::connect(&box, &XPText::Change, &box, [&box, bloccato] {
        if (CurrentTab() != TabSweepsArchive && !bloccato())
            Marca(box);
    });
    const auto applicaNelTab = [&box, applica] {
        applica();
        if (CurrentTab() == TabSweep)
            MarkApplied(&box);
    };
    QObject::connect(&box, &XPText::DblClick, &box, [&box, keypad, applicaNelTab] {
        if (CurrentTab() == TabSweepsArchive)
            return;
        core::ApriKeyboardTB(box, keypad);
        applicaNelTab();
    });
    QObject::connect(&box, &QLineEdit::returnPressed, &box, [applicaNelTab] {
        const int16_t tab = CurrentTab();
        if (tab == TabSweep || tab == TabAnalyzer || tab == TabManual)
            applicaNelTab();
    });
    QObject::connect(&box, &XPText::LostFocus, &box, [&box, applicaNelTab] {
        if (CurrentTab() != TabSweepsArchive && Modificato(box))
            applicaNelTab();
    });
}

} // namespace

void CollegaCampiImmissione() {
    InstallaFormeMinimeCampi();
    if (XPText* box = mw::TBFreqMa())
        CollegaFreqMa(*box);
    if (XPText* box = mw::TBHoldTimeMa())
        CollegaNumerico(*box, KeypadTempo, [box] { VariazioneHoldTimeParCom(*box); });
    if (XPText* box = mw::TBMaxHoldMa())
        CollegaNumerico(*box, KeypadTempo, [] { entryFieldCalls().VariazioneMaxHoldMa(); });
    if (XPText* box = mw::TBTimeLoopDataLog())
        CollegaNumerico(
            *box, KeypadTempo, [] { entryFieldCalls().VariazioneTimeLoopDataLogMa(); },
            MillisecondiInSecondi);
    if (XPText* box = mw::TBLevel())
        CollegaGeneratore(
            *box, KeypadLivello, [] { VariazioneLevelParCom(false); }, [] { return false; });
    if (XPText* box = mw::TBTGFreq())
        CollegaGeneratore(*box, KeypadFrequenza, VariazioneTGFreqParCom,
                          [] { return ScritturaTGFreqInCorso != core::False; });
}

} // namespace settings
