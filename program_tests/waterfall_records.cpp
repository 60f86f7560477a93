/*
 * Builds a small waterfall measure in memory and computes its trailer checksum. The header comes
 * first, the buffer is grown to its full length, and each record is then laid over its own place,
 * so the trailer has to be summed last.
 */
#include "program_tests/waterfall_records.h"

#include "program_tests/record_bytes.h"

#include <cstdint>

namespace program_tests {

namespace {

// The header: N, traces, start, stop, step, the coupled flag, the RBW, release and model
// texts, the lowest and highest level.
constexpr int Points = 4;
constexpr int Traces = 3;
constexpr int RecordSize = WaterfallRecordSize(Points);

} // namespace

QByteArray WaterfallMeasure() {
    RecordBytes head(WaterfallHeaderSize);
    head.i32(0, Points - 1);
    head.i32(4, Traces);
    head.f64(8, 1.0);
    head.f64(16, 2.5);
    head.f32(24, 0.5f);
    head.i16(28, 0);
    head.text(30, 20, QStringLiteral("9 kHz"));
    head.text(50, 30, QStringLiteral("Rel. FW 2.13"));
    head.text(80, 30, QStringLiteral("Rel. SW 1.0"));
    head.text(110, 30, QStringLiteral("VR41"));
    head.text(140, 30, QStringLiteral("VR41"));
    head.i16(170, -6000);
    head.i16(172, -5200);
    QByteArray file = head.bytes();
    // Records are 628 bytes here, so the size is 2884: trace 0 starts at 674, the others at 1628
    // and 2256, and the gap before trace 1 stays zero.
    file.resize(1000 + Traces * RecordSize, '\0');
    for (int k = 0; k < Traces; ++k) {
        RecordBytes r(RecordSize);
        for (int j = 0; j < Points; ++j)
            r.i16(2 * j, int16_t(-6000 + 200 * j + 100 * k));
        const int s = 2 * Points;
        r.text(s, 30, QStringLiteral("01/02/2024 10:00:0%1.00").arg(k));
        r.i16(s + 30, int16_t(k));
        r.text(s + 66, 10, QStringLiteral("10 dB"));
        r.i16(s + 80, -1);
        const int at = WaterfallTraceAt(k, Points);
        file.replace(at, RecordSize, r.bytes());
    }
    RecordBytes trailer(4);
    trailer.i32(0, WaterfallChecksum(file));
    return file + trailer.bytes();
}

int32_t WaterfallChecksum(QByteArrayView bytes) {
    int64_t sum = 0;
    // The cast keeps bytes above 127 from counting as negative where char is signed.
    for (const char c : bytes)
        sum = (sum + uint8_t(c)) % 2147483392;
    return int32_t(sum);
}

} // namespace program_tests
