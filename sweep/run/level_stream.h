#pragma once

// The receiver's level stream of one pass, after the sweep definition was accepted: per point
// one little-endian signed 16-bit level per selected detector (ascending detector index,
// hundredths of dBm), no separator or header, ended by "SFD_END". The decoder turns the bytes
// received so far into whole points with their frequency and grid index; storing, drawing and
// file writing are the run's, which acts on what it returns.

#include "core/freq_tab_rec.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace core {
struct ScanTabRangeRec;
}

namespace sweep {

inline constexpr int NumDetectors = 6;
/// Hundredths of dB; the level of a detector without a value.
inline constexpr int16_t NoLevel = -20000;

/// Levels by detector index (0 Peak, 1 QPeak, 2 Rms, 3 Avg, 4 Rms-Avg, 5 C-Avg), 1/100 dBm.
using PointLevels = std::array<int16_t, NumDetectors>;

/// What the decoder needs of the scan-table row and of the run, taken when the pass starts.
struct LevelStreamRow {
    double startMHz = 0;
    /// The step the receiver accepted.
    double stepMHz = 0;
    double stopMHz = 0;
    /// Points come at the table's frequencies instead of every step.
    bool stepFromTable = false;
    core::FreqTabMTRec table;
    std::array<bool, NumDetectors> selected{};
    /// Detectors stored as `NoLevel` whatever they measure (a mast-table run's detectors
    /// without the prescan flag).
    std::array<bool, NumDetectors> blanked{};
    /// Points the range's level arrays hold; no grid index reaches it.
    int32_t pointCount = 0;
    /// The receiver marks an over-range level by moving it out of its level range (the TQ60
    /// and TQ70): every 16-bit value is then a level it reports.
    bool overRangeMarks = false;
};

/// The row's values, with the detectors whose flag is 1; `blanked` is left clear.
LevelStreamRow StreamRowOf(const core::ScanTabRangeRec& row, const core::FreqTabMTRec& table,
                           int32_t pointCount);

/// A point's frequency, MHz: the table entry `tableIndex` on a table row, else
/// `pointIndex` steps above the start.
double DeterminaFreqValFC(const LevelStreamRow& row, int32_t tableIndex, int64_t pointIndex);

/// One whole point of the stream.
struct DecodedPoint {
    /// Grid index in the range's arrays and in the result file.
    int32_t index = 0;
    /// On a table row the grid positions from here to `index` - 1 were skipped between table
    /// frequencies: the result file takes their records before this point's. Equals `index`
    /// on an ordinary row.
    int32_t firstUnwritten = 0;
    double freqMHz = 0;
    PointLevels levels{};
    /// The preceding point's levels, the start of this point's trace segment.
    PointLevels previous{};
    /// False for the first point of the pass, which draws nothing and refreshes no label.
    bool hasSegment = false;
    /// The segment's ends, MHz; the label shows `segmentFromMHz`.
    double segmentFromMHz = 0;
    double segmentToMHz = 0;
};

/// The lowest and highest level a receiver reports (1/100 dBm); `NoLevel` besides.
inline constexpr int16_t MinLivelloRx = -16384;
inline constexpr int16_t MaxLivelloRx = 16383;

/// Why the range ends before its marker. `AboveStop` asks the caller to drain the link, cut the
/// buffer at the marker and end the range; the others are link faults: the stream is not the
/// range's, and the range is not finished with it.
enum class RangeEnd {
    None,
    /// A table row: the preceding point's table frequency lies above the row's stop.
    AboveStop,
    /// An ordinary row: a point past the row's stop (more than half a step beyond it).
    PastStop,
    /// More points than the range has: a table row's point after its last entry, or a grid
    /// index outside the range's arrays.
    MorePoints,
    /// A level the receiver cannot report.
    LevelOutOfRange,
};

/// Whether the end is a link fault.
bool GuastoFlusso(RangeEnd end);
/// What the fault's message names: "a point past the stop frequency", "more points than the
/// range has", "a level the receiver cannot report"; empty for the others.
QString TestoGuastoFlusso(RangeEnd end);

struct LevelStreamResult {
    /// In stream order; never a partial point.
    std::vector<DecodedPoint> points;
    /// At least one whole point was in the buffer: the hold-time progress stops showing.
    bool wholePoint = false;
    /// "SFD_END" was found and cut away with what followed it.
    bool sweepFinished = false;
    RangeEnd end = RangeEnd::None;
};

/// The decoding state of one pass.
class LevelStreamDecoder {
public:
    explicit LevelStreamDecoder(const LevelStreamRow& row);

    /// Takes every whole point out of `buffer`, the bytes received and not yet decoded, and
    /// leaves there only the start of a later point. Bytes from "SFD_END" on are removed;
    /// a trailing start of the marker waits for the next bytes. A point that ends the range
    /// (a fault among them) is not taken and stays in the buffer with what follows it. Once
    /// the range or the sweep has ended, nothing more is decoded and the same end is returned.
    LevelStreamResult Decode(QByteArray& buffer);

    /// Bytes of one point.
    int32_t PointBytes() const { return 2 * detectorCount_; }

private:
    RangeEnd SlotEnd() const;
    bool LevelReported(int16_t level) const;
    void Advance(DecodedPoint& point);

    LevelStreamRow row_;
    std::array<int8_t, NumDetectors> detectorOf_{};
    int32_t detectorCount_ = 0;
    int64_t pointIndex_ = 0;
    int32_t tableIndex_ = 0;
    int32_t nextUnwritten_ = 0;
    PointLevels previous_{};
    bool sweepFinished_ = false;
    RangeEnd end_ = RangeEnd::None;
};

} // namespace sweep
