/*
 * Turns the raw bytes of one pass into points with frequency, grid index and trace segment. Each
 * Decode call looks for the end marker, works out how many whole points the buffer holds, and for
 * each one judges the slot with SlotEnd, reads and checks the levels, then lets Advance fill in
 * the point and move the position on. That position lives in the decoder between calls, so one
 * decoder serves one pass and must see its bytes in order. An end, once reached, is kept.
 */
#include "sweep/run/level_stream.h"

#include "core/scan_tab_rec.h"
#include "link/settings_readback.h"

#include <algorithm>
#include <cmath>

namespace sweep {

namespace {

const QByteArray EndMarker = QByteArrayLiteral("SFD_END");

/// The grid index of a frequency, rounded half to even as the receiver's grid is; -1 (outside
/// every array) when the step makes it meaningless.
int64_t GridIndex(double freqMHz, const LevelStreamRow& row) {
    // With start 150 and step 0.05, 150.12 MHz gives 2.4 and so index 2. A step of 0 gives
    // infinity or NaN, caught below before a cast that would be undefined.
    const double index = std::nearbyint((freqMHz - row.startMHz) / row.stepMHz);
    if (!std::isfinite(index) || std::fabs(index) > 2147483647.0)
        return -1;
    return static_cast<int64_t>(index);
}

/// Bytes at the end of `buffer` that could be the start of a marker split across two reads.
qsizetype MarkerStartAtEnd(const QByteArray& buffer) {
    // Tries the longest piece first: a buffer ending in "SFD_E" gives 5. The whole marker is left
    // out, as the caller has already searched for it.
    for (qsizetype n = std::min<qsizetype>(EndMarker.size() - 1, buffer.size()); n > 0; --n)
        if (buffer.endsWith(QByteArrayView(EndMarker.constData(), n)))
            return n;
    return 0;
}

} // namespace

LevelStreamRow StreamRowOf(const core::ScanTabRangeRec& row, const core::FreqTabMTRec& table,
                           int32_t pointCount) {
    LevelStreamRow r;
    r.startMHz = row.FreqStartRiga;
    r.stepMHz = row.FreqStepRiga;
    r.stopMHz = row.FreqStopRiga;
    r.stepFromTable = row.StepDaTabella == 1;
    r.table = table;
    for (int k = 0; k < NumDetectors; ++k)
        r.selected[size_t(k)] = row.DetectorRiga[size_t(k)] == 1;
    r.pointCount = pointCount;
    return r;
}

double DeterminaFreqValFC(const LevelStreamRow& row, int32_t tableIndex, int64_t pointIndex) {
    if (row.stepFromTable)
        return row.table.Voci[size_t(tableIndex)].Frequenza;
    return static_cast<double>(pointIndex) * row.stepMHz + row.startMHz;
}

LevelStreamDecoder::LevelStreamDecoder(const LevelStreamRow& row) : row_(row) {
    // Packs the selected detectors in stream order: with 0 and 3 selected, the map starts 0, 3 and
    // a point takes 4 bytes.
    for (int k = 0; k < NumDetectors; ++k)
        if (row_.selected[size_t(k)])
            detectorOf_[size_t(detectorCount_++)] = static_cast<int8_t>(k);
    previous_.fill(NoLevel);
    // The first table frequency may lie above the row's start, so its index need not be 0.
    if (row_.stepFromTable)
        pointIndex_ = GridIndex(row_.table.Voci[0].Frequenza, row_);
}

bool GuastoFlusso(RangeEnd end) {
    return end == RangeEnd::PastStop || end == RangeEnd::MorePoints ||
           end == RangeEnd::LevelOutOfRange;
}

QString TestoGuastoFlusso(RangeEnd end) {
    switch (end) {
    case RangeEnd::PastStop:
        return QStringLiteral("a point past the stop frequency");
    case RangeEnd::MorePoints:
        return QStringLiteral("more points than the range has");
    case RangeEnd::LevelOutOfRange:
        return QStringLiteral("a level the receiver cannot report");
    default:
        return {};
    }
}

RangeEnd LevelStreamDecoder::SlotEnd() const {
    const auto& voci = row_.table.Voci;
    if (row_.stepFromTable) {
        // Looks at the entry before, so the first frequency above the stop is still decoded. With
        // stop 30 and entries 29, 31, 33, the point at 31 is taken and the slot for 33 ends the
        // range.
        if (tableIndex_ > 0 && voci[size_t(tableIndex_ - 1)].Frequenza > row_.stopMHz)
            return RangeEnd::AboveStop;
        // The bound is tested before the entry is read; a frequency of 0 marks the end of a
        // shorter table.
        if (tableIndex_ >= core::FreqTabMTRec::NumVoci || voci[size_t(tableIndex_)].Frequenza == 0)
            return RangeEnd::MorePoints;
    } else if (!(row_.startMHz + row_.stepMHz * (static_cast<double>(pointIndex_) - 0.5) <=
                 row_.stopMHz)) {
        // The receiver's points end at the stop; half a step takes the roundings of the two
        // grids, so that its last point is never taken for one past the stop.
        return RangeEnd::PastStop;
    }
    // Serves both kinds of row, and also catches the -1 that GridIndex gives for a meaningless
    // index.
    if (pointIndex_ < 0 || pointIndex_ >= row_.pointCount)
        return RangeEnd::MorePoints;
    return RangeEnd::None;
}

bool LevelStreamDecoder::LevelReported(int16_t level) const {
    // NoLevel needs its own test because -20000 lies below MinLivelloRx.
    return row_.overRangeMarks || level == NoLevel ||
           (level >= MinLivelloRx && level <= MaxLivelloRx);
}

void LevelStreamDecoder::Advance(DecodedPoint& point) {
    // The narrowing loses nothing, since SlotEnd has already held the index below pointCount. Call
    // this only after it answered None.
    point.index = static_cast<int32_t>(pointIndex_);
    point.freqMHz = DeterminaFreqValFC(row_, tableIndex_, pointIndex_);
    point.previous = previous_;
    previous_ = point.levels;
    if (row_.stepFromTable) {
        point.firstUnwritten = nextUnwritten_;
        point.hasSegment = tableIndex_ > 0;
        if (point.hasSegment) {
            point.segmentFromMHz = row_.table.Voci[size_t(tableIndex_ - 1)].Frequenza;
            point.segmentToMHz = point.freqMHz;
        }
        // If table points fall on indexes 0 and 5, the second has firstUnwritten 1, so records 1
        // to 4 go to the file before it.
        nextUnwritten_ = point.index + 1;
        ++tableIndex_;
        if (tableIndex_ < core::FreqTabMTRec::NumVoci)
            pointIndex_ = GridIndex(row_.table.Voci[size_t(tableIndex_)].Frequenza, row_);
        return;
    }
    point.firstUnwritten = point.index;
    point.hasSegment = pointIndex_ > 0;
    if (point.hasSegment) {
        point.segmentFromMHz = row_.startMHz + row_.stepMHz * static_cast<double>(pointIndex_ - 1);
        point.segmentToMHz = point.segmentFromMHz + row_.stepMHz;
    }
    ++pointIndex_;
}

LevelStreamResult LevelStreamDecoder::Decode(QByteArray& buffer) {
    LevelStreamResult result;
    if (end_ != RangeEnd::None || sweepFinished_) {
        result.sweepFinished = sweepFinished_;
        result.end = end_;
        return result;
    }
    qsizetype usable = buffer.size();
    if (const qsizetype marker = buffer.indexOf(EndMarker); marker >= 0) {
        buffer.truncate(marker);
        usable = marker;
        sweepFinished_ = true;
    } else {
        // Held back because they would otherwise be decoded as levels: with one detector, "SF" is
        // a full point. If they prove to be levels, the next call takes them.
        usable -= MarkerStartAtEnd(buffer);
    }
    result.sweepFinished = sweepFinished_;
    const qsizetype pointBytes = PointBytes();
    // With no detector selected a point has no bytes, and the division below would be by zero.
    if (pointBytes == 0 || usable < pointBytes)
        return result;

    result.wholePoint = true;
    // Rounds down: 11 bytes at 4 a point give 2 points, and 3 bytes wait.
    const qsizetype count = usable / pointBytes;
    // A flood of bytes is no reason to reserve more than the range's points.
    result.points.reserve(size_t(std::min<qsizetype>(count, row_.pointCount + 1)));
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.constData());
    qsizetype offset = 0;
    for (qsizetype p = 0; p < count; ++p) {
        // The slot is judged before any level is taken, so a point that ends the range leaves
        // no half-stored record behind.
        if (const RangeEnd end = SlotEnd(); end != RangeEnd::None) {
            end_ = end;
            result.end = end;
            break;
        }
        DecodedPoint point;
        point.levels.fill(NoLevel);
        bool reported = true;
        for (int32_t j = 0; j < detectorCount_; ++j) {
            const int k = detectorOf_[size_t(j)];
            const int16_t level =
                rxlink::ConvertiByteInInt(bytes[offset + 2 * j], bytes[offset + 2 * j + 1]);
            // Judged on the level as received, so a bad value ends the range even on a blanked
            // detector.
            reported = reported && LevelReported(level);
            point.levels[size_t(k)] = row_.blanked[size_t(k)] ? NoLevel : level;
        }
        if (!reported) {
            end_ = RangeEnd::LevelOutOfRange;
            result.end = end_;
            break;
        }
        Advance(point);
        result.points.push_back(point);
        offset += pointBytes;
    }
    // Removes just the points taken; after a break, offset still stands at the start of the
    // refused point.
    buffer.remove(0, offset);
    return result;
}

} // namespace sweep
