/*
 * Starts the newer receivers' spectrum stream and accepts it once the receiver's report agrees
 * with the settings requested. AttivaAnTQ drives the attempts: each sends the start command
 * through GetVR41ReplyUCTQ, which cuts the parameter line out of the received bytes and leaves the
 * rest for the stream's ring, then DetParaAnLettiTQ compares that line with settings::ParAnTQRec.
 * Those requested values must therefore be filled in before the start. The attempts have no upper
 * limit: they end with a matching report or with AbortRx, which can be raised while the wait
 * processes events.
 */
#include "modes/analyzer_tq_setup.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "graph/analyzer_state.h"
#include "link/analyzer_param.h"
#include "link/error_display.h"
#include "link/exchange.h"
#include "link/measure_points.h"
#include "link/rbw_lists.h"
#include "link/ring_buffer.h"
#include "link/setting_commands.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "modes/analyzer_timing.h"
#include "modes/main_window_controls.h"
#include "modes/stream_input.h"
#include "modes/sweep_header.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"
#include "platform/xp_combo.h"
#include "platform/xp_option.h"
#include "platform/xp_text.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/hold_time_readback.h"
#include "settings/rules/frontend_availability.h"

#include <QTabWidget>
#include <cmath>

namespace modes {

namespace {

using core::False;
using core::True;

/// Quiet retries before the error frame names the failure.
constexpr int TentativiMuti = 3;
/// Points above which the start shows the sweep progress frame.
constexpr int32_t PuntiConProgresso = 100000;
// Serves both as the shortest time-out of a stream start and as the shortest wait that shows a
// countdown bar, so a start from AttivaAnTQ is long enough for one.
constexpr float TimeoutMinimoS = 5.0f;
/// The largest relative difference of a reported frequency from the requested one.
constexpr double ScartoFrequenzaMax = 5e-7;
constexpr int IndiceBarraCountdown = 2;

// The zero test comes first because the reported value is the divisor. The tolerance is relative:
// 50 Hz at 100 MHz, 500 Hz at 1 GHz.
bool stessaFrequenza(double richiestaHz, double riportataHz) {
    return riportataHz != 0.0 && std::fabs(1.0 - richiestaHz / riportataHz) <= ScartoFrequenzaMax;
}

// A field absent from the report does not match, even when the requested text is empty; letter
// case does not count.
bool stessoTesto(const QString& richiesto, const std::optional<QString>& riportato) {
    return riportato && core::Trim(richiesto).toUpper() == core::Trim(*riportato).toUpper();
}

void mostraFrequenza(XPText* box, double hz) {
    if (box)
        box->setText(core::NormalizzaSepDec(core::CStrDbl(hz / 1000000.0)));
}

/// The countdown bar of the wait (a bar of the display-control library, values in seconds):
/// shown from 5 s on, reset each time a whole time-out passed.
class BarraCountdown {
public:
    explicit BarraCountdown(float timeoutS) : timeoutS_(timeoutS) {
        barra_ = mw::PBTimerSweep(IndiceBarraCountdown);
        // A bar already visible is left to whoever showed it: with the pointer dropped, neither
        // aggiorna nor the destructor touches it.
        if (barra_ == nullptr || timeoutS < TimeoutMinimoS || barra_->isVisible()) {
            barra_ = nullptr;
            return;
        }
        barra_->setProperty("ValueMin", 0.0f);
        barra_->setProperty("ValueMax", timeoutS);
        barra_->setProperty("Value", 0.0f);
        barra_->show();
        reset_ = platform::Deadline(SecondiInMs(timeoutS));
    }
    ~BarraCountdown() {
        if (barra_)
            barra_->hide();
    }
    BarraCountdown(const BarraCountdown&) = delete;
    BarraCountdown& operator=(const BarraCountdown&) = delete;

    void aggiorna() {
        if (barra_ == nullptr)
            return;
        // Value holds the seconds left, so it falls from ValueMax towards 0. On expiry it shows 0
        // for one call and the count begins again, because the whole wait may last three
        // time-outs.
        if (reset_.expired()) {
            reset_ = platform::Deadline(SecondiInMs(timeoutS_));
            barra_->setProperty("Value", 0.0f);
        } else {
            const auto rimanenteMs = static_cast<float>(reset_.remaining().count());
            barra_->setProperty("Value", rimanenteMs / 1000.0f);
        }
    }

private:
    float timeoutS_;
    QWidget* barra_ = nullptr;
    platform::Deadline reset_{std::chrono::milliseconds{0}};
};

/// The error frame names the failure; the operator may leave the mode meanwhile, which raises
/// `AbortRx` and ends the retries.
void mostraErrore(QWidget* finestra, const QString& testo) {
    rxlink::VisualizzaErroreRx(finestra, testo, true);
    if (QTabWidget* schede = core::mainwin::SSTabMode())
        schede->setEnabled(true);
}

/// The progress frame of a long stream start, shown while it lasts.
class FrameProgresso {
public:
    explicit FrameProgresso(bool mostra) {
        frame_ = mostra ? mw::FrmPBTriggerSweep() : nullptr;
        if (frame_)
            frame_->show();
    }
    ~FrameProgresso() {
        if (frame_)
            frame_->hide();
    }
    FrameProgresso(const FrameProgresso&) = delete;
    FrameProgresso& operator=(const FrameProgresso&) = delete;

private:
    QWidget* frame_ = nullptr;
};

/// Under "/LOADINPUT" the replay's parameters are taken as the ones requested.
void adottaParametriReplay(const rxlink::ParAnalyzerTQRec& d) {
    // DetParaAnLettiTQ compares these same variables right afterwards, so an adopted field matches
    // itself. The preselector and pulse limiter are not adopted and still have to agree with the
    // request.
    settings::ParAnTQRecType& rich = settings::ParAnTQRec;
    rxlink::AssegnaSePresente(rich.FreqStartHz, d.FreqStartHz);
    rxlink::AssegnaSePresente(rich.FreqStopHz, d.FreqStopHz);
    rxlink::AssegnaSePresente(settings::MascheraDetTQ, d.Campo4);
    rxlink::AssegnaSePresente(rich.BWIF, d.Campo6);
    rxlink::AssegnaSePresente(rich.PreAmp, d.Campo11);
    if (d.NomeBWIF)
        if (XPCombo* bwif = settings::mw::CBXBWIF())
            bwif->setCurrentText(*d.NomeBWIF);
    if (d.Campo4) {
        // Detector codes 1, 2 and 4 are the options 1, 2 and 3.
        const int opzione = *d.Campo4 == 4 ? 3 : *d.Campo4;
        // The option index starts at 0: code 4 becomes option 3 and so index 2.
        if (XPOption* det = settings::mw::OPTDetector(opzione - 1))
            det->setChecked(true);
    }
}

} // namespace

// Gathers bytes until both tokens and a line end have come, searching everything gathered so far
// on each pass, so a token split between two reads is still found.
void GetVR41ReplyUCTQ(float timeoutS, QWidget* finestra, const QString& comando, bool svuota,
                      const QString& token1, const QString& token2, QString& risposta) {
    risposta.clear();
    // The purge must come before the command is written; later it could drop the start of the
    // reply.
    if (svuota)
        rxlink::SvuotaBufferRx();
    // This only reports bytes still waiting to go out on link type 0; the command is written
    // afterwards all the same.
    if (core::g::ParStandRec.LinkTypeRx == 0 && rxlink::ByteInUscitaCOM() > 0)
        platform::dialogs().MsgBox(QStringLiteral("Un recoverable comm port ") +
                                       core::StrInt(core::g::ParStandRec.PortaCOM),
                                   platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                   core::g::TitoloProgramma, finestra);
    BarraCountdown barra(timeoutS);
    QString scritto = comando;
    rxlink::ScriviComandoRx(scritto);
    // This deadline starts again with each batch of bytes, the total one does not. With a time-out
    // of 5 s a silent receiver ends the wait after 5 s, and one that keeps sending without
    // completing the reply after 15 s.
    platform::Deadline senzaByte(SecondiInMs(timeoutS));
    const platform::Deadline totale(SecondiInMs(3.0f * timeoutS));
    const QByteArray t1 = token1.toLatin1();
    const QByteArray t2 = token2.toLatin1();
    QByteArray raccolti;
    for (;;) {
        barra.aggiorna();
        platform::DoEvents();
        bool arrivati = false;
        if (const int32_t n = rxlink::ByteDisponibiliRx(); n > 0) {
            const QByteArray dati = rxlink::LeggiByteRx(n);
            arrivati = !dati.isEmpty();
            raccolti += dati;
            rxlink::AccodaLogRispostaRx(dati);
            senzaByte = platform::Deadline(SecondiInMs(timeoutS));
        }
        // The order is binding: the second token counts only behind the first, and the CR LF only
        // behind the second. Until all three are there the bytes stay gathered and the loop goes
        // on.
        if (const qsizetype p1 = raccolti.indexOf(t1); p1 >= 0) {
            const QByteArray dopo1 = raccolti.mid(p1 + t1.size());
            if (const qsizetype p2 = dopo1.indexOf(t2); p2 >= 0) {
                const QByteArray riga = dopo1.mid(p2);
                if (const qsizetype fine = riga.indexOf("\r\n"); fine >= 0) {
                    // The line was cut at the start of the second token, so the reply still begins
                    // with it.
                    risposta = rxlink::ByteInStringa(riga.left(fine));
                    // The stream's first bytes came with the reply: they open the ring.
                    rxlink::ByteInizialiStreamRx = riga.mid(fine + 2);
                    return;
                }
            }
        }
        // Tested after the search, so a reply completed by the last read is taken even if a
        // deadline has just passed.
        if (totale.expired() || senzaByte.expired()) {
            risposta = rxlink::RispostaErroreRx;
            return;
        }
        // Only a pass without new bytes waits, with the nearer deadline as its limit; after a read
        // the next pass looks for more at once.
        if (!arrivati)
            AttendiStream(std::min(totale.remaining(), senzaByte.remaining()));
    }
}

// The checks run in a fixed order and return at the first mismatch. The frequency boxes and the
// hold time may then already show the receiver's values, while the header state is written only
// after the last check.
void DetParaAnLettiTQ(const QString& risposta, QString& errore, int32_t& punti) {
    const rxlink::ParAnalyzerTQRec d = rxlink::DecodificaParAnalyzerTQ(risposta);
    punti = d.NumeroPunti.value_or(0);
    // Must run before the comparison, which reads the values adopted here.
    if (core::SwitchPresente(QStringLiteral("/LOADINPUT")))
        adottaParametriReplay(d);
    const settings::ParAnTQRecType& rich = settings::ParAnTQRec;
    errore.clear();
    if (!d.FreqStartHz || !stessaFrequenza(rich.FreqStartHz, *d.FreqStartHz)) {
        errore = QStringLiteral("F Start TQ");
        return;
    }
    mostraFrequenza(settings::mw::TextFreqStart(), *d.FreqStartHz);
    if (!d.FreqStopHz || !stessaFrequenza(rich.FreqStopHz, *d.FreqStopHz)) {
        errore = QStringLiteral("F Stop TQ");
        return;
    }
    mostraFrequenza(settings::mw::TextFreqStop(), *d.FreqStopHz);
    if (!d.Campo4 || *d.Campo4 != settings::MascheraDetTQ) {
        errore = QStringLiteral("ID Det TQ");
        return;
    }
    // The hold time is not compared: the receiver's own value is taken over and cannot fail the
    // start. The box shows it in milliseconds with one decimal, so 0.02 s appears as 20.
    if (d.Campo5) {
        // The hold time the receiver uses, in seconds: the Analyzer's read-back takes it.
        settings::HoldTimeRiportatoTQ = static_cast<float>(*d.Campo5);
        if (XPText* hold = settings::mw::TBHoldTimeAn())
            hold->setText(core::NormalizzaSepDec(
                core::StrDbl(core::RoundDecimals(static_cast<double>(*d.Campo5) * 1000.0, 1))));
    }
    if (!d.Campo6 || *d.Campo6 != rich.BWIF) {
        errore = QStringLiteral("RBW TQ");
        return;
    }
    if (!stessoTesto(rich.PreAmp, d.Campo11)) {
        errore = QStringLiteral("Preamplifier TQ");
        return;
    }
    XPOption* presel = settings::mw::OptPresel();
    // In this branch field 12 is not compared, so a receiver without a preselector does not fail
    // the start; the request and the option are changed to suit.
    if (d.Campo12 && d.Campo12->contains(QStringLiteral("***"))) {
        // The receiver has no preselector.
        settings::PreselNonDisponibile = True;
        settings::ParAnTQRec.Presel = rxlink::ParolaOnOffRx(0).value_or(QString());
        if (presel) {
            presel->setChecked(false);
            presel->setEnabled(false);
        }
    } else {
        if (presel)
            presel->setEnabled(true);
        if (!stessoTesto(rich.Presel, d.Campo12)) {
            errore = QStringLiteral("Preselector TQ");
            return;
        }
    }
    if (!stessoTesto(rich.PulseLim, d.Campo13)) {
        errore = QStringLiteral("Pulse limiter TQ");
        return;
    }
    // Both frequencies hold a value here, since an absent one has returned above. The header state
    // is in MHz, and a missing step becomes 0.
    graph::FreqStartHdrAn = static_cast<float>(*d.FreqStartHz / 1000000.0);
    graph::FreqStopHdrAn = static_cast<float>(*d.FreqStopHz / 1000000.0);
    graph::StepHdrAn = d.Campo3.value_or(0.0) / 1000000.0;
    FormattaSSSSweep();
}

// Silent exchanges and mismatches are counted apart. A reply sets the silent count back to 0,
// while the mismatches add up over the whole call.
void AttivaAnTQ(QWidget* finestra, int32_t& risultato) {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    const float passo = rxlink::CalcolaStepDaTestoRBW(rxlink::ListaRBWRx.value(par.IndiceBWIF));
    // An unknown bandwidth that yields no positive step counts as 0 points, which avoids the
    // division and leaves the shortest time-out.
    const int32_t punti =
        passo > 0.0f ? core::CLngOr((par.FreqStopAn - par.FreqStartAn) / passo, 0) : 0;
    // 5 s for each 100000 points: 300000 points wait 15 s, while 40000 would give 2 s and are
    // raised to 5 s.
    const float timeoutS = std::max(static_cast<float>(punti) * 5.0f / 100000.0f, TimeoutMinimoS);
    int erroriScambio = 0;
    int erroriParametri = 0;
    for (;;) {
        QString risposta;
        {
            // The inner block limits the frame's life to the exchange, so it is hidden again
            // before the reply is judged or an error is shown.
            const FrameProgresso progresso(punti > PuntiConProgresso);
            GetVR41ReplyUCTQ(timeoutS, finestra, QStringLiteral("#SANR*"), true,
                             QStringLiteral("#TQ&ANR=OK*"), QStringLiteral("#TQ&ANH"), risposta);
        }
        // Tested before the reply is looked at, so an abort wins even over a good one. It takes
        // effect when the running exchange returns.
        if (core::g::AbortRx == True) {
            rxlink::VisualizzaErroreRx(finestra, QStringLiteral("---"), false);
            risultato = -1;
            return;
        }
        if (risposta == rxlink::RispostaErroreRx) {
            // The count rises before the test, so failures 1 to 3 stay quiet and the fourth is the
            // first to be shown.
            if (++erroriScambio > TentativiMuti)
                mostraErrore(finestra, QStringLiteral("Enter An. Mode TQ"));
            continue;
        }
        erroriScambio = 0;
        QString errore;
        int32_t conteggio = 0;
        DetParaAnLettiTQ(risposta, errore, conteggio);
        if (!errore.isEmpty()) {
            if (++erroriParametri > TentativiMuti)
                mostraErrore(finestra, errore);
            continue;
        }
        rxlink::VisualizzaErroreRx(finestra, QStringLiteral("---"), false);
        risultato = conteggio;
        return;
    }
}

} // namespace modes
