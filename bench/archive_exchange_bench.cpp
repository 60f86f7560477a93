// The archive exchange's two heavy steps against what they cannot do without:
// - BM_Tq70Conversion: a TQ70 measure of 10^6 points and two detectors (Q7D, 8 MB) converted
//   into its frequency file and result files, against a plain read of the Q7D and a plain
//   write of as many output bytes. Counter conversion_per_plain; the aim is at most 3.
// - BM_Vr41utReceive: a VR41UT stored sweep of 200,000 points fetched and converted as the
//   receiver sends it at 115200 baud (10 bits a byte), in the pieces the line rate has
//   delivered since the last look, its wait ending when the next byte is in as a port's does.
//   Counter cpu_per_wire, the CPU time over the wire time; the aim is at most 0.02. One run of
//   each: the wire time is real time (about 70 s).

#include "archive/exchange/remote/frm_loadswp_remote.h"
#include "archive/exchange/remote/vr41ut_download.h"
#include "archive/exchange/tq70/data_conversion.h"
#include "archive/exchange/tq70/header_conversion.h"
#include "bench/paced_port.h"
#include "core/globals.h"
#include "core/testing/registered_window.h"
#include "link/transport.h"
#include "link/transport_backend.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <ctime>
#include <memory>

namespace {

constexpr double kBytesPerSecond = 115200.0 / 10.0;
constexpr int kTqPoints = 1'000'000;
constexpr int kVrPoints = 200'000;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

template <typename T> void Put(QByteArray& b, qsizetype at, T value) {
    qToLittleEndian<T>(value, b.data() + at);
}

/// The receiver: the FSS scan table at once, the FSF byte count and data at the line rate.
class PacedReceiver final : public rxlink::TransportBackend {
public:
    QByteArray scanTable = QByteArray(6512, '\0');
    QByteArray data;

    bool open(bool) override { return true; }
    void close() override {}
    bool write(const QByteArray& bytes) override {
        pending_.clear();
        pos_ = 0;
        paced_ = false;
        if (bytes.startsWith("#?FSS")) {
            pending_ = scanTable;
        } else if (bytes.startsWith("#?FSF")) {
            pending_ = QByteArray(4, '\0');
            Put<uint32_t>(pending_, 0, uint32_t(data.size()));
            pending_ += data;
            paced_ = true;
            clock_.start();
        }
        return true;
    }
    int32_t bytesAvailable() override {
        const qsizetype arrived =
            paced_ ? std::min<qsizetype>(
                         qsizetype(double(clock_.nsecsElapsed()) / 1e9 * kBytesPerSecond),
                         pending_.size())
                   : pending_.size();
        return int32_t(std::max<qsizetype>(arrived - pos_, 0));
    }
    QByteArray read(int32_t n) override {
        const qsizetype count = std::min<qsizetype>(n, bytesAvailable());
        QByteArray out = pending_.mid(pos_, count);
        pos_ += count;
        return out;
    }
    void purge() override {}
    int32_t bytesToWrite() override { return 0; }
    /// As a port: the wait ends when the next byte is in (or at once when bytes wait).
    void waitForBytes(std::chrono::milliseconds upTo, bool eventi) override {
        const qsizetype next = pos_ + 1;
        const auto due = std::chrono::nanoseconds(
            paced_ ? qint64(double(next) / kBytesPerSecond * 1e9) - clock_.nsecsElapsed() : 0);
        bench::WaitAsAPort(std::min<std::chrono::nanoseconds>(due, upTo), eventi);
    }

private:
    QByteArray pending_;
    qsizetype pos_ = 0;
    bool paced_ = false;
    QElapsedTimer clock_;
};

struct Environment {
    Environment() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "archive_exchange_bench";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        core::g::DirBase = folder.path() + QStringLiteral("/");
        QDir().mkpath(folder.path() + QStringLiteral("/Sweep"));
        window = std::make_unique<core::testing::RegisteredWindow>();
        core::mainwin::Register(window.get());
        rxlink::setTransportBackendForTests(&receiver);
        rxlink::ApriPortaRx(false);
    }
    std::unique_ptr<QApplication> app;
    QTemporaryDir folder;
    std::unique_ptr<core::testing::RegisteredWindow> window;
    PacedReceiver receiver;
};

Environment& Env() {
    static Environment env;
    return env;
}

/// Two ranges, 150 kHz to 30 MHz and 30 MHz to 1 GHz, Peak and QPeak, n points spread
/// evenly from 150 kHz to 1 GHz.
QByteArray Q7S(int n) {
    QByteArray b(4096, '\0');
    Put<uint16_t>(b, 0, 4662);
    Put<uint16_t>(b, 2, 2);
    b.replace(4, 5, "Bench");
    const double edges[] = {150e3, 30e6, 1e9};
    for (int k = 0; k < 2; ++k) {
        const qsizetype o = 68 + 136 * k;
        b[o] = 1;
        Put<double>(b, o + 12, edges[k]);
        Put<double>(b, o + 20, edges[k + 1]);
        Put<float>(b, o + 28, float((edges[2] - edges[0]) / (n - 1)));
        Put<uint16_t>(b, o + 48, 1 | 8);
        Put<int16_t>(b, o + 118, -1);
    }
    Put<int16_t>(b, 614, 1);
    Put<uint32_t>(b, 1648, uint32_t(n));
    Put<uint32_t>(b, 1652, 1 | 8);
    b.replace(2664, 4, "NONE");
    Put<int32_t>(b, 2680, 4 * n + 2 * n * 2);
    return b;
}

QByteArray Q7D(int n) {
    QByteArray b(qsizetype(8) * n, '\0');
    for (int i = 0; i < n; ++i) {
        Put<float>(b, 4 * qsizetype(i), float(150e3 + (1e9 - 150e3) * i / (n - 1)));
        Put<int16_t>(b, 4 * qsizetype(n) + 2 * i, int16_t(-3000 + i % 4000));
        Put<int16_t>(b, 6 * qsizetype(n) + 2 * i, int16_t(-4000 + i % 3000));
    }
    return b;
}

void BM_Tq70Conversion(benchmark::State& state) {
    Environment& env = Env();
    const QString sweep = core::g::DirBase + QStringLiteral("Sweep/");
    const QByteArray q7d = Q7D(kTqPoints);
    QFile out(sweep + QStringLiteral("TQ70.Q7D"));
    out.open(QIODevice::WriteOnly);
    out.write(q7d);
    out.close();
    const qsizetype outputBytes = qsizetype(kTqPoints) * (4 + 12);
    double conversion = 0;
    double plain = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        {
            QFile in(sweep + QStringLiteral("TQ70.Q7D"));
            in.open(QIODevice::ReadOnly);
            const QByteArray read = in.readAll();
            benchmark::DoNotOptimize(read.constData());
            QFile written(sweep + QStringLiteral("plain.out"));
            written.open(QIODevice::WriteOnly);
            written.write(QByteArray(outputBytes, '\x11'));
        }
        plain += double(t.nsecsElapsed()) / 1e9;

        core::g::HeaderTQ70 = archive::LeggiHeaderTQ70(Q7S(kTqPoints));
        core::g::NomeMisuraTQ70 = QStringLiteral("Bench");
        t.restart();
        if (!archive::ConvertiDatiTQ70(sweep, QStringLiteral("TQ70.Q7D"), nullptr))
            state.SkipWithError("the conversion failed");
        conversion += double(t.nsecsElapsed()) / 1e9;
    }
    state.counters["conversion_per_plain"] = plain > 0 ? conversion / plain : 0;
    (void)env;
}

void BM_Vr41utReceive(benchmark::State& state) {
    Environment& env = Env();
    // One band of 200,000 points from 150 kHz by 5 kHz, Peak and QPeak.
    QByteArray head(1024, '\0');
    Put<uint16_t>(head, 8, 1);
    Put<int16_t>(head, 10, 1 | 8);
    Put<float>(head, 512, 150e3f);
    Put<float>(head, 516, float(150e3 + 5e3 * (kVrPoints - 1)));
    Put<float>(head, 520, 5e3f);
    Put<int32_t>(head, 524, 512);
    Put<int32_t>(head, 528, 2 * kVrPoints);
    Put<int16_t>(head, 532, 1 | 8);
    QByteArray levels(qsizetype(4) * kVrPoints, '\0');
    for (int i = 0; i < kVrPoints; ++i) {
        Put<int16_t>(levels, 4 * qsizetype(i), int16_t(-3000 + i % 4000));
        Put<int16_t>(levels, 4 * qsizetype(i) + 2, int16_t(-4000 + i % 3000));
    }
    env.receiver.data = head + levels;
    archive::FrmLoadswpRemote window(env.window.get());
    double cpu = 0;
    double wire = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        if (archive::ScaricaSweepVR41UT(QStringLiteral("Vr41"), 1, window) != 0)
            state.SkipWithError("the download failed");
        cpu += CpuSeconds() - start;
        wire += double(env.receiver.data.size() + 4) / kBytesPerSecond;
    }
    state.counters["cpu_per_wire"] = wire > 0 ? cpu / wire : 0;
}

} // namespace

BENCHMARK(BM_Tq70Conversion)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Vr41utReceive)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
