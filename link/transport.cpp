#include "link/transport.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "core/safe_files.h"
#include "link/frm_replay.h"
#include "link/recording_file.h"
#include "link/ring_buffer.h"
#include "link/serial_transport.h"
#include "link/traffic_log.h"
#include "link/usb_selection.h"
#include "link/usb_transport.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/win1252.h"

#include <QFile>
#include <QtGlobal>
#include <algorithm>
#include <memory>

namespace rxlink {

namespace {

constexpr int16_t kLinkSeriale = 0;
constexpr int16_t kLinkUSB = 1;

TransportBackend* backendForTests = nullptr;

SerialTransport& Seriale() {
    static SerialTransport serial;
    return serial;
}

UsbTransport& Usb() {
    static UsbTransport usb;
    return usb;
}

/// The link of the chosen type; null for a type that is neither serial nor USB.
TransportBackend* Link() {
    const int16_t type = core::g::ParStandRec.LinkTypeRx;
    if (type != kLinkSeriale && type != kLinkUSB)
        return nullptr;
    if (backendForTests)
        return backendForTests;
    return type == kLinkSeriale ? static_cast<TransportBackend*>(&Seriale())
                                : static_cast<TransportBackend*>(&Usb());
}

bool LinkUSB() {
    return core::g::ParStandRec.LinkTypeRx == kLinkUSB;
}

/// Closed by `ChiudiPortaRx`: the next write reopens the USB link first.
bool usbChiuso = false;
/// Closed by `ChiudiPortaRx` and not opened since, whatever the link type.
bool closedByProgram = false;
/// Time of day of the last "Rx:" line.
float ultimoTempoLogRx = 0;

std::unique_ptr<QFile> registrazione;
std::unique_ptr<QFile> replay;

bool Replay() {
    return core::SwitchPresente(QStringLiteral("/LOADINPUT"));
}

bool Registrazione() {
    return core::SwitchPresente(QStringLiteral("/PLOTINPUT"));
}

void SegnalaFileNonApribile(const QString& path) {
    platform::dialogs().MsgBox(QStringLiteral("Cannot open file ") + QLatin1Char('\r') + path,
                               platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               core::g::TitoloProgramma);
}

/// Recording and replay start again from the beginning at every open under their switches.
void PreparaRegistrazioneReplay() {
    const bool plot = Registrazione();
    const bool load = Replay();
    if (!plot && !load)
        return;
    const QString folder = CartellaRegistrazione();
    core::CreaDirSenzaErrori(folder);
    if (plot) {
        registrazione.reset();
        registrazione = ApriFileRegistrazione(folder, ModoFileRegistrazione::NuovoPerScrittura);
        if (!registrazione)
            SegnalaFileNonApribile(PercorsoRegistrazione());
    }
    if (load) {
        ReplayAvviato = core::False;
        replay.reset();
        replay = ApriFileRegistrazione(folder, ModoFileRegistrazione::Lettura);
        if (!replay)
            SegnalaFileNonApribile(PercorsoRegistrazione());
        // Its timer plays the file into the replay record.
        MostraFinestraReplayRx();
    }
}

/// Each chunk reaches the file at once, so that a recording survives a crash. After a chunk
/// that cannot be written the recording stops: a replay of a file with a hole in it would
/// frame the later chunks wrongly.
void RegistraBlocco(const QByteArray& bytes) {
    if (!registrazione || bytes.isEmpty() || !Registrazione())
        return;
    if (registrazione->write(bytes) == bytes.size() && registrazione->flush())
        return;
    qWarning("Recording %s stopped: a chunk of %lld bytes could not be written (%s); the file "
             "holds the chunks before it",
             qPrintable(PercorsoRegistrazione()), static_cast<long long>(bytes.size()),
             qPrintable(registrazione->errorString()));
    registrazione.reset();
}

} // namespace

void InizializzaOpzioniLink() {
    LogRicezioneAttivo =
        core::SwitchPresente(QStringLiteral("/LOGIBCFLUSH")) ? core::True : core::False;
    // The text between "/PREF=" and the next "/"; without a closing "/" no prefix.
    const QString& riga = core::RigaComando();
    const QString chiave = QStringLiteral("/PREF=");
    const qsizetype p = riga.indexOf(chiave);
    if (p >= 0) {
        const qsizetype q = riga.indexOf(QLatin1Char('/'), p + chiave.size());
        if (q > p)
            PrefissoOEM = riga.mid(p + chiave.size(), q - p - chiave.size());
    }
}

void ChiudiFileRegistrazione() {
    registrazione.reset();
    replay.reset();
}

QFile* FileReplayRx() {
    return replay.get();
}

bool ApriPortaRx(bool mostraMessaggi) {
    PreparaRegistrazioneReplay();
    ErroreAperturaCOM = core::False;
    ErroreAperturaUSB = core::False;
    TransportBackend* link = Link();
    if (!link)
        return false;
    if (!LinkUSB()) {
        link->close();
        if (link->open(mostraMessaggi)) {
            closedByProgram = false;
            SelezionatoCOMWin32 = core::True;
            return true;
        }
        // Always shown: the operator must learn that the chosen port is missing.
        platform::dialogs().MsgBox(
            QStringLiteral("COMM PORT ") + core::StrInt(core::g::ParStandRec.PortaCOM) +
                QStringLiteral(" not Available"),
            platform::MsgButtons::OK, platform::MsgIcon::None, core::g::TitoloProgramma);
        ErroreAperturaCOM = core::True;
        return false;
    }
    ChiudiPortaRx();
    if (ErroreAperturaUSB != 0)
        return false;
    if (!backendForTests) {
        // A test backend stands for the chosen device itself.
        const QString descrizione = SelezionaDispositivoUSB(mostraMessaggi);
        if (descrizione.isEmpty())
            return false;
        Usb().setDescrizione(descrizione);
    }
    if (!link->open(mostraMessaggi)) {
        if (mostraMessaggi) {
            platform::dialogs().MsgBox(
                QStringLiteral("Cannot open USB ") + QStringLiteral("VR41 / VX23"),
                platform::MsgButtons::OK, platform::MsgIcon::Critical, core::g::TitoloProgramma);
            ErroreAperturaUSB = core::True;
        }
        return false;
    }
    usbChiuso = false;
    closedByProgram = false;
    return true;
}

void ChiudiPortaRx() {
    ErroreAperturaCOM = core::False;
    ErroreAperturaUSB = core::False;
    TransportBackend* link = Link();
    if (!link)
        return;
    if (!LinkUSB()) {
        link->close();
        closedByProgram = true;
        return;
    }
    // The driver check: without a usable USB library nothing can be closed or opened.
    if (!backendForTests && !UsbTransport::LibreriaUsabile()) {
        ErroreAperturaUSB = core::True;
        if (AvvisoFTD2XXMostrato == 0) {
            AvvisoFTD2XXMostrato = core::True;
            platform::dialogs().MsgBox(
                QStringLiteral("Impossible to find FTD2XX.dll") + QLatin1Char('\r') +
                    QStringLiteral("Please install USB Driver"),
                platform::MsgButtons::OK, platform::MsgIcon::Exclamation, core::g::TitoloProgramma);
        }
        return;
    }
    link->close();
    usbChiuso = true;
    closedByProgram = true;
}

bool LinkClosedByProgram() {
    return closedByProgram;
}

void ScriviComandoRx(QString& comando) {
    if (EdizioneOEM() && !comando.isEmpty()) {
        const QString prefisso =
            PrefissoOEM.isEmpty() ? QStringLiteral("#OE") : QLatin1Char('#') + PrefissoOEM;
        comando = prefisso + comando.mid(1);
    }
    // Logged before the write is tried, so a failed write still shows in the log.
    ScriviLogComandoRx(comando + TimeStampLog(), LogDaSwitch);
    TransportBackend* link = Link();
    if (!link || comando.isEmpty())
        return;
    if (LinkUSB() && usbChiuso)
        ApriPortaRx(false);
    // A failed write is noticed by the caller's time-out; the command is never sent twice here.
    link->write(platform::ToAnsi(comando));
}

int32_t ByteDisponibiliRx() {
    if (Replay())
        return StatoReplayRx == 1 || StatoReplayRx == 2 ? 1 : 0;
    TransportBackend* link = Link();
    if (!link)
        return 0;
    const int32_t count = std::max<int32_t>(link->bytesAvailable(), 0);
    if (LogRicezioneAttivo != 0 && count != 0) {
        const auto now = static_cast<float>(SecondiDelGiorno());
        LogBufferRx.TimeStamp.clear();
        if (core::SwitchPresente(QStringLiteral("/TIMELOG")))
            LogBufferRx.TimeStamp = QLatin1Char('\t') +
                                    core::Format(now - ultimoTempoLogRx, QStringLiteral("0.00")) +
                                    QLatin1Char('\t');
        ultimoTempoLogRx = now;
        LogBufferRx.ByteRicevuti = platform::StringaInByte(
            QStringLiteral("Rx: ") + core::StrInt(count).rightJustified(6, u' '));
        ScriviLogRispostaRx(false, LogDaSwitch);
    }
    return count;
}

void AttendiByteRx(std::chrono::milliseconds upTo) {
    TransportBackend* link = Replay() ? nullptr : Link();
    // The replay's timer brings its records, and a link of another type never brings a byte:
    // either way only an event can change what the caller finds.
    if (!link) {
        platform::WaitForEvents(upTo);
        return;
    }
    link->waitForBytes(upTo, true);
}

void AttendiByteSenzaEventiRx(std::chrono::milliseconds upTo) {
    TransportBackend* link = Replay() ? nullptr : Link();
    if (!link) {
        platform::PollPause();
        return;
    }
    link->waitForBytes(upTo, false);
}

QByteArray LeggiByteRx(int32_t n) {
    if (Replay()) {
        if (StatoReplayRx == 1)
            return RecordReplayRx;
        if (StatoReplayRx == 2) {
            StatoReplayRx = 0;
            return RecordReplayRx;
        }
        return {};
    }
    if (n <= 0)
        return {};
    TransportBackend* link = Link();
    if (!link)
        return {};
    // Only the bytes that arrived: callers use the length of the result, never n.
    const QByteArray bytes = link->read(n);
    RegistraBlocco(bytes);
    return bytes;
}

void SvuotaBufferRx() {
    TransportBackend* link = Link();
    if (!link)
        return;
    link->purge();
    AzzeraSincSweep();
    AzzeraRingBufferRx();
}

int32_t ByteInUscitaCOM() {
    TransportBackend* link = Link();
    if (!link || LinkUSB())
        return 0;
    return link->bytesToWrite();
}

void setTransportBackendForTests(TransportBackend* backend) {
    backendForTests = backend;
    usbChiuso = false;
    closedByProgram = false;
}

} // namespace rxlink
