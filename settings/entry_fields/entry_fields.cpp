/*
 * Turns the text of the generator and hold-time boxes into receiver settings. Each applier reads
 * the number, clamps it, stores it in ParComuniRec, saves the working panel and then queues the
 * value, so panel and queue get the same clamped number. A hold-time change reaches further: it
 * can lift the Manual max-hold time, restart the max-hold count and refresh the bar labels and
 * detector choice. The calls into the modes go through entryFieldCalls(), which must be filled
 * beforehand.
 */
#include "settings/entry_fields/entry_fields.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "link/freq_limits.h"
#include "link/setting_commands.h"
#include "link/setting_displays.h"
#include "settings/controls/controls_helpers.h"
#include "settings/entry_fields/entry_field_calls.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/hold_time_readback.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/model_checks.h"
#include "settings/rules/model_texts.h"
#include "settings/upper_calls.h"

#include <cmath>

namespace settings {

namespace {

constexpr double TGFreqMinMHz = 0.00001;
constexpr double TGFreqMaxMHz = 50;
/// The last bar meter: detectors 0 Peak .. 5 C-Avg.
constexpr int UltimaBarraMa = 5;

/// Writes the clamped value back with "." and puts the caret back where it was.
void MostraConCursore(XPText& box, const QString& testo) {
    // Taken before setText, which moves the caret of a line edit to the end.
    int16_t cursore = int16_t(box.cursorPosition());
    box.setText(core::NormalizzaSepDec(testo));
    core::RipristinaSelStartTB(box, cursore);
}

// Limits row for the hold time: row 1 with the extension present, row 0 for any other value.
const rxlink::LimFreqModelloRec& RecordBanda() {
    const int indice = core::g::EstensioneRxRec.EstensionePresente == 1 ? 1 : 0;
    return rxlink::LimitiFreqRxTab[size_t(indice)];
}

/// The Manual hold time above the max-hold time lifts it to the next whole millisecond.
void AdattaMaxHoldMa() {
    auto& par = core::g::ParComuniRec;
    if (par.HoldTimeMa <= par.MaxHoldTimeMa)
        return;
    const float intero = std::floor(par.HoldTimeMa);
    // A whole hold time is taken as it is, a fractional one goes up: with a max hold of 10, a hold
    // time of 12 gives 12 and 12.3 gives 13.
    par.MaxHoldTimeMa = intero == par.HoldTimeMa ? intero : intero + 1;
    if (XPText* maxHold = mw::TBMaxHoldMa())
        maxHold->setText(core::NormalizzaSepDec(core::CStrSng(par.MaxHoldTimeMa)));
    entryFieldCalls().VariazioneMaxHoldMa();
}

} // namespace

void VariazioneLevelParCom(bool runSweep) {
    XPText* box = mw::TBLevel();
    if (box == nullptr)
        return;
    // Must precede the clamp, which reads LivMaxGenRx and LivMinGenRx.
    ImpLimitiLivGen(runSweep);
    const double livello =
        core::MaxVar(core::MinVar(BoxNumber(box), double(LivMaxGenRx)), double(LivMinGenRx));
    MostraConCursore(*box, core::CStrDbl(livello));
    core::g::ParComuniRec.LivelloTG = livello;
    SalvaPannelloLavoro();
    AccodaImpRx(TabIDParRx.IDParLivello, livello);
    if (runSweep)
        MarkApplied(box);
}

void VariazioneTGFreqParCom() {
    XPText* box = mw::TBTGFreq();
    if (box == nullptr)
        return;
    // The upper limit is applied first, then the lower: 60 becomes 50 and 0 becomes 0.00001.
    const double freqMHz = core::MaxVar(core::MinVar(BoxNumber(box), TGFreqMaxMHz), TGFreqMinMHz);
    MostraConCursore(*box, core::CStrDbl(freqMHz));
    core::g::ParComuniRec.FreqTG = freqMHz;
    SalvaPannelloLavoro();
    AccodaImpRx(TabIDParRx.IDParTGFreq, freqMHz);
}

void VariazioneHoldTimeParCom(XPText& box) {
    const EntryFieldCalls& calls = entryFieldCalls();
    calls.NascondiPBTimerSweep(1);
    auto& par = core::g::ParComuniRec;
    float holdTimeMs = float(BoxNumber(&box));
    const int16_t tab = core::mainwin::CurrentTab();
    const auto& banda = RecordBanda();
    if (tab == TabAnalyzer) {
        holdTimeMs =
            core::MaxVar(core::MinVar(holdTimeMs, banda.HoldTimeAnMax), banda.HoldTimeAnMin);
        par.HoldTimeAn = holdTimeMs;
    } else if (tab == TabManual) {
        holdTimeMs = core::MaxVar(core::MinVar(holdTimeMs, float(banda.HoldTimeMaMax)),
                                  float(banda.HoldTimeMaMin));
        par.HoldTimeMa = holdTimeMs;
        AdattaMaxHoldMa();
        // This table has no least forms, so the call is tested before use.
        if (upperCalls().ControllaTimeLoopDataLogManual)
            upperCalls().ControllaTimeLoopDataLogManual(par.HoldTimeMa);
    }
    if (FirmwareRileggeHoldTime()) {
        // The receiver reports the hold time it really uses; the box waits for that.
        if (XPText* an = mw::TBHoldTimeAn())
            an->setText(QStringLiteral("---"));
        if (upperCalls().VisualizzaHTAn)
            upperCalls().VisualizzaHTAn(0, 0);
    } else {
        box.setText(core::NormalizzaSepDec(core::CStrSng(holdTimeMs)));
    }
    SalvaPannelloLavoro();
    AccodaImpRx(TabIDParRx.IDParHoldTime, holdTimeMs);
    for (int16_t barra = 0; barra <= UltimaBarraMa; ++barra)
        calls.VisualizzaLBMaxHold(barra);
    calls.TopLbValMa();
    // While the mode is still being set up there is no running count to restart, so nothing is
    // queued for it.
    if (ModoAnMaPronto != 0) {
        ContatoreMaxHoldMa = 0;
        AccodaImpRx(TabIDParRx.IDParMaxHoldMa, int16_t{0});
    }
    // The value is already stored and queued here; only the steps that need the window are
    // skipped.
    if (core::mainwin::Window() == nullptr)
        return;
    if (!RicevitoreTQ())
        rxlink::RileggiVisRBW(core::mainwin::CurrentTab());
    rxlink::AbilitaDisabilitaDetMa(rxlink::UltimoCodiceRBWRx);
}

} // namespace settings
