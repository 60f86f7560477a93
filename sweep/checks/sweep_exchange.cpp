#include "sweep/checks/sweep_exchange.h"

#include "core/globals.h"
#include "core/name_checks.h"
#include "link/error_display.h"
#include "link/measure_points.h"
#include "link/ring_buffer.h"
#include "link/settings_readback.h"
#include "link/transport.h"
#include "link/waits.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/do_events.h"
#include "scantab/main_window_controls.h"
#include "sweep/main_window_controls.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace sweep {

namespace {

using namespace std::chrono_literals;

const QString TestoSweep = QStringLiteral("set Sweep");
const QString TestoStep = QStringLiteral("set step freq.");
constexpr std::chrono::milliseconds AttesaRisposta = 1000ms;
/// One read never takes more than this: a receiver that floods cannot grow the buffer much
/// before the collection stops.
constexpr int32_t MaxByteLettura = 65536;
constexpr int16_t FallimentiSilenziosi = 3;

bool VarianteF() {
    return core::g::IdentitaRxRec.VarianteF != core::False;
}

void AbilitaPulsanti() {
    if (XPButton* esegui = scantab::mw::CMBExecuteSweep())
        esegui->setEnabled(true);
    if (XPButton* pausa = mw::CMBPauseSweep())
        pausa->setEnabled(true);
}

/// Enough has come: 32 bytes, or on an F-variant the accepted line and the whole step block
/// behind it (a block split over reads must not become a resend).
bool RaccoltaCompleta(const QByteArray& buffer) {
    if (VarianteF()) {
        const qsizetype ok = buffer.indexOf("SFD=OK\r\n");
        if (ok >= 0)
            return buffer.size() - (ok + 8) >= ByteHeaderSFD;
    }
    return buffer.size() >= ByteHeaderSFD;
}

void Raccogli(QByteArray& buffer) {
    const platform::Deadline scadenza(AttesaRisposta);
    for (;;) {
        platform::DoEvents();
        const int32_t attesi = rxlink::ByteDisponibiliRx();
        if (attesi > 0)
            buffer += rxlink::LeggiByteRx(std::min(attesi, MaxByteLettura));
        // The deadline ends the collection even while bytes keep coming: a receiver that
        // never stops sending must not hold the run here.
        if (scadenza.expired() || RaccoltaCompleta(buffer))
            return;
        if (attesi <= 0) {
            rxlink::DelayTQ(0.05f);
            platform::PollPause();
        }
    }
}

int16_t ContaFallimento(QWidget* window, const QString& testo) {
    if (core::g::AbortRx != core::False) {
        rxlink::VisualizzaErroreRx(window, QString(), false);
        return SweepFermato;
    }
    if (ContaErroriSFD < FallimentiSilenziosi) {
        ++ContaErroriSFD;
        return SweepDaRinviare;
    }
    rxlink::VisualizzaErroreRx(window, testo, true);
    return SweepDaRinviare;
}

double StepRiportatoMHz(float stepHz) {
    const int decimali = stepHz < 10 ? 10 : stepHz < 100 ? 9 : 8;
    const double scala = std::pow(10.0, decimali);
    return std::round(double(stepHz) / 1e6 * scala) / scala;
}

/// A step the run can size its arrays with.
bool StepUsabile(float stepHz, const ParArraySweepRec& par) {
    if (!std::isfinite(stepHz) || stepHz <= 0)
        return false;
    const double punti = (par.FreqStop - par.FreqStart) / (double(stepHz) / 1e6);
    return std::isfinite(punti) && punti <= double(rxlink::DetNumMaxPuntiMeasure());
}

/// The F-variant's step block; the buffer keeps what follows it.
int16_t ControllaStepRiportato(QByteArray& buffer, QWidget* window, ParArraySweepRec& par) {
    if (buffer.size() < ByteHeaderSFD) {
        AzzeraStream(buffer);
        return ContaFallimento(window, TestoStep);
    }
    const float s = rxlink::Str2Flt(buffer.first(4));
    if (!StepUsabile(s, par))
        return ContaFallimento(window, TestoStep);
    if (par.IndiceRiga >= 0 && par.IndiceRiga < int16_t(StepRxRiga.size())) {
        float& primo = StepRxRiga[size_t(par.IndiceRiga)];
        if (primo == 0)
            primo = s;
        else if (s != primo)
            return ContaFallimento(window, TestoStep);
    }
    buffer.remove(0, ByteHeaderSFD);
    rxlink::VisualizzaErroreRx(window, QString(), false);
    const double step = StepRiportatoMHz(s);
    if (step == par.Step)
        return SweepAccettato;
    par.Step = step;
    if (runCalls().InizArraySweep)
        runCalls().InizArraySweep(par);
    return SweepAccettato;
}

} // namespace

void AzzeraStream(QByteArray& buffer) {
    rxlink::AzzeraSincSweep();
    rxlink::RingBufferRxRec& ring = rxlink::RingBufferRx;
    ring.IndiceScritturaRx = 0;
    ring.IndiceLetturaRx = 0;
    ring.GiroScritturaRx = 0;
    ring.GiroLetturaRx = 0;
    ring.BufferGiratoRx = 0;
    buffer.clear();
}

QString TestoErroreSFD(int64_t numero) {
    switch (numero) {
    case 1:
        return QStringLiteral("set start or stop freq.");
    case 2:
        return TestoStep;
    case 3:
        return QStringLiteral("set detector");
    case 4:
        return QStringLiteral("set Hold Time");
    case 5:
        return QStringLiteral("set RBW");
    case 6:
        return QStringLiteral("set MinAtt");
    case 7:
        return QStringLiteral("set Preamp.");
    case 8:
        return QStringLiteral("set Presel.");
    case 103:
        return QStringLiteral("set Radiated");
    default:
        return TestoSweep;
    }
}

int64_t NumeroErroreSFD(const QString& risposta) {
    const qsizetype at = risposta.indexOf(QStringLiteral("SFD=ERR"));
    if (at < 0)
        return 0;
    const QString resto = risposta.mid(at + 7).trimmed();
    qsizetype i = 0;
    const bool negativo = i < resto.size() && resto[i] == u'-';
    if (negativo || (i < resto.size() && resto[i] == u'+'))
        ++i;
    // Saturated: a number of any length stays a number, and none beyond this is known.
    constexpr int64_t Tetto = 1'000'000'000;
    int64_t numero = 0;
    for (; i < resto.size() && resto[i].isDigit() && resto[i].unicode() < 128; ++i)
        numero = std::min(Tetto, numero * 10 + (resto[i].unicode() - u'0'));
    return negativo ? -numero : numero;
}

int16_t ControllaImpostazioneSweep(QByteArray& buffer, QWidget* window, bool attesaAck,
                                   ParArraySweepRec& par) {
    if (!attesaAck) {
        ContaErroriSFD = 0;
        return SweepAccettato;
    }
    AbilitaPulsanti();
    Raccogli(buffer);

    if (!buffer.contains("\r\n")) {
        // A short piece may be a reply still on its way; a full read without a line end is
        // not a reply at all (noise, or a stream that never stops) and counts as a failure.
        if (buffer.size() < ByteHeaderSFD)
            return SweepDaRinviare;
        return ContaFallimento(window, TestoSweep);
    }

    QString risposta = rxlink::ByteInStringa(buffer);
    const int32_t posOK = rxlink::TrovaSequenza(buffer, QStringLiteral("SFD=OK"));
    const bool rifiuto = !risposta.contains(QStringLiteral("OK")) ||
                         !risposta.contains(QStringLiteral("SFD")) ||
                         risposta.contains(QStringLiteral("SFD=ERR")) || posOK == 0;
    if (rifiuto) {
        const QString testo = TestoErroreSFD(NumeroErroreSFD(risposta));
        core::SostituisciPrimoConSpazio(risposta, QStringLiteral("\r"));
        core::SostituisciPrimoConSpazio(risposta, QStringLiteral("\n"));
        return ContaFallimento(window, testo + QStringLiteral("\r") + risposta);
    }

    buffer.remove(0, std::min<qsizetype>(buffer.size(), posOK - 1 + 8));
    if (buffer.isEmpty()) {
        AzzeraStream(buffer);
        const int16_t frontEnd = core::g::IdentitaRxRec.FrontEnd;
        if (VarianteF() && (frontEnd == 2 || frontEnd == 3))
            return ContaFallimento(window, TestoSweep);
    }
    if (!VarianteF()) {
        rxlink::VisualizzaErroreRx(window, QString(), false);
        return SweepAccettato;
    }
    return ControllaStepRiportato(buffer, window, par);
}

} // namespace sweep
