// The dynamics `CBXDinamica`: the level range of the graph and the bar meters, which also moves
// the receiver's reference level.

#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "link/vocabulary.h"
#include "platform/xp_combo.h"
#include "settings/controls/att_bw_dyn_controls.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "settings/upper_calls.h"

#include <QStringList>
#include <algorithm>
#include <functional>

namespace settings {

namespace {

using core::True;

constexpr float HzPerMHz = 1e6f;

void Chiama(const std::function<void()>& f) {
    if (f)
        f();
}

/// The index of the first dynamics step whose number reads as the text; 0 when none does.
int16_t IndiceDinamica(const QString& testo) {
    // Compares with the step's number, not its caption, trimming both sides: if entry 1 holds 100,
    // the text "100 " gives 1. A result of 0 can therefore mean either the first step or no match.
    const auto& tabella = rxlink::TabDinamicaRx;
    for (size_t i = 0; i < tabella.size(); ++i) {
        if (core::Trim(core::StrInt(tabella[i].Valore)) == core::Trim(testo))
            return static_cast<int16_t>(i);
    }
    return 0;
}

} // namespace

void DetOFFSETRefLev() {
    const auto& tabella = rxlink::TabDinamicaRx;
    // The stored index is clamped before it subscripts the table. With index 2 and a step value of
    // 80 the offsets are 15, 10, 20 and -4000, of which Manual takes the 15 and Analyzer the 20.
    const int indice =
        std::clamp<int>(core::g::ParComuniRec.Dinamica, 0, static_cast<int>(tabella.size()) - 1);
    const int16_t d = tabella[static_cast<size_t>(indice)].Valore;
    OffsetDinamica = {static_cast<int16_t>(95 - d), static_cast<int16_t>(90 - d),
                      static_cast<int16_t>(100 - d), static_cast<int16_t>(-(indice * 2000))};
    // The dispatchers add these to the reference level they send.
    OffsetRefLevMa = OffsetDinamica[0];
    OffsetRefLevAn = OffsetDinamica[2];
}

void CBXDinamicaChange() {
    XPCombo* combo = mw::CBXDinamica();
    if (combo == nullptr)
        return;
    QStringList caption;
    for (const auto& passo : rxlink::TabDinamicaRx)
        caption << QString(passo.Caption);
    if (core::ControllaTextInElenco(combo->currentText(), caption))
        return;
    // A text outside the captions is replaced by the stored step; if that index is not in the
    // combo either, the text stays.
    const int16_t memorizzata = core::g::ParComuniRec.Dinamica;
    if (memorizzata >= 0 && memorizzata < combo->count())
        combo->setCurrentIndex(memorizzata);
}

void CBXDinamicaClick() {
    const XPCombo* combo = mw::CBXDinamica();
    const int16_t indice = IndiceDinamica(combo != nullptr ? combo->currentText() : QString());
    // Set on every tab, while the record's `Dinamica` changes only in the tabs handled below.
    DinamicaCorrente = indice;
    auto& par = core::g::ParComuniRec;
    const UpperCalls& su = upperCalls();
    switch (CurrentTab()) {
    case TabSweepsArchive:
        // Runs while the record still holds the old step; `LimitaRefLevel` runs after the new one
        // is stored. Swapping the assignment with either call would change the step they find.
        Chiama(su.CorreggiRefLev);
        par.Dinamica = indice;
        Chiama(su.LimitaRefLevel);
        core::RipristinaParVisDaCopia();
        SalvaPannelloLavoro();
        Chiama(su.RidisegnaDinamicaArchivio);
        break;
    case TabSweep:
        par.Dinamica = indice;
        Chiama(su.LimitaRefLevel);
        SalvaPannelloLavoro();
        // The graph limits are kept in MHz and passed in Hz: 30 becomes 30000000.
        if (su.DisegnaScalaGrafSweep)
            su.DisegnaScalaGrafSweep(FreqGrafSweep.MinMHz * HzPerMHz,
                                     FreqGrafSweep.MaxMHz * HzPerMHz);
        Chiama(su.PosizionaPBTimerSweep);
        Chiama(su.PosizionaPBTriggerSweep);
        break;
    case TabAnalyzer:
    case TabManual:
        ConservaTracce = True;
        RiavvioTracceAn = True;
        par.Dinamica = indice;
        // Reads `par.Dinamica`, so it must follow the assignment, and it precedes the queueing so
        // that the offsets already match the new step.
        DetOFFSETRefLev();
        // Side by side: the drains send dynamics and reference level as one pair.
        AccodaImpRx(TabIDParRx.IDParDinamica, par.Dinamica);
        // Comes before the reference level is queued, so that a level it changes in the record is
        // the one queued.
        Chiama(su.LimitaRefLevel);
        AccodaImpRx(TabIDParRx.IDParRefLevel, par.RefLevel);
        SalvaPannelloLavoro();
        break;
    default:
        break;
    }
}

} // namespace settings
