/*
 * Switches the receiver between its conducted and radiated inputs by comparing a frequency with 30
 * MHz. A pass of the run enters through SettaCondRadPassoSweep, which holds back the error
 * handling and hands on to SettaCondRad30PSweep; the manual measurement has its own path, which
 * stops the sweep and reads the input first. Both paths share the identity record and
 * IngressoImpostato, which must be conducted before a switch to radiated is sent.
 */
#include "sweep/checks/input_switching.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "graph/main_window_controls.h"
#include "link/error_display.h"
#include "link/identification.h"
#include "link/setting_commands.h"
#include "link/transport.h"
#include "link/waits.h"
#include "settings/main_window_controls.h"

#include <QWidget>

namespace sweep {
namespace {

constexpr double LimiteCondottoMHz = 30.0;
// Inputs are compared as 1 and 2, while ImpostaCondRadRx takes 0 for conducted and 1 for radiated;
// the two scales must not be mixed.
constexpr int16_t IngressoCondotto = 1;
constexpr int16_t IngressoRadiato = 2;
constexpr float AssestamentoRadiatoS = 2.0f;
constexpr int32_t CicloColoreAvvisoMs = 2;

bool UnitaCombinataOEM() {
    const auto& id = core::g::IdentitaRxRec;
    return id.Famiglia30P == core::True || id.TipoOEM >= 1;
}

bool ModelloTQ() {
    const auto& id = core::g::IdentitaRxRec;
    return id.ModelloTQ60 == core::True || id.ModelloTQ70 == core::True;
}

void MostraAvvisoRadiato(bool acceso) {
    QWidget* avviso = graph::mw::LBDelayCR(0);
    if (!avviso)
        return;
    if (acceso) {
        if (platform::PictureBox* pict = graph::mw::MainPict())
            avviso->setProperty("ColoreSfondo", pict->BackColor());
        avviso->setProperty("Caption", QStringLiteral("Setting up radiated"));
        avviso->show();
        avviso->setProperty("TimerColore", CicloColoreAvvisoMs);
    } else {
        avviso->hide();
        avviso->setProperty("TimerColore", 0);
    }
}

/// The radiated switch of a sweep pass, with the row's minimum attenuation and the settling
/// time under the notice.
void PassaARadiato(QWidget* finestra, int16_t riga, bool attesaTQ) {
    // The wait comes after both commands, so the settling time covers the new input and the new
    // attenuation together.
    rxlink::ImpostaCondRadRx(finestra, 1);
    if (riga >= 0 && riga < int16_t(core::g::ScanTabRec.RigheScanTab.size()))
        rxlink::ImpostaMinAttRx(finestra,
                                core::g::ScanTabRec.RigheScanTab[size_t(riga)].MinAttRiga);
    MostraAvvisoRadiato(true);
    if (attesaTQ)
        rxlink::DelayTQ(AssestamentoRadiatoS);
    else
        rxlink::Delay(AssestamentoRadiatoS);
    MostraAvvisoRadiato(false);
}

} // namespace

void SettaCondRad30PSweep(double& /*start*/, double& stop, int16_t& riga) {
    QWidget* finestra = core::mainwin::Window();
    const auto& id = core::g::IdentitaRxRec;
    if (UnitaCombinataOEM()) {
        // The stop alone decides: a range from 20 to 40 MHz is measured radiated as a whole, one
        // ending at exactly 30 conducted.
        if (stop <= LimiteCondottoMHz) {
            rxlink::ImpostaCondRadRx(finestra, 0);
            return;
        }
        if (rxlink::IngressoImpostato != IngressoCondotto)
            return;
        // An OEM edition is asked for its input, and one already on radiated is spared the command
        // and the 2 s wait; a 30P unit with TipoOEM 0 switches without being read.
        if (id.TipoOEM >= 1 && rxlink::LeggiCondRadRx(finestra) == IngressoRadiato)
            return;
        PassaARadiato(finestra, riga, false);
        return;
    }
    if (!ModelloTQ())
        return;
    if (stop <= LimiteCondottoMHz) {
        rxlink::ImpostaCondRadRx(finestra, 0);
        return;
    }
    if (core::g::Opt1TQ == 0 || rxlink::IngressoImpostato != IngressoCondotto)
        return;
    PassaARadiato(finestra, riga, true);
}

void SettaCondRadPassoSweep(double start, double stop, int16_t riga) {
    const QWidget* errore = settings::mw::FRMErrore();
    if (errore && errore->isVisible())
        rxlink::BloccaErroreRx = core::True;
    SettaCondRad30PSweep(start, stop, riga);
    // Cleared even when it was not raised above, so a True set before the call does not outlast
    // it.
    rxlink::BloccaErroreRx = core::False;
}

void SettaCondRad30PManual(double& frequenza) {
    if (!UnitaCombinataOEM())
        return;
    QWidget* finestra = core::mainwin::Window();
    rxlink::InviaStopSweepRx();
    rxlink::Delay(0.1f);
    // Emptied after the stop and the short wait, so that leftover sweep data is not taken for the
    // reply to the input query that follows.
    rxlink::SvuotaBufferRx();
    const int16_t attuale = rxlink::LeggiCondRadRx(finestra);
    if (frequenza <= LimiteCondottoMHz) {
        if (attuale != IngressoCondotto)
            rxlink::ImpostaCondRadRx(finestra, 0);
        return;
    }
    if (rxlink::IngressoImpostato != IngressoCondotto || attuale == IngressoRadiato)
        return;
    // With Opt1TQ at 0 no command goes out; the record is set to conducted instead.
    if (ModelloTQ() && core::g::Opt1TQ == 0) {
        core::g::IdentitaRxRec.Ingresso = IngressoCondotto;
        return;
    }
    rxlink::ImpostaCondRadRx(finestra, 1);
}

} // namespace sweep
