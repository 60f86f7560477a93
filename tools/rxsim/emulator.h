#pragma once

#include "tools/rxsim/analyzer_stream.h"
#include "tools/rxsim/click_dump.h"
#include "tools/rxsim/command_splitter.h"
#include "tools/rxsim/faults.h"
#include "tools/rxsim/front_end_method.h"
#include "tools/rxsim/pty_port.h"
#include "tools/rxsim/receiver.h"
#include "tools/rxsim/spectrum.h"
#include "tools/rxsim/stored_sweeps.h"
#include "tools/rxsim/sweep_definition.h"
#include "tools/rxsim/sweep_stream.h"
#include "tools/rxsim/traffic_log.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <optional>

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
    /// The reply line to `body` as the fault shapes it; nothing when it is silenced.
    std::optional<QList<ReplyPiece>> shapedReply(QByteArrayView body, const QByteArray& line);
    /// The front end becomes `model` (its other operation method) and says so with `line`.
    void switchFrontEnd(const ModelEntry& model, QByteArrayView body, const QByteArray& line);
    bool serveAnalyzerCommand(QByteArrayView body);
    /// The replies of the stored-sweep memory; false for any other command.
    bool serveStoredCommand(QByteArrayView body);
    bool serveSweepAction(QByteArrayView body, QByteArray* refusal);
    void startSweepStream(QByteArrayView body, const QByteArray& line, FaultKind fault);
    ByteStream& activeStream();
    bool streaming() const;
    void countSpoiledReply();
    void queueReply(const QList<ReplyPiece>& pieces);
    void pumpOutput();
    bool writePendingReplies();
    bool pumpStream();
    bool writeStreamCarry();
    qsizetype streamAllowance();
    bool chunksSweep() const;
    int streamTickMs() const;
    void startStreamPacing();
    void stopStream(const QByteArray& why);
    void writeFlood();
    void readInstructions();
    QByteArray analyzerInstruction(const QList<QByteArray>& words, const QByteArray& ok);
    QByteArray streamInstruction(const QList<QByteArray>& words, const QByteArray& ok);
    QByteArray manualInstruction(const QList<QByteArray>& words, const QByteArray& ok);
    QByteArray sweepInstruction(const QList<QByteArray>& words, const QByteArray& ok);
    QList<ReplyPiece> withSweepHeader(QByteArrayView body, const QByteArray& line, FaultKind fault,
                                      QList<ReplyPiece> pieces) const;
    QByteArray sweepStreamInstruction(const QList<QByteArray>& words, const QByteArray& ok);
    QByteArray storedInstruction(QByteArrayView line, const QList<QByteArray>& words,
                                 const QByteArray& ok);
    QByteArray sweepLevelInstruction(const QList<QByteArray>& words, const QByteArray& ok);
    /// The line offsets of the user port and the pass shift of the stream that starts now.
    QList<LevelOffset> streamOffsets();
    /// The click report's queries; false for every other command (which ends an endless dump).
    bool serveClickCommand(QByteArrayView body);
    QByteArray clickInstruction(QByteArrayView line, const QByteArray& ok);
    void setFault(const Fault& fault);
    QByteArray statsLine() const;
    void quit();

    Spectrum spectrum_; ///< before receiver_, which reads it
    Receiver receiver_;
    Fault fault_;
    QByteArray prefix_;
    bool quitOnEndOfInput_;
    QString logPath_;
    TrafficLog log_;
    PtyPort port_;
    CommandSplitter splitter_;
    FrontEndMethod frontEnd_;
    ByteNoise noise_;
    StreamFault streamFault_;
    AnalyzerStream stream_{spectrum_, streamFault_};
    QByteArray streamCarry_; ///< stream bytes taken but not yet accepted by the terminal
    bool fastStream_ = false;
    double paceCredit_ = 0; ///< bytes the line rate allows now
    qint64 paceCheckedNs_ = 0;
    QByteArray lastFrameNote_;
    SweepHeaderShape sweepHeader_;
    SweepStream sweepStream_{spectrum_};
    SweepStreamShape sweepStreamShape_;
    StoredSweeps stored_;
    bool streamsSweep_ = false; ///< off: "SFD=OK" (and its block) is all a definition gets
    /// "sweep chunk": the sweep stream goes out in writes of this many bytes, this far apart.
    struct SweepChunks {
        qsizetype bytes = 0;
        int gapMs = 0;
    };
    std::optional<SweepChunks> sweepChunks_;
    /// "sweep line": offsets of the levels streamed while the user port holds `port`.
    struct LineOffset {
        long long port = 0;
        LevelOffset offset;
    };
    QList<LineOffset> lineOffsets_;
    /// "sweep shift": the streams after the first `after` from the instruction on read
    /// `centiDb` higher; `started` counts the streams since the instruction.
    struct PassShift {
        int centiDb = 0;
        long long after = 0;
        long long started = 0;
    };
    std::optional<PassShift> passShift_;
    ClickDumpSpec clickSpec_;
    ClickStream clickStream_;
    /// "click chunk": the click dump goes out in writes of this many bytes, this far apart.
    std::optional<SweepChunks> clickChunks_;
    qint64 nextChunkNs_ = 0;

    QSocketNotifier* portReader_ = nullptr;
    QSocketNotifier* portWriter_ = nullptr;
    QSocketNotifier* inputReader_ = nullptr;
    QTimer outputTimer_;
    QTimer streamTimer_;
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
    /// "#SAGO*" received while bytes of the sweep before were still to be sent.
    qint64 doubledSweepRequests_ = 0;
};

/// Pending reply bytes beyond this are dropped: a program that never reads cannot make the
/// emulator grow without bound.
inline constexpr qsizetype kMaxPendingBytes = 1 << 20;
inline constexpr qsizetype kFloodBlockBytes = 4096;
/// 115200 baud, 8N1: ten bits a byte.
inline constexpr double kLineBytesPerSecond = 11520.0;
/// The line never catches up on more than this after the terminal was full: 0.1 s of bytes.
inline constexpr double kMaxPaceCreditBytes = kLineBytesPerSecond / 10;
inline constexpr int kStreamTickMs = 5;
/// Bytes written in one turn of the event loop when the stream runs as fast as it can.
inline constexpr qsizetype kFastStreamBurstBytes = 65536;
/// "sweep chunk" waits at most this long between two writes.
inline constexpr long long kMaxChunkGapMs = 10'000;

} // namespace rxsim
