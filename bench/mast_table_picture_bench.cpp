// One drawing of the positioner picture of the run window, which a motion repeats at every
// poll of 0.1 s: the aim is at most a tenth of it (10 ms). A prescan sector is drawn, as during
// a test, offscreen at the design size.

#include "core/globals.h"
#include "masttable/driver/motion_wait.h"
#include "masttable/run_window/frm_table_mast.h"
#include "masttable/run_window/positioner_picture.h"
#include "platform/picture_box.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

void BM_DisegnaPictTableMast(benchmark::State& state) {
    core::g::Reset();
    masttable::FrmTableMast finestra(nullptr);
    float ym = 0;
    float k = 0;
    masttable::DetScalaPictMastMT(100, 400, 250, float(finestra.PictTableMast->ScaleHeight()), ym,
                                  k);
    int16_t angolo = 0;
    for (auto _ : state) {
        masttable::DisegnaPictTableMast(ym, 90, 0, 180, angolo, 300, 100, 400, 250, finestra, k);
        angolo = int16_t((angolo + 7) % 360);
    }
    finestra.Scarica();
}
BENCHMARK(BM_DisegnaPictTableMast)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
