/*
 * Turns the text of a sweep definition into a plan of points, detectors and bandwidth, and renders
 * that plan into one byte array before anything is sent. SweepStream then hands the array out
 * through take(), with sent_ marking how far it has got. Replies and pauses come in only at a
 * boundary, which is worked out from the point size, the length of the levels and the place of any
 * inserted bytes, all set by start().
 */
#include "tools/rxsim/sweep_stream.h"

#include "tools/rxsim/analyzer_settings.h"
#include "tools/rxsim/sweep_definition.h"
#include "tools/rxsim/wire_text.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace rxsim {

namespace {

constexpr char kDetectorLetters[] = "PQRANC";
/// The receiver reads an unknown IF-bandwidth code as this one.
constexpr int kFallbackBandwidthCode = 5;
/// Rounding of (stop - start) / step must not drop a last point that lies on the stop.
constexpr double kPointCountSlack = 1e-9;

} // namespace

int sweepDetectorIndex(char letter) {
    for (int k = 0; k < kSweepDetectorCount; ++k) {
        if (kDetectorLetters[k] == letter)
            return k;
    }
    return -1;
}

std::optional<SweepStreamPlan> sweepStreamPlan(QByteArrayView body, bool newerReceiver,
                                               const QList<double>& frequencyTableHz) {
    const qsizetype blank = body.indexOf(' ');
    if (blank < 0)
        return std::nullopt;
    const QList<QByteArray> fields = body.sliced(blank + 1).toByteArray().split(';');
    const std::optional<double> start = numberValue(fields.value(0).trimmed());
    const std::optional<double> stop = numberValue(fields.value(1).trimmed());
    if (!start || !stop)
        return std::nullopt;
    SweepStreamPlan plan;
    plan.grid.startHz = *start;
    plan.grid.stepHz = sweepDefinitionStepHz(body);
    // A missing or unreadable step is not 0 here, so it leads to the range below with the
    // receiver's own step.
    if (numberValue(fields.value(2).trimmed()) == 0.0 && !frequencyTableHz.isEmpty()) {
        if (frequencyTableHz.size() >= kMaxSweepStreamPoints)
            return std::nullopt;
        plan.tableHz = frequencyTableHz;
        plan.grid.points = frequencyTableHz.size();
    } else if (*stop >= *start) {
        // From 150000 to 160000 Hz at 2500 Hz there are 4 steps and so 5 points; the limit is
        // tested while the value is still a double, before the cast could overflow.
        const double steps = std::floor((*stop - *start) / plan.grid.stepHz + kPointCountSlack);
        if (steps >= double(kMaxSweepStreamPoints))
            return std::nullopt;
        plan.grid.points = static_cast<long long>(steps) + 1;
    }
    // A leading "S" switches the smart detector on; it is no detector of its own.
    QByteArray letters = fields.value(3).trimmed();
    if (letters.startsWith('S'))
        letters.remove(0, 1);
    // Walking the letter table instead of the text gives ascending indexes without repeats: "SAPA"
    // loses its S and yields 0 and 3.
    for (int k = 0; k < kSweepDetectorCount; ++k) {
        if (letters.contains(kDetectorLetters[k]))
            plan.detectors.append(k);
    }
    const int code = static_cast<int>(decimalValue(fields.value(5).trimmed()).value_or(-1));
    const std::optional<SweepFilter> filter =
        newerReceiver ? newerReceiverFilter(code) : baseFamilyFilter(code);
    // value_or evaluates its argument on every call, so the base family must have a filter for the
    // fallback code even when the asked code is known.
    plan.bandwidthHz = filter.value_or(*baseFamilyFilter(kFallbackBandwidthCode)).bandwidthHz;
    return plan;
}

QByteArray sweepPointLevels(const SweepStreamPlan& plan, const Spectrum& spectrum,
                            long long index) {
    const int peak =
        plan.tableHz.isEmpty()
            ? spectrum.levelCentiDbm(plan.grid, plan.bandwidthHz, index)
            : static_cast<int>(std::lround(
                  spectrum.levelAtDbm(plan.tableHz.value(index), plan.bandwidthHz) * 100.0));
    const double hz = plan.tableHz.isEmpty() ? plan.grid.startHz + plan.grid.stepHz * double(index)
                                             : plan.tableHz.value(index);
    int offset = 0;
    for (const LevelOffset& o : plan.offsets)
        if (hz >= o.fromHz && hz <= o.toHz)
            offset += o.centiDb;
    QByteArray bytes(plan.detectors.size() * 2, Qt::Uninitialized);
    for (qsizetype j = 0; j < plan.detectors.size(); ++j) {
        // With a peak of -4000, an offset of 500 and detectors 0 and 3 the levels are -3500 and
        // -3800; the clamp keeps extremes from wrapping in 16 bits.
        const int level = std::clamp(peak + offset - 100 * plan.detectors[j], -32768, 32767);
        qToLittleEndian(static_cast<qint16>(level), bytes.data() + 2 * j);
    }
    return bytes;
}

QByteArray sweepStreamBytes(const SweepStreamPlan& plan, const Spectrum& spectrum,
                            const SweepStreamShape& shape) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(plan.grid.points) * plan.detectors.size() * 2 +
                  kSweepEndMarkerBytes + shape.insertBytes.size());
    for (long long i = 0; i < plan.grid.points; ++i)
        bytes += sweepPointLevels(plan, spectrum, i);
    bytes.append(kSweepEndMarker, kSweepEndMarkerBytes);
    if (!shape.insertBytes.isEmpty())
        bytes.insert(std::min(shape.insertAt, bytes.size()), shape.insertBytes);
    // Cutting comes last, so cutBytes counts inserted bytes too.
    if (shape.cutBytes)
        bytes.truncate(*shape.cutBytes);
    return bytes;
}

void SweepStream::start(const SweepStreamPlan& plan, const SweepStreamShape& shape) {
    bytes_ = sweepStreamBytes(plan, spectrum_, shape);
    pointBytes_ = plan.detectors.size() * 2;
    levelBytes_ = static_cast<qsizetype>(plan.grid.points) * pointBytes_;
    insertAt_ = std::min(shape.insertAt, levelBytes_ + kSweepEndMarkerBytes);
    insertSize_ = shape.insertBytes.size();
    sent_ = 0;
    active_ = true;
    paused_ = false;
}

void SweepStream::stop() {
    active_ = false;
    paused_ = false;
    bytes_.clear();
    sent_ = 0;
}

void SweepStream::endAtPoint() {
    if (!active_)
        return;
    // The end marker is dropped unless sending has already entered it, and the stream stays active
    // until take() finds nothing left.
    bytes_.truncate(isBoundary(sent_) ? sent_ : nextBoundary());
    paused_ = false;
}

// Boundaries lie between two points of the levels as the receiver made them: inserted bytes
// go as a whole, and the end marker is never split.
bool SweepStream::isBoundary(qsizetype at) const {
    if (at == 0 || at >= bytes_.size())
        return true;
    if (at > insertAt_ && at < insertAt_ + insertSize_)
        return false;
    const qsizetype original = at <= insertAt_ ? at : at - insertSize_;
    return original <= levelBytes_ && (pointBytes_ == 0 || original % pointBytes_ == 0);
}

qsizetype SweepStream::nextBoundary() const {
    qsizetype at = sent_ + 1;
    // This ends at the latest at the end of the array, which counts as a boundary.
    while (!isBoundary(at))
        ++at;
    return std::min(at, bytes_.size());
}

bool SweepStream::atBoundary() const {
    return !active_ || isBoundary(sent_);
}

QByteArray SweepStream::take(qsizetype maxBytes, bool toBoundary) {
    if (toBoundary && atBoundary())
        return {}; // the waiting replies go first
    QByteArray bytes;
    while (active_ && bytes.size() < maxBytes) {
        if (sent_ >= bytes_.size()) {
            stop();
            break;
        }
        // This follows the end test, so a paused stream with nothing left still stops.
        if (paused_ && isBoundary(sent_))
            break;
        qsizetype end = std::min(bytes_.size(), sent_ + (maxBytes - bytes.size()));
        // With 4-byte points and 6 bytes sent, the end is at most 8, which completes the point
        // begun; a small maxBytes can stop short of it, and the next call goes on from there.
        if (toBoundary || paused_)
            end = std::min(end, nextBoundary());
        bytes.append(bytes_.constData() + sent_, end - sent_);
        sent_ = end;
        if (toBoundary && isBoundary(sent_))
            break;
    }
    return bytes;
}

} // namespace rxsim
