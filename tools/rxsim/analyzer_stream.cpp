/*
 * Builds the byte stream of an Analyzer measurement and hands it out in pieces of the size the
 * caller asks for. A base-family sweep is made whole when it starts, while frames are made one at
 * a time, with a fresh plan from the callback for each. Both are held in one buffer with a send
 * position, from which the boundaries for waiting replies are worked out. The fault object is
 * shared with its owner by reference and is used up as sweeps and frames begin. Starting a sweep
 * or frames must come before taking bytes.
 */
#include "tools/rxsim/analyzer_stream.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace rxsim {

namespace {

constexpr char kHeaderMarker[] = "AGO=OK\r\n";
constexpr unsigned char kUnusedHeaderByte = 0xA5;
// These limits leave room for the over-range mark in 16 bits: 16383 + 16383 is 32766 and -16384 -
// 16383 is -32767.
constexpr int kLevelMin = -16384;
constexpr int kLevelMax = 16383;

void putInt16(QByteArray& bytes, qsizetype at, int value) {
    qToLittleEndian(static_cast<qint16>(value), bytes.data() + at);
}

void putSingle(QByteArray& bytes, qsizetype at, double value) {
    qToLittleEndian(static_cast<float>(value), bytes.data() + at);
}

void appendInt16(QByteArray& bytes, int value) {
    char two[2];
    qToLittleEndian(static_cast<qint16>(value), two);
    bytes.append(two, 2);
}

// The newer receivers move an over-range level out of the normal range by 16383.
int withOverRangeMark(int level) {
    return level >= 0 ? level + kOverRangeMark : level - kOverRangeMark;
}

} // namespace

bool StreamFault::take(StreamFaultKind wanted) {
    if (kind != wanted || remaining <= 0)
        return false;
    // The last use resets the kind but leaves `samples` alone, because startSweep and nextFrame
    // read it after this call.
    if (--remaining == 0)
        kind = StreamFaultKind::None;
    return true;
}

QByteArray sweepHeader(const SweepPlan& plan) {
    QByteArray header(kSweepHeaderBytes, static_cast<char>(kUnusedHeaderByte));
    std::memcpy(header.data(), kHeaderMarker, 8);
    putSingle(header, 8, plan.grid.startHz);
    putSingle(header, 12, plan.grid.frequencyHz(plan.grid.points - 1));
    putSingle(header, 16, plan.grid.stepHz);
    putInt16(header, 26, plan.attenuationDb);
    return header;
}

QByteArray levelBlock(const SweepPlan& plan, const Spectrum& spectrum, long long count) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(count * 2));
    // In hundredths of a dBm: an attenuation of 20 dB gives 1000, so a level of 1000 goes out as
    // it is and 1001 as 17384. Clamping must come before the mark, or the sum could leave the
    // 16-bit range.
    const int overRangeAbove = (plan.attenuationDb - 10) * 100;
    for (long long i = 0; i < count; ++i) {
        int level = spectrum.levelCentiDbm(plan.grid, plan.bandwidthHz, i, plan.peakShiftDb);
        level = std::clamp(level, kLevelMin, kLevelMax);
        if (plan.marksOverRange && level > overRangeAbove)
            level = withOverRangeMark(level);
        appendInt16(bytes, level);
    }
    return bytes;
}

QByteArray traceFrame(const SweepPlan& plan, const Spectrum& spectrum, long long frameNumber,
                      long long levelCount, bool withEnd) {
    QByteArray frame(kFrameHeadBytes, '\0');
    frame[0] = static_cast<char>(0xFE);
    frame[1] = 0x3F;
    putInt16(frame, 2, plan.attenuationDb);
    putInt16(frame, 4, plan.batteryCentis);
    qToLittleEndian(static_cast<quint32>(frameNumber % kFrameNumberModulo), frame.data() + 6);
    frame += levelBlock(plan, spectrum, levelCount);
    if (withEnd)
        frame += QByteArray("\xFD\x3F", 2);
    return frame;
}

AnalyzerStream::AnalyzerStream(const Spectrum& spectrum, StreamFault& fault)
    : spectrum_(spectrum), fault_(fault) {}

void AnalyzerStream::startSweep(const SweepPlan& basePlan) {
    // Counted before the shift is worked out, so with 2 dB the third sweep stands 6 dB higher and
    // the tenth is back at the table's levels.
    ++sweeps_;
    SweepPlan plan = basePlan;
    plan.peakShiftDb = varyDb_ * double(sweeps_ % kVaryCycle);
    framesMode_ = false;
    stalled_ = fault_.take(StreamFaultKind::Stall);
    // A stalled sweep is short of levels, but its header still announces the full grid, since the
    // plan itself stays unchanged.
    const long long levels =
        stalled_ ? std::min(fault_.samples, plan.grid.points) : plan.grid.points;
    unit_ = sweepHeader(plan) + levelBlock(plan, spectrum_, levels);
    sent_ = 0;
    active_ = true;
}

void AnalyzerStream::startFrames(std::function<SweepPlan()> planFrame) {
    planFrame_ = std::move(planFrame);
    framesMode_ = true;
    stalled_ = false;
    active_ = true;
    nextFrame();
}

void AnalyzerStream::nextFrame() {
    SweepPlan plan = planFrame_();
    ++frames_;
    plan.peakShiftDb = varyDb_ * double(frames_ % kVaryCycle);
    long long levels = plan.grid.points;
    bool withEnd = true;
    // At most one fault spoils a frame. Cut and NoEnd let the next frame follow; Stall also sets
    // `stalled_`, which makes `take` stop after this unit.
    if (fault_.take(StreamFaultKind::Cut)) {
        levels = std::min(fault_.samples, levels);
        withEnd = false;
    } else if (fault_.take(StreamFaultKind::NoEnd)) {
        withEnd = false;
    } else if (fault_.take(StreamFaultKind::Stall)) {
        levels = std::min(fault_.samples, levels);
        withEnd = false;
        stalled_ = true;
    }
    unit_ = traceFrame(plan, spectrum_, frames_, levels, withEnd);
    sent_ = 0;
}

void AnalyzerStream::stop() {
    active_ = false;
    unit_.clear();
    sent_ = 0;
}

// The 48-byte header is one indivisible piece. After it a boundary falls on every second byte:
// from 48 the next is 50, and from 49 it is also 50.
qsizetype AnalyzerStream::nextBoundary() const {
    if (framesMode_ || sent_ < kSweepHeaderBytes)
        return framesMode_ ? unit_.size() : kSweepHeaderBytes;
    // Between two samples of a base-family sweep.
    return std::min(unit_.size(), sent_ + 2 - (sent_ - kSweepHeaderBytes) % 2);
}

bool AnalyzerStream::atBoundary() const {
    if (!active_ || sent_ == 0 || sent_ == unit_.size())
        return true;
    return !framesMode_ && sent_ >= kSweepHeaderBytes && (sent_ - kSweepHeaderBytes) % 2 == 0;
}

QByteArray AnalyzerStream::take(qsizetype maxBytes, bool toBoundary) {
    if (toBoundary && atBoundary())
        return {}; // the waiting replies go first
    QByteArray bytes;
    while (active_ && bytes.size() < maxBytes) {
        // The end is noticed on the pass after the last byte, so a sweep that exactly fills
        // `maxBytes` stays active until the next call.
        if (sent_ == unit_.size()) {
            if (!framesMode_ || stalled_) {
                stop();
                break;
            }
            nextFrame();
        }
        qsizetype end = std::min(unit_.size(), sent_ + (maxBytes - bytes.size()));
        if (toBoundary)
            end = std::min(end, nextBoundary());
        bytes.append(unit_.constData() + sent_, end - sent_);
        sent_ = end;
        if (toBoundary && atBoundary())
            break;
    }
    return bytes;
}

} // namespace rxsim
