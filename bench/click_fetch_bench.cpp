// CPU time of the click dump's fetch loop against the time the dump takes on the wire: a
// 20,160-byte dump arriving at 115200 baud (10 bits a byte) as a serial port hands it over, in
// the pieces the line rate has delivered since the last look (its wait ending when the next
// byte is in, as a port's does), the window processing its events and the progress bar
// following the count. The counter cpu_per_wire is the loop's
// CPU time over the wire time; the aim is below 0.02. One run: the wire time is real time.

#include "bench/paced_port.h"
#include "click/dump_download.h"
#include "core/globals.h"
#include "core/testing/registered_window.h"
#include "link/transport.h"
#include "link/transport_backend.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <algorithm>
#include <ctime>
#include <memory>

namespace {

constexpr double kBytesPerSecond = 115200.0 / 10.0;
constexpr int32_t kDump = 20160;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

/// The dump arriving at the line rate from the moment it is loaded.
class PacedDump final : public rxlink::TransportBackend {
public:
    void Load(QByteArray data) {
        data_ = std::move(data);
        pos_ = 0;
        clock_.start();
    }
    bool open(bool) override { return true; }
    void close() override {}
    bool write(const QByteArray&) override { return true; }
    int32_t bytesAvailable() override {
        const auto arrived =
            static_cast<qsizetype>(double(clock_.nsecsElapsed()) / 1e9 * kBytesPerSecond);
        return static_cast<int32_t>(std::min(arrived, data_.size()) - pos_);
    }
    QByteArray read(int32_t n) override {
        const qsizetype count = std::min<qsizetype>(n, std::max(0, bytesAvailable()));
        QByteArray out = data_.mid(pos_, count);
        pos_ += count;
        return out;
    }
    void purge() override {}
    int32_t bytesToWrite() override { return 0; }
    /// As a port: the wait ends when the next byte is in (or at once when bytes wait).
    void waitForBytes(std::chrono::milliseconds upTo, bool eventi) override {
        const auto due = std::chrono::nanoseconds(qint64(double(pos_ + 1) / kBytesPerSecond * 1e9) -
                                                  clock_.nsecsElapsed());
        bench::WaitAsAPort(std::min<std::chrono::nanoseconds>(due, upTo), eventi);
    }

private:
    QByteArray data_;
    qsizetype pos_ = 0;
    QElapsedTimer clock_;
};

/// The window and the link the loop runs on; made and taken down inside main(), so that
/// nothing of Qt outlives the application.
struct Environment {
    Environment() {
        window = std::make_unique<core::testing::RegisteredWindow>();
        auto* bar = new QProgressBar(window.get());
        bar->setObjectName("BarPnl");
        // As the Click tab has it: no percentage text.
        bar->setTextVisible(false);
        bar->setGeometry(10, 500, 780, 16);
        window->resize(800, 600);
        window->show();
        core::mainwin::Register(window.get());
        rxlink::setTransportBackendForTests(&dump);
        rxlink::ApriPortaRx(false);
    }
    ~Environment() {
        rxlink::ChiudiPortaRx();
        rxlink::setTransportBackendForTests(nullptr);
    }
    PacedDump dump;
    std::unique_ptr<core::testing::RegisteredWindow> window;
};

Environment* environment = nullptr;

void BM_ClickFetchLoop(benchmark::State& state) {
    Environment& env = *environment;
    // Unmeasured: a short dump first, so that the bar's first showing (its style, fonts, the
    // symbols bound on first call) is not counted as the loop's.
    env.dump.Load(QByteArray(500, '\x34'));
    click::RiceviDumpClick(*env.window, 500);
    double cpu = 0;
    double wire = 0;
    for (auto _ : state) {
        env.dump.Load(QByteArray(kDump, '\x34'));
        const double start = CpuSeconds();
        const click::DumpRicevuto dump = click::RiceviDumpClick(*env.window, kDump);
        cpu += CpuSeconds() - start;
        wire += kDump / kBytesPerSecond;
        if (dump.esito != click::EsitoDump::Completo)
            state.SkipWithError("the dump did not complete");
    }
    state.counters["cpu_per_wire"] = wire > 0 ? cpu / wire : 0;
}

} // namespace

BENCHMARK(BM_ClickFetchLoop)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Environment env;
    environment = &env;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    environment = nullptr;
    return 0;
}
