// The sub-range peak search over a noisy million-point trace against a plain pass over its
// levels, and the completion of a final measure's result files (ten rows of 20,000 records)
// against reading and writing the same bytes. Each pair runs in one invocation, so the ratio
// is read from one report.

#include "core/globals.h"
#include "graph/sweep_points.h"
#include "platform/atomic_file.h"
#include "subrange/peaks/peak_search.h"
#include "subrange/run/measure_copies.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int PuntiTraccia = 1'000'000;

/// 30 to 1000 MHz, a random walk of up to ±9 dB a point, every fiftieth point empty.
const std::vector<graph::SweepPointRec>& Traccia() {
    static const std::vector<graph::SweepPointRec> punti = [] {
        std::vector<graph::SweepPointRec> p(PuntiTraccia);
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> passo(-900, 900);
        int v = 0;
        for (int i = 0; i < PuntiTraccia; ++i) {
            auto& r = p[size_t(i)];
            r.Freq = 30.0 + i * (970.0 / PuntiTraccia);
            r.XMis = int16_t(i % 30000);
            v = std::clamp(v + passo(rng), -5000, 9000);
            r.LivDet[0] = i % 50 == 49 ? graph::LivelloAssente : int16_t(v);
        }
        return p;
    }();
    return punti;
}

void PeakSearch(benchmark::State& state) {
    const auto& punti = Traccia();
    for (auto _ : state) {
        const subrange::PicchiBanda b = subrange::getworstSR(punti, 0, 100, 30.0, 1000.0);
        benchmark::DoNotOptimize(b.lista.data());
    }
}
BENCHMARK(PeakSearch)->Unit(benchmark::kMillisecond);

/// The reference: every point's level in the band read once.
void PlainPassOverLevels(benchmark::State& state) {
    const auto& punti = Traccia();
    for (auto _ : state) {
        int64_t somma = 0;
        for (const graph::SweepPointRec& p : punti)
            if (p.Freq >= 30.0 && p.Freq <= 1000.0 && p.LivDet[0] != graph::LivelloAssente)
                somma += p.LivDet[0];
        benchmark::DoNotOptimize(somma);
    }
}
BENCHMARK(PlainPassOverLevels)->Unit(benchmark::kMillisecond);

constexpr int Righe = 10;
constexpr int Record = 20'000;

QByteArray Livelli(int16_t primo, int16_t altri) {
    QByteArray b(qsizetype(Record) * 12, '\0');
    for (int i = 0; i < Record; ++i) {
        qToLittleEndian<int16_t>(int16_t(i % 7 == 0 ? -20000 : primo + i % 100), b.data() + i * 12);
        for (int d = 1; d < 6; ++d)
            qToLittleEndian<int16_t>(altri, b.data() + i * 12 + d * 2);
    }
    return b;
}

void Scrivi(const QString& path, const QByteArray& b) {
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(b);
}

/// The temporary copy TMP/M1 and the new measure Sweep/M1_SR, ten rows each.
struct Misure {
    QTemporaryDir dir;
    QString copia(int r) const { return dir.path() + "/TMP/M1/M1.RS" + QString::number(r); }
    QString nuova(int r) const { return dir.path() + "/Sweep/M1_SR/M1_SR.RS" + QString::number(r); }
    Misure() {
        core::g::DirBase = dir.path() + QLatin1Char('/');
        core::g::ParStandRec.NomeMisura = QStringLiteral("M1_SR.ZEH");
        core::g::ScanTabRec = {};
        for (int r = 0; r < Righe; ++r) {
            core::g::ScanTabRec.RigheScanTab[size_t(r)].FreqStartRiga = 30 + r;
            Scrivi(copia(r), Livelli(-3000, 100));
            Scrivi(nuova(r), Livelli(-20000, -20000));
        }
    }
};

void CompleteResultFiles(benchmark::State& state) {
    Misure m;
    const QStringList elenco{QStringLiteral("Envelope")};
    for (auto _ : state)
        subrange::CopiaPiccoInSubRange(QStringLiteral("M1.ZEH"), elenco);
    QFile f(m.nuova(9));
    if (!f.open(QIODevice::ReadOnly) || f.size() != qint64(Record) * 12)
        state.SkipWithError("the result file was not completed");
}
BENCHMARK(CompleteResultFiles)->Unit(benchmark::kMillisecond);

/// The reference: both files of every row read whole and the target written whole again, the
/// same way a result file is replaced.
void ReadAndWriteSameBytes(benchmark::State& state) {
    Misure m;
    for (auto _ : state) {
        for (int r = 0; r < Righe; ++r) {
            QFile a(m.copia(r));
            QFile b(m.nuova(r));
            if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
                state.SkipWithError("cannot read");
            const QByteArray da = a.readAll();
            const QByteArray su = b.readAll();
            b.close();
            benchmark::DoNotOptimize(da.data());
            if (!platform::WriteWholeFile(m.nuova(r), su))
                state.SkipWithError("cannot write");
        }
    }
}
BENCHMARK(ReadAndWriteSameBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
