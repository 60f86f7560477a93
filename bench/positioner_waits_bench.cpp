// CPU time of the positioner waits against the wall time they last: a reply read from a TCP
// controller that has connected and stays silent (it ends at the reply's silence), a serial
// poll of a GPIB controller that never asks for service (it ends at its time-out), on an
// in-process bus and on the positioner emulator's bus, and the motion wait. Each wait keeps
// the windows alive while it lasts, so none may spin a core: each blocks on the socket, the
// events or a sleep until its input or its deadline (the bus wakes no wait, so the serial poll
// looks every 10 ms). The counter cpu_per_wall is the process's CPU time over the wall time; the
// aim is at most 0.02.

#include "core/globals.h"
#include "core/positioner_fields.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/driver/motion_wait.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/driver/tcp_link.h"
#include "platform/gpib_bus.h"
#include "platform/testing/fake_gpib_bus.h"
#include "tools/possim/testing/possim_process.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <ctime>
#include <memory>

namespace {

constexpr float WaitSeconds = 0.5f;
constexpr int16_t MaturoMCU = 152;
constexpr int16_t MaturoFCU = 155;
constexpr int16_t GpibAddress = 1;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

/// Runs `wait` once per iteration and sets cpu_per_wall over all of them.
template <typename Wait> void Measure(benchmark::State& state, Wait wait) {
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double cpuStart = CpuSeconds();
        wait();
        cpu += CpuSeconds() - cpuStart;
        wall += double(clock.nsecsElapsed()) / 1e9;
    }
    state.counters["cpu_per_wall"] = wall > 0 ? cpu / wall : 0;
    state.counters["wall_s"] = wall / double(state.iterations());
}

void Reset(int16_t model) {
    core::g::Reset();
    masttable::AzzeraLinkGpibMT();
    masttable::AzzeraLinkTcpMT();
    masttable::AzzeraStatoPosizionatori();
    auto& par = core::g::ParComuniRec;
    par.ModelloMT = model;
    par.IndirizzoSingolo = GpibAddress;
    par.IndirizzoGPIB = {GpibAddress, GpibAddress};
    par.MastAbilitato = 1;
}

void BM_SilentTcpPeer(benchmark::State& state) {
    // A peer that takes the connection and never answers.
    QTcpServer silent;
    if (!silent.listen(QHostAddress::LocalHost)) {
        state.SkipWithError("no loopback port");
        return;
    }
    Reset(MaturoFCU);
    auto& par = core::g::ParComuniRec;
    par.IPTavola = {127, 0, 0, 1};
    par.PortaETHTavola = silent.serverPort();
    masttable::ConnettiTcpMT(0, masttable::AsseTable);
    if (masttable::DetConnessoTcpMT() != core::True) {
        state.SkipWithError("not connected");
        return;
    }
    Measure(state, [] {
        if (!masttable::LeggiRispostaTcpMT(masttable::AsseTable).isEmpty())
            std::abort();
    });
    masttable::AzzeraLinkTcpMT();
}

void PollToTimeOut(benchmark::State& state) {
    Reset(MaturoMCU);
    if (masttable::ApriDispositivoMT(GpibAddress, masttable::AsseTable) == 0) {
        state.SkipWithError("no device on the bus");
        return;
    }
    Measure(state, [] {
        if (masttable::AttendiStatoSerialeMT(WaitSeconds, masttable::AsseTable) != -1)
            std::abort();
    });
}

void BM_SerialPollTimeOutInProcess(benchmark::State& state) {
    platform::testing::FakeGpibBus bus;
    bus.device(GpibAddress);
    platform::setGpibBus(&bus);
    PollToTimeOut(state);
    platform::setGpibBus(nullptr);
}

void BM_SerialPollTimeOutOnEmulatorBus(benchmark::State& state) {
    possim::testing::PosSimProcess sim;
    if (!sim.start(QStringLiteral("MATURO MCU"),
                   {QStringLiteral("--address"), QString::number(GpibAddress)})) {
        state.SkipWithError("possim did not start");
        return;
    }
    std::unique_ptr<platform::GpibBus> bus = platform::ConnectGpibSocket(sim.busPath());
    if (!bus) {
        state.SkipWithError("no emulator bus");
        return;
    }
    platform::setGpibBus(bus.get());
    PollToTimeOut(state);
    platform::setGpibBus(nullptr);
}

void BM_MotionWait(benchmark::State& state) {
    Reset(MaturoMCU);
    Measure(state, [] { masttable::AttesaMT(WaitSeconds); });
}

} // namespace

BENCHMARK(BM_SilentTcpPeer)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SerialPollTimeOutInProcess)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SerialPollTimeOutOnEmulatorBus)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MotionWait)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // The socket is the splash window's when there is one: the widgets' application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
