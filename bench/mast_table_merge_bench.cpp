// The end of a measuring step merges its maxima into the envelope of both steps: over a row of
// 100,000 points it reads the envelope, the maxima and their positions and writes the envelope
// and its positions back whole. The yardstick is one plain pass over the same files: each read
// whole and the two envelope files written whole by the program's own writer. The counter
// merge_per_pass is the ratio of the median times of 40 runs, the merge and the pass going
// first by turns; the aim is at most 1.5.
//
// Both write with the same syscalls, so the ratio is the merge's loop against the disk's syncs.
// On a 16-core machine busy with other builds: the loop went from 4 ms or more to 1.3 ms once
// it ran straight over the bytes; merge_per_pass 0.83 to 1.17 (pass 33 to 70 ms), against 1.10
// to 1.35 for the loop before. Timed always after the seeding's syncs, as this bench first did,
// the loop before gave 1.11 to 1.76.

#include "core/globals.h"
#include "core/record_file.h"
#include "masttable/measuring/sub_measure_files.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <vector>

namespace {

constexpr int Punti = 100'000;
const QString Cartella = QStringLiteral("Bench/");
const QString Titolo = QStringLiteral("Bench");

/// `n` records of `size` bytes, each 16-bit value from `seme` up to a few hundred.
QByteArray Records(int n, int size, int seme) {
    QByteArray bytes(qsizetype(n) * size, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size() / 2; ++i)
        qToLittleEndian<int16_t>(int16_t(-9000 + (i * 7 + seme) % 500), bytes.data() + 2 * i);
    return bytes;
}

QString Misura(const QString& nome) {
    return core::g::DirBase + QStringLiteral("Sweep/") + Cartella + nome;
}

QByteArray Leggi(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

/// The middle time: a disk's stall in one write says nothing of the merge.
double Mediana(std::vector<double> tempi) {
    std::nth_element(tempi.begin(), tempi.begin() + qsizetype(tempi.size() / 2), tempi.end());
    return tempi[tempi.size() / 2];
}

void Prepara(const QTemporaryDir& cartella) {
    core::g::Reset();
    core::g::DirBase = cartella.path() + QStringLiteral("/");
    QDir().mkpath(Misura(QStringLiteral("Sub_Measure")));
    core::ScriviFileIntero(Misura(Titolo + QStringLiteral(".RS0")), Records(Punti, 12, 1));
    core::ScriviFileIntero(Misura(Titolo + QStringLiteral(".TM0")), Records(Punti, 4, 2));
    core::ScriviFileIntero(Misura(QStringLiteral("Sub_Measure/MEASMT.RS0")), Records(Punti, 12, 3));
    core::ScriviFileIntero(Misura(QStringLiteral("Sub_Measure/POSMEASMT.TM0")),
                           Records(Punti, 4, 4));
}

void BM_MergeAgainstAPlainPass(benchmark::State& state) {
    QTemporaryDir cartella;
    Prepara(cartella);
    const QStringList letti = {
        QStringLiteral("Sub_Measure/ENVMEASMT.RS0"), QStringLiteral("Sub_Measure/POSENVMEASMT.TM0"),
        QStringLiteral("Sub_Measure/MEASMT.RS0"), QStringLiteral("Sub_Measure/POSMEASMT.TM0")};
    std::vector<double> unione;
    std::vector<double> passata;
    const auto passa = [&] {
        QByteArray tutti[4];
        for (int i = 0; i < 4; ++i)
            tutti[i] = Leggi(Misura(letti[i]));
        core::ScriviFileIntero(Misura(letti[0]), tutti[0]);
        core::ScriviFileIntero(Misura(letti[1]), tutti[1]);
    };
    bool passataPrima = false;
    for (auto _ : state) {
        masttable::FileSubMisuraMT file(Cartella, Titolo, 0);
        file.SeminaInviluppo();
        file.Apri(true);
        // Each goes first by turns: the disk is still busy with the seeding's writes.
        QElapsedTimer orologio;
        if (passataPrima) {
            orologio.start();
            passa();
            passata.push_back(double(orologio.nsecsElapsed()));
        }
        orologio.start();
        file.UnisciInviluppo();
        unione.push_back(double(orologio.nsecsElapsed()));
        if (!passataPrima) {
            orologio.start();
            passa();
            passata.push_back(double(orologio.nsecsElapsed()));
        }
        passataPrima = !passataPrima;
    }
    const double u = Mediana(unione);
    const double p = Mediana(passata);
    state.counters["merge_ms"] = u / 1e6;
    state.counters["pass_ms"] = p / 1e6;
    state.counters["merge_per_pass"] = p > 0 ? u / p : 0;
}
BENCHMARK(BM_MergeAgainstAPlainPass)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

BENCHMARK_MAIN();
