// A positioner controller's replies as the driver polls it: the axes opened, the antenna brought
// to its polarisation, then the position and motion state of each axis read twice and the stop
// sent. The MATURO FCU answers over TCP, in pieces of any size, each reply after a command (a
// command ends with a byte 0, a reply too); every other model answers on the simulated GPIB bus,
// whose answer lines the input gives one per call, as the emulator would.
//
// Input: byte 0 the model (bits 0 to 2: EMCO 2090, MCU, SCU, NCD, FCU, CO2000, CO3000, FC06_1)
// and in bit 3 the horizontal polarisation; byte 1 the TCP piece size less one; then the replies.

#include "core/globals.h"
#include "core/positioner_fields.h"
#include "fuzz/fuzz_support.h"
#include "masttable/driver/device_models.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/driver/motion_wait.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/driver/stop_sequence.h"
#include "masttable/driver/tcp_link.h"
#include "platform/gpib_bus.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int IndirizzoSingolo = 7;
constexpr int IndirizzoTable = 4;
constexpr int IndirizzoMast = 5;
constexpr int AttesaAccettoMs = 5000;

/// The replies of the input, each up to and with its terminator (the last one maybe without).
std::vector<QByteArray> risposte(const QByteArray& flusso, char fine) {
    std::vector<QByteArray> tutte;
    for (qsizetype at = 0; at < flusso.size();) {
        qsizetype dopo = flusso.indexOf(fine, at);
        dopo = dopo < 0 ? flusso.size() : dopo + 1;
        tutte.push_back(flusso.mid(at, dopo - at));
        at = dopo;
    }
    return tutte;
}

/// The simulated bus's far end on a local socket, in a thread of its own as the emulator is a
/// process of its own: one answer line of the input per request line, then it hangs up.
class EmulatoreBus {
public:
    explicit EmulatoreBus(const QString& path) : path_(path) {
        ascolto_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un indirizzo{};
        indirizzo.sun_family = AF_UNIX;
        const QByteArray nome = path.toLocal8Bit();
        if (ascolto_ < 0 || size_t(nome.size()) >= sizeof indirizzo.sun_path)
            abort();
        memcpy(indirizzo.sun_path, nome.constData(), size_t(nome.size()));
        if (::bind(ascolto_, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo) != 0 ||
            ::listen(ascolto_, 1) != 0)
            abort();
    }
    const QString& path() const { return path_; }

    void Avvia(std::vector<QByteArray> righe) {
        filo_ = std::thread([this, righe = std::move(righe)] { servi(righe); });
    }
    void Attendi() { filo_.join(); }

private:
    void servi(const std::vector<QByteArray>& righe) {
        pollfd attesa{ascolto_, POLLIN, 0};
        if (::poll(&attesa, 1, AttesaAccettoMs) != 1)
            return;
        const int fd = ::accept(ascolto_, nullptr, nullptr);
        if (fd < 0)
            return;
        size_t prossima = 0;
        char buffer[512];
        while (prossima < righe.size()) {
            const ssize_t letti = ::read(fd, buffer, sizeof buffer);
            if (letti <= 0)
                break;
            for (ssize_t i = 0; i < letti && prossima < righe.size(); ++i) {
                if (buffer[i] != '\n')
                    continue;
                const QByteArray& riga = righe[prossima++];
                if (::send(fd, riga.constData(), size_t(riga.size()), MSG_NOSIGNAL) != riga.size())
                    prossima = righe.size();
            }
        }
        ::close(fd);
    }

    QString path_;
    int ascolto_ = -1;
    std::thread filo_;
};

/// The FCU's two endpoints on one loopback port: each command (up to a byte 0) takes the next
/// reply of the input, written a piece per pass of the event loop.
class ControlloreTcp {
public:
    ControlloreTcp() {
        if (!server_.listen(QHostAddress::LocalHost))
            abort();
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { accetta(); });
        QObject::connect(&pezzi_, &QTimer::timeout, [this] { scrivi(); });
        pezzi_.start(0);
    }
    uint16_t porta() const { return server_.serverPort(); }

    void Avvia(std::vector<QByteArray> risposte, qsizetype pezzo) {
        Chiudi();
        risposte_ = std::move(risposte);
        prossima_ = 0;
        pezzo_ = pezzo;
    }
    void Chiudi() {
        if (peer_)
            peer_->abort();
        delete peer_;
        inUscita_.clear();
    }

private:
    void accetta() {
        while (QTcpSocket* nuovo = server_.nextPendingConnection()) {
            // The controller serves one connection: a new one replaces the last.
            Chiudi();
            peer_ = nuovo;
            QObject::connect(nuovo, &QTcpSocket::readyRead, [this, nuovo] { comandi(nuovo); });
        }
    }
    void comandi(QTcpSocket* da) {
        const QByteArray letti = da->readAll();
        if (da != peer_)
            return;
        for (int n = int(letti.count('\0')); n > 0 && prossima_ < risposte_.size(); --n)
            inUscita_ += risposte_[prossima_++];
    }
    void scrivi() {
        if (!peer_ || inUscita_.isEmpty() || peer_->state() != QAbstractSocket::ConnectedState)
            return;
        peer_->write(inUscita_.left(pezzo_));
        inUscita_.remove(0, pezzo_);
    }

    QTcpServer server_;
    QTimer pezzi_;
    QPointer<QTcpSocket> peer_;
    std::vector<QByteArray> risposte_;
    size_t prossima_ = 0;
    qsizetype pezzo_ = 1;
    QByteArray inUscita_;
};

struct Environment {
    Environment() {
        bus = std::make_unique<EmulatoreBus>(core::g::DirBase + QStringLiteral("bus"));
        tcp = std::make_unique<ControlloreTcp>();
        fuzz::SkipWaits();
        platform::setGpibBusMissing();
    }
    std::unique_ptr<EmulatoreBus> bus;
    std::unique_ptr<ControlloreTcp> tcp;
};

Environment* env = nullptr;

void configura(int16_t modello, int16_t polarizzazione) {
    core::g::ParComuniRec = {};
    auto& par = core::g::ParComuniRec;
    par.ModelloMT = int16_t(core::BaseIndiceDeviceMT + modello);
    par.IndirizzoSingolo = IndirizzoSingolo;
    par.IndirizzoGPIB = {IndirizzoTable, IndirizzoMast};
    par.MastAbilitato = 1;
    par.Polarizzazione = polarizzazione;
    par.IPTavola = {127, 0, 0, 1};
    par.IPMast = {127, 0, 0, 1};
    par.PortaETHTavola = env->tcp->porta();
    par.PortaETHMast = env->tcp->porta();
    masttable::AzzeraLinkGpibMT();
    masttable::AzzeraLinkTcpMT();
    masttable::AzzeraStatoPosizionatori();
    masttable::DaAprireGpibMT = {core::True, core::True};
    core::g::AbortRx = core::False;
}

/// The driver's poll of both axes, as a run makes it.
void interroga() {
    using namespace masttable;
    (void)DetModelloMT();
    (void)ApriDispositivoMT(core::g::ParComuniRec.IndirizzoGPIB[0], AsseTable);
    InizDispositivoMT(0, nullptr);
    for (int giro = 0; giro < 2; ++giro)
        for (const int16_t asse : {AsseTable, AsseMast})
            (void)AttendiFineMotoMT(2, asse, nullptr);
    FermaPosizionatori();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetupApplication();
    env = new Environment;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const int16_t modello = int16_t(1 + (data[0] & 7));
    configura(modello, int16_t(data[0] >> 3 & 1));
    const QByteArray flusso = fuzz::Input(data + 2, size - 2);
    const bool tcp = masttable::ControlloreConfigurato() == masttable::Controllore::MaturoFCU;
    std::unique_ptr<platform::GpibBus> bus;
    if (tcp) {
        env->tcp->Avvia(risposte(flusso, '\0'), qsizetype(data[1]) + 1);
    } else {
        env->bus->Avvia(risposte(flusso, '\n'));
        bus = platform::ConnectGpibSocket(env->bus->path());
        if (!bus)
            abort();
        platform::setGpibBus(bus.get());
    }
    try {
        interroga();
    } catch (const fuzz::ProgramEnded&) {
        // Cancel of "Error State Over IP".
    }
    masttable::AzzeraLinkTcpMT();
    env->tcp->Chiudi();
    platform::setGpibBusMissing();
    if (!tcp) {
        bus.reset();
        env->bus->Attendi();
    }
    return 0;
}
