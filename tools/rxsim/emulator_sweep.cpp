// The sweep definition's acknowledgement: the block after "SFD=OK" and the instructions that
// spoil it ("sweep ...").
#include "tools/rxsim/emulator.h"

#include "tools/rxsim/wire_text.h"

#include <limits>

namespace rxsim {

namespace {

std::optional<float> stepWord(const QByteArray& word) {
    if (word == "nan")
        return std::numeric_limits<float>::quiet_NaN();
    if (word == "inf")
        return std::numeric_limits<float>::infinity();
    if (const std::optional<double> value = numberValue(word))
        return float(*value);
    return std::nullopt;
}

} // namespace

// The block follows a whole "SFD=OK" line only: a fault that cuts or replaces the line leaves
// the block out, one that only delays it or adds a byte keeps it (the added byte then sits
// before the block, as a garbled stream would).
QList<ReplyPiece> Emulator::withSweepHeader(QByteArrayView body, const QByteArray& line,
                                            FaultKind fault, QList<ReplyPiece> pieces) const {
    const bool lineWhole = fault == FaultKind::None || fault == FaultKind::Delay ||
                           fault == FaultKind::Chunked || fault == FaultKind::ExtraByte ||
                           fault == FaultKind::AfdError;
    if (lineWhole && isSweepDefinition(body) && line == "SFD=OK" &&
        sendsSweepHeader(receiver_.model()))
        pieces.append({0, sweepHeaderBytes(sweepDefinitionStepHz(body), sweepHeader_)});
    return pieces;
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
    return "error unknown sweep instruction";
}

} // namespace rxsim
