/*
 * Stores the demodulator volume and mode in the record, saves the working panel and queues each
 * value under its slot. A mouse release goes straight to SetVolume, while arrow keys only start a
 * timer. A demodulator choice also rebuilds the bandwidth list and its combo before it is queued.
 */
#include "settings/controls/volume_demod.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "link/freq_limits.h"
#include "link/rbw_lists.h"
#include "link/setting_displays.h"
#include "settings/main_window_controls.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QTimer>

namespace settings {

namespace {

constexpr int16_t TastoFrecciaSinistra = 37;
constexpr int16_t TastoFrecciaDestra = 39;
constexpr int IntervalloVolumeMs = 100;
constexpr int16_t DemodulatoreAM = 1;

// Any non-zero extension value selects row 1, so the value itself never serves as an index.
const rxlink::LimFreqModelloRec& BandaCorrente() {
    const int16_t estensione = core::g::EstensioneRxRec.EstensionePresente;
    return rxlink::LimitiFreqRxTab[estensione == 0 ? 0 : 1];
}

bool RxFamigliaBase() {
    const auto& id = core::g::IdentitaRxRec;
    return id.ModelloLT52 == 0 && id.ModelloTQ60 == 0 && id.ModelloTQ70 == 0;
}

} // namespace

void SetVolume() {
    const rxlink::LimFreqModelloRec& banda = BandaCorrente();
    auto* slider = mw::SLDVolume();
    const double letto = slider != nullptr ? slider->value() : core::g::ParComuniRec.VolumeMa;
    const int16_t volume =
        core::CIntOr(core::MaxVar(core::MinVar(letto, banda.VolumeMax), banda.VolumeMin), 0);
    // The clamped value is written back so that slider, record and queue agree, even if the
    // slider's range is wider than the band's.
    if (slider != nullptr)
        slider->setValue(volume);
    core::g::ParComuniRec.VolumeMa = volume;
    SalvaPannelloLavoro();
    AccodaImpRx(TabIDParRx.IDParVolume, volume);
}

void SLDVolumeKeyDown(int16_t codiceTasto) {
    if (codiceTasto != TastoFrecciaSinistra && codiceTasto != TastoFrecciaDestra)
        return;
    if (QTimer* timer = mw::TimerAggiornaControlli(VoceTimerVolume)) {
        // Starting a running timer restarts it, so every key repeat within 100 ms postpones the
        // store again.
        timer->setInterval(IntervalloVolumeMs);
        timer->start();
    }
}

void SLDVolumeMouseUp() {
    SetVolume();
}

void SwitchDemChange(int16_t indice) {
    SwitchDemClick(indice);
}

void SwitchDemClick(int16_t indice) {
    core::g::ParComuniRec.DemodulatoreMa = indice;
    SalvaPannelloLavoro();
    const auto* opzione = mw::SwitchDem(indice);
    // The AM list needs the option checked and a base receiver. AM on an LT52, for example, falls
    // through to the ordinary list, which the extension flag selects.
    const bool scelta = opzione != nullptr && opzione->isChecked();
    if (scelta && indice == DemodulatoreAM && RxFamigliaBase())
        rxlink::CompilaListaRBWAM();
    else if (core::g::EstensioneRxRec.EstensionePresente != 0)
        rxlink::CompilaListaRBWLink2(CurrentTab());
    else
        rxlink::CompilaListaRBWLink1(CurrentTab());
    // The combo is refilled only after the list is rebuilt; the other order would show the
    // previous demodulator's bandwidths.
    rxlink::RicompilaCBXBWIF();
    AccodaImpRx(TabIDParRx.IDParSwitchDem, indice);
}

} // namespace settings
