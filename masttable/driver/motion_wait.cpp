/*
 * Prepares the mast's polarisation before a run, reads an axis's position and motion state, and
 * computes the mast picture's geometry and icons. Queries go through interroga, which sends,
 * reads, checks the stop conditions and only then parses, repeating while the reply is unusable.
 * The stop conditions are shared flags, partly raised by window events, so the places that run
 * events decide when a stop can be noticed.
 */
#include "masttable/driver/motion_wait.h"

#include "core/globals.h"
#include "link/status_queries.h"
#include "masttable/driver/commands.h"
#include "masttable/driver/device_models.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/driver/reply_numbers.h"
#include "masttable/driver/stop_sequence.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/do_events.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <functional>

namespace masttable {

namespace {

constexpr float AttesaPrimaPolSecondi = 0.5f;
constexpr float AttesaDopoPolSecondi = 2.0f;
constexpr int AttesaBusyMs = 100;

// An unset hook counts as no stop requested.
int16_t stopSweep() {
    const auto& richiesto = rxlink::statusHooks().StopSweepRichiesto;
    return richiesto && richiesto() ? core::True : core::False;
}

int16_t indirizzo(int16_t asse) {
    return core::g::ParComuniRec.IndirizzoGPIB[size_t(asse)];
}

/// The 0.1 s after a busy query: no events run, the stop conditions end it early (they are
/// raised before it, since nothing can raise them while no event runs).
void attesaBusy() {
    // One sleep normally covers the whole 100 ms; the loop only sleeps again if it returned early.
    const platform::Deadline scadenza{std::chrono::milliseconds(AttesaBusyMs)};
    while (!scadenza.expired() && DetInterruzioneMT() != core::True)
        platform::SleepFor(scadenza.remaining());
}

/// The address of the controller that answers for `asse`.
int16_t indirizzoAsse(int16_t asse) {
    return indirizzo(asse == AsseTable ? AsseTable : AsseMast);
}

/// The value `numero` finds in `asse`'s reply to the query `comando` builds (its select made
/// again each time), the query sent again while the reply holds none: the failed reply's
/// retries of the link, then nothing with `FlagErroreDispositivoMT` raised. Nothing at once
/// when a stop condition came meanwhile (a read that kept failing raised one).
std::optional<int16_t>
interroga(int16_t asse, const std::function<QString()>& comando, bool attendi,
          const std::function<std::optional<int16_t>(const QString&)>& numero) {
    // This counter is separate from the one inside LeggiRispostaMT, which counts failed reads.
    // Four unusable replies end the query, after three pauses of 0.5 s.
    int16_t tentativi = 0;
    for (;;) {
        // Calling comando() inside the loop repeats the axis select before each attempt, not just
        // the query text.
        InviaComandoMT(comando(), indirizzoAsse(asse), asse);
        if (attendi)
            attesaBusy();
        const QString risposta = LeggiRispostaMT(asse);
        // Tested before parsing, so that a buffer left by a read that gave up is never taken for a
        // value.
        if (DetInterruzioneMT() == core::True)
            return std::nullopt;
        if (const std::optional<int16_t> valore = numero(risposta))
            return valore;
        qWarning() << "A positioner reply that is no value of axis" << asse << ":"
                   << risposta.left(60);
        if (!RiprovaLetturaMT(tentativi))
            return std::nullopt;
    }
}

} // namespace

std::optional<int16_t> LeggiPosizioneMT(int16_t asse) {
    const Controllore c = ControlloreConfigurato();
    return interroga(
        asse, [asse] { return DetComandoPosizioneMT(asse); }, false,
        [c, asse](const QString& r) { return PosizioneRispostaMT(c, r, asse); });
}

int16_t DetInterruzioneMT() {
    const int16_t condizioni[] = {core::g::AbortRx, stopSweep(), StopMT, PausaMT,
                                  FlagErroreDispositivoMT};
    return std::any_of(std::begin(condizioni), std::end(condizioni),
                       [](int16_t c) { return c == core::True; })
               ? core::True
               : core::False;
}

// Not the plain opposite of DetInterruzioneMT: with PausaMT at 1, which is neither True nor 0,
// both functions return False.
int16_t DetNessunaInterruzioneMT() {
    const int16_t condizioni[] = {core::g::AbortRx, stopSweep(), StopMT, PausaMT,
                                  FlagErroreDispositivoMT};
    return std::all_of(std::begin(condizioni), std::end(condizioni),
                       [](int16_t c) { return c == 0; })
               ? core::True
               : core::False;
}

void AttesaMT(float secondi) {
    // Negative, infinite and NaN times become 0, and the cap of 86400000 ms (24 hours) keeps the
    // conversion to an integer in range. For example, 0.5 gives 500 ms.
    const double ms = std::isfinite(secondi) && secondi > 0 ? double(secondi) * 1000.0 : 0.0;
    const platform::Deadline scadenza{std::chrono::milliseconds(qint64(std::min(ms, 86400000.0)))};
    // Run once before the first test, so even a zero wait handles pending events and sees a stop
    // they raise.
    platform::DoEvents();
    // The stop conditions come with the events that raise them.
    while (DetInterruzioneMT() != core::True && !scadenza.expired()) {
        platform::DoEvents();
        platform::WaitForEvents(scadenza.remaining());
    }
}

void InizDispositivoMT(int16_t /*modello*/, QWidget* finestra) {
    const auto& par = core::g::ParComuniRec;
    // The order matters: a simulated mast is never opened, while a real one is opened even when
    // MastAbilitato is not 1 and only the polarisation step is skipped.
    const bool mastUsabile = SenzaDispositivoMast != core::True &&
                             ApriDispositivoMT(indirizzo(AsseMast), AsseMast) != 0 &&
                             par.MastAbilitato == 1;
    if (mastUsabile) {
        AttesaMT(AttesaPrimaPolSecondi);
        InviaComandoMT(DetComandoLeggiPolMT(), indirizzo(AsseMast), AsseMast);
        const QString risposta = LeggiRispostaMT(AsseMast);
        // Reached both by a stop during the 0.5 s wait, after the query has still been sent, and
        // by a read that gave up. Both axes are marked as stopped before the mast's stop is
        // called.
        if (DetInterruzioneMT() == core::True) {
            FermoMast = core::True;
            FermoTable = core::True;
            FermaAsseMT(AsseMast);
            return;
        }
        const int16_t letta =
            PolarizzazioneDaRispostaMT(ControlloreConfigurato(), NumeroRispostaMT(risposta));
        if (letta != par.Polarizzazione) {
            // Any non-zero setting means horizontal, here and for the icon below.
            const QString comando =
                par.Polarizzazione != 0 ? DetComandoPolOrizMT() : DetComandoPolVertMT();
            InviaComandoMT(comando, indirizzo(AsseMast), AsseMast);
            AttesaMT(AttesaDopoPolSecondi);
        }
    }
    if (finestra != nullptr)
        finestra->setWindowIcon(IconaPolarizzazioneMT(par.Polarizzazione != 0));
}

int16_t AttendiFineMotoMT(int16_t /*modo*/, int16_t asse, QWidget* /*finestra*/) {
    const std::optional<int16_t> posizione = LeggiPosizioneMT(asse);
    // Without a position the busy query is not sent. The 0 returned also means still moving, so a
    // caller must look at the stop conditions to tell the two apart.
    if (!posizione)
        return 0;
    PosLettaMT = *posizione;
    // Events run here so that a stop can be raised before the busy query, whose 0.1 s wait runs
    // none.
    platform::DoEvents();
    const std::optional<int16_t> r = interroga(
        asse, [asse] { return DetComandoBusyMT(asse); }, true, StatoRispostaMT);
    return r ? MotoCompletoDaRispostaMT(ControlloreConfigurato(), *r) : int16_t(0);
}

void DetIntervalloMT(int16_t inferiore, int16_t superiore, int16_t valore, int16_t& risultatoInf,
                     int16_t& risultatoSup) {
    // With the range 100..400, a value of 50 gives 50..400, 450 gives 100..450, and -5 gives
    // 0..400.
    risultatoInf = std::max<int16_t>(std::min(valore, inferiore), 0);
    risultatoSup = std::max(valore, superiore);
}

void DetScalaPictMastMT(int16_t inferiore, int16_t superiore, int16_t valore, float altezzaPicture,
                        float& posizione, float& scala) {
    const float utile = altezzaPicture - 2400;
    const float base = altezzaPicture - 1200;
    // Positions are measured from the top, so they shrink as the height grows. For a picture of
    // 8400 and the range 100..400, the scale is 6000 / 300 = 20 and the value 250 stands at 7200 -
    // 150 * 20 = 4200.
    if (superiore != inferiore) {
        scala = utile / float(superiore - inferiore);
        posizione = base - float(valore - inferiore) * scala;
    } else if (superiore != 0) {
        // An empty range is drawn from 0 instead, which avoids dividing by zero: with both bounds
        // at 200 and the same picture, the scale is 30 and the value 200 stands at 1200.
        scala = utile / float(superiore);
        posizione = base - float(valore) * scala;
    } else {
        // With both bounds at 0 there is nothing to divide by; the value 0 stands at the base.
        scala = utile;
        posizione = base - float(valore) * scala;
    }
}

QIcon IconaPolarizzazioneMT(bool orizzontale) {
    QPixmap immagine(16, 16);
    immagine.fill(Qt::transparent);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.setBrush(QColor(0, 0, 160));
    // The rotation alone would turn the drawing out of the pixmap to the left; the shift by its
    // width brings it back. A point (x, y) lands on (16 - y, x), so (3, 8) becomes (8, 3).
    if (!orizzontale) {
        p.translate(16, 0);
        p.rotate(90);
    }
    // A double arrow along the antenna's elements.
    p.drawLine(QPointF(3, 8), QPointF(13, 8));
    p.drawPolygon(QPolygonF({QPointF(1, 8), QPointF(5, 5), QPointF(5, 11)}));
    p.drawPolygon(QPolygonF({QPointF(15, 8), QPointF(11, 5), QPointF(11, 11)}));
    return QIcon(immagine);
}

} // namespace masttable
