// CPU time of the newer receivers' stream path: append each received chunk to the ring and find
// the frame markers, as the Analyzer reader does, against the time the same bytes take on the
// wire at 115200 baud (10 bits per byte with start and stop bit). The counter cpu_per_wire is
// that fraction; the aim is below 0.01.

#include "link/ring_buffer.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QList>
#include <cstdint>

namespace {

constexpr double kBitsPerByte = 10.0;
constexpr double kBaud = 115200.0;

/// n frames of 0xFE 0x3F, payload, 0xFD 0x3F; the payload holds no marker byte.
QByteArray Stream(int frames, int payload) {
    QByteArray out;
    uint32_t seed = 12345;
    for (int f = 0; f < frames; ++f) {
        out.append('\xFE').append('\x3F');
        for (int i = 0; i < payload; ++i) {
            seed = seed * 1103515245u + 12345u;
            auto b = static_cast<uint8_t>(seed >> 24);
            if (b == 0xFE || b == 0xFD)
                b = 0x3F;
            out.append(static_cast<char>(b));
        }
        out.append('\xFD').append('\x3F');
    }
    return out;
}

void AppendAndSync(benchmark::State& state) {
    const int payload = static_cast<int>(state.range(0));
    const int chunk = static_cast<int>(state.range(1));
    const QByteArray stream = Stream(200, payload);
    QList<QByteArray> chunks;
    for (qsizetype p = 0; p < stream.size(); p += chunk)
        chunks.append(stream.mid(p, chunk));

    int64_t frames = 0;
    for (auto _ : state) {
        rxlink::RingBufferRxRec ring;
        for (const QByteArray& c : chunks) {
            rxlink::AccodaBufferCircolare(ring, c, 0, true);
            // The reader: the start, then the end of the frame; a whole frame moves it on.
            for (;;) {
                const bool full = ring.GiroScritturaRx != ring.GiroLetturaRx;
                const int32_t start = rxlink::FindMarker(
                    ring.bytes, ring.IndiceLetturaRx, ring.IndiceScritturaRx, 0xFE, 0x3F, 1, full);
                if (start < 0)
                    break;
                const int32_t end = rxlink::FindMarker(ring.bytes, start % rxlink::DimRingRx,
                                                       ring.IndiceScritturaRx, 0xFD, 0x3F, 1, full);
                if (end < 0)
                    break;
                const int32_t next = end + 1;
                if (next >= rxlink::DimRingRx || next < ring.IndiceLetturaRx)
                    ring.GiroLetturaRx = static_cast<int16_t>(~ring.GiroLetturaRx);
                ring.IndiceLetturaRx = next % rxlink::DimRingRx;
                ++frames;
            }
        }
        benchmark::DoNotOptimize(ring.IndiceLetturaRx);
    }
    if (frames != 200 * static_cast<int64_t>(state.iterations()))
        state.SkipWithError("not every frame was found");
    const double wireSeconds = stream.size() * kBitsPerByte / kBaud;
    state.SetBytesProcessed(state.iterations() * stream.size());
    state.counters["cpu_per_wire"] = benchmark::Counter(
        wireSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Payloads of a short and a long Analyzer trace; chunks of one USB transfer and of a slow poll.
BENCHMARK(AppendAndSync)
    ->Args({1000, 320})
    ->Args({1000, 4096})
    ->Args({8000, 320})
    ->Args({8000, 4096});

} // namespace

BENCHMARK_MAIN();
