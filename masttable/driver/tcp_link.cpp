#include "masttable/driver/tcp_link.h"

#include "core/globals.h"
#include "core/init_form.h"
#include "core/number_text.h"
#include "link/transport.h"
#include "link/waits.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/driver/stop_sequence.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"
#include "platform/program_end.h"

#include <QPointer>
#include <QTcpSocket>
#include <algorithm>
#include <array>

namespace masttable {

namespace {

constexpr int MaxTentativiSilenziosi = 3;
constexpr int MaxErroriInvio = 4;
constexpr float PausaInvioSecondi = 0.1f;

/// The last connect of the socket ended in an error (Winsock's state 9 until the next close).
bool erroreSocket = false;
/// The axes a connection was made for in this run: the ones Cancel stops.
std::array<bool, 2> assiConnessi{};
/// Set while Cancel stops the axes: a connect then tries once, quietly.
bool chiusuraInCorso = false;

QPointer<QTcpSocket>& socketSeguito() {
    static QPointer<QTcpSocket> seguito;
    return seguito;
}

/// Follows the errors of the socket in use, once per socket.
void seguiErrori(QTcpSocket& socket) {
    if (socketSeguito() == &socket)
        return;
    socketSeguito() = &socket;
    erroreSocket = false;
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &socket,
                     [](QAbstractSocket::SocketError) { erroreSocket = true; });
}

/// Closes at once; what was written has been handed to the system already (`InviaTcpMT`
/// flushes).
void chiudiSocket() {
    QTcpSocket& socket = Winsock1();
    socket.abort();
    erroreSocket = false;
}

QString hostDelleOttetti(const std::array<int16_t, 4>& ip) {
    QStringList ottetti;
    for (int16_t ottetto : ip)
        ottetti << core::StrInt(ottetto);
    return ottetti.join(QLatin1Char('.'));
}

/// Cancel of the connect question: the axes this run connected to are told to stop, then the
/// socket and the receiver link are closed before the program ends.
[[noreturn]] void terminaDaConnessione() {
    chiusuraInCorso = true;
    for (int16_t asse : {AsseTable, AsseMast})
        if (assiConnessi[size_t(asse)])
            FermaAsseMT(asse);
    ChiudiTcpMT();
    rxlink::ChiudiPortaRx();
    platform::EndProgram();
}

/// After the fourth failure of a kind: false to give up (errors not shown, or Cancel in
/// progress), true to try again after Retry.
bool chiediRiprova(int16_t mostraErrori) {
    if (mostraErrori == 0 || chiusuraInCorso)
        return false;
    const platform::MsgResult scelta = platform::dialogs().MsgBox(
        "Error State Over IP: " + core::StrInt(StatoWinsock()), platform::MsgButtons::RetryCancel,
        platform::MsgIcon::Exclamation, QString());
    if (scelta != platform::MsgResult::Retry)
        terminaDaConnessione();
    return true;
}

} // namespace

QTcpSocket& Winsock1() {
    if (core::InitForm* splash = core::InitForm::Istanza())
        if (QTcpSocket* socket = splash->Winsock1()) {
            seguiErrori(*socket);
            return *socket;
        }
    static QTcpSocket* proprio = new QTcpSocket;
    seguiErrori(*proprio);
    return *proprio;
}

int16_t StatoWinsock() {
    switch (Winsock1().state()) {
    case QAbstractSocket::UnconnectedState:
        return erroreSocket ? 9 : 0;
    case QAbstractSocket::HostLookupState:
        return 4;
    case QAbstractSocket::ConnectingState:
        return 6;
    case QAbstractSocket::ConnectedState:
        return StatoTcpConnesso;
    case QAbstractSocket::BoundState:
        return 1;
    case QAbstractSocket::ListeningState:
        return 2;
    case QAbstractSocket::ClosingState:
        return 8;
    }
    return 0;
}

void ConnettiTcpMT(int16_t mostraErrori, int16_t asse) {
    const auto& par = core::g::ParComuniRec;
    int fallitiConnessione = 0;
    int fallitiAttesa = 0;
    for (;;) {
        AsseTcpMT = asse;
        QTcpSocket& socket = Winsock1();
        const int32_t porta = asse == AsseTable ? par.PortaETHTavola : par.PortaETHMast;
        const QString host = hostDelleOttetti(asse == AsseTable ? par.IPTavola : par.IPMast);
        // The control refuses a connect while it is not closed, and a port it cannot take.
        const bool accettato =
            socket.state() == QAbstractSocket::UnconnectedState && porta >= 0 && porta <= 65535;
        if (accettato) {
            erroreSocket = false;
            socket.connectToHost(host, quint16(porta));
        } else {
            ++fallitiConnessione;
            if (fallitiConnessione > MaxTentativiSilenziosi || chiusuraInCorso) {
                if (!chiediRiprova(mostraErrori))
                    return;
            }
            chiudiSocket();
            ChiusoTcpMT = core::True;
            continue;
        }

        const platform::Deadline scadenza{std::chrono::milliseconds(AttesaConnessioneMs)};
        bool connesso = false;
        for (;;) {
            platform::DoEvents();
            connesso = StatoWinsock() == StatoTcpConnesso;
            if (connesso || scadenza.expired())
                break;
            // The socket's connection comes as an event.
            platform::WaitForEvents(scadenza.remaining());
        }
        if (connesso) {
            ConnessoTcpMT = core::True;
            ChiusoTcpMT = core::False;
            if (asse == AsseTable || asse == AsseMast)
                assiConnessi[size_t(asse)] = true;
            return;
        }
        ++fallitiAttesa;
        if (fallitiAttesa > MaxTentativiSilenziosi || chiusuraInCorso) {
            if (!chiediRiprova(mostraErrori))
                return;
        }
        chiudiSocket();
        ChiusoTcpMT = core::True;
    }
}

void ConnettiDisconnettiTcpMT(int16_t connetti, int16_t asse) {
    if (connetti == core::True) {
        ConnessoTcpMT = core::False;
        ConnettiTcpMT(core::True, asse);
    } else {
        ChiudiTcpMT();
    }
}

void ChiudiTcpMT() {
    ConnessoTcpMT = core::False;
    chiudiSocket();
    ChiusoTcpMT = core::True;
}

int16_t DetConnessoTcpMT() {
    return StatoWinsock() == StatoTcpConnesso ? core::True : core::False;
}

void InviaTcpMT(const QString& testo) {
    const QByteArray byte = testo.toLatin1();
    for (int errori = 0;;) {
        QTcpSocket& socket = Winsock1();
        // The control refuses a send without a connection.
        if (socket.state() == QAbstractSocket::ConnectedState &&
            socket.write(byte) == byte.size()) {
            socket.flush();
            return;
        }
        if (++errori >= MaxErroriInvio)
            return;
        rxlink::Delay(PausaInvioSecondi);
    }
}

qint64 DatiDisponibiliTcpMT() {
    if (ConnessoTcpMT != core::True || ChiusoTcpMT == core::True)
        return 0;
    return Winsock1().bytesAvailable();
}

QByteArray LeggiDatiTcpMT(qint64 massimo) {
    if (StatoWinsock() != StatoTcpConnesso || massimo <= 0)
        return {};
    return Winsock1().read(massimo);
}

QString LeggiRispostaTcpMT(int16_t asse) {
    if (DetConnessoTcpMT() != core::True)
        ConnettiDisconnettiTcpMT(core::True, asse);
    QByteArray ricevuti;
    const platform::Deadline fine{std::chrono::milliseconds(MaxDurataRispostaMs)};
    platform::Deadline silenzio{std::chrono::milliseconds(SilenzioRispostaMs)};
    for (;;) {
        bool arrivati = false;
        if (DatiDisponibiliTcpMT() != 0) {
            const QByteArray pezzo = LeggiDatiTcpMT(MaxByteRispostaTcp - ricevuti.size());
            arrivati = !pezzo.isEmpty();
            ricevuti += pezzo;
            if (arrivati)
                silenzio = platform::Deadline(std::chrono::milliseconds(SilenzioRispostaMs));
        }
        platform::DoEvents();
        if (silenzio.expired() || fine.expired() || ricevuti.size() >= MaxByteRispostaTcp)
            break;
        // The socket's bytes come as an event.
        if (!arrivati)
            platform::WaitForEvents(std::min(silenzio.remaining(), fine.remaining()));
    }
    // One character per byte.
    return QString::fromLatin1(ricevuti);
}

void AzzeraLinkTcpMT() {
    chiudiSocket();
    AsseTcpMT = -1;
    ConnessoTcpMT = core::False;
    ChiusoTcpMT = core::False;
    assiConnessi = {};
    chiusuraInCorso = false;
}

} // namespace masttable
