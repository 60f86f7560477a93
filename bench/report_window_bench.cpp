// The two-limit report window's grid filled from 50,000 report rows (every row within the
// margin of limit line 1) against the same rows written as its text report: the counter
// per_text is that ratio, measured in one run; the aim is within 3 times the text. It was about
// 27 (5.6 s against 0.21 s), then about 48 on a loaded machine (6.3 s against 0.13 s): each
// heading cell the grid changed in place was looked for among all 50,000 headings, every cell
// change was announced to the view, and each line's height laid the header out again. With the
// cells made whole before they go in, headings changed out of the grid and the line heights
// applied once at the end of the fill it measured 0.32 s against 0.16 s, 2.0 (per_text 1.9 to
// 2.2 over runs). And Continue's choice of the 100 highest levels among 50,000 rows against
// one std::stable_sort of the (level, frequency) pairs: the aim is within 2 times.

#include "core/globals.h"
#include "reports/window/frm_report_dsd.h"
#include "reports/window/report_lists.h"
#include "reports/window/report_text.h"
#include "shell/mode_calls.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kRows = 50'000;

void Rows() {
    auto& righe = core::g::ArrFreqLevLimRepDSD;
    if (righe.size() == size_t(kRows))
        return;
    righe.assign(kRows, {});
    for (int i = 0; i < kRows; ++i) {
        archive::RigaReportDSDRec& r = righe[size_t(i)];
        r.Frequenza = 0.15 + 0.0006 * i;
        r.Livello = {float(40 + i % 17), float(38 + i % 13), 0, float(30 + i % 7), 0, 0};
        r.Limite = {36, 46};
    }
    core::g::ParComuniRec.LimitOn = {1, 1};
    core::g::ParComuniRec.NomeLimit[0] = QStringLiteral("CISPR_B");
    core::g::ParComuniRec.NomeLimit[1] = QStringLiteral("CISPR_A");
    core::g::ParStandRec.Detector1ReportDSD = 1;
    core::g::ParStandRec.Detector2ReportDSD = 3;
    core::g::ParStandRec.MargineReport = 6;
}

void WriteText(const QTemporaryDir& cartella) {
    const reports::ImpostazioniColonne colonne =
        reports::ImpostazioniCorrenti(reports::LayoutReport::DSD);
    const reports::ImpostazioniCelle celle = reports::ImpostazioniCelleCorrenti();
    int fattori = 0;
    const QByteArray testo =
        reports::TestoReportDSD(reports::TestaReportCorrente(), colonne, celle,
                                QStringLiteral("\t"), core::g::ArrFreqLevLimRepDSD, fattori);
    QFile f(cartella.filePath(QStringLiteral("Report.TXT")));
    f.open(QIODevice::WriteOnly);
    f.write(testo);
}

double Seconds(const std::chrono::steady_clock::time_point& t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_GridReportDSD(benchmark::State& state) {
    Rows();
    QTemporaryDir cartella;
    constexpr int volte = 3;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < volte; ++i)
        WriteText(cartella);
    const double testo = Seconds(t0) / volte;
    shell::TipoReportDSD = 0;
    reports::FrmReportDSD finestra(nullptr);
    double griglia = 0;
    for (auto _ : state) {
        const auto t1 = std::chrono::steady_clock::now();
        finestra.Ricostruisci();
        griglia += Seconds(t1);
        benchmark::DoNotOptimize(finestra.Colonne().size());
    }
    state.counters["per_text"] = griglia / double(state.iterations()) / testo;
    state.counters["text_ms"] = testo * 1000;
}
BENCHMARK(BM_GridReportDSD)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextReportDSD(benchmark::State& state) {
    Rows();
    QTemporaryDir cartella;
    for (auto _ : state)
        WriteText(cartella);
}
BENCHMARK(BM_TextReportDSD)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<core::FreqTabMTEntry> Entries() {
    std::vector<core::FreqTabMTEntry> v(kRows);
    for (int i = 0; i < kRows; ++i)
        v[size_t(i)] = {0.15 + 0.0006 * i, int16_t((i * 7919) % 6000), 0, 0};
    return v;
}

void BM_ContinueChoice(benchmark::State& state) {
    const std::vector<core::FreqTabMTEntry> voci = Entries();
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::ScegliFrequenze(voci));
}
BENCHMARK(BM_ContinueChoice)->Unit(benchmark::kMillisecond);

void BM_StableSortPairs(benchmark::State& state) {
    std::vector<std::pair<int16_t, double>> coppie;
    for (const core::FreqTabMTEntry& e : Entries())
        coppie.emplace_back(e.Livello, e.Frequenza);
    for (auto _ : state) {
        std::vector<std::pair<int16_t, double>> copia = coppie;
        std::stable_sort(copia.begin(), copia.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        benchmark::DoNotOptimize(copia.data());
    }
}
BENCHMARK(BM_StableSortPairs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
