// The sub-range peak search over a noisy million-point trace against a plain pass over its
// levels (counter search_per_pass, aim at most 5), and the completion of a final measure's
// result files (ten rows of 20,000 records) against reading and writing the same bytes (counter
// complete_per_plain, aim at most 2). Each pair runs side by side in one benchmark, so that the
// machine's load weighs on both alike.
//
// The search stays near its aim on the shared machine under load: medians of three runs of
// 5.1 to 5.5 (6.7 on the program as it first landed). From a profile, three quarters of it is
// the one walk down the points, whose rise-or-fall test on each level of a noisy trace cannot
// be foretold by the processor; the count sort of the half-million-entry list and its fresh
// pages are the rest. The plain pass it is set beside is one compare and add a point, bound by
// memory.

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
#include <chrono>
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

/// Seconds `f` takes.
template <typename F> double Secondi(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

/// The reference: every point's level in the band read once.
int64_t PassaSemplice(const std::vector<graph::SweepPointRec>& punti) {
    int64_t somma = 0;
    for (const graph::SweepPointRec& p : punti)
        if (p.Freq >= 30.0 && p.Freq <= 1000.0 && p.LivDet[0] != graph::LivelloAssente)
            somma += p.LivDet[0];
    return somma;
}

void PeakSearchAgainstAPlainPass(benchmark::State& state) {
    const auto& punti = Traccia();
    double passata = 0;
    double ricerca = 0;
    for (auto _ : state) {
        passata += Secondi([&] { benchmark::DoNotOptimize(PassaSemplice(punti)); });
        ricerca += Secondi([&] {
            const subrange::PicchiBanda b = subrange::getworstSR(punti, 0, 100, 30.0, 1000.0);
            benchmark::DoNotOptimize(b.lista.data());
        });
    }
    state.counters["search_per_pass"] = passata > 0 ? ricerca / passata : 0;
    state.counters["search_ms"] = ricerca * 1e3 / double(state.iterations());
}
BENCHMARK(PeakSearchAgainstAPlainPass)->Unit(benchmark::kMillisecond)->Iterations(30);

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

/// The reference: both files of every row read whole and the target written whole again, the
/// same way a result file is replaced.
bool LeggiEScrivi(const Misure& m) {
    for (int r = 0; r < Righe; ++r) {
        QFile a(m.copia(r));
        QFile b(m.nuova(r));
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
            return false;
        const QByteArray da = a.readAll();
        const QByteArray su = b.readAll();
        b.close();
        benchmark::DoNotOptimize(da.data());
        if (!platform::WriteWholeFile(m.nuova(r), su))
            return false;
    }
    return true;
}

void CompleteResultFilesAgainstReadAndWrite(benchmark::State& state) {
    Misure m;
    const QStringList elenco{QStringLiteral("Envelope")};
    double semplice = 0;
    double completamento = 0;
    for (auto _ : state) {
        semplice += Secondi([&] {
            if (!LeggiEScrivi(m))
                state.SkipWithError("cannot read or write");
        });
        completamento +=
            Secondi([&] { subrange::CopiaPiccoInSubRange(QStringLiteral("M1.ZEH"), elenco); });
    }
    QFile f(m.nuova(9));
    if (!f.open(QIODevice::ReadOnly) || f.size() != qint64(Record) * 12)
        state.SkipWithError("the result file was not completed");
    state.counters["complete_per_plain"] = semplice > 0 ? completamento / semplice : 0;
}
BENCHMARK(CompleteResultFilesAgainstReadAndWrite)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
