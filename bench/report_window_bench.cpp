// The two-limit report window's grid filled from 50,000 report rows (every row within the
// margin of limit line 1) against the same rows written as its text report: the aim is within
// 3 times the text. And Continue's choice of the 100 highest levels among 50,000 rows against
// one std::stable_sort of the (level, frequency) pairs: the aim is within 2 times.

#include "core/globals.h"
#include "reports/window/frm_report_dsd.h"
#include "reports/window/report_lists.h"
#include "reports/window/report_text.h"
#include "shell/mode_calls.h"

#include <benchmark/benchmark.h>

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

void BM_GridReportDSD(benchmark::State& state) {
    Rows();
    shell::TipoReportDSD = 0;
    reports::FrmReportDSD finestra(nullptr);
    for (auto _ : state) {
        finestra.Ricostruisci();
        benchmark::DoNotOptimize(finestra.Colonne().size());
    }
}
BENCHMARK(BM_GridReportDSD)->Unit(benchmark::kMillisecond);

void BM_TextReportDSD(benchmark::State& state) {
    Rows();
    QTemporaryDir cartella;
    reports::ImpostazioniColonne colonne =
        reports::ImpostazioniCorrenti(reports::LayoutReport::DSD);
    const reports::ImpostazioniCelle celle = reports::ImpostazioniCelleCorrenti();
    for (auto _ : state) {
        int fattori = 0;
        const QByteArray testo =
            reports::TestoReportDSD(reports::TestaReportCorrente(), colonne, celle,
                                    QStringLiteral("\t"), core::g::ArrFreqLevLimRepDSD, fattori);
        QFile f(cartella.filePath(QStringLiteral("Report.TXT")));
        f.open(QIODevice::WriteOnly);
        f.write(testo);
    }
}
BENCHMARK(BM_TextReportDSD)->Unit(benchmark::kMillisecond);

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
