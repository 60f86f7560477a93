#pragma once

#include "tools/possim/controller.h"
#include "tools/possim/faults.h"
#include "tools/possim/wire_log.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <deque>

class QLocalServer;
class QLocalSocket;
class QSocketNotifier;
class QTcpServer;
class QTcpSocket;
class QTimer;

namespace possim {

struct EmulatorOptions {
    Model model = Model::MaturoMCU;
    /// The single controller's GPIB address, or the 2090's turntable and mast addresses.
    int address = 1;
    int tableAddress = 1;
    int mastAddress = 2;
    /// The FCU's TCP ports on the loopback; 0 picks free ones.
    quint16 tablePort = 0;
    quint16 mastPort = 0;
    /// The local socket of the simulated bus; empty picks one in the temporary folder.
    QString busPath;
    QString logPath;
    bool quitOnEndOfInput = false;
};

/// Serves the positioner model: over TCP (the FCU's two endpoints) or on the simulated GPIB
/// bus, and takes instructions from stdin.
class Emulator : public QObject {
    Q_OBJECT

public:
    explicit Emulator(const EmulatorOptions& options);
    ~Emulator() override;

    /// Listens and prints "table-port=N mast-port=M bus=PATH" as the first line of stdout.
    bool start(QString* error);
    QByteArray handleInstruction(const QByteArray& line);

private:
    struct Connection {
        QPointer<QTcpSocket> socket;
        Unit endpoint;
        QByteArray input;
        /// Reply bytes still to go out one at a time under the "chunked" fault.
        QByteArray trickle;
    };

    bool listen(QString* error);
    /// Stops or resumes listening on each endpoint as the refusal faults say.
    bool followRefusals(QString* error);
    void acceptConnection(QTcpServer* server, Unit endpoint);
    void readConnection(QTcpSocket* socket);
    void sendTcp(QTcpSocket* socket, const QByteArray& channel, const QByteArray& bytes);
    void floodTick();
    void trickleTick();
    void serveBusRequest(QLocalSocket* client);
    QByteArray busAnswer(const QByteArray& request);
    /// The command through the controller; the reply text, or nothing (also when the axis it
    /// addresses is silenced). `device` is the axis whose address (the 2090) or endpoint (the
    /// FCU) it came to, else empty: the axis selected once it is served.
    std::optional<QByteArray> serve(const QByteArray& channel, const QByteArray& command,
                                    std::optional<Unit> device);
    bool deviceAt(int address) const;
    std::optional<Unit> unitAt(int address) const;
    void readInstructions();
    QByteArray statsLine();

    EmulatorOptions options_;
    Controller controller_;
    Faults faults_;
    WireLog log_;
    QTcpServer* tableServer_ = nullptr;
    QTcpServer* mastServer_ = nullptr;
    QLocalServer* bus_ = nullptr;
    QSocketNotifier* input_ = nullptr;
    QTimer* trickle_ = nullptr;
    QByteArray inputLine_;
    QList<Connection> connections_;
    QList<QPointer<QTcpSocket>> flooded_;
    QMap<int, int> descriptors_; ///< descriptor -> the address it talks to
    int nextDescriptor_ = 1;
    QMap<int, std::deque<QByteArray>> output_; ///< address -> replies waiting to be read
    QMap<QLocalSocket*, QByteArray> busInput_;
    quint32 noise_ = 12345;
    int commands_ = 0;
    int replies_ = 0;
    int connectionsMade_ = 0;
};

} // namespace possim
