// Insertion loss: the envelope and difference of ten ranges of 20,000 points with four pass
// files each, against a plain read and write of the same bytes side by side in one benchmark
// (counter envelope_per_plain, the aim: at most twice its cost), and the L1/L2 check's rows,
// which grow in amortised constant time per point.

#include "core/globals.h"
#include "core/record_file.h"
#include "sweep/insloss/ins_loss_files.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <chrono>
#include <functional>

namespace {

constexpr int Ranges = 10;
constexpr int Points = 20000;
constexpr int RecordBytes = 12;
const char* const Passes[] = {"W_01^R-L1", "W_01^R-L2", "W_01^M-L1", "W_01^M-L2"};

QByteArray Levels(int points, int seed) {
    QByteArray bytes(points * RecordBytes, Qt::Uninitialized);
    for (int k = 0; k < points * 6; ++k)
        qToLittleEndian(qint16(-4000 - (k * 7 + seed) % 2000), bytes.data() + 2 * k);
    return bytes;
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

/// The measure folder with its pass files; empty when it could not be made.
QString MakeMeasure(const QTemporaryDir& dir) {
    const QString measure = dir.path() + "/Sweep/M/";
    QDir().mkpath(measure + "Sub_Measure");
    for (int r = 0; r < Ranges; ++r)
        for (int p = 0; p < 4; ++p)
            if (!Write(measure + "Sub_Measure/" + Passes[p] + ".RS" + QString::number(r),
                       Levels(Points, p * 300 + r)))
                return {};
    return measure;
}

/// The same bytes read and written without the rules: four files read, two written per range
/// through the program's whole-file write, as the generator writes them.
void LeggiEScrivi(const QString& measure) {
    for (int r = 0; r < Ranges; ++r) {
        QByteArray last;
        for (const char* p : Passes) {
            QFile f(measure + "Sub_Measure/" + p + ".RS" + QString::number(r));
            if (f.open(QIODevice::ReadOnly))
                last = f.readAll();
        }
        core::ScriviFileIntero(measure + "Sub_Measure/W_01^E.RS" + QString::number(r), last);
        core::ScriviFileIntero(measure + "M.RS" + QString::number(r), last);
    }
}

double Seconds(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void EnvelopeAndDifferenceAgainstPlainReadAndWrite(benchmark::State& state) {
    QTemporaryDir dir;
    const QString measure = MakeMeasure(dir);
    if (measure.isEmpty()) {
        state.SkipWithError("the pass files could not be written");
        return;
    }
    core::g::DirBase = dir.path() + "/";
    double plain = 0;
    double envelope = 0;
    for (auto _ : state) {
        plain += Seconds([&] { LeggiEScrivi(measure); });
        envelope += Seconds([&] { sweep::GeneraFileDifferenze(measure, "M"); });
    }
    if (QFile(measure + "M.RS9").size() != Points * RecordBytes)
        state.SkipWithError("no difference written");
    state.counters["envelope_per_plain"] = plain > 0 ? envelope / plain : 0;
}

void ReferenceCheckRows(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    core::ScanTabRangeRec range;
    range.FreqStartRiga = 0.15;
    range.FreqStepRiga = 0.0001;
    range.DetectorRiga = {1, 1, 1, 1, 1, 1};
    sweep::RecordLivelli l1(static_cast<size_t>(points));
    sweep::RecordLivelli l2(static_cast<size_t>(points));
    for (int k = 0; k < points; ++k) {
        l1[size_t(k)].fill(-4000);
        l2[size_t(k)].fill(-4500); // every point apart by more than the tolerance
    }
    std::vector<sweep::InsLossRowRec> rows;
    for (auto _ : state) {
        rows.clear();
        rows.shrink_to_fit();
        benchmark::DoNotOptimize(sweep::ConfrontaRiferimentiL1L2(range, l1, l2, 2.0f, rows));
    }
    if (rows.size() != size_t(points))
        state.SkipWithError("not every point was flagged");
    state.SetComplexityN(points);
}

BENCHMARK(EnvelopeAndDifferenceAgainstPlainReadAndWrite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(ReferenceCheckRows)
    ->RangeMultiplier(2)
    ->Range(25000, 200000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
