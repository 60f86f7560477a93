// CPU time of one range's level stream against the time its bytes take on the wire at 115200
// baud (10 bits a byte with start and stop bit): one million points arriving in 4-KiB chunks as
// a serial port hands them over and handled after each, as the pass's wait loop does. First the
// decoding alone, of one and of six detectors; then, for Peak and Avg, the decoding with each
// point stored in the range's arrays, written to its files and drawn on an offscreen picture
// (with the events of each cycle, and the records written when the wire time of the bytes so
// far says they are due): a single pass (argument 0), and a second worst-line repetition with
// its envelope, compare trace and pass file (argument 1). The counter cpu_per_wire is that
// fraction; the aim is at most 0.003 for the single pass and 0.005 for the repetition. Last, the
// single pass of an Annex E row with the IEC 62493 step on every Peak point against the same
// pass without it, both timed in the same run: the counter iec_over_decode is the extra CPU
// time over the pass's; the aim is at most 0.05.

#include "core/globals.h"
#include "core/testing/registered_window.h"
#include "graph/scale.h"
#include "link/vocabulary.h"
#include "platform/picture_box.h"
#include "sweep/run/iec62493.h"
#include "sweep/run/level_arrays.h"
#include "sweep/run/level_stream.h"
#include "sweep/run/live_trace.h"
#include "sweep/run/point_store.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>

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
            // 64 bits: i * 7919 leaves an int past i = 271,000.
            const int level = -9000 + int((int64_t(i) * 7919 + d * 131) % 1500);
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

/// An offscreen main window with the picture and the frequency label, kept to the end of the
/// process.
struct Environment {
    Environment() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "sweep_stream_bench";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        window = std::make_unique<core::testing::RegisteredWindow>();
        pict = new platform::PictureBox(window.get());
        pict->setObjectName("MainPict");
        pict->resize(1000, 400);
        auto* label = new QLabel(pict);
        label->setObjectName("LBFreqTrc");
        label->setGeometry(450, 5, 100, 15);
        window->resize(1000, 400);
        window->show();
        core::mainwin::Register(window.get());
        pict->SetAutoRedraw(true);
        pict->SetBackColor(0xFFFFFF);
        pict->Cls();
        pict->Scale(0, 3000, 1000, -12000);
        graph::ScalaGrafRec& s = core::g::ScalaGrafRec;
        s.LogA = 1000 / std::log(1030.0 / 30.0);
        s.LogB = s.LogA * std::log(30e6);
        s.Ymin = -12000;
        s.Ymax = 3000;
        core::g::ParStandRec.ColoreSfondoGrafico = {0xFFFFFF, 0};
        core::g::ParStandRec.ColoreDetRif = {0x0000FF, 0, 0, 0xFF0000, 0, 0};
        core::g::ParStandRec.ColoreDetConfronto = {0x000080, 0, 0, 0x800000, 0, 0};
        rxlink::OffsetUnitaRx.OffsetTotale = -107.0f;
    }
    std::unique_ptr<QApplication> app;
    std::unique_ptr<core::testing::RegisteredWindow> window;
    platform::PictureBox* pict = nullptr;
};

Environment& Env() {
    static Environment* env = new Environment;
    return *env;
}

/// One pass of `row` over `stream` as the run makes it: each point stored, written and drawn,
/// the IEC 62493 step evaluating when `iec` says so. The CPU time, or the error.
struct EsitoPasso {
    double cpu = 0;
    int64_t stored = 0;
    const char* error = nullptr;
};
EsitoPasso StoreAndDrawPass(const sweep::LevelStreamRow& row, const QByteArray& stream,
                            const sweep::ContestoPassoSweep& ctx, const QString& folder,
                            sweep::VariabiliIECRun& iec) {
    EsitoPasso esito;
    if (!sweep::DimensionaLivArr(sweep::LivelliRigaSweep, row.pointCount - 1))
        return {0, 0, "no memory for the range"};
    sweep::FilePassoSweep file;
    if (!file.RisultatoSweep.Apri(folder + "/M.RS0") ||
        (ctx.ModoWorst == 1 && !file.SubMisura.Apri(folder + "/W_02.RS0")))
        return {0, 0, "cannot open the range's files"};
    sweep::EtichettaFreqSweep label;
    sweep::TracciaInCorso trace;
    sweep::LevelStreamDecoder decoder(row);
    QByteArray buffer;
    const double start = CpuSeconds();
    for (qsizetype at = 0; at < stream.size(); at += kChunk) {
        const qsizetype chunk = std::min(kChunk, stream.size() - at);
        buffer.append(stream.constData() + at, chunk);
        for (const sweep::DecodedPoint& p : decoder.Decode(buffer).points) {
            if (sweep::ApplicaPuntoSweep(p, ctx, file, label, trace, iec) !=
                sweep::EsitoPunto::Memorizzato)
                return {0, 0, "a record could not be written"};
            ++esito.stored;
        }
        trace.Disegna();
        const double wireSoFar = static_cast<double>(at + chunk) * kBitsPerByte / kBaud;
        if (!file.ScaricaSeDovuto(wireSoFar))
            return {0, 0, "a batch of records could not be written"};
        QApplication::processEvents();
    }
    if (!file.ChiudiTutti())
        return {0, 0, "the last records could not be written"};
    esito.cpu = CpuSeconds() - start;
    return esito;
}

/// The Peak and Avg row of `points` from `startMHz` by `stepMHz`, its context for a single
/// pass or a worst-line repetition, and the compare trace; false when memory fails.
bool PreparaPasso(sweep::LevelStreamRow& row, sweep::ContestoPassoSweep& ctx, double startMHz,
                  double stepMHz, bool repetition) {
    row.startMHz = startMHz;
    row.stepMHz = stepMHz;
    row.stopMHz = startMHz + stepMHz * (kPoints - 1);
    row.pointCount = kPoints + sweep::RecordOltreGriglia;
    row.selected[0] = row.selected[3] = true;
    ctx.Riga = 0;
    ctx.FreqStopMHz = row.stopMHz;
    ctx.NumDet = 2;
    ctx.MappaDet = {0, 3, 0, 0, 0, 0};
    ctx.Grafica = sweep::DetGraficaPassoSweep();
    ctx.ModoWorst = repetition ? 1 : 0;
    ctx.Ripetizione = repetition ? 2 : 1;
    if (!sweep::InizSweepLevelArr(0, row.pointCount - 1))
        return false;
    sweep::InviluppoRange.assign(repetition ? size_t(kPoints) : 0,
                                 sweep::SweepLevRec{-6000, -20000, -20000, -7000, -20000, -20000});
    return true;
}

void BM_LevelStreamStoreAndDraw(benchmark::State& state) {
    const bool repetition = state.range(0) == 1;
    Env();
    QTemporaryDir dir;
    sweep::LevelStreamRow row;
    sweep::ContestoPassoSweep ctx;
    if (!PreparaPasso(row, ctx, 30, 0.001, repetition)) {
        state.SkipWithError("no memory for the compare trace");
        return;
    }
    const QByteArray stream = Stream(kPoints, 2);

    double cpu = 0;
    int64_t stored = 0;
    for (auto _ : state) {
        sweep::VariabiliIECRun iec;
        const EsitoPasso esito = StoreAndDrawPass(row, stream, ctx, dir.path(), iec);
        if (esito.error) {
            state.SkipWithError(esito.error);
            return;
        }
        cpu += esito.cpu;
        stored += esito.stored;
    }
    if (stored != kPoints * state.iterations())
        state.SkipWithError("not every point was stored");
    const double wireSeconds = static_cast<double>(stream.size()) * kBitsPerByte / kBaud;
    state.counters["cpu_per_wire"] = cpu / static_cast<double>(state.iterations()) / wireSeconds;
}

void BM_LevelStreamIEC(benchmark::State& state) {
    // The 9 kHz row of the Annex E shape from 0.15 to 10 MHz at its finest, so that every
    // point is evaluated; passes with the evaluation off and on, in turn.
    Env();
    QTemporaryDir dir;
    sweep::LevelStreamRow row;
    sweep::ContestoPassoSweep ctx;
    if (!PreparaPasso(row, ctx, 0.15, (10 - 0.15) / (kPoints - 1), false)) {
        state.SkipWithError("no memory for the compare trace");
        return;
    }
    const QByteArray stream = Stream(kPoints, 2);

    double cpu[2] = {0, 0};
    for (auto _ : state)
        for (int acceso = 0; acceso < 2; ++acceso) {
            sweep::VariabiliIECRun iec;
            iec.Valutazione = acceso == 1;
            core::g::ParComuniRec.FattoreIEC62493 = 0;
            const EsitoPasso esito = StoreAndDrawPass(row, stream, ctx, dir.path(), iec);
            if (esito.error || esito.stored != kPoints) {
                state.SkipWithError(esito.error ? esito.error : "not every point was stored");
                return;
            }
            if (iec.Valutazione && (!iec.Finito || core::g::ParComuniRec.FattoreIEC62493 <= 0)) {
                state.SkipWithError("the step did not reach 10 MHz");
                return;
            }
            cpu[acceso] += esito.cpu;
        }
    state.counters["iec_over_decode"] = (cpu[1] - cpu[0]) / cpu[0];
}

} // namespace

BENCHMARK(BM_LevelStreamDecoding)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelStreamStoreAndDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelStreamIEC)->Iterations(10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
