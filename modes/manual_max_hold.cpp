#include "modes/manual_max_hold.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "modes/manual_bar_state.h"
#include "modes/manual_bars.h"
#include "modes/manual_input_switch.h"
#include "platform/xp_text.h"
#include "settings/controls/controls_helpers.h"
#include "settings/entry_fields/entry_fields.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"

namespace modes {

namespace {

void Mostra(XPText* box, const QString& testo) {
    if (box != nullptr)
        box->setText(core::NormalizzaSepDec(testo));
}

/// The edited max-hold time is the truth: a longer hold time comes down to it.
void AbbassaHoldTime() {
    auto& par = core::g::ParComuniRec;
    if (!(par.MaxHoldTimeMa < par.HoldTimeMa))
        return;
    par.HoldTimeMa = par.MaxHoldTimeMa;
    XPText* box = settings::mw::TBHoldTimeMa();
    if (box == nullptr)
        return;
    Mostra(box, core::CStrSng(par.HoldTimeMa));
    // The hold-time applier works for the tab shown: a box left as the tab changes must not
    // give its value to the Analyzer. The Manual entry sends the stored hold time anyway.
    if (core::mainwin::CurrentTab() == core::mainwin::TabManual)
        settings::VariazioneHoldTimeParCom(*box);
}

/// The hold time the receiver reports is the truth: a shorter max-hold time goes up to it.
void AlzaMaxHoldTime() {
    auto& par = core::g::ParComuniRec;
    const auto holdTimeMs = static_cast<float>(settings::BoxNumber(settings::mw::TBHoldTimeMa()));
    if (!(holdTimeMs > par.MaxHoldTimeMa))
        return;
    par.MaxHoldTimeMa = holdTimeMs;
    Mostra(settings::mw::TBMaxHoldMa(), core::CStrSng(holdTimeMs));
}

void ApplicaMaxHoldMa(void (*accoppiaHoldTime)()) {
    auto& par = core::g::ParComuniRec;
    const auto& banda = BandaInUsoMa();
    XPText* box = settings::mw::TBMaxHoldMa();
    const float t = core::MaxVar(
        core::MinVar(static_cast<float>(settings::BoxNumber(box)), float(banda.MaxHoldMaMax)),
        float(banda.MaxHoldMaMin));
    const int32_t tIntero = core::CLngOr(t, banda.MaxHoldMaMax);
    Mostra(box, core::StrInt(tIntero));
    par.MaxHoldTimeMa = t;
    accoppiaHoldTime();
    settings::SalvaPannelloLavoro();
    // The receiver keeps no max hold of its own: the entry only marks the box applied.
    settings::AccodaImpRx(settings::TabIDParRx.IDParMaxHoldMa, double(tIntero));
    for (int16_t barra = 0; barra < NumBarreMa; ++barra)
        VisualizzaLBMaxHold(barra);
    TopLbValMa();
    if (settings::ModoAnMaPronto != core::False) {
        settings::AltezzaBarreMa = 0;
        settings::AccodaImpRx(settings::TabIDParRx.IDParBarreMa, int16_t{0});
    }
}

} // namespace

void VariazioneMaxHoldMa() {
    ApplicaMaxHoldMa(AbbassaHoldTime);
}

void VariazioneMaxHoldMaRiLetHT() {
    ApplicaMaxHoldMa(AlzaMaxHoldTime);
}

} // namespace modes
