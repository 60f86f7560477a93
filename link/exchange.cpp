#include "link/exchange.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/error_display.h"
#include "link/ring_buffer.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "link/waits.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"

#include <QWidget>
#include <algorithm>

namespace rxlink {

namespace {

const QString FineRiga = QStringLiteral("\r\n");

/// Every try after the fourth send shows the error frame.
constexpr int16_t RitentativiPrimaDelFrame = 3;

/// The binary and token exchanges wait this long after the last byte that arrived.
constexpr std::chrono::milliseconds SilenzioBin{300};
constexpr std::chrono::milliseconds SilenzioToken{3000};

constexpr SecondiRx TimeOutS3PRR{5.0f};

/// The longest block between two looks at the operator's leaving a failed exchange.
constexpr std::chrono::milliseconds AttesaAbbandono{100};

std::chrono::milliseconds inMs(SecondiRx s) {
    return std::chrono::round<std::chrono::milliseconds>(s);
}

/// Appends what is waiting; false when nothing arrived. At most `limite` bytes are kept (the
/// rest is read and dropped), so a receiver that never stops cannot grow the array.
bool leggiInCoda(QByteArray& ricevuti, qsizetype limite = -1) {
    const int32_t n = ByteDisponibiliRx();
    if (n <= 0)
        return false;
    const QByteArray chunk = LeggiByteRx(n);
    if (chunk.isEmpty())
        return false;
    if (limite < 0)
        ricevuti.append(chunk);
    else if (ricevuti.size() < limite)
        ricevuti.append(chunk.left(limite - ricevuti.size()));
    return true;
}

/// Where a search for a pattern of `lunghezza` bytes resumes after new bytes were appended to
/// an array of `primaDimensione` bytes: only a match that reaches into the new bytes is new.
int32_t ripresaRicerca(qsizetype primaDimensione, qsizetype lunghezza) {
    return static_cast<int32_t>(std::max<qsizetype>(0, primaDimensione - lunghezza + 1));
}

/// On a serial link, bytes still queued for output mean the port is stuck; the command is
/// sent anyway.
void avvisaCodaUscita(QWidget* window) {
    if (core::g::ParStandRec.LinkTypeRx != 0)
        return;
    if (ByteInUscitaCOM() > 0)
        platform::dialogs().MsgBox(QStringLiteral("Un recoverable comm port ") +
                                       core::StrInt(core::g::ParStandRec.PortaCOM),
                                   platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                   core::g::TitoloProgramma, window);
}

std::optional<QString> rispostaLocale(const QString& comando) {
    if (core::g::IdentitaRxRec.ModelloLT52 == core::False || !CercaRispostaLT52)
        return std::nullopt;
    QString risposta = CercaRispostaLT52(comando);
    if (risposta.isEmpty())
        return std::nullopt;
    return risposta;
}

/// The transport rewrites its argument with the OEM prefix: the caller's text stays plain.
void scrivi(const QString& comando) {
    QString daScrivere = comando;
    ScriviComandoRx(daScrivere);
}

/// Sets up a query: purge, the serial queue check, the LT52's local answer, the write.
std::optional<QString> avviaQuery(QWidget* window, const QString& comando, bool svuotaPrima) {
    if (svuotaPrima)
        SvuotaBufferRx();
    avvisaCodaUscita(window);
    if (auto locale = rispostaLocale(comando))
        return locale;
    scrivi(comando);
    return std::nullopt;
}

/// The operator must be able to leave the mode (which raises `AbortRx`) while a setting is
/// being repeated.
void abilitaTabModi() {
    if (QTabWidget* tabs = core::mainwin::SSTabMode())
        tabs->setEnabled(true);
}

/// The operator changed the Analyzer start, stop or IF bandwidth after the block was sent.
bool bloccoAFDSuperato() {
    const auto& par = core::g::ParComuniRec;
    return par.FreqStartAn * 1000000.0 != UltimoBloccoAFD.FreqStartHz ||
           par.FreqStopAn * 1000000.0 != UltimoBloccoAFD.FreqStopHz ||
           par.IndiceBWIF != UltimoBloccoAFD.BWIF;
}

bool abortito() {
    return core::g::AbortRx != core::False;
}

/// The mode was left (a tab click during the retries closes it and the link): nothing more
/// may read or write the closed port, nor reopen it by a write.
bool modeLeftWithLinkClosed() {
    return abortito() && LinkClosedByProgram();
}

} // namespace

QString InviaComandoRx(QWidget* window, SecondiRx timeOut, const QString& comando,
                       bool svuotaPrima) {
    if (modeLeftWithLinkClosed())
        return RispostaErroreRx;
    if (auto locale = avviaQuery(window, comando, svuotaPrima))
        return *locale;
    QByteArray ricevuti;
    const platform::Deadline scadenza(inMs(timeOut));
    for (;;) {
        platform::DoEvents();
        if (modeLeftWithLinkClosed()) {
            ScriviLogRispostaRx(false);
            return RispostaErroreRx;
        }
        const qsizetype prima = ricevuti.size();
        const bool arrivati = leggiInCoda(ricevuti);
        const bool fine = TrovaSequenzaDa(ripresaRicerca(prima, 2), ricevuti, FineRiga) > 0;
        AccodaLogRispostaRx(ricevuti);
        if (fine) {
            ScriviLogRispostaRx(false);
            return ByteInStringa(ricevuti);
        }
        if (scadenza.expired()) {
            ScriviLogRispostaRx(false);
            return RispostaErroreRx;
        }
        if (!arrivati)
            AttendiByteRx(scadenza.remaining());
    }
}

QString InviaComandoRxDueRighe(QWidget* window, SecondiRx timeOut, const QString& comando,
                               bool svuotaPrima) {
    if (modeLeftWithLinkClosed())
        return RispostaErroreRx;
    if (auto locale = avviaQuery(window, comando, svuotaPrima))
        return *locale;
    QByteArray ricevuti;
    const platform::Deadline scadenza(inMs(timeOut));
    for (;;) {
        platform::DoEvents();
        if (modeLeftWithLinkClosed())
            return RispostaErroreRx;
        const bool arrivati = leggiInCoda(ricevuti);
        AccodaLogRispostaRx(ricevuti);
        // The second search starts at the first line end's LF, so it finds the next CR LF.
        const int32_t prima = TrovaSequenza(ricevuti, FineRiga);
        if (prima > 0) {
            const int32_t seconda = TrovaSequenzaDa(prima, ricevuti, FineRiga);
            if (seconda > 0)
                return ByteInStringa(ricevuti.left(seconda));
        }
        if (TrovaSequenza(ricevuti, QStringLiteral("LNK=N/A")) > 0)
            return ByteInStringa(ricevuti);
        if (scadenza.expired())
            return RispostaErroreRx;
        if (!arrivati)
            AttendiByteRx(scadenza.remaining());
    }
}

QByteArray InviaComandoBinRx(QWidget* window, int16_t numeroByte, const QString& comando) {
    if (modeLeftWithLinkClosed())
        return {};
    SvuotaBufferRx();
    avvisaCodaUscita(window);
    scrivi(comando);
    // One byte past the count is enough to know the download failed.
    const qsizetype limite = std::max<qsizetype>(0, numeroByte) + 1;
    QByteArray ricevuti;
    std::optional<platform::Deadline> scadenza(std::in_place, SilenzioBin);
    for (;;) {
        platform::DoEvents();
        if (modeLeftWithLinkClosed()) {
            ScriviLogRispostaRx(false);
            return {};
        }
        const bool arrivati = leggiInCoda(ricevuti, limite);
        if (arrivati)
            scadenza.emplace(SilenzioBin);
        AccodaLogRispostaRx(ricevuti);
        if (ricevuti.size() == numeroByte) {
            ScriviLogRispostaRx(false);
            return ricevuti;
        }
        if (scadenza->expired()) {
            ScriviLogRispostaRx(false);
            return {};
        }
        if (!arrivati)
            AttendiByteRx(scadenza->remaining());
    }
}

std::optional<QString> InviaComandoAttesaToken(QWidget* window, const QString& token,
                                               const QString& comando) {
    Q_UNUSED(window);
    if (modeLeftWithLinkClosed())
        return std::nullopt;
    scrivi(comando);
    QByteArray ricevuti;
    std::optional<platform::Deadline> scadenza(std::in_place, SilenzioToken);
    for (;;) {
        platform::DoEvents();
        if (modeLeftWithLinkClosed())
            return std::nullopt;
        const qsizetype prima = ricevuti.size();
        const bool arrivati = leggiInCoda(ricevuti);
        if (arrivati)
            scadenza.emplace(SilenzioToken);
        const int32_t pos = TrovaSequenzaDa(
            ripresaRicerca(prima, platform::StringaInByte(token).size()), ricevuti, token);
        AccodaLogRispostaRx(ricevuti);
        if (pos > 0)
            return ByteInStringa(ricevuti.mid(pos - 1));
        if (scadenza->expired()) {
            // Whatever is still coming belongs to this failed reply, not to the next exchange.
            for (int32_t n = ByteDisponibiliRx(); n > 0; n = ByteDisponibiliRx())
                if (LeggiByteRx(n).isEmpty())
                    break;
            return std::nullopt;
        }
        if (!arrivati)
            AttendiByteRx(scadenza->remaining());
    }
}

void InviaComandoSetRx(QWidget* window, const QString& comando, const QString& etichetta,
                       const std::array<QString, 2>& token, bool svuotaPrima) {
    if (core::SwitchPresente(QStringLiteral("/LOADINPUT")))
        return;
    const SecondiRx timeOut =
        comando.contains(QStringLiteral("S3PRR")) ? TimeOutS3PRR : TimeOutStandardRx;
    const int16_t tipoOEM = core::g::IdentitaRxRec.TipoOEM;
    const bool conToken = comando.contains(QStringLiteral("SCO6")) && tipoOEM >= 1 && tipoOEM <= 3;
    int16_t tentativi = 0;
    for (;;) {
        std::optional<QString> risposta;
        if (conToken) {
            risposta = InviaComandoAttesaToken(window, token[0], comando);
        } else {
            QString testo = InviaComandoRx(window, timeOut, comando, svuotaPrima);
            if (testo != RispostaErroreRx)
                risposta = std::move(testo);
        }
        if (risposta && risposta->contains(token[0]) && risposta->contains(token[1])) {
            VisualizzaErroreRx(window, etichetta, false);
            return;
        }
        if (risposta && risposta->contains(QStringLiteral("AFD=ERR 4")) && bloccoAFDSuperato()) {
            ErroreBloccoAFD = core::True;
            VisualizzaErroreRx(window, etichetta, false);
            return;
        }
        if (abortito()) {
            VisualizzaErroreRx(window, etichetta, false);
            return;
        }
        if (tentativi < RitentativiPrimaDelFrame) {
            ++tentativi;
            if (core::g::IdentitaRxRec.VarianteF != core::False)
                Delay(0.7f);
            SvuotaBufferRx();
            continue;
        }
        VisualizzaErroreRx(window, etichetta, true);
        abilitaTabModi();
    }
}

int16_t ControllaTentativiRx(QWidget* window, const QString& etichetta, bool accettata,
                             int16_t& tentativi, int16_t massimo) {
    if (accettata)
        return 0;
    if (tentativi >= massimo) {
        // Only the operator's leaving the mode, an event, ends the wait.
        while (!abortito()) {
            VisualizzaErroreRx(window, etichetta, true);
            platform::WaitForEvents(AttesaAbbandono);
        }
        VisualizzaErroreRx(window, etichetta, false);
        return 1;
    }
    ++tentativi;
    return 2;
}

int16_t ContaTentativiRx(bool accettata, int16_t& tentativi, int16_t massimo) {
    if (accettata)
        return 0;
    if (tentativi >= massimo)
        return 1;
    ++tentativi;
    return 2;
}

std::optional<QString> InterrogaRx(QWidget* window, const InterrogazioneRx& query) {
    int16_t tentativi = 0;
    for (;;) {
        if (modeLeftWithLinkClosed())
            return std::nullopt;
        if (query.pausaIniziale) {
            Delay(0.1f);
            SvuotaBufferRx();
        }
        const QString risposta = InviaComandoRx(window, TimeOutStandardRx, query.comando, true);
        bool accettata = false;
        if (risposta != RispostaErroreRx) {
            VisualizzaErroreRx(window, query.etichetta, false);
            accettata = !query.accetta || query.accetta(risposta);
        }
        if (accettata)
            return risposta;
        if (abortito()) {
            VisualizzaErroreRx(window, query.etichetta, false);
            return std::nullopt;
        }
        if (tentativi < RitentativiPrimaDelFrame) {
            ++tentativi;
            continue;
        }
        VisualizzaErroreRx(window, query.etichetta, true);
    }
}

} // namespace rxlink
