// The Analyzer stream of the emulator: the base family's sweep per "#SAGO*", the newer
// receivers' frames after "#SANR*", their pacing at the line rate, and the control
// instructions that shape them ("analyzer ...", "stream ...").
#include "tools/rxsim/emulator.h"

#include "tools/rxsim/wire_text.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace rxsim {

namespace {

constexpr qint64 kNsPerSecond = 1'000'000'000;
constexpr qint64 kNsPerMs = 1'000'000;

QByteArray planNote(const char* what, const SweepPlan& plan) {
    return QByteArray(what) + " " + decimalText(plan.grid.points) + " points from " +
           numberText(plan.grid.startHz, 3) + " Hz step " + numberText(plan.grid.stepHz, 3) +
           " Hz, bandwidth " + numberText(plan.bandwidthHz, 1) + " Hz, attenuation " +
           decimalText(plan.attenuationDb) + " dB";
}

struct StreamFaultName {
    const char* name;
    StreamFaultKind kind;
    bool takesSamples;
};

constexpr StreamFaultName kStreamFaults[] = {
    {"cut", StreamFaultKind::Cut, true},
    {"noend", StreamFaultKind::NoEnd, false},
    {"stall", StreamFaultKind::Stall, true},
    {"nostart", StreamFaultKind::NoStart, false},
};

} // namespace

// "#SAGO*", "#SANR*" and the stops; false for every other command.
bool Emulator::serveAnalyzerCommand(QByteArrayView body) {
    const bool newer = isNewerReceiver(receiver_.model());
    if (body == "SSTP" || body == "&SAO") {
        if (stream_.active())
            stopStream("stopped");
        return false; // answered as before
    }
    const bool start = newer ? body == "SANR" : body == "SAGO";
    if (!start)
        return false;
    if (stream_.sweepUnfinished()) {
        ++doubledSweepRequests_;
        log_.note("sweep asked for again while one was being sent");
    }
    stopStream("restarted");
    // A silent receiver sends no stream either.
    if (fault_.kind == FaultKind::Silence && fault_.appliesTo(body)) {
        countSpoiledReply();
        log_.note("silent");
        return true;
    }
    if (streamFault_.take(StreamFaultKind::NoStart)) {
        log_.note("stream fault nostart: silent");
        return true;
    }
    if (newer) {
        queueReply({{0, receiver_.analyzerStartReply()}});
        lastFrameNote_.clear();
        stream_.startFrames([this] {
            // One note per change of the frames' settings, not one per frame.
            const SweepPlan plan = receiver_.analyzerPlan();
            const QByteArray note = planNote("frames of", plan);
            if (note != lastFrameNote_)
                log_.note(note);
            lastFrameNote_ = note;
            return plan;
        });
    } else {
        const SweepPlan plan = receiver_.analyzerPlan();
        log_.note(planNote("sweep", plan));
        stream_.startSweep(plan);
    }
    startStreamPacing();
    pumpOutput();
    return true;
}

ByteStream& Emulator::activeStream() {
    if (sweepStream_.active())
        return sweepStream_;
    if (clickStream_.active())
        return clickStream_;
    return stream_;
}

bool Emulator::streaming() const {
    return stream_.active() || sweepStream_.active() || clickStream_.active();
}

void Emulator::stopStream(const QByteArray& why) {
    if (!streaming())
        return;
    stream_.stop();
    sweepStream_.stop();
    clickStream_.stop();
    streamCarry_.clear();
    streamTimer_.stop();
    log_.note("stream " + why);
}

void Emulator::startStreamPacing() {
    paceCredit_ = 0;
    paceCheckedNs_ = clock_.nsecsElapsed();
    nextChunkNs_ = paceCheckedNs_;
}

bool Emulator::chunksSweep() const {
    return (sweepChunks_ && sweepStream_.active()) || (clickChunks_ && clickStream_.active());
}

// The wait before the stream is pumped again: until the next chunk is due, else one tick of
// the line rate, or none when fast.
int Emulator::streamTickMs() const {
    if (chunksSweep())
        return static_cast<int>(
            qMax<qint64>(0, (nextChunkNs_ - clock_.nsecsElapsed() + kNsPerMs - 1) / kNsPerMs));
    return fastStream_ ? 0 : kStreamTickMs;
}

// The bytes the stream may send now: one chunk when a chunk of the sweep stream is due, all
// the terminal takes when fast, else what the line rate has allowed since the last look
// (never more than kMaxPaceCreditBytes).
qsizetype Emulator::streamAllowance() {
    if (chunksSweep()) {
        const qint64 now = clock_.nsecsElapsed();
        if (now < nextChunkNs_)
            return 0;
        const SweepChunks& chunks = clickStream_.active() ? *clickChunks_ : *sweepChunks_;
        nextChunkNs_ = now + qint64(chunks.gapMs) * kNsPerMs;
        return chunks.bytes;
    }
    if (fastStream_)
        return kFastStreamBurstBytes;
    const qint64 now = clock_.nsecsElapsed();
    paceCredit_ += double(now - paceCheckedNs_) * kLineBytesPerSecond / double(kNsPerSecond);
    paceCredit_ = qMin(paceCredit_, kMaxPaceCreditBytes);
    paceCheckedNs_ = now;
    return static_cast<qsizetype>(paceCredit_);
}

bool Emulator::writeStreamCarry() {
    while (!streamCarry_.isEmpty()) {
        const ssize_t written = ::write(port_.masterFd(), streamCarry_.constData(),
                                        static_cast<size_t>(streamCarry_.size()));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                portWriter_->setEnabled(true);
                return false;
            }
            log_.note("write failed: stream bytes dropped");
            streamCarry_.clear();
            return true;
        }
        streamCarry_.remove(0, written);
    }
    return true;
}

// Sends what the pace allows, up to the next boundary while replies wait. True when the
// stream stands at a boundary with nothing held back, so that replies may go.
bool Emulator::pumpStream() {
    if (!writeStreamCarry())
        return false;
    const bool repliesWaiting = !pending_.empty();
    const qsizetype allowance = streamAllowance();
    if (allowance > 0) {
        streamCarry_ = activeStream().take(allowance, repliesWaiting);
        if (!fastStream_ && !chunksSweep())
            paceCredit_ -= double(streamCarry_.size());
        if (!writeStreamCarry())
            return false;
    }
    const bool atBoundary = activeStream().atBoundary();
    // A paused sweep waits for "#ASRE*", which pumps again.
    const bool holding = sweepStream_.paused() && atBoundary;
    if (streaming() && !holding && !(repliesWaiting && atBoundary))
        streamTimer_.start(streamTickMs());
    return atBoundary; // the carry is empty here
}

QByteArray Emulator::analyzerInstruction(const QList<QByteArray>& words, const QByteArray& ok) {
    const QByteArray what = words.value(0);
    const QList<QByteArray> rest = words.mid(1);
    if (what == "count" && rest.isEmpty()) {
        return "analyzer sweeps=" + decimalText(stream_.sweepsStarted()) +
               " frames=" + decimalText(stream_.framesStarted()) +
               " doubled=" + decimalText(doubledSweepRequests_);
    }
    if (what == "vary" && rest.size() == 1) {
        const auto db = numberValue(rest[0]);
        if (!db || std::abs(*db) > 20)
            return "error bad vary";
        stream_.setVaryDb(*db);
        return ok;
    }
    if (what == "pace" && rest.size() == 1 && (rest[0] == "fast" || rest[0] == "line")) {
        fastStream_ = rest[0] == "fast";
        startStreamPacing();
        return ok;
    }
    if (what == "floor" && rest.size() == 1) {
        const auto floor = numberValue(rest[0]);
        if (!floor || *floor < -150 || *floor > 150)
            return "error bad floor";
        spectrum_.setFloorDbm(*floor);
        return ok;
    }
    if (what == "peaks") {
        if (rest.size() == 1 && rest[0] == "default") {
            spectrum_.setPeaks(defaultPeaks());
            return ok;
        }
        QString error;
        const auto peaks = parsePeaks(rest, &error);
        if (!peaks)
            return "error " + error.toLatin1();
        spectrum_.setPeaks(*peaks);
        return ok;
    }
    if (what == "attenuation" && rest.size() == 1) {
        if (rest[0] == "applied") {
            receiver_.setReportedAttenuation(std::nullopt);
            return ok;
        }
        const auto value = decimalValue(rest[0]);
        if (!value || *value < -32768 || *value > 32767)
            return "error bad attenuation";
        receiver_.setReportedAttenuation(static_cast<int>(*value));
        return ok;
    }
    if (what == "battery" && rest.size() == 1) {
        const auto value = decimalValue(rest[0]);
        if (!value || *value < -32768 || *value > 32767)
            return "error bad battery";
        receiver_.setBatteryCentis(static_cast<int>(*value));
        return ok;
    }
    return "error unknown analyzer instruction";
}

// stream NAME [SAMPLES] [times N]: the next sweep or frame (N of them) misbehaves.
QByteArray Emulator::streamInstruction(const QList<QByteArray>& words, const QByteArray& ok) {
    if (words.size() == 1 && words[0] == "none") {
        streamFault_ = StreamFault{};
        return ok;
    }
    const StreamFaultName* entry = nullptr;
    for (const StreamFaultName& candidate : kStreamFaults) {
        if (words.value(0) == candidate.name)
            entry = &candidate;
    }
    if (entry == nullptr)
        return "error unknown stream fault";
    StreamFault fault{entry->kind, 0, 1};
    qsizetype next = 1;
    if (entry->takesSamples) {
        const auto samples = decimalValue(words.value(next));
        if (!samples || *samples < 0)
            return "error " + words[0] + " needs a sample count";
        fault.samples = *samples;
        ++next;
    }
    if (words.value(next) == "times") {
        const auto count = decimalValue(words.value(next + 1));
        if (!count || *count < 1 || *count > 1'000'000)
            return "error times needs a count";
        fault.remaining = static_cast<int>(*count);
        next += 2;
    }
    if (next != words.size())
        return "error unexpected " + words[next];
    streamFault_ = fault;
    return ok;
}

} // namespace rxsim
