/*
 * Stores limit and factor points and names in the receiver, stops its sweep and reads its list of
 * limits. The store and stop commands go through `InviaComandoMemRx`, which writes, waits for one
 * line and retries; their two checking functions then judge that line by a pair of tokens and tell
 * the operator of a failure. `ContaConfermeCFW` instead gathers a run of acknowledgements and
 * counts them. These waits share one receive buffer and one traffic log and run the event loop, so
 * two exchanges must not overlap.
 */
#include "tables/receiver_limits.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/command_names.h"
#include "link/exchange.h"
#include "link/ring_buffer.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "link/waits.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace tables {

namespace {

using namespace std::chrono_literals;

// Used in two ways: the time for one whole reply line in `InviaComandoMemRx`, and the silence that
// ends the collection in `ContaConfermeCFW`.
constexpr auto AttesaRigaMem = 300ms;
// Retries after the first write, so a command goes out at most four times.
constexpr int MaxTentativiMem = 3;
constexpr auto AttesaMassimaConferme = 10s;

const QString TipoLimite = QStringLiteral("Limit");
const QString TipoFattore = QStringLiteral("Conversion Factor");

// Both tokens may stand anywhere in the line and in either order; letter case counts.
bool containsToken(const QString& risposta, const std::array<QString, 2>& token) {
    return risposta.contains(token[0]) && risposta.contains(token[1]);
}

// A serial port whose output never drains is reported; the command is written anyway.
void ControllaCodaUscita() {
    if (rxlink::ByteInUscitaCOM() > 0)
        platform::dialogs().MsgBox(QStringLiteral("Un recoverable comm port ") +
                                       core::StrInt(core::g::ParStandRec.PortaCOM),
                                   platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                   core::g::TitoloProgramma);
}

QByteArray readArrived() {
    const int32_t n = rxlink::ByteDisponibiliRx();
    return n > 0 ? rxlink::LeggiByteRx(n) : QByteArray();
}

} // namespace

// Gives the first line that holds both tokens. After the last attempt it gives whatever line came,
// even without the tokens, or `RispostaErroreRx` on a timeout, so callers must test the tokens
// again.
QString InviaComandoMemRx(const QString& comando, const std::array<QString, 2>& token) {
    int tentativi = 0;
    for (;;) {
        // Cleared before every write, or a late answer to the previous attempt could be taken for
        // the answer to this one.
        rxlink::SvuotaBufferRx();
        ControllaCodaUscita();
        QString daScrivere = comando;
        rxlink::ScriviComandoRx(daScrivere);
        QByteArray ricevuti;
        qsizetype fineRiga = -1;
        // Runs for the whole line and is not renewed by arriving bytes, so a reply that trickles
        // in too slowly also counts as a timeout.
        const platform::Deadline scadenza(AttesaRigaMem);
        while (fineRiga < 0 && !scadenza.expired()) {
            platform::DoEvents();
            const QByteArray blocco = readArrived();
            if (blocco.isEmpty()) {
                platform::PollPause();
                continue;
            }
            ricevuti += blocco;
            rxlink::AccodaLogRispostaRx(ricevuti);
            // Searched in everything received so far, because the CR and LF may arrive in
            // different blocks.
            fineRiga = ricevuti.indexOf("\r\n");
        }
        if (fineRiga >= 0) {
            rxlink::ScriviLogRispostaRx(false);
            // Keeps the CR and drops the LF: in "LIW=OK\r\n" the end is found at 6 and seven
            // characters are kept. Anything after the first line is ignored.
            const QString riga = rxlink::ByteInStringa(ricevuti.left(fineRiga + 1));
            if (containsToken(riga, token) || tentativi >= MaxTentativiMem)
                return riga;
        } else {
            rxlink::AccodaLogRispostaRx(ricevuti + "[T.O.]");
            rxlink::ScriviLogRispostaRx(false);
            if (tentativi >= MaxTentativiMem)
                return rxlink::RispostaErroreRx;
        }
        ++tentativi;
    }
}

// `mostraMessaggio` silences only the success message; a failure is reported in any case. `nome`,
// `numero` and `tipo` serve the messages alone and do not alter the command.
bool ControllaMemorizzazioneRx(const QString& comando, const std::array<QString, 2>& token,
                               const QString& nome, int16_t numero, bool mostraMessaggio,
                               const QString& tipo) {
    const QString risposta = InviaComandoMemRx(comando, token);
    if (risposta != rxlink::RispostaErroreRx && containsToken(risposta, token)) {
        if (mostraMessaggio)
            platform::dialogs().MsgBox(
                tipo + QLatin1Char(' ') + nome + QLatin1Char('\r') +
                    QStringLiteral("Successfully stored as ") + core::StrInt(numero),
                platform::MsgButtons::OK, platform::MsgIcon::Information, core::g::TitoloProgramma);
        return true;
    }
    platform::dialogs().MsgBox(
        QStringLiteral("Could not store") + QLatin1Char('\r') + tipo + QLatin1Char(' ') + nome,
        platform::MsgButtons::OK, platform::MsgIcon::Exclamation, core::g::TitoloProgramma);
    return false;
}

// Differs from the store check in staying quiet on success; `titolo` appears only in the error
// message.
bool ControllaRispostaStopRx(const QString& comando, const std::array<QString, 2>& token,
                             const QString& titolo) {
    const QString risposta = InviaComandoMemRx(comando, token);
    if (risposta != rxlink::RispostaErroreRx && containsToken(risposta, token))
        return true;
    platform::dialogs().MsgBox(QStringLiteral("Error Set ") + titolo, platform::MsgButtons::OK,
                               platform::MsgIcon::Exclamation, core::g::TitoloProgramma);
    return false;
}

bool InviaPuntoLimRx(const QString& punto, bool mostraMessaggio) {
    return ControllaMemorizzazioneRx(QStringLiteral("#SLIW") + punto + QLatin1Char('*'),
                                     {QStringLiteral("LIW"), QStringLiteral("OK")}, QString(), 0,
                                     mostraMessaggio, TipoLimite);
}

bool InviaPuntoFacRx(const QString& punto, bool mostraMessaggio) {
    return ControllaMemorizzazioneRx(QStringLiteral("#SCFW") + punto + QLatin1Char('*'),
                                     {QStringLiteral("CFW"), QStringLiteral("OK")}, QString(), 0,
                                     mostraMessaggio, TipoFattore);
}

// The filtered name is both sent and shown, so the message names the limit as the receiver was
// given it.
bool InviaNomeLimRx(int16_t numero, const QString& nome, bool mostraMessaggio) {
    const QString filtrato = rxlink::FiltraNomeComandoRx(nome);
    return ControllaMemorizzazioneRx(QStringLiteral("#SLIC ") + core::StrInt(numero) +
                                         QLatin1Char(',') + filtrato + QLatin1Char('*'),
                                     {QStringLiteral("LIC"), QStringLiteral("OK")}, filtrato,
                                     numero, mostraMessaggio, TipoLimite);
}

bool InviaNomeFacRx(int16_t numero, const QString& nome, bool mostraMessaggio) {
    const QString filtrato = rxlink::FiltraNomeComandoRx(nome);
    return ControllaMemorizzazioneRx(QStringLiteral("#SCFE ") + core::StrInt(numero) +
                                         QLatin1Char(',') + filtrato + QLatin1Char('*'),
                                     {QStringLiteral("CFE"), QStringLiteral("OK")}, filtrato,
                                     numero, mostraMessaggio, TipoFattore);
}

// The TQ60 and TQ70 models take another stop command, and their reply is matched with its "TQ"
// prefix included.
bool FermaSweepRx() {
    const QString titolo = QStringLiteral("Stop Sweep");
    if (core::g::IdentitaRxRec.ModelloTQ60 == core::True ||
        core::g::IdentitaRxRec.ModelloTQ70 == core::True)
        return ControllaRispostaStopRx(QStringLiteral("#&SAO*"),
                                       {QStringLiteral("TQ&SAO"), QStringLiteral("OK")}, titolo);
    return ControllaRispostaStopRx(QStringLiteral("#SSTP*"),
                                   {QStringLiteral("STP"), QStringLiteral("OK")}, titolo);
}

void DisattivaFacRx(QWidget* window) {
    rxlink::InviaComandoSetRx(window, QStringLiteral("#SCFA -1*"),
                              QStringLiteral("Disabling conv factor"),
                              {QStringLiteral("CFA"), QStringLiteral("OK")}, true);
}

// True means that the receiver answered, not that the list changed: a reply without usable entries
// keeps the previous one.
bool LeggiElencoLimitiRx(QWidget* window) {
    for (;;) {
        const QString risposta = rxlink::InviaComandoRx(window, rxlink::TimeOutStandardRx,
                                                        QStringLiteral("#?LIN*"), true);
        if (risposta != rxlink::RispostaErroreRx) {
            CompilaElencoLimitiRx(risposta);
            return true;
        }
        const platform::MsgResult scelta = platform::dialogs().MsgBox(
            QStringLiteral("VR41 does not RESPOND ") + QStringLiteral("Read Limit TQ"),
            platform::MsgButtons::RetryCancel, platform::MsgIcon::Exclamation,
            core::g::TitoloProgramma, window);
        if (scelta != platform::MsgResult::Retry)
            return false;
    }
}

// Parses entries of number, comma and name, each closed by a semicolon: "LIN=1,AAA;2,BBB;" gives
// numbers 1 and 2 with names AAA and BBB. Text after the last semicolon is dropped.
void CompilaElencoLimitiRx(const QString& risposta) {
    const qsizetype marcatore = risposta.indexOf(QStringLiteral("LIN="));
    if (marcatore < 0)
        return;
    QString resto = risposta.mid(marcatore + 4);
    ElencoLimitiRxRec elenco;
    for (;;) {
        const qsizetype fine = resto.indexOf(QLatin1Char(';'));
        if (fine < 0)
            break;
        const QString voce = resto.left(fine).trimmed();
        resto = resto.mid(fine + 1);
        const qsizetype virgola = voce.indexOf(QLatin1Char(','));
        // Skipping the entry whole keeps `numeri` and `nomi` the same length, so one index serves
        // both.
        if (virgola < 0)
            continue;
        elenco.numeri.append(core::CIntOr(core::RoundHalfEven(core::Val(voce.left(virgola))), 0));
        // Split at the first comma only, so a name may itself contain commas.
        elenco.nomi.append(voce.mid(virgola + 1).trimmed());
    }
    if (!elenco.nomi.isEmpty())
        core::g::ElencoLimitiRx = elenco;
}

// Returns the number of acknowledgements found, or -1 when the stream was too long or did not
// pause in time. It does not compare the count with `scritti`; that is left to the caller.
int16_t ContaConfermeCFW(int16_t scritti) {
    ControllaCodaUscita();
    // Eight bytes long, so 20 written points allow (20 + 8) * 8 = 224 bytes before the collection
    // is given up.
    const QByteArray conferma = "CFW=OK\r\n";
    // Far more bytes than the acknowledgements of every point, or a stream that never pauses,
    // cannot be a count: the store fails instead of holding the sweep start for ever.
    const qsizetype massimoByte = (qsizetype(std::max<int16_t>(scritti, 0)) + 8) * conferma.size();
    const platform::Deadline limite(AttesaMassimaConferme);
    QByteArray ricevuti;
    auto scadenza = std::make_unique<platform::Deadline>(AttesaRigaMem);
    bool troppi = false;
    while (!scadenza->expired() && !limite.expired()) {
        platform::DoEvents();
        const QByteArray blocco = readArrived();
        if (blocco.isEmpty()) {
            platform::PollPause();
            continue;
        }
        ricevuti += blocco;
        if ((troppi = ricevuti.size() > massimoByte))
            break;
        rxlink::Delay(0.3f);
        // Started anew after the delay, so that only silence following it counts; `limite` still
        // bounds the total.
        scadenza = std::make_unique<platform::Deadline>(AttesaRigaMem);
    }
    rxlink::AccodaLogRispostaRx(ricevuti);
    rxlink::ScriviLogRispostaRx(false);
    // A silence deadline still running here means that the overall limit ended the loop while
    // bytes were arriving.
    if (troppi || !scadenza->expired())
        return -1;
    int16_t conteggio = 0;
    for (qsizetype p = ricevuti.indexOf(conferma); p >= 0; p = ricevuti.indexOf(conferma, p + 1))
        ++conteggio;
    return conteggio;
}

// Builds index, frequency and level as one text, the level turned from hundredths into whole
// units: point 1 at 30 MHz with level 4000 becomes "1,30000e3;40".
QString TestoPuntoLimFac(int indice, float freqHz, int16_t livello) {
    // From exactly 1 GHz the frequency is written in MHz with "e6", below that in kHz with "e3":
    // 1.5 GHz gives "1500e6".
    const QString freq = freqHz >= 1.0e9f
                             ? core::CStrDbl(double(freqHz) / 1.0e6) + QStringLiteral("e6")
                             : core::CStrSngDaDbl(double(freqHz) / 1000.0) + QStringLiteral("e3");
    return core::StrInt(indice) + QLatin1Char(',') + freq + QLatin1Char(';') +
           core::CStrDbl(double(livello) / 100.0);
}

} // namespace tables
