#pragma once

// The levels a receiver streams after it has acknowledged a sweep definition "#SSFD ...*":
// per point one little-endian signed 16-bit level (hundredths of dBm) per selected detector in
// ascending detector index, then the end marker "SFD_END".

#include "tools/rxsim/analyzer_stream.h"
#include "tools/rxsim/spectrum.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace rxsim {

/// A level offset of the streamed points between two frequencies (Hz, both included).
struct LevelOffset {
    double fromHz = 0;
    double toHz = 0;
    int centiDb = 0;
};

/// What one sweep definition asks for.
struct SweepStreamPlan {
    /// The points, unless `tableHz` gives them.
    SweepGrid grid;
    double bandwidthHz = 0;
    QList<int> detectors; ///< detector indexes (0 Peak .. 5 C-Avg), ascending, no repeats
    /// A definition of step 0 measures the frequency table "#SSFW" stored: these points, Hz,
    /// in entry order (`grid.points` of them).
    QList<double> tableHz;
    /// Added to the levels of every detector at the points they cover (the LISN line's and
    /// the pass shift's, as the emulator sets them when the stream starts).
    QList<LevelOffset> offsets;
};

/// How a test wants the stream spoiled.
struct SweepStreamShape {
    /// The stream stops after this many bytes (no end marker), then silence.
    std::optional<qsizetype> cutBytes;
    /// `insertBytes` go into the stream after `insertAt` of its bytes.
    qsizetype insertAt = 0;
    QByteArray insertBytes;
};

/// Reads "start;stop;step;detectors;hold;bandwidth code;..." of a sweep definition body
/// ("SSFD ..." or "SSFDS ..."); a step of 0 with a stored `frequencyTableHz` measures that
/// table. Nothing when the frequencies are not numbers or the range has more than
/// kMaxSweepStreamPoints points.
std::optional<SweepStreamPlan> sweepStreamPlan(QByteArrayView body, bool newerReceiver,
                                               const QList<double>& frequencyTableHz = {});

/// The detector index of a detector letter (P Q R A N C), -1 for any other.
int sweepDetectorIndex(char letter);

/// Point `index`'s levels: detector k reads the spectrum k dB below the Peak, as the Manual
/// meter's fields do, so that a test tells the detectors apart. A table point reads the
/// spectrum at its frequency as the Manual meter tuned there does.
QByteArray sweepPointLevels(const SweepStreamPlan& plan, const Spectrum& spectrum, long long index);

/// The whole stream of a plan, shaped: the levels of every point and "SFD_END".
QByteArray sweepStreamBytes(const SweepStreamPlan& plan, const Spectrum& spectrum,
                            const SweepStreamShape& shape);

/// The stream being sent. Replies to commands that come meanwhile go between two points;
/// a pause takes effect at the next point boundary and holds the rest until resumed.
class SweepStream : public ByteStream {
public:
    explicit SweepStream(const Spectrum& spectrum) : spectrum_(spectrum) {}

    void start(const SweepStreamPlan& plan, const SweepStreamShape& shape);
    void stop();
    /// Ends the stream after the point being sent (the bytes already taken still go).
    void endAtPoint();
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    bool active() const override { return active_; }
    bool atBoundary() const override;
    QByteArray take(qsizetype maxBytes, bool toBoundary) override;

private:
    bool isBoundary(qsizetype at) const;
    qsizetype nextBoundary() const;

    const Spectrum& spectrum_;
    QByteArray bytes_;
    qsizetype sent_ = 0;
    qsizetype pointBytes_ = 0;
    qsizetype levelBytes_ = 0; ///< before any inserted bytes
    qsizetype insertAt_ = 0;
    qsizetype insertSize_ = 0;
    bool active_ = false;
    bool paused_ = false;
};

inline constexpr char kSweepEndMarker[] = "SFD_END";
inline constexpr qsizetype kSweepEndMarkerBytes = 7;
inline constexpr long long kMaxSweepStreamPoints = 1'000'000;
inline constexpr int kSweepDetectorCount = 6;

} // namespace rxsim
