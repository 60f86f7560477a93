// CPU time of decoding one range's level stream against the time its bytes take on the wire at
// 115200 baud (10 bits a byte with start and stop bit): one million points of one and of six
// detectors, arriving in 4-KiB chunks as a serial port hands them over and decoded after each,
// as the pass's wait loop does. The counter cpu_per_wire is that fraction; the aim is below
// 0.02.

#include "sweep/level_stream.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <algorithm>
#include <ctime>

namespace {

constexpr double kBitsPerByte = 10.0;
constexpr double kBaud = 115200.0;
constexpr qsizetype kChunk = 4096;
constexpr int32_t kPoints = 1000000;

/// Process CPU time, s.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

/// A noise floor with a slow ripple, 1/100 dBm, little-endian words.
QByteArray Stream(int32_t points, int detectors) {
    QByteArray bytes;
    bytes.reserve(qsizetype(points) * 2 * detectors + 7);
    for (int32_t i = 0; i < points; ++i)
        for (int d = 0; d < detectors; ++d) {
            const int level = -9000 + (i * 7919 + d * 131) % 1500;
            bytes.append(char(level & 0xFF));
            bytes.append(char((level >> 8) & 0xFF));
        }
    bytes.append("SFD_END");
    return bytes;
}

void BM_LevelStreamDecoding(benchmark::State& state) {
    const int detectors = static_cast<int>(state.range(0));
    sweep::LevelStreamRow row;
    row.startMHz = 30;
    row.stepMHz = 0.001;
    row.stopMHz = 30 + 0.001 * (kPoints - 1);
    row.pointCount = kPoints;
    for (int k = 0; k < detectors; ++k)
        row.selected[size_t(k)] = true;
    const QByteArray stream = Stream(kPoints, detectors);

    double cpu = 0;
    int64_t decoded = 0;
    for (auto _ : state) {
        sweep::LevelStreamDecoder decoder(row);
        QByteArray buffer;
        const double start = CpuSeconds();
        for (qsizetype at = 0; at < stream.size(); at += kChunk) {
            buffer.append(stream.constData() + at, std::min(kChunk, stream.size() - at));
            const auto result = decoder.Decode(buffer);
            decoded += static_cast<int64_t>(result.points.size());
            benchmark::DoNotOptimize(result.points.data());
        }
        cpu += CpuSeconds() - start;
    }
    if (decoded != kPoints * state.iterations())
        state.SkipWithError("not every point was decoded");
    const double wireSeconds = static_cast<double>(stream.size()) * kBitsPerByte / kBaud;
    state.counters["cpu_per_wire"] = cpu / static_cast<double>(state.iterations()) / wireSeconds;
}

} // namespace

BENCHMARK(BM_LevelStreamDecoding)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
