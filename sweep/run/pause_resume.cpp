#include "sweep/run/pause_resume.h"

#include "core/globals.h"
#include "link/error_display.h"
#include "link/ring_buffer.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "link/waits.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/do_events.h"
#include "platform/xp_button.h"
#include "scantab/main_window_controls.h"
#include "settings/controls/battery.h"
#include "shell/frm_msgbox.h"
#include "shell/main_controls.h"
#include "sweep/checks/pre_sweep_checks.h"
#include "sweep/checks/sweep_exchange.h"
#include "sweep/main_window_controls.h"

#include <chrono>

namespace sweep {

namespace {

using namespace std::chrono_literals;
using core::False;
using core::True;

const QString ComandoPausa = QStringLiteral("#ASPA*");
const QString ComandoRipresa = QStringLiteral("#ASRE*");
/// The receiver's answer when it has no sweep to pause or resume.
const QByteArray TokenErrore = QByteArrayLiteral("SERR");
const QString MarcatoreFine = QStringLiteral("SFD_END");
const QString TestoErroreRipresa = QStringLiteral("set Resume Sweep");

/// After "#ASPA*" the receiver finishes the point it is sending.
constexpr float AssestamentoPausaS = 0.2f;
/// A receiver silent this long after the settle time is paused.
constexpr std::chrono::milliseconds SilenzioPausa = 100ms;
constexpr float AttesaNuovaPausaS = 0.5f;
constexpr int16_t TentativiPausa = 4;
/// How long "#ASRE*" waits for a "SERR", or for the first bytes of the resumed stream.
constexpr std::chrono::milliseconds FinestraRipresa = 100ms;

/// The receiver was paused by the last pause exchange and not resumed since: its link carries
/// no stream, so the resume may purge it. Without a pause (both clicks before one wait cycle)
/// the link is still streaming, and a purge would drop points.
bool ricevitoreInPausa = false;

bool SogliaRaggiunta(float releaseFW) {
    return releaseFW >= core::g::SoglieFWTab[core::SogliaFWBatteria];
}

void AbilitaPulsanti(bool abilita) {
    if (XPButton* esegui = scantab::mw::CMBExecuteSweep())
        esegui->setEnabled(abilita);
    if (XPButton* pausa = mw::CMBPauseSweep())
        pausa->setEnabled(abilita);
}

void CaptionPausa(const QString& caption) {
    if (XPButton* pausa = mw::CMBPauseSweep())
        pausa->setText(caption);
}

void Scrivi(const QString& comando) {
    QString testo = comando;
    rxlink::ScriviComandoRx(testo);
}

/// Stream bytes go to the run's buffer; from a "SERR" on they are a reply, not stream.
void AccodaFinoAErrore(QByteArray& ringBuffer, const QByteArray& ricevuti) {
    const qsizetype errore = ricevuti.indexOf(TokenErrore);
    ringBuffer += errore < 0 ? ricevuti : ricevuti.first(errore);
}

bool RunInterrotto() {
    return core::g::AbortRx != False || SweepDaFermare();
}

/// One "#ASPA*": true when the receiver stayed silent for the whole window after the settle.
bool TentativoPausa(QByteArray& ringBuffer) {
    Scrivi(ComandoPausa);
    rxlink::Delay(AssestamentoPausaS);
    const platform::Deadline silenzio(SilenzioPausa);
    for (;;) {
        platform::DoEvents();
        if (const int32_t attesi = rxlink::ByteDisponibiliRx(); attesi > 0) {
            const QByteArray ricevuti = rxlink::LeggiByteRx(attesi);
            if (!ricevuti.isEmpty()) {
                rxlink::AccodaLogRispostaRx(ricevuti);
                AccodaFinoAErrore(ringBuffer, ricevuti);
                return false;
            }
        }
        if (silenzio.expired())
            return true;
        platform::PollPause();
    }
}

void PausaFallita() {
    core::g::FlagChiusuraForm = True;
    shell::TestoMsgBox = QStringLiteral("Pause Failed");
    shell::DimCarMsgBox = 20;
    shell::DurataMsgBox = 1500;
    shell::ShowFRMMsgBox(core::mainwin::Window());
    StatoPausaSweep = PausaNessuna;
    AbilitaPulsanti(true);
}

/// Holds the run while paused. Besides the operator's resume, a stop or an abort (the program
/// leaving the Sweep mode) ends the wait, so that the run can take its way out.
void AttesaInPausa(float releaseFW) {
    AbilitaPulsanti(true);
    CaptionPausa(QStringLiteral("Resume"));
    bool prima = true;
    while (StatoPausaSweep == PausaRichiesta && !RunInterrotto()) {
        platform::DoEvents();
        if (SogliaRaggiunta(releaseFW)) {
            settings::VisualizzaBatteria(true, prima);
            prima = false;
        }
        platform::PollPause();
    }
}

void Pausa(float releaseFW, QByteArray& ringBuffer) {
    AbilitaPulsanti(false);
    for (int16_t tentativi = 1;; ++tentativi) {
        if (TentativoPausa(ringBuffer))
            break;
        if (tentativi >= TentativiPausa) {
            ricevitoreInPausa = false;
            PausaFallita();
            return;
        }
        rxlink::Delay(AttesaNuovaPausaS);
    }
    ricevitoreInPausa = true;
    AttesaInPausa(releaseFW);
    if (StatoPausaSweep != RipresaRichiesta)
        ricevitoreInPausa = false;
}

/// What comes within the window after "#ASRE*": a "SERR" (the window then runs to its end,
/// which takes the rest of the reply and paces the repetitions), or the resumed stream, whose
/// first bytes end the wait.
QByteArray RispostaRipresa() {
    const platform::Deadline fine(FinestraRipresa);
    QByteArray ricevuti;
    for (;;) {
        platform::DoEvents();
        const int32_t attesi = rxlink::ByteDisponibiliRx();
        if (attesi > 0)
            ricevuti += rxlink::LeggiByteRx(attesi);
        if (!ricevuti.contains(TokenErrore) && ricevuti.size() >= TokenErrore.size())
            return ricevuti;
        if (fine.expired())
            return ricevuti;
        if (attesi <= 0)
            platform::PollPause();
    }
}

void Ripresa(float releaseFW, QByteArray& ringBuffer) {
    CaptionPausa(QStringLiteral("Pause"));
    // The battery query purges the link and reads its reply from it: only a paused receiver's
    // link has no stream bytes to lose.
    if (ricevitoreInPausa && SogliaRaggiunta(releaseFW))
        settings::VisualizzaBatteria(false, true);
    QWidget* finestra = core::mainwin::Window();
    bool svuota = ricevitoreInPausa;
    for (;;) {
        if (svuota)
            rxlink::SvuotaBufferRx();
        Scrivi(ComandoRipresa);
        const QByteArray risposta = RispostaRipresa();
        if (!risposta.isEmpty())
            rxlink::AccodaLogRispostaRx(risposta);
        AccodaFinoAErrore(ringBuffer, risposta);
        if (!risposta.contains(TokenErrore)) {
            ricevitoreInPausa = false;
            StatoPausaSweep = PausaNessuna;
            return;
        }
        rxlink::VisualizzaErroreRx(finestra, TestoErroreRipresa, true);
        if (RunInterrotto()) {
            rxlink::VisualizzaErroreRx(finestra, QString(), false);
            return;
        }
        // A receiver that answers "SERR" has no sweep running: nothing of a stream to lose.
        svuota = true;
    }
}

} // namespace

bool ControllaVisCMBPausa(float releaseFW) {
    const bool linkSeriale = core::g::ParStandRec.LinkTypeRx == 0;
    const bool famigliaFTQ = core::g::IdentitaRxRec.VarianteF != False;
    const bool offerta = SogliaRaggiunta(releaseFW) && (!linkSeriale || !famigliaFTQ);
    if (offerta)
        CaptionPausa(QStringLiteral("Pause"));
    return offerta;
}

void MostraCMBPauseSweep(int32_t larghezzaSalvata) {
    XPButton* esegui = scantab::mw::CMBExecuteSweep();
    XPButton* pausa = mw::CMBPauseSweep();
    if (esegui == nullptr || pausa == nullptr)
        return;
    const double larghezza = larghezzaSalvata / 2.0 - 50;
    shell::twips::SetWidth(esegui, larghezza);
    shell::twips::Move(pausa, shell::twips::Left(esegui) + larghezza + 75,
                       shell::twips::Top(esegui), larghezza, shell::twips::Height(pausa));
    pausa->setVisible(true);
}

void NascondiCMBPauseSweep(int32_t larghezzaSalvata) {
    if (XPButton* esegui = scantab::mw::CMBExecuteSweep())
        shell::twips::SetWidth(esegui, larghezzaSalvata);
    if (XPButton* pausa = mw::CMBPauseSweep())
        pausa->setVisible(false);
}

void CMBPauseSweepClick() {
    if (StatoPausaSweep == PausaNessuna)
        StatoPausaSweep = PausaRichiesta;
    else if (StatoPausaSweep == PausaRichiesta)
        StatoPausaSweep = RipresaRichiesta;
}

void CollegaCMBPauseSweep() {
    if (XPButton* pausa = mw::CMBPauseSweep())
        QObject::connect(pausa, &XPButton::Click, pausa, [] { CMBPauseSweepClick(); });
}

void ControllaPausaSweep(float releaseFW, QByteArray& ringBuffer) {
    switch (StatoPausaSweep) {
    case PausaRichiesta:
        Pausa(releaseFW, ringBuffer);
        return;
    case RipresaRichiesta:
        Ripresa(releaseFW, ringBuffer);
        return;
    default:
        ricevitoreInPausa = false;
        return;
    }
}

void ControllaSweepFinito(QByteArray& ringBuffer) {
    const int32_t posizione = rxlink::TrovaSequenza(ringBuffer, MarcatoreFine);
    if (posizione == 0)
        return;
    if (posizione > 1) {
        ringBuffer.truncate(posizione - 1);
    } else {
        AzzeraStream(ringBuffer);
    }
    FlagSweepFinito = True;
}

} // namespace sweep
