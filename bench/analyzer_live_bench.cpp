// The live Analyzer as a user runs it: the built spectrane in a scratch program folder against
// the receiver emulator on a pseudo-terminal at 115200 baud, its Analyzer tab entered. The
// program's CPU time (both of its clocks in its /proc stat, every thread) over ten seconds of
// sweeps against that wall time: cpu_per_wall, aim below 0.05. And over five seconds of a
// receiver that has stopped sending in the middle of its sweeps (each sweep's samples stall, the
// program waits out its time-outs): silent_cpu_per_wall, aim below 0.01, the machine idle; and
// over five seconds of one that answers no command at all: mute_cpu_per_wall, the same aim.

#include "program_tests/program_fixture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <chrono>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

/// The whole-program harness, driven from here rather than from a test.
class Programma : public program_tests::ProgramTest {
public:
    void TestBody() override {}
    void avvia() {
        SetUp();
        writeBenchFiles();
        startReceiver();
        startProgram();
        openTab(program_tests::Analyzer);
    }
    void chiudi() {
        openTab(program_tests::Archivio);
        exitProgram();
        TearDown();
    }
    bool attendiRichiesta(qsizetype dopo) { return waitForCommand("#SAGO*", dopo); }
    qsizetype richieste() const { return commands().size(); }
    QString istruisci(const QString& istruzione) { return receiver.send(istruzione); }
};

/// The CPU seconds so far of this process's child named `nome`, from its /proc stat.
std::optional<double> cpuFiglio(const QByteArray& nome) {
    const QStringList voci = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& voce : voci) {
        bool numero = false;
        voce.toLongLong(&numero);
        if (!numero)
            continue;
        QFile f(QStringLiteral("/proc/") + voce + QStringLiteral("/stat"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray riga = f.readAll();
        const qsizetype apre = riga.indexOf('(');
        const qsizetype chiude = riga.lastIndexOf(')');
        if (apre < 0 || chiude < apre || riga.mid(apre + 1, chiude - apre - 1) != nome)
            continue;
        // After the name: state, ppid, ... utime is the 14th field, stime the 15th.
        const QList<QByteArray> campi = riga.mid(chiude + 2).split(' ');
        if (campi.size() < 13 || campi[1].toLongLong() != ::getpid())
            continue;
        const double tick = double(::sysconf(_SC_CLK_TCK));
        return (campi[11].toDouble() + campi[12].toDouble()) / tick;
    }
    return std::nullopt;
}

/// CPU time over wall time of the program while `secondi` pass.
std::optional<double> cpuPerWall(double secondi) {
    const std::optional<double> prima = cpuFiglio("spectrane");
    QElapsedTimer t;
    t.start();
    std::this_thread::sleep_for(std::chrono::duration<double>(secondi));
    const std::optional<double> dopo = cpuFiglio("spectrane");
    if (!prima || !dopo)
        return std::nullopt;
    return (*dopo - *prima) / (double(t.nsecsElapsed()) / 1e9);
}

void BM_LiveAnalyzer(benchmark::State& state) {
    for (auto _ : state) {
        Programma p;
        p.avvia();
        if (!p.attendiRichiesta(0)) {
            state.SkipWithError("the Analyzer asked for no sweep");
            return;
        }
        // The first sweeps draw the window's first pictures: the stream as it then runs.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const qsizetype inizio = p.richieste();
        const std::optional<double> vivo = cpuPerWall(10);
        const qsizetype richieste = p.richieste() - inizio;
        p.istruisci(QStringLiteral("stream stall 20 times 1000"));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::optional<double> silenzio = cpuPerWall(5);
        p.istruisci(QStringLiteral("stream none"));
        // A receiver that answers nothing at all: the queries wait out their time-outs.
        p.istruisci(QStringLiteral("fault silence"));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::optional<double> muto = cpuPerWall(5);
        p.istruisci(QStringLiteral("fault none"));
        p.attendiRichiesta(p.richieste());
        p.chiudi();
        if (!vivo || !silenzio || !muto) {
            state.SkipWithError("the program's CPU time could not be read");
            return;
        }
        state.counters["cpu_per_wall"] = *vivo;
        state.counters["silent_cpu_per_wall"] = *silenzio;
        state.counters["mute_cpu_per_wall"] = *muto;
        state.counters["commands_per_s"] = double(richieste) / 10;
    }
}

} // namespace

BENCHMARK(BM_LiveAnalyzer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
