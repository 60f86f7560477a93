#include "settings/rules/input_link.h"

#include "core/globals.h"
#include "link/freq_limits.h"
#include "link/identification.h"
#include "link/status_queries.h"
#include "link/transport.h"
#include "link/waits.h"
#include "platform/xp_option.h"
#include "settings/main_window_controls.h"
#include "settings/queue/manual_appliers.h"

#include <QTimer>

namespace settings {

namespace {

/// Pause before the link command, so that a stopped stream has ended, s.
constexpr float AttesaCambioLinkS = 0.1f;

bool CopreLink(double freq, int16_t link) {
    return rxlink::DeterminaLinkPerFreq(freq) == link;
}

/// The link to switch to for a choice (0 or less automatic by the frequencies), 0 for none.
/// Only receivers with both links calibrated switch.
int16_t LinkVoluto(int16_t scelta, double freqA, double freqB) {
    const auto& link = rxlink::g::LinkRFRec;
    if (link.MascheraLink != 3)
        return 0;
    const int16_t corrente = link.LinkCorrente;
    if (scelta <= 0) {
        if (corrente == 1 && (CopreLink(freqA, 2) || CopreLink(freqB, 2)))
            return 2;
        if (corrente == 2 && (CopreLink(freqA, 1) || CopreLink(freqB, 1)))
            return 1;
        return 0;
    }
    if (scelta == 1 && corrente == 2)
        return 1;
    if (scelta == 2 && corrente == 1)
        return 2;
    return 0;
}

/// Stops a running stream and lets its last bytes go before a link command.
void PreparaCambioLink() {
    rxlink::InviaStopSweepRx();
    rxlink::Delay(AttesaCambioLinkS);
    rxlink::SvuotaBufferRx();
}

/// Switches to `link`, then reads the input and the band limits of the new link.
void CambiaLink(int16_t link) {
    QWidget* finestra = core::mainwin::Window();
    PreparaCambioLink();
    rxlink::ImpostaLinkRx(finestra, link);
    rxlink::LeggiCondRadRx(finestra);
    rxlink::DeterminaLimitiFreqRx(core::g::EstensioneRxRec.EstensionePresente);
}

} // namespace

bool ComandiLink() {
    const auto& id = core::g::IdentitaRxRec;
    return id.TipoOEM >= 2 || id.ComandiLinkFW != 0;
}

bool ControllaSetLinkAn(double start, double stop) {
    if (!ComandiLink())
        return false;
    const int16_t link = LinkVoluto(core::g::ParComuniRec.LinkAn, start, stop);
    if (link == 0)
        return false;
    CambiaLink(link);
    return true;
}

void ControllaSetLinkMa(double freq) {
    if (!ComandiLink())
        return;
    const int16_t link = LinkVoluto(core::g::ParComuniRec.LinkMa, freq, freq);
    if (link == 0)
        return;
    // No reading may go out while the receiver changes link.
    auto* lettura = mw::TimerLoopRead();
    if (lettura)
        lettura->stop();
    CambiaLink(link);
    ReipostaDemLink12();
    if (lettura)
        lettura->start();
}

void ControllaSetLinkSw(double start, double stop, int16_t sceltaLink) {
    if (!ComandiLink())
        return;
    const auto& link = rxlink::g::LinkRFRec;
    if (link.MascheraLink == 3) {
        if ((sceltaLink == 1 || sceltaLink == 2) && link.LinkCorrente == sceltaLink) {
            rxlink::VisualizzaCHKLink();
            return;
        }
        if (LinkVoluto(sceltaLink, start, stop) != 0)
            PreparaCambioLink();
        rxlink::ImpostaLinkPerFreq(start, stop, sceltaLink, core::mainwin::Window());
        rxlink::VisualizzaCHKLink();
    }
    rxlink::Delay(AttesaCambioLinkS);
    rxlink::SvuotaBufferRx();
}

void ReipostaDemLink12() {
    // Item 0 is the demodulator off: nothing to send again.
    for (int i = 1;; ++i) {
        const auto* opzione = mw::SwitchDem(i);
        if (opzione == nullptr)
            return;
        if (opzione->isChecked()) {
            ImpLocaliSwitchDemMa(static_cast<int16_t>(i));
            ImpLocaliVolumeMa(core::g::ParComuniRec.VolumeMa);
            return;
        }
    }
}

} // namespace settings
