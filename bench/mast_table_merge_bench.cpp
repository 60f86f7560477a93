// The end of a measuring step merges its maxima into the envelope of both steps: over a row of
// 100,000 points it reads the envelope, the maxima and their positions and writes the envelope
// and its positions back whole. The yardstick is one plain pass over the same files: each read
// whole and the two envelope files written whole by the program's own writer. The counter
// merge_per_pass is the ratio, measured in one run; the aim is at most 1.5.

#include "core/globals.h"
#include "core/record_file.h"
#include "masttable/measuring/sub_measure_files.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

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
    double unione = 0;
    double passata = 0;
    for (auto _ : state) {
        masttable::FileSubMisuraMT file(Cartella, Titolo, 0);
        file.SeminaInviluppo();
        file.Apri(true);
        QElapsedTimer orologio;
        orologio.start();
        file.UnisciInviluppo();
        unione += double(orologio.nsecsElapsed());

        orologio.restart();
        QByteArray tutti[4];
        for (int i = 0; i < 4; ++i)
            tutti[i] = Leggi(Misura(letti[i]));
        core::ScriviFileIntero(Misura(letti[0]), tutti[0]);
        core::ScriviFileIntero(Misura(letti[1]), tutti[1]);
        passata += double(orologio.nsecsElapsed());
    }
    state.counters["merge_ms"] = unione / 1e6 / double(state.iterations());
    state.counters["pass_ms"] = passata / 1e6 / double(state.iterations());
    state.counters["merge_per_pass"] = passata > 0 ? unione / passata : 0;
}
BENCHMARK(BM_MergeAgainstAPlainPass)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
