// The stored-sweep text export and the archive tree, on the real main window offscreen.
// The export of a 1,000,000-point trace (Peak and Avg) with two factor copies in the measure's
// Factors folder, against a plain write of the same lines to a file: the counter per_plain is
// that ratio, the aim is below 3. The export builds its lines as bytes with masks parsed once
// and its level cells made once per stored value; formatting each number through a QString
// cost about 29 times the plain write. And the archive tree of 1,000 result sets built on a bare
// tree control: the aim is well under a second.

#include "archive/engine/engine.h"
#include "archive/tree/tree_build.h"
#include "bench/main_window_bench.h"
#include "core/globals.h"
#include "graph/main_window_controls.h"
#include "graph/scale.h"
#include "graph/sweep_frame.h"
#include "platform/tree_view.h"
#include "program_tests/record_layouts.h"
#include "scantab/rows.h"
#include "settings/main_window_state.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/main_form.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtEndian>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int Punti = 1'000'000;
constexpr double StartMHz = 10;
constexpr double PassoMHz = 0.001;
constexpr int BytesRecord = 12;

using Ambiente = bench::MainWindowBench;

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

void scrivi(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
}

/// The measure "T": one row of a million points, Peak and Avg, and two factor copies over
/// parts of its span; the path of its result files without the extension.
QString misura() {
    ambiente();
    const QString cartella = core::g::DirBase + QStringLiteral("Sweep/T/");
    QByteArray bytes(qsizetype(Punti) * BytesRecord, '\0');
    for (int k = 0; k < Punti; ++k) {
        char* rec = bytes.data() + qsizetype(k) * BytesRecord;
        const std::array<int16_t, 6> liv = {int16_t(3000 + (k * 37) % 4000), -20000, -20000,
                                            int16_t(2000 + (k * 53) % 4000), -20000, -20000};
        for (size_t d = 0; d < 6; ++d)
            qToLittleEndian<int16_t>(liv[d], rec + 2 * d);
    }
    scrivi(cartella + QStringLiteral("T.RS0"), bytes);
    scrivi(cartella + QStringLiteral("Factors/ANTENNA.VSC"),
           program_tests::LimitLine({{10, 12.5}, {300, 18}, {1000, 25}}).bytes());
    scrivi(cartella + QStringLiteral("Factors/CABLE.VSC"),
           program_tests::LimitLine({{30, -0.5}, {600, -2.5}}).bytes());
    scantab::AzzeraScanTab();
    core::ScanTabRangeRec& t = core::g::ScanTabRec.RigheScanTab[0];
    t.FreqStartRiga = StartMHz;
    t.FreqStepRiga = PassoMHz;
    t.FreqStopRiga = StartMHz + PassoMHz * (Punti - 1);
    t.DetectorRiga = {1, 0, 0, 1, 0, 0};
    core::g::ParStandRec.NomeMisura = QStringLiteral("T.EST");
    core::g::ParStandRec.SeparatoreTXT = 1;
    // The current trace written to the file, as the Save As command asks.
    archive::ReportTracciaCorrente = core::True;
    settings::DetMisuraSweep = {1, 0, 0, 1, 0, 0};
    settings::DetVisSweep = settings::DetMisuraSweep;
    const auto max = float(t.FreqStopRiga);
    settings::FreqGrafSweep = {max, float(StartMHz), max, float(StartMHz)};
    graph::DisegnaScalaGrafSweep(float(StartMHz * 1e6), max * 1e6f, graph::mw::MainPict());
    return cartella + QStringLiteral("T");
}

QString uscita() {
    return core::g::DirBase + QStringLiteral("export.txt");
}

/// The export's lines as they are in the file, CR LF included.
QList<QByteArray> righeEsportate() {
    QFile f(uscita());
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    QList<QByteArray> righe;
    while (!f.atEnd())
        righe.push_back(f.readLine());
    return righe;
}

/// The same lines written one by one to a file of their own.
void scritturaSemplice(const QList<QByteArray>& righe) {
    QFile f(core::g::DirBase + QStringLiteral("plain.txt"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    for (const QByteArray& r : righe)
        f.write(r);
}

double secondi(const std::function<void()>& f, int volte) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < volte; ++i)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / volte;
}

void TextExportMillionPointsTwoFactors(benchmark::State& state) {
    const QString base = misura();
    archive::VisualizzaFileRisultati(base, uscita(), false, false, 0);
    const QList<QByteArray> righe = righeEsportate();
    if (righe.size() < Punti) {
        std::fprintf(stderr, "the export holds %lld lines\n", static_cast<long long>(righe.size()));
        std::abort();
    }
    // The yardstick beside each export, so that the machine's load weighs on both alike.
    double semplice = 0;
    double totale = 0;
    for (auto _ : state) {
        semplice += secondi([&] { scritturaSemplice(righe); }, 1);
        totale +=
            secondi([&] { archive::VisualizzaFileRisultati(base, uscita(), false, false, 0); }, 1);
    }
    state.counters["per_plain"] = semplice > 0 ? totale / semplice : 0;
    state.counters["lines"] = double(righe.size());
}
BENCHMARK(TextExportMillionPointsTwoFactors)->Unit(benchmark::kMillisecond)->Iterations(5);

void PlainWriteOfTheSameLines(benchmark::State& state) {
    const QString base = misura();
    archive::VisualizzaFileRisultati(base, uscita(), false, false, 0);
    const QList<QByteArray> righe = righeEsportate();
    for (auto _ : state)
        scritturaSemplice(righe);
}
BENCHMARK(PlainWriteOfTheSameLines)->Unit(benchmark::kMillisecond);

/// 1,000 result sets of a worst-line measure: 250 worst lines of four line passes each.
QStringList elencoMille() {
    QStringList elenco = {QStringLiteral("Envelope")};
    for (int w = 1; elenco.size() <= 1000; ++w)
        for (const char* linea : {"L1", "L2", "L3", "N"})
            elenco << QStringLiteral("W_%1-%2").arg(w, 3, 10, QLatin1Char('0')).arg(linea);
    return elenco;
}

void TreeOfThousandEntries(benchmark::State& state) {
    ambiente();
    const QStringList elenco = elencoMille();
    archive::ParAlbero par;
    par.modoWorst = 1;
    for (auto _ : state) {
        QTreeWidget widget;
        archive::RiempiAlbero(platform::TreeView::Of(widget), elenco, par);
        benchmark::DoNotOptimize(platform::TreeView::Of(widget).Count());
    }
}
BENCHMARK(TreeOfThousandEntries)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ambiente().form.reset();
    return 0;
}
