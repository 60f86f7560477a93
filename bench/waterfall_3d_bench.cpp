// The 3-D waterfall's two costs against their yardsticks, each ratio in one run: building the
// model of 100 traces of 1,000 points against building one of twice the points (aim: the
// larger within 2.2 times the smaller, the build being linear), and one frame of 100,000
// segments (transform, projection, the lines, the axes) against a bare QPainter drawing the
// same lines from their precomputed screen points on an image of the same size (aim: at most
// 1.5).

#include "waterfall/view3d/draw3d.h"
#include "waterfall/view3d/model3d.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <vector>

namespace {

constexpr int32_t Tracce = 100;
constexpr int Larghezza = 545;
constexpr int Altezza = 600;

std::vector<float> altezze(int32_t punti) {
    std::vector<float> a(size_t(punti) * Tracce);
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = float((i * 37) % 300);
    return a;
}

void modello(int32_t punti) {
    waterfall::ModelloWF3D = {};
    waterfall::ModelloWF3D.OrigineYWF3D = Altezza - 100;
    waterfall::ModelloWF3D.PosizioneWF3D = {-50, -25, 0};
    waterfall::ImpostaAssiXYZWF3D();
    waterfall::CostruisciVerticiWF3D(altezze(punti), punti, Larghezza);
    waterfall::CostruisciSegmentiWF3D(punti, Tracce);
    waterfall::CalcolaMatriceVistaWF3D();
}

void BM_ModelBuildTwiceThePoints(benchmark::State& state) {
    const std::vector<float> piccolo = altezze(1000);
    const std::vector<float> grande = altezze(2000);
    double tPiccolo = 0;
    double tGrande = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        waterfall::CostruisciVerticiWF3D(piccolo, 1000, Larghezza);
        waterfall::CostruisciSegmentiWF3D(1000, Tracce);
        tPiccolo += double(t.nsecsElapsed());
        t.restart();
        waterfall::CostruisciVerticiWF3D(grande, 2000, Larghezza);
        waterfall::CostruisciSegmentiWF3D(2000, Tracce);
        tGrande += double(t.nsecsElapsed());
    }
    state.counters["build_ms"] = tPiccolo / 1e6 / double(state.iterations());
    state.counters["twice_per_once"] = tGrande / tPiccolo;
}

void BM_FrameAgainstBareLines(benchmark::State& state) {
    modello(1000);
    QImage frame(Larghezza, Altezza, QImage::Format_RGB32);
    QImage nudo(Larghezza, Altezza, QImage::Format_RGB32);
    int64_t inizio = 0;
    waterfall::DisegnaFrameWF3D(frame, -1, inizio);
    // The lines the frame draws, from the screen points it left.
    const auto& punti = waterfall::ModelloWF3D.PuntiSchermoWF3D;
    std::vector<QLine> linee;
    for (const waterfall::Segmento3D& s : waterfall::ModelloWF3D.SegmentiWF3D)
        if (s.Inizio > 0 && s.Fine > 0)
            linee.emplace_back(int(punti[size_t(s.Inizio - 1)].X),
                               int(punti[size_t(s.Inizio - 1)].Y), int(punti[size_t(s.Fine - 1)].X),
                               int(punti[size_t(s.Fine - 1)].Y));
    double tFrame = 0;
    double tNudo = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        {
            QPainter p(&nudo);
            p.fillRect(nudo.rect(), Qt::white);
            p.setPen(QColor(0, 0, 255));
            for (const QLine& l : linee)
                p.drawLine(l);
        }
        tNudo += double(t.nsecsElapsed());
        t.restart();
        waterfall::DisegnaFrameWF3D(frame, -1, inizio);
        tFrame += double(t.nsecsElapsed());
    }
    state.counters["segments"] = double(waterfall::ModelloWF3D.NumSegmentiWF3D);
    state.counters["frame_ms"] = tFrame / 1e6 / double(state.iterations());
    state.counters["frame_per_bare"] = tFrame / tNudo;
}

} // namespace

BENCHMARK(BM_ModelBuildTwiceThePoints)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FrameAgainstBareLines)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
