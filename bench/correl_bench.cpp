// The correlation of three GTEM measures of 10,001 points a row over four rows, with all six
// detectors holding levels against the same run with one: the height scan depends only on the
// frequency and is done once a point, so six detectors should cost at most 1.5 times one.
// `Ratio` runs both and reports six over one as its counter.

#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "correl/correl_param_rec.h"
#include "correl/correl_run.h"
#include "correl/level_records.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <memory>

namespace {

constexpr int Righe = 4;
constexpr int Punti = 10001;

class NessunaBarra : public correl::BarraAvanzamento {
    void Visible(bool) override {}
    void ValueMin(float) override {}
    void ValueMax(float) override {}
    void Value(float) override {}
};

/// X, Y and Z in a folder of their own, levels in `detectors` detectors and none in the rest.
class Misure {
public:
    explicit Misure(int detectors) {
        base_ = dir_.path() + "/Sweep/";
        for (int r = 0; r < Righe; ++r) {
            core::ScanTabRangeRec& riga = righe_[size_t(r)];
            riga.FreqStartRiga = 30 + 250 * r;
            riga.FreqStepRiga = 0.025;
            riga.FreqStopRiga = riga.FreqStartRiga + (Punti - 1) * riga.FreqStepRiga;
            for (int d = 0; d < 6; ++d)
                riga.DetectorRiga[size_t(d)] = d < detectors ? 1 : 0;
        }
        for (const char* nome : {"X", "Y", "Z"}) {
            QDir().mkpath(base_ + nome);
            for (int r = 0; r < Righe; ++r) {
                QByteArray bytes;
                for (int k = 0; k < Punti; ++k) {
                    correl::SweepLevRec rec;
                    for (int d = 0; d < 6; ++d)
                        rec.Livelli[size_t(d)] = d < detectors
                                                     ? int16_t(2000 + (k * 7 + d * 131) % 3000)
                                                     : correl::LivelloAssente;
                    correl::AppendBytes(bytes, rec);
                }
                QFile f(base_ + nome + "/" + nome + ".RS" + QString::number(r));
                f.open(QIODevice::WriteOnly);
                f.write(bytes);
            }
        }
        // X's header, which the run copies to OUT.
        QFile header(base_ + "X/X.ZEH");
        header.open(QIODevice::WriteOnly);
        header.write(QByteArray(17774, '\0'));
        core::g::DirBase = dir_.path() + "/";
    }

    void Esegui() {
        correl::CorrelParamRec& rec = correl::g::CorrelParamRec;
        rec.OpzioneAltezza = 1; // the longer height scan, 2 to 6 m
        rec.OpzioneDistanza = 2;
        rec.AltezzaEUT = 0.3f;
        rec.AltezzaSetto = 1.0f;
        QDir(base_ + "OUT").removeRecursively();
        NessunaBarra barra;
        correl::EseguiCorrelazione(base_, "X", "Y", "Z", "OUT", righe_, barra);
    }

    qint64 LunghezzaOut() const { return QFile(base_ + "OUT/OUT.RS0").size(); }

private:
    QTemporaryDir dir_;
    QString base_;
    std::array<core::ScanTabRangeRec, core::ScanTabRec::Righe> righe_{};
};

void Correlate(benchmark::State& state) {
    Misure misure(int(state.range(0)));
    for (auto _ : state)
        misure.Esegui();
    // The point whose next step passes the stop is skipped, as the run's rule has it.
    const qint64 lunghezza = misure.LunghezzaOut();
    if (lunghezza % correl::SweepLevRec::Size != 0 ||
        lunghezza < qint64(Punti - 2) * correl::SweepLevRec::Size)
        state.SkipWithError("OUT's first row is not whole");
    state.SetItemsProcessed(state.iterations() * Righe * Punti);
}

double MillisecondiPerRun(Misure& misure, int volte) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < volte; ++i)
        misure.Esegui();
    return double(t.nsecsElapsed()) / 1e6 / volte;
}

void Ratio(benchmark::State& state) {
    Misure una(1), sei(6);
    double rapporto = 0;
    for (auto _ : state) {
        // Alternated, so that a slower moment of the machine weighs on both.
        const double t1 = MillisecondiPerRun(una, 2);
        const double t6 = MillisecondiPerRun(sei, 2);
        rapporto = t6 / t1;
    }
    state.counters["six_over_one"] = rapporto;
    if (rapporto > 1.5)
        state.SkipWithError("six detectors cost more than 1.5 times one");
}

BENCHMARK(Correlate)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(Ratio)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
