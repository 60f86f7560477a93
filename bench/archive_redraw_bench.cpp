// The stored-sweep engine on the real main window, offscreen. A measure of 1,000,000 points in
// ten rows redrawn, against one pass that reads the same files into memory and decodes every
// record once: the counter per_pass is that ratio, the aim is below 5. And the redraw of a
// 10,000-point measure with two detectors that follows a change of the reference level: the
// aim is well under 100 ms.
//
// Not met on the shared machine under load: the medians of three runs stay at 5.4 to 5.7 for
// the engine alone and 6.1 to 6.5 painted (8.1 and 8.4 on the program as it first landed).
// From a profile, about a quarter of the engine is the write of every stored point's 24-byte
// entry into the display point list (24 MB a redraw, most of it cache misses), which the
// frequency table's levels read afterwards; with those writes left out the engine alone
// measures 4.0. The painting adds Qt's line drawing on the picture, some 15 % of a painted
// redraw. Below this floor the list would have to give way to the row's own bytes, read by
// the table.

#include "archive/engine/engine.h"
#include "archive/engine/trace_drawing.h"
#include "bench/main_window_bench.h"
#include "core/globals.h"
#include "core/par_comuni_rec.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/peak_symbols.h"
#include "graph/scale.h"
#include "graph/sweep_frame.h"
#include "graph/sweep_points.h"
#include "platform/xp_check.h"
#include "scantab/detector_selections.h"
#include "scantab/rows.h"
#include "settings/main_window_state.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/colours/colour_calls.h"
#include "shell/main_form.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <array>
#include <chrono>
#include <memory>

namespace {

constexpr int Righe = 10;
constexpr int PuntiRiga = 100'000;
constexpr double PassoMHz = 0.001;
constexpr int BytesRecord = 12;

struct Ambiente : bench::MainWindowBench {
    Ambiente() {
        for (int d = 0; d < 12; ++d) {
            core::g::ParStandRec.ColoreDetRif[size_t(d)] = 0x0000ff + d;
            core::g::ParStandRec.ColoreDetConfronto[size_t(d)] = 0x00ff00 + d;
        }
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

QString cartella(const QString& nome) {
    return core::g::DirBase + QStringLiteral("Sweep/") + nome + QStringLiteral("/");
}

/// Row r of `punti` points from `start` by `passo`, Peak and Avg, written as the run writes it.
void scriviRiga(const QString& base, int r, int punti, double start, double passo) {
    QByteArray bytes(qsizetype(punti) * BytesRecord, '\0');
    for (int k = 0; k < punti; ++k) {
        char* rec = bytes.data() + qsizetype(k) * BytesRecord;
        const std::array<int16_t, 6> liv = {int16_t(-8000 + (k * 37) % 4000), -20000, -20000,
                                            int16_t(-9000 + (k * 53) % 4000), -20000, -20000};
        for (size_t d = 0; d < 6; ++d)
            qToLittleEndian<int16_t>(liv[d], rec + 2 * d);
    }
    QFile f(base + QStringLiteral(".RS") + QString::number(r));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
    core::ScanTabRangeRec& t = core::g::ScanTabRec.RigheScanTab[size_t(r)];
    t.FreqStartRiga = start;
    t.FreqStepRiga = passo;
    t.FreqStopRiga = start + passo * (punti - 1);
    t.DetectorRiga = {1, 0, 0, 1, 0, 0};
}

void detectorPeakAvg() {
    settings::DetMisuraSweep = {1, 0, 0, 1, 0, 0};
    settings::DetVisSweep = settings::DetMisuraSweep;
    for (int d = 0; d < 6; ++d)
        if (XPCheck* box = graph::mw::CHKDetector(d))
            box->setChecked(settings::DetMisuraSweep[size_t(d)] == 1);
}

void cornice(float min, float max) {
    settings::FreqGrafSweep = {max, min, max, min};
    graph::DisegnaScalaGrafSweep(min * 1e6f, max * 1e6f, graph::mw::MainPict());
}

/// The million-point measure "M": ten rows of 100,000 points, 10 to 1010 MHz.
QString misuraMilione() {
    ambiente();
    const QString base = cartella(QStringLiteral("M")) + QStringLiteral("M");
    QDir().mkpath(cartella(QStringLiteral("M")));
    scantab::AzzeraScanTab();
    for (int r = 0; r < Righe; ++r)
        scriviRiga(base, r, PuntiRiga, 10.0 + 100.0 * r, PassoMHz);
    core::g::ParStandRec.NomeMisura = QStringLiteral("M.EST");
    detectorPeakAvg();
    return base;
}

/// One pass over the records: each file read whole, each record's six levels decoded.
int64_t passata(const QString& base) {
    int64_t somma = 0;
    for (int r = 0; r < Righe; ++r) {
        QFile f(base + QStringLiteral(".RS") + QString::number(r));
        if (!f.open(QIODevice::ReadOnly))
            std::abort();
        const QByteArray bytes = f.readAll();
        for (qsizetype k = 0; k + BytesRecord <= bytes.size(); k += BytesRecord)
            for (int d = 0; d < 6; ++d)
                somma += qFromLittleEndian<int16_t>(bytes.constData() + k + 2 * d);
    }
    return somma;
}

double secondi(const std::function<void()>& f, int volte) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < volte; ++i)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / volte;
}

void MemoryPass(benchmark::State& state) {
    const QString base = misuraMilione();
    for (auto _ : state)
        benchmark::DoNotOptimize(passata(base));
}
BENCHMARK(MemoryPass)->Unit(benchmark::kMillisecond);

/// Segments counted, not painted: the engine's own share of a redraw.
class Contatore final : public archive::TracciatoreArchivio {
public:
    void Segmento(double, int16_t, double, int16_t, int32_t) override { ++segmenti; }
    int64_t segmenti = 0;
};

void RedrawMillionPoints(benchmark::State& state) {
    const QString base = misuraMilione();
    Contatore contatore;
    if (state.range(0) == 0)
        archive::ImpostaTracciatoreArchivio(&contatore);
    const auto disegna = [&] {
        cornice(10, 1010);
        archive::VisualizzaFileRisultati(base, QString(), false, false, 0);
    };
    // The pass beside each redraw, so that the machine's load weighs on both alike.
    double pass = 0;
    double totale = 0;
    int64_t n = 0;
    for (auto _ : state) {
        pass += secondi([&] { benchmark::DoNotOptimize(passata(base)); }, 1);
        totale += secondi(disegna, 1);
        ++n;
    }
    state.counters["per_pass"] = pass > 0 ? totale / pass : 0;
    if (state.range(0) == 0)
        state.counters["segments"] = double(contatore.segmenti) / double(std::max<int64_t>(n, 1));
    archive::ImpostaTracciatoreArchivio(nullptr);
}
// 1: painted on the graph, as the program does; 0: the segments only counted.
BENCHMARK(RedrawMillionPoints)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);

void FrameOnly(benchmark::State& state) {
    misuraMilione();
    for (auto _ : state)
        cornice(10, 1010);
}
BENCHMARK(FrameOnly)->Unit(benchmark::kMillisecond);

void RefLevelRedraw10kTwoDetectors(benchmark::State& state) {
    ambiente();
    const QString nome = QStringLiteral("R");
    QDir().mkpath(cartella(nome));
    scantab::AzzeraScanTab();
    scriviRiga(cartella(nome) + nome, 0, 10'000, 1.0, 0.01);
    core::g::ParStandRec.NomeMisura = nome + QStringLiteral(".EST");
    detectorPeakAvg();
    settings::FreqGrafSweep = {100.99f, 1.0f, 100.99f, 1.0f};
    core::g::SelArchivioTab = {1};
    scantab::ElencoFileArchivio = {QStringLiteral("Envelope")};
    auto& ridisegna = shell::colourRefreshCalls().RidisegnaSweepArchivio;
    int16_t passo = 0;
    for (auto _ : state) {
        // The reference level one step up or down, then the whole view redrawn.
        core::g::ParComuniRec.RefLevel = int16_t(passo++ % 2 == 0 ? 10 : 0);
        ridisegna(0, QString(), 0, core::True);
    }
}
BENCHMARK(RefLevelRedraw10kTwoDetectors)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ambiente().form.reset();
    return 0;
}
