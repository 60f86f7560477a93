// The sweep definition's acknowledgement (the block after "SFD=OK"), the level stream that
// follows it with its pause, resume and abort, and the instructions that shape them
// ("sweep ...").
#include "tools/rxsim/emulator.h"

#include "tools/rxsim/wire_text.h"

#include <cmath>
#include <limits>

namespace rxsim {

namespace {

/// A line offset or pass shift beyond this is a typing error, not a test.
constexpr double kMaxLevelOffsetDb = 100;

std::optional<float> stepWord(const QByteArray& word) {
    if (word == "nan")
        return std::numeric_limits<float>::quiet_NaN();
    if (word == "inf")
        return std::numeric_limits<float>::infinity();
    if (const std::optional<double> value = numberValue(word))
        return float(*value);
    return std::nullopt;
}

// A fault that cuts or replaces the line leaves out what follows it; one that only delays
// it or adds a byte keeps it.
bool keepsLineWhole(FaultKind fault) {
    return fault == FaultKind::None || fault == FaultKind::Delay || fault == FaultKind::Chunked ||
           fault == FaultKind::ExtraByte || fault == FaultKind::AfdError;
}

} // namespace

// The block follows a whole "SFD=OK" line only (an added byte then sits before the block, as
// a garbled stream would).
QList<ReplyPiece> Emulator::withSweepHeader(QByteArrayView body, const QByteArray& line,
                                            FaultKind fault, QList<ReplyPiece> pieces) const {
    if (keepsLineWhole(fault) && isSweepDefinition(body) && line == "SFD=OK" &&
        sendsSweepHeader(receiver_.model()))
        pieces.append({0, sweepHeaderBytes(sweepDefinitionStepHz(body), sweepHeader_)});
    return pieces;
}

// The levels follow the acknowledgement (and its block) once it is queued, so that they
// never overtake it.
void Emulator::startSweepStream(QByteArrayView body, const QByteArray& line, FaultKind fault) {
    if (!streamsSweep_ || !keepsLineWhole(fault) || !isSweepDefinition(body) || line != "SFD=OK")
        return;
    std::optional<SweepStreamPlan> plan =
        sweepStreamPlan(body, isNewerReceiver(receiver_.model()), receiver_.frequencyTableHz());
    if (!plan) {
        log_.note("sweep definition not streamed: bad range");
        return;
    }
    plan->offsets = streamOffsets();
    stopStream("restarted");
    sweepStream_.start(*plan, sweepStreamShape_);
    const QByteArray points = plan->tableHz.isEmpty()
                                  ? " points from " + numberText(plan->grid.startHz, 3) +
                                        " Hz step " + numberText(plan->grid.stepHz, 3) + " Hz, "
                                  : QByteArray(" table points, ");
    log_.note("sweep stream " + decimalText(plan->grid.points) + points +
              decimalText(plan->detectors.size()) + " detectors");
    startStreamPacing();
    pumpOutput();
}

// "#ASPA*" and "#ASRE*" are answered by silence when they pause or resume a sweep: the
// program takes any byte after a pause as the sweep still running. "SERR" when there is no
// sweep to pause or resume. "#ASBK*" and a new definition end the sweep being streamed; the
// first is then acknowledged as before. "#ASBK*", "#SSTP*" and "#&SAO*" let the point being
// sent finish, so that their replies come after a whole point. True when the command needs
// no reply.
bool Emulator::serveSweepAction(QByteArrayView body, QByteArray* refusal) {
    if (isSweepDefinition(body)) {
        if (sweepStream_.active())
            stopStream("redefined");
        return false;
    }
    if (body == "ASBK" || body == "SSTP" || body == "&SAO") {
        if (sweepStream_.active()) {
            sweepStream_.endAtPoint();
            log_.note("sweep stream ended by " + body.toByteArray());
            pumpOutput();
        }
        return false;
    }
    const bool pause = body == "ASPA";
    if ((!pause && body != "ASRE") || receiver_.hasOverride(body))
        return false;
    if (!sweepStream_.active()) {
        *refusal = "SERR";
        return false;
    }
    if (sweepStream_.paused() != pause) {
        sweepStream_.setPaused(pause);
        log_.note(pause ? "sweep paused" : "sweep resumed");
        if (!pause) {
            startStreamPacing();
            pumpOutput();
        }
    }
    return true;
}

QByteArray Emulator::sweepInstruction(const QList<QByteArray>& words, const QByteArray& ok) {
    // sweep step HZ|asked; sweep header cut N|whole; sweep data N
    if (words.size() == 2 && words[0] == "step") {
        if (words[1] == "asked") {
            sweepHeader_.reportedStepHz.reset();
            return ok;
        }
        const std::optional<float> step = stepWord(words[1]);
        if (!step)
            return "error bad step";
        sweepHeader_.reportedStepHz = step;
        return ok;
    }
    if (words.size() == 2 && words[0] == "header" && words[1] == "whole") {
        sweepHeader_.cutBytes.reset();
        return ok;
    }
    if (words.size() == 3 && words[0] == "header" && words[1] == "cut") {
        const std::optional<long long> bytes = decimalValue(words[2]);
        if (!bytes || *bytes < 0 || *bytes > kDefinitionBlockBytes)
            return "error bad byte count";
        sweepHeader_.cutBytes = qsizetype(*bytes);
        return ok;
    }
    if (words.size() == 2 && words[0] == "data") {
        const std::optional<long long> bytes = decimalValue(words[1]);
        if (!bytes || *bytes < 0 || *bytes > kMaxSweepDataBytes)
            return "error bad byte count";
        sweepHeader_.dataBytes = qsizetype(*bytes);
        return ok;
    }
    return sweepStreamInstruction(words, ok);
}

QByteArray Emulator::sweepStreamInstruction(const QList<QByteArray>& words, const QByteArray& ok) {
    // sweep stream on|off; sweep cut N|none; sweep insert N BYTES|none; sweep chunk N MS|none
    if (words.size() == 2 && words[0] == "stream" && (words[1] == "on" || words[1] == "off")) {
        streamsSweep_ = words[1] == "on";
        return ok;
    }
    if (words.size() == 2 && words[0] == "cut") {
        if (words[1] == "none") {
            sweepStreamShape_.cutBytes.reset();
            return ok;
        }
        const std::optional<long long> bytes = decimalValue(words[1]);
        if (!bytes || *bytes < 0)
            return "error bad byte count";
        sweepStreamShape_.cutBytes = qsizetype(*bytes);
        return ok;
    }
    if (words.size() == 2 && words[0] == "chunk" && words[1] == "none") {
        sweepChunks_.reset();
        return ok;
    }
    if (words.size() == 3 && words[0] == "chunk") {
        const std::optional<long long> bytes = decimalValue(words[1]);
        const std::optional<long long> gapMs = decimalValue(words[2]);
        if (!bytes || *bytes < 1 || *bytes > kFastStreamBurstBytes)
            return "error bad byte count";
        if (!gapMs || *gapMs < 0 || *gapMs > kMaxChunkGapMs)
            return "error bad gap";
        sweepChunks_ = SweepChunks{qsizetype(*bytes), int(*gapMs)};
        return ok;
    }
    if (words.size() == 2 && words[0] == "insert" && words[1] == "none") {
        sweepStreamShape_.insertBytes.clear();
        return ok;
    }
    if (words.size() == 3 && words[0] == "insert") {
        const std::optional<long long> at = decimalValue(words[1]);
        const std::optional<QByteArray> bytes = unescapeBytes(words[2]);
        if (!at || *at < 0)
            return "error bad byte count";
        if (!bytes || bytes->isEmpty())
            return "error bad bytes";
        sweepStreamShape_.insertAt = qsizetype(*at);
        sweepStreamShape_.insertBytes = *bytes;
        return ok;
    }
    return sweepLevelInstruction(words, ok);
}

QList<LevelOffset> Emulator::streamOffsets() {
    constexpr double Everywhere = std::numeric_limits<double>::max();
    QList<LevelOffset> offsets;
    for (const LineOffset& l : lineOffsets_)
        if (l.port == receiver_.userPort())
            offsets.append(l.offset);
    if (passShift_ && passShift_->started++ >= passShift_->after)
        offsets.append({-Everywhere, Everywhere, passShift_->centiDb});
    return offsets;
}

QByteArray Emulator::sweepLevelInstruction(const QList<QByteArray>& words, const QByteArray& ok) {
    // sweep line PORT DB [FROM TO]|none; sweep shift DB after N|none
    if (words.size() == 2 && words[0] == "line" && words[1] == "none") {
        lineOffsets_.clear();
        return ok;
    }
    if (words.size() == 2 && words[0] == "shift" && words[1] == "none") {
        passShift_.reset();
        return ok;
    }
    const auto centiDb = [](const QByteArray& word) -> std::optional<int> {
        const std::optional<double> db = numberValue(word);
        if (!db || std::abs(*db) > kMaxLevelOffsetDb)
            return std::nullopt;
        return int(std::lround(*db * 100));
    };
    if (words[0] == "line" && (words.size() == 3 || words.size() == 5)) {
        const std::optional<long long> port = decimalValue(words[1]);
        const std::optional<int> offset = centiDb(words[2]);
        if (!port)
            return "error bad port";
        if (!offset)
            return "error bad offset";
        LineOffset l{*port, {0, std::numeric_limits<double>::max(), *offset}};
        if (words.size() == 5) {
            const std::optional<double> from = numberValue(words[3]);
            const std::optional<double> to = numberValue(words[4]);
            if (!from || !to || *to < *from)
                return "error bad range";
            l.offset.fromHz = *from * 1e6;
            l.offset.toHz = *to * 1e6;
        }
        lineOffsets_.append(l);
        return ok;
    }
    if (words.size() == 4 && words[0] == "shift" && words[2] == "after") {
        const std::optional<int> offset = centiDb(words[1]);
        const std::optional<long long> after = decimalValue(words[3]);
        if (!offset)
            return "error bad offset";
        if (!after || *after < 0)
            return "error bad count";
        passShift_ = PassShift{*offset, *after, 0};
        return ok;
    }
    return "error unknown sweep instruction";
}

} // namespace rxsim
