// CPU time of one range's level stream against the time its bytes take on the wire at 115200
// baud (10 bits a byte with start and stop bit): one million points arriving in 4-KiB chunks as
// a serial port hands them over and handled after each, as the pass's wait loop does. First the
// decoding alone, of one and of six detectors; then, for Peak and Avg, the decoding with each
// point stored in the range's arrays, written to its files and drawn on an offscreen picture
// (with the events of each cycle, and the records written when the wire time of the bytes so
// far says they are due): a single pass (argument 0), and a second worst-line repetition with
// its envelope, compare trace and pass file (argument 1). The counter cpu_per_wire is that
// fraction; the aim is at most 0.003 for the single pass and 0.005 for the repetition.

#include "core/globals.h"
#include "core/testing/registered_window.h"
#include "graph/scale.h"
#include "link/vocabulary.h"
#include "platform/picture_box.h"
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

void BM_LevelStreamStoreAndDraw(benchmark::State& state) {
    const bool repetition = state.range(0) == 1;
    Env();
    QTemporaryDir dir;
    sweep::LevelStreamRow row;
    row.startMHz = 30;
    row.stepMHz = 0.001;
    row.stopMHz = 30 + 0.001 * (kPoints - 1);
    row.pointCount = kPoints + sweep::RecordOltreGriglia;
    row.selected[0] = row.selected[3] = true;
    const QByteArray stream = Stream(kPoints, 2);

    sweep::ContestoPassoSweep ctx;
    ctx.Riga = 0;
    ctx.FreqStopMHz = row.stopMHz;
    ctx.NumDet = 2;
    ctx.MappaDet = {0, 3, 0, 0, 0, 0};
    ctx.Grafica = sweep::DetGraficaPassoSweep();
    ctx.ModoWorst = repetition ? 1 : 0;
    ctx.Ripetizione = repetition ? 2 : 1;
    if (!sweep::InizSweepLevelArr(0, row.pointCount - 1)) {
        state.SkipWithError("no memory for the compare trace");
        return;
    }
    sweep::InviluppoRange.assign(repetition ? size_t(kPoints) : 0,
                                 sweep::SweepLevRec{-6000, -20000, -20000, -7000, -20000, -20000});

    double cpu = 0;
    int64_t stored = 0;
    for (auto _ : state) {
        if (!sweep::DimensionaLivArr(sweep::LivelliRigaSweep, row.pointCount - 1)) {
            state.SkipWithError("no memory for the range");
            return;
        }
        sweep::FilePassoSweep file;
        if (!file.RisultatoSweep.Apri(dir.path() + "/M.RS0") ||
            (repetition && !file.SubMisura.Apri(dir.path() + "/W_02.RS0"))) {
            state.SkipWithError("cannot open the range's files");
            return;
        }
        sweep::EtichettaFreqSweep label;
        sweep::TracciaInCorso trace;
        sweep::VariabiliIECRun iec;
        sweep::LevelStreamDecoder decoder(row);
        QByteArray buffer;
        const double start = CpuSeconds();
        for (qsizetype at = 0; at < stream.size(); at += kChunk) {
            const qsizetype chunk = std::min(kChunk, stream.size() - at);
            buffer.append(stream.constData() + at, chunk);
            for (const sweep::DecodedPoint& p : decoder.Decode(buffer).points) {
                if (sweep::ApplicaPuntoSweep(p, ctx, file, label, trace, iec) !=
                    sweep::EsitoPunto::Memorizzato) {
                    state.SkipWithError("a record could not be written");
                    return;
                }
                ++stored;
            }
            trace.Disegna();
            const double wireSoFar = static_cast<double>(at + chunk) * kBitsPerByte / kBaud;
            if (!file.ScaricaSeDovuto(wireSoFar)) {
                state.SkipWithError("a batch of records could not be written");
                return;
            }
            QApplication::processEvents();
        }
        if (!file.ChiudiTutti()) {
            state.SkipWithError("the last records could not be written");
            return;
        }
        cpu += CpuSeconds() - start;
    }
    if (stored != kPoints * state.iterations())
        state.SkipWithError("not every point was stored");
    const double wireSeconds = static_cast<double>(stream.size()) * kBitsPerByte / kBaud;
    state.counters["cpu_per_wire"] = cpu / static_cast<double>(state.iterations()) / wireSeconds;
}

} // namespace

BENCHMARK(BM_LevelStreamDecoding)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelStreamStoreAndDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
