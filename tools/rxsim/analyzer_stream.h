#pragma once

#include "tools/rxsim/spectrum.h"

#include <QByteArray>

#include <functional>

namespace rxsim {

/// A stream the emulator paces out while replies wait for its boundaries.
class ByteStream {
public:
    virtual ~ByteStream() = default;
    virtual bool active() const = 0;
    /// Whether a reply may be written now.
    virtual bool atBoundary() const = 0;
    /// Up to `maxBytes` of the stream; with `toBoundary` no byte past the next boundary.
    virtual QByteArray take(qsizetype maxBytes, bool toBoundary) = 0;
};

/// What one sweep or frame takes from the receiver's state when it begins.
struct SweepPlan {
    SweepGrid grid;
    double bandwidthHz = 0;
    int attenuationDb = 0; ///< as reported in the header or frame (signed)
    int batteryCentis = 0; ///< newer receivers: battery value in hundredths
    /// Newer receivers: a level above (attenuation - 10) dBm is sent with the over-range mark.
    bool marksOverRange = false;
    /// dB every peak of this sweep or frame stands above its table level.
    double peakShiftDb = 0;
};

/// The misbehaviours of the Analyzer stream that the control channel can ask for.
enum class StreamFaultKind {
    None,
    Cut,     ///< a frame stops after `samples` levels and the next frame starts at once
    NoEnd,   ///< a frame without its end marker 0xFD 0x3F, then normal frames
    Stall,   ///< the sweep or frame stops after `samples` levels; nothing more until a command
    NoStart, ///< no header to "#SAGO*", no reply and no frames to "#SANR*"
};

struct StreamFault {
    StreamFaultKind kind = StreamFaultKind::None;
    long long samples = 0;
    int remaining = 0; ///< sweeps or frames still to spoil; the fault ends at 0

    /// True, and one use counted, when a sweep or frame of this kind is to be spoiled.
    bool take(StreamFaultKind wanted);
};

/// The bytes of the Analyzer stream, made as they are sent: a base-family sweep (header and
/// levels, once per "#SAGO*") or the newer receivers' frames (one after another until stopped).
/// Replies to commands that come meanwhile may go between two samples of a sweep or between two
/// frames, never inside one: `take` can stop at the next such boundary.
class AnalyzerStream : public ByteStream {
public:
    AnalyzerStream(const Spectrum& spectrum, StreamFault& fault);

    /// One base-family sweep: the 48-byte header, then one 16-bit level per point.
    void startSweep(const SweepPlan& plan);
    /// Newer receivers' frames; `planFrame` is asked before each frame, so that new settings
    /// take effect on the next frame.
    void startFrames(std::function<SweepPlan()> planFrame);
    void stop();

    bool active() const override { return active_; }
    bool atBoundary() const override;
    QByteArray take(qsizetype maxBytes, bool toBoundary) override;

    long long sweepsStarted() const { return sweeps_; }
    long long framesStarted() const { return frames_; }
    /// A base-family sweep of which some bytes are still to be sent.
    bool sweepUnfinished() const { return active_ && !framesMode_ && sent_ < unit_.size(); }

    /// Sweep or frame n (counted from 1 as `sweepsStarted` and `framesStarted` count them)
    /// shows every peak `db` * (n mod 10) dB above its table level; 0: the table's levels.
    void setVaryDb(double db) { varyDb_ = db; }

private:
    void nextFrame();
    qsizetype nextBoundary() const;

    const Spectrum& spectrum_;
    StreamFault& fault_;
    std::function<SweepPlan()> planFrame_;
    QByteArray unit_; ///< the sweep or frame being sent
    qsizetype sent_ = 0;
    bool framesMode_ = false;
    bool active_ = false;
    bool stalled_ = false;
    long long sweeps_ = 0;
    long long frames_ = 0;
    double varyDb_ = 0;
};

/// The base-family sweep header "AGO=OK" CR LF with start, stop (the last point) and step in
/// Hz as little-endian singles at offsets 8, 12 and 16 and the attenuation in dB, signed
/// 16-bit, at offset 26; the bytes the receiver leaves unused are 0xA5.
QByteArray sweepHeader(const SweepPlan& plan);

/// A newer receiver's frame: 0xFE 0x3F, attenuation (dB) and battery (hundredths) as signed
/// 16-bit values, the frame number modulo 10000 as a 32-bit value, `levelCount` levels, and
/// the end marker 0xFD 0x3F when `withEnd`. Little-endian throughout.
QByteArray traceFrame(const SweepPlan& plan, const Spectrum& spectrum, long long frameNumber,
                      long long levelCount, bool withEnd);

/// The levels of points 0 .. count - 1, 16-bit little-endian, hundredths of a dBm, with the
/// plan's peak shift.
QByteArray levelBlock(const SweepPlan& plan, const Spectrum& spectrum, long long count);

inline constexpr qsizetype kSweepHeaderBytes = 48;
inline constexpr qsizetype kFrameHeadBytes = 10;
inline constexpr int kOverRangeMark = 16383;
inline constexpr long long kFrameNumberModulo = 10000;
/// The sweep number's cycle of "analyzer vary".
inline constexpr long long kVaryCycle = 10;

} // namespace rxsim
