#include "masttable/driver/gpib_link.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "link/traffic_log.h"
#include "link/waits.h"
#include "masttable/driver/device_models.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/driver/tcp_link.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/dialogs.h"
#include "platform/gpib_bus.h"
#include "shell/mode_calls.h"

#include <QtDebug>
#include <algorithm>
#include <chrono>

namespace masttable {

namespace {

/// ibdev's arguments: board 0, no secondary address, time-out code 13 (10 s), EOI on the last
/// byte of a write, no end-of-string byte.
constexpr int Scheda = 0;
constexpr int TimeoutCodice = 13;
constexpr int ConEOI = 1;

constexpr int MaxLettureSilenziose = 3;
constexpr float PausaRiletturaSecondi = 0.5f;
constexpr float PausaConnessioneFCUSecondi = 0.1f;
constexpr float PausaPollFCUSecondi = 0.05f;
constexpr int16_t StatoPollFCU = 16;
/// Between two serial polls that found no status byte: a device that asks for service waits
/// this long at most to be seen.
constexpr std::chrono::milliseconds IntervalloPollSeriale{10};

const QString CR(QChar(13));

/// The status word of the last read: what `ControllaStatoGpibMT` judges.
int statoLettura = 0;
/// Whether each slot's descriptor was opened, and what its last ibdev gave: an open that asks
/// the bus nothing is judged by them, never by an unrelated call's status.
std::array<bool, 2> slotAperto{};
std::array<bool, 2> esitoApertura{};
/// The result of the last open (the FCU's, when its connection was already up).
int16_t aperto = 0;

bool slotValido(int16_t slot) {
    return slot == 0 || slot == 1;
}

void logComando(const QString& testo) {
    if (core::SwitchPresente(QStringLiteral("/LOGCOMGPIB")))
        rxlink::ScriviLogComandoRx(testo, rxlink::LogComandi);
    else if (core::SwitchPresente(QStringLiteral("/LOGCRGPIB")))
        rxlink::ScriviLogComandoRx(testo, rxlink::LogComandiRisposte);
}

void logRisposta(const QString& risposta) {
    const bool risp = core::SwitchPresente(QStringLiteral("/LOGRISPGPIB"));
    if (!risp && !core::SwitchPresente(QStringLiteral("/LOGCRGPIB")))
        return;
    rxlink::LogBufferRx.ByteRicevuti = risposta.toLatin1();
    rxlink::LogBufferRx.TimeStamp = rxlink::TimeStampLog();
    rxlink::ScriviLogRispostaRx(false, risp ? rxlink::LogRisposte : rxlink::LogComandiRisposte);
}

int16_t apriFCU(int16_t asse) {
    if (DetConnessoTcpMT() == core::True)
        return aperto;
    rxlink::Delay(PausaConnessioneFCUSecondi);
    ConnettiDisconnettiTcpMT(core::True, asse);
    if (DetConnessoTcpMT() != core::True) {
        platform::dialogs().MsgBox(QStringLiteral("Ethernet Eommunication error"),
                                   platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                   QString());
        FlagErroreDispositivoMT = core::True;
        aperto = 0;
    } else {
        aperto = 1;
    }
    return aperto;
}

} // namespace

void InviaComandoMT(const QString& testo, int16_t indirizzo, int16_t asse) {
    logComando(testo);
    const Controllore c = ControlloreConfigurato();
    if (c == Controllore::MaturoFCU) {
        if (asse != AsseTcpMT) {
            AsseTcpMT = asse;
            ChiudiTcpMT();
        }
        if (DetConnessoTcpMT() != core::True)
            ConnettiDisconnettiTcpMT(core::True, asse);
        InviaTcpMT(testo);
        return;
    }
    int16_t slot = asse;
    if (ControlloreSingolo(c)) {
        indirizzo = core::g::ParComuniRec.IndirizzoSingolo;
        slot = 0;
    }
    if (!slotValido(slot)) {
        qWarning() << "A positioner command for axis" << slot << "is not sent";
        return;
    }
    ImpostaIndirizzoGpibMT(indirizzo, slot);
    // The write's status is not looked at: a failed write shows in the read that follows.
    if (platform::GpibBus* bus = platform::gpibBus())
        bus->wrt(DescrittoriGpibMT[size_t(slot)], testo.toLatin1());
}

void ImpostaIndirizzoGpibMT(int16_t indirizzo, int16_t asse) {
    if (!slotValido(asse))
        return;
    if (platform::GpibBus* bus = platform::gpibBus())
        bus->pad(DescrittoriGpibMT[size_t(asse)], indirizzo);
}

int16_t DetDescrittoreDispositivoMT(int16_t asse) {
    if (ControlloreSingolo(ControlloreConfigurato()))
        return DescrittoriGpibMT[0];
    if (!slotValido(asse)) {
        qWarning() << "No GPIB descriptor for axis" << asse;
        return -1;
    }
    return DescrittoriGpibMT[size_t(asse)];
}

void LeggiRispostaGpibTcpMT(int16_t descrittore, int16_t asse, QString& buffer) {
    if (ControlloreConfigurato() == Controllore::MaturoFCU) {
        buffer = LeggiRispostaTcpMT(asse);
        return;
    }
    platform::GpibBus* bus = platform::gpibBus();
    if (bus == nullptr) {
        statoLettura = platform::GpibErr;
        return;
    }
    const QByteArray letti = bus->rd(descrittore, int(buffer.size()));
    statoLettura = bus->status();
    buffer.replace(0, letti.size(), QString::fromLatin1(letti));
}

bool RiprovaLetturaMT(int16_t& tentativi) {
    ++tentativi;
    if (tentativi <= MaxLettureSilenziose) {
        rxlink::Delay(PausaRiletturaSecondi);
        return true;
    }
    platform::dialogs().MsgBox(QStringLiteral("DEVICE ERROR"), platform::MsgButtons::OK,
                               platform::MsgIcon::Exclamation, QString());
    FlagErroreDispositivoMT = core::True;
    return false;
}

int16_t ControllaStatoGpibMT(int16_t& tentativi) {
    if (ControlloreConfigurato() == Controllore::MaturoFCU ||
        (statoLettura & platform::GpibErr) == 0)
        return 0;
    return RiprovaLetturaMT(tentativi) ? 1 : 2;
}

QString LeggiRispostaMT(int16_t asse) {
    int16_t tentativi = 0;
    QString buffer;
    int16_t stato = 0;
    do {
        buffer = QString(LunghezzaBufferGpib, QLatin1Char(' '));
        LeggiRispostaGpibTcpMT(DetDescrittoreDispositivoMT(asse), asse, buffer);
        stato = ControllaStatoGpibMT(tentativi);
    } while (stato == 1);
    logRisposta(buffer);
    return buffer;
}

int16_t ApriDispositivoMT(int16_t indirizzo, int16_t asse) {
    const Controllore c = ControlloreConfigurato();
    if (c == Controllore::MaturoFCU) {
        if (apriFCU(asse) == 1)
            shell::StatoLinkMT = 1;
        return aperto;
    }
    int16_t slot = asse;
    if (ControlloreSingolo(c)) {
        indirizzo = core::g::ParComuniRec.IndirizzoSingolo;
        slot = 0;
    }
    if (!slotValido(slot)) {
        qWarning() << "No GPIB descriptor for axis" << slot;
        return 0;
    }
    const size_t s = size_t(slot);
    LibreriaGpibMancante = core::False;
    bool libreriaAssente = false;
    // A slot never opened is opened now, whatever the flag says: there is no earlier call to
    // judge it by.
    if (DaAprireGpibMT[s] == core::True || !slotAperto[s]) {
        DaAprireGpibMT[s] = core::False;
        if (platform::GpibBus* bus = platform::gpibBus()) {
            DescrittoriGpibMT[s] =
                int16_t(bus->dev(Scheda, indirizzo, 0, TimeoutCodice, ConEOI, 0));
            esitoApertura[s] = (bus->status() & platform::GpibErr) == 0;
            slotAperto[s] = true;
        } else {
            libreriaAssente = true;
        }
    }
    if (libreriaAssente || !esitoApertura[s]) {
        QString messaggio = "No DEVICE found" + CR + "at address " + core::StrNumInt(indirizzo);
        if (libreriaAssente) {
            messaggio += CR + "Gpib-32.dll not found";
            LibreriaGpibMancante = core::True;
        }
        platform::dialogs().MsgBox(messaggio, platform::MsgButtons::OK, platform::MsgIcon::Critical,
                                   QStringLiteral("IEEE BOARD"));
        FlagErroreDispositivoMT = core::True;
        aperto = 0;
        return aperto;
    }
    aperto = 1;
    shell::StatoLinkMT = 1;
    return aperto;
}

int16_t AttendiStatoSerialeMT(float secondi, int16_t asse) {
    if (ControlloreConfigurato() == Controllore::MaturoFCU) {
        rxlink::Delay(PausaPollFCUSecondi);
        return StatoPollFCU;
    }
    const double ms = secondi > 0 ? double(secondi) * 1000.0 : 0.0;
    const platform::Deadline scadenza{std::chrono::milliseconds(qint64(qMin(ms, 86400000.0)))};
    const int16_t descrittore = DetDescrittoreDispositivoMT(asse);
    platform::GpibBus* bus = platform::gpibBus();
    for (;;) {
        const uint8_t byte = bus != nullptr ? bus->rsp(descrittore) : uint8_t(0);
        if (scadenza.expired())
            return -1;
        if (byte != 0)
            return byte;
        // No events run here, as on the board, and the bus cannot wake the wait: the polls are
        // spaced so that a wait of seconds stays off the core.
        platform::SleepFor(std::min(scadenza.remaining(), IntervalloPollSeriale));
    }
}

void AzzeraLinkGpibMT() {
    DescrittoriGpibMT = {};
    DaAprireGpibMT = {};
    LibreriaGpibMancante = 0;
    statoLettura = 0;
    slotAperto = {};
    esitoApertura = {};
    aperto = 0;
}

} // namespace masttable
