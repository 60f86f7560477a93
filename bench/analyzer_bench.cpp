// CPU time of one Analyzer sweep against the time its samples take on the wire at 115200 baud
// (two bytes a sample, 10 bits a byte with start and stop bit): the decoding of the samples
// into levels, the same with max hold, and the whole trace update drawing on a real picture
// box, for the base family (the samples arriving in 4-KiB chunks, as a serial port hands them
// over) and for a TQ70 frame (the compressed display path above 1000 points). The counter
// cpu_per_wire is that fraction; the aim is below 0.02. The counter repaints_per_s of the
// drawing is how often the widget was painted while the sweep ran: at most 60, however fast
// the samples come.

#include "core/globals.h"
#include "core/testing/registered_window.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/scale.h"
#include "link/freq_limits.h"
#include "link/ring_buffer.h"
#include "link/settings_readback.h"
#include "link/transport.h"
#include "link/transport_backend.h"
#include "modes/live_drawing.h"
#include "modes/over_range.h"
#include "modes/sample_levels.h"
#include "modes/tq_frames.h"
#include "modes/trace_state.h"
#include "modes/trace_update.h"
#include "platform/picture_box.h"
#include "platform/xp_combo.h"
#include "settings/main_window_state.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr double kBitsPerByte = 10.0;
constexpr double kBaud = 115200.0;
constexpr int kChunk = 4096;
constexpr double kStartMHz = 30.0;
constexpr double kStopMHz = 1000.0;

double WireSeconds(int64_t points) {
    return static_cast<double>(points) * 2 * kBitsPerByte / kBaud;
}

/// Process CPU time, s.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

/// The CPU time of one sweep over its wire time.
void SetCpuPerWire(benchmark::State& state, double cpuSeconds, int64_t points) {
    if (state.iterations() > 0)
        state.counters["cpu_per_wire"] =
            cpuSeconds / static_cast<double>(state.iterations()) / WireSeconds(points);
}

/// A spectrum with a few peaks over a noise floor, 1/100 dBm.
std::vector<int16_t> Spectrum(int32_t n) {
    std::vector<int16_t> levels(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        levels[i] = static_cast<int16_t>(-10000 + (i * 7919) % 600 +
                                         ((i % (n / 5 + 1)) == n / 10 ? 6000 : 0));
    return levels;
}

QByteArray Samples(const std::vector<int16_t>& levels) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(levels.size() * 2));
    for (int16_t l : levels)
        bytes.append(static_cast<char>(l & 0xFF)).append(static_cast<char>((l >> 8) & 0xFF));
    return bytes;
}

/// The link handing the recorded stream over in chunks.
class ChunkedStream final : public rxlink::TransportBackend {
public:
    void Load(QByteArray data) {
        data_ = std::move(data);
        pos_ = 0;
    }
    bool open(bool) override { return true; }
    void close() override {}
    bool write(const QByteArray&) override { return true; }
    int32_t bytesAvailable() override {
        return static_cast<int32_t>(std::min<qsizetype>(kChunk, data_.size() - pos_));
    }
    QByteArray read(int32_t n) override {
        const qsizetype count = std::min<qsizetype>({n, kChunk, data_.size() - pos_});
        QByteArray out = data_.mid(pos_, count);
        pos_ += count;
        return out;
    }
    void purge() override { pos_ = data_.size(); }
    int32_t bytesToWrite() override { return 0; }

private:
    QByteArray data_;
    qsizetype pos_ = 0;
};

/// Counts the paint events of the picture.
class PaintCounter final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int64_t paints = 0;
};

/// Draws on the picture as the graph's plotter does: one line per segment in user units.
class PictureTracer final : public modes::TracciatoreAn {
public:
    explicit PictureTracer(platform::PictureBox* pict) : pict_(pict) {}
    void Segmento(double f1, int16_t l1, double f2, int16_t l2, int32_t colour) override {
        if (l1 == graph::NoLevel || l2 == graph::NoLevel)
            return;
        pict_->Line(f1, l1, f2, l2, colour);
    }

private:
    platform::PictureBox* pict_;
};

struct Environment {
    Environment() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "analyzer_bench";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        window = std::make_unique<core::testing::RegisteredWindow>();
        pict = new platform::PictureBox(window.get());
        pict->setObjectName("MainPict");
        pict->resize(1000, 400);
        pict->SetBackColor(0xFFFFFF);
        pict->installEventFilter(&counter);
        // The controls the stream reads: the mode tabs on the Analyzer, the notices, the bar.
        auto* tabs = new QTabWidget(window.get());
        tabs->setObjectName("SSTabMode");
        for (int i = 0; i <= core::mainwin::TabAnalyzer; ++i)
            tabs->addTab(new QWidget, QString::number(i));
        tabs->setCurrentIndex(core::mainwin::TabAnalyzer);
        tabs->hide();
        for (int i = 0; i < 4; ++i)
            for (const char* name : {"LBDelayCR", "PBTimerSweep"}) {
                auto* w = new QWidget(window.get());
                w->setObjectName(name);
                w->setProperty("Index", i);
                w->hide();
            }
        auto* label = new QLabel(window.get());
        label->setObjectName("LBFreqTrc");
        label->hide();
        auto* bwif = new XPCombo(window.get());
        bwif->setObjectName("CBXBWIF");
        bwif->hide();
        window->resize(1000, 400);
        window->show();
        core::mainwin::Register(window.get());
        rxlink::setTransportBackendForTests(&stream);
        rxlink::ApriPortaRx(false);
        tracer = std::make_unique<PictureTracer>(pict);
    }
    std::unique_ptr<QApplication> app;
    std::unique_ptr<core::testing::RegisteredWindow> window;
    platform::PictureBox* pict = nullptr;
    PaintCounter counter;
    ChunkedStream stream;
    std::unique_ptr<PictureTracer> tracer;
};

/// Kept to the end of the process: the link and the window outlive every benchmark.
Environment& Env() {
    static Environment* env = new Environment;
    return *env;
}

/// The trace state of a sweep of n points over the benchmark's span.
void PrepareSweep(int32_t n, bool tq) {
    core::g::IdentitaRxRec.ModelloTQ70 = tq ? core::True : core::False;
    core::g::IdentitaRxRec.VarianteF = tq ? core::True : core::False;
    graph::StepHdrAn = (kStopMHz - kStartMHz) / (n - 1);
    // The header the frame head is checked against: the span set up and the receiver's band.
    graph::FreqStartHdrAn = static_cast<float>(kStartMHz);
    graph::FreqStopHdrAn = static_cast<float>(kStopMHz);
    for (rxlink::LimFreqModelloRec& band : rxlink::LimitiFreqRxTab)
        band = {.FStartMin = 0.00001, .FStartMax = 6000, .FStopMin = 0.00001, .FStopMax = 6000};
    core::g::ScalaAnRec.FreqStartGraf = kStartMHz;
    core::g::ScalaAnRec.FreqStopGraf = kStopMHz;
    core::g::ParComuniRec.FreqStartAn = kStartMHz;
    core::g::ParComuniRec.FreqStopAn = kStopMHz;
    graph::RidimensionaTracceAnalyzer(core::g::TracceAnalyzer, n);
}

void Decode(benchmark::State& state, bool maxHold) {
    Env();
    const auto n = static_cast<int32_t>(state.range(0));
    PrepareSweep(n, false);
    core::g::ParComuniRec.MaxHoldAn = maxHold ? 1 : 0;
    const QByteArray bytes = Samples(Spectrum(n));
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.constData());
    graph::TracceAnalyzerRec& t = core::g::TracceAnalyzer;
    const double cpuStart = CpuSeconds();
    for (auto _ : state) {
        for (int32_t i = 0; i < n; ++i) {
            if (i > 0)
                modes::ControllaPrimoValore(t, i);
            int32_t raw = rxlink::ConvertiByteInInt(b[2 * i], b[2 * i + 1]);
            modes::ControllaOweRangeAnSw(raw);
            modes::MemorizzaCampione(t, i, raw);
        }
        benchmark::DoNotOptimize(t.TracciaAn.data());
    }
    SetCpuPerWire(state, CpuSeconds() - cpuStart, n);
}

void BM_Decoding(benchmark::State& state) {
    Decode(state, false);
}

void BM_DecodingWithMaxHold(benchmark::State& state) {
    Decode(state, true);
}

void BM_TraceUpdateDrawing(benchmark::State& state) {
    Environment& env = Env();
    const auto n = static_cast<int32_t>(state.range(0));
    const bool tq = state.range(1) != 0;
    PrepareSweep(n, tq);
    core::g::ParComuniRec.MaxHoldAn = 1;
    core::g::ParComuniRec.HoldTimeAn = 1;
    env.pict->Scale(kStartMHz, 2000, kStopMHz, -14000);
    modes::ImpostaTracciatoreAn(env.tracer.get());
    QByteArray stream = Samples(Spectrum(n));
    if (tq) {
        stream = QByteArray("\xFE\x3F\x0A\x00\xB0\x04\x11\x11\x11\x11", 10) + stream +
                 QByteArray("\xFD\x3F", 2) + QByteArray(64, '\x55');
        settings::PuntiStreamTQ = n;
    }
    int64_t paints = 0;
    double seconds = 0;
    const double cpuStart = CpuSeconds();
    for (auto _ : state) {
        rxlink::AzzeraRingBufferRx();
        env.stream.Load(stream);
        settings::LoopModoAttivo = core::True;
        core::g::AbortRx = core::False;
        modes::FrameTQ = {};
        rxlink::SincSweep.ValoreHeader = -1;
        core::mainwin::Register(env.window.get());
        const int64_t before = env.counter.paints;
        QElapsedTimer wall;
        wall.start();
        int32_t points = n;
        if (tq && modes::LeggiAnalyzerTQ() != n)
            state.SkipWithError("the frame head was not taken");
        if (modes::UpDateSweep(points) != n)
            state.SkipWithError("the sweep did not complete");
        QApplication::processEvents();
        seconds += wall.nsecsElapsed() / 1e9;
        paints += env.counter.paints - before;
    }
    SetCpuPerWire(state, CpuSeconds() - cpuStart, n);
    modes::ImpostaTracciatoreAn(nullptr);
    state.counters["repaints_per_s"] = seconds > 0 ? paints / seconds : 0;
}

} // namespace

BENCHMARK(BM_Decoding)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodingWithMaxHold)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceUpdateDrawing)
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({1000, 1})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
