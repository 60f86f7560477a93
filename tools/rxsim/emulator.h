#pragma once

#include "tools/rxsim/command_splitter.h"
#include "tools/rxsim/faults.h"
#include "tools/rxsim/pty_port.h"
#include "tools/rxsim/receiver.h"
#include "tools/rxsim/traffic_log.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>

class QSocketNotifier;

namespace rxsim {

struct EmulatorOptions {
    const ModelEntry* model = nullptr;
    Fault fault;
    QString logPath;   ///< empty: the log goes to stderr
    QByteArray prefix; ///< text that must follow the leading "#" (the OEM edition's prefix)
    bool quitOnEndOfInput = false;
};

/// Serves one pseudo-terminal as a receiver and takes instructions from stdin.
class Emulator : public QObject {
    Q_OBJECT

public:
    explicit Emulator(const EmulatorOptions& options);
    ~Emulator() override;

    /// Opens the terminal and prints its path as the first line of stdout.
    bool start(QString* error);

    /// Carries out one control instruction and returns the line it answers on stdout (empty
    /// for a blank instruction).
    QByteArray handleInstruction(QByteArrayView line);

private:
    struct PendingOutput {
        qint64 dueNs; ///< in nanoseconds: a delay never ends a fraction of a millisecond early
        QByteArray bytes;
    };

    void readFromPort();
    void serveCommand(const QByteArray& command);
    void queueReply(const QList<ReplyPiece>& pieces);
    void pumpOutput();
    void writeFlood();
    void readInstructions();
    void setFault(const Fault& fault);
    QByteArray statsLine() const;
    void quit();

    Receiver receiver_;
    Fault fault_;
    QByteArray prefix_;
    bool quitOnEndOfInput_;
    QString logPath_;
    TrafficLog log_;
    PtyPort port_;
    CommandSplitter splitter_;
    ByteNoise noise_;

    QSocketNotifier* portReader_ = nullptr;
    QSocketNotifier* portWriter_ = nullptr;
    QSocketNotifier* inputReader_ = nullptr;
    QTimer outputTimer_;
    QElapsedTimer clock_;
    std::deque<PendingOutput> pending_;
    qsizetype pendingBytes_ = 0;
    QByteArray inputLine_;

    qint64 commands_ = 0;
    qint64 queries_ = 0;
    qint64 settings_ = 0;
    qint64 otherCommands_ = 0;
    qint64 replies_ = 0;
    qint64 floodBytes_ = 0;
};

/// Pending reply bytes beyond this are dropped: a program that never reads cannot make the
/// emulator grow without bound.
inline constexpr qsizetype kMaxPendingBytes = 1 << 20;
inline constexpr qsizetype kFloodBlockBytes = 4096;

} // namespace rxsim
