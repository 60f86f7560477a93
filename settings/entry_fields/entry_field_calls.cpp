/*
 * Holds the one table of calls that the entry fields make into the running modes, and fills it
 * with stand-alone forms. An empty std::function throws when called, so the filling must come
 * before the first box event. A subsystem then assigns its own routine over the form.
 */
#include "settings/entry_fields/entry_field_calls.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "settings/main_window_controls.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"

namespace settings {

namespace {

void VariazioneFrequenzaMinima() {
    XPText* box = mw::TBFreqMa();
    if (box == nullptr)
        return;
    const double freqMHz = core::Val(core::NormalizzaSepDec(box->text()));
    core::g::ParComuniRec.FreqMa = freqMHz;
    SalvaPannelloLavoro();
    AccodaImpRx(TabIDParRx.IDParFrequenzaMa, freqMHz);
}

} // namespace

EntryFieldCalls& entryFieldCalls() {
    static EntryFieldCalls calls;
    return calls;
}

void InstallaFormeMinimeCampi() {
    EntryFieldCalls& c = entryFieldCalls();
    // Only an unset call is filled, so a routine assigned earlier survives and running this again
    // changes nothing.
    if (!c.VariazioneFrequenza)
        c.VariazioneFrequenza = VariazioneFrequenzaMinima;
    if (!c.VariazioneMaxHoldMa)
        c.VariazioneMaxHoldMa = [] {};
    if (!c.VariazioneTimeLoopDataLogMa)
        c.VariazioneTimeLoopDataLogMa = [] {};
    if (!c.VisualizzaLBMaxHold)
        c.VisualizzaLBMaxHold = [](int16_t) {};
    if (!c.TopLbValMa)
        c.TopLbValMa = [] {};
    if (!c.NascondiPBTimerSweep)
        c.NascondiPBTimerSweep = [](int16_t) {};
}

} // namespace settings
