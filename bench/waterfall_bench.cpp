// The waterfall's costs against their yardsticks, each ratio measured in one run on one file:
// the checksum of a 600 MB recording (30,000 traces of 10,000 points), summed in chunks, against
// a plain read of the same file in 1 MB chunks (aim: at most 1.2); the list's check of the shown
// file, the same pass then mapping the file and reading every trace's stamp from the map, against
// that read (aim: at most 2, paid once when the window opens); the
// time series of one frequency over its 30,000 traces once the file is open, a new frequency
// each time, against the read (aim: below 0.05), with the first series of a file the list did
// not pass over beside it (one pass of its own); the redraw of 100,000 spectrogram cells with
// their gradient triangles against filling the same cells flat, each in one colour, on the two
// images a picture keeps (aim: at most 3). The file is written once into a temporary folder and
// read from the page cache, as a file just recorded is.

#include "core/globals.h"
#include "core/number_text.h"
#include "platform/picture_box.h"
#include "waterfall/level_over_time.h"
#include "waterfall/loaded_file.h"
#include "waterfall/spectrogram/colour_scale.h"
#include "waterfall/spectrogram/painting.h"
#include "waterfall/view_state.h"
#include "waterfall/wfa_checksum.h"
#include "waterfall/wfa_file.h"
#include "waterfall/wfa_readers.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int32_t Tracce = 30000;
constexpr int32_t UltimoPunto = 9999;
constexpr int64_t Blocco = 1 << 20;

/// The recording, written once.
struct Registrazione {
    Registrazione() {
        path = dir.path() + QStringLiteral("/Bench.WFA");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return;
        waterfall::HeaderWFARec h;
        h.UltimoPunto = UltimoPunto;
        h.NumTracce = Tracce;
        h.FreqStart = 0;
        h.FreqStop = 30;
        h.PassoFreq = 0.003f;
        f.write(waterfall::HeaderToBytes(h));
        std::vector<int16_t> livelli(size_t(UltimoPunto) + 1);
        int32_t somma = waterfall::SommaChecksumWF(waterfall::HeaderToBytes(h));
        waterfall::InfoTracciaWFRec info;
        info.TempoTraccia = QStringLiteral("01/02/2024 10:00:00.00");
        for (int32_t k = 0; k < Tracce; ++k) {
            for (int32_t j = 0; j <= UltimoPunto; ++j)
                livelli[size_t(j)] = Livello(k, j);
            const QByteArray record =
                waterfall::TracciaToBytes(livelli.data(), UltimoPunto + 1, info);
            somma = waterfall::SommaChecksumWF(somma, record.constData(), record.size());
            if (k == 0) {
                // Trace 0 right behind the header, then the gap (zeros) up to trace 1.
                f.seek(waterfall::LunghezzaHeaderWF);
                f.write(record);
                f.seek(waterfall::OffsetTracciaWF(1, UltimoPunto));
                continue;
            }
            f.write(record);
        }
        char trailer[4];
        qToLittleEndian(somma, trailer);
        f.write(trailer, 4);
        pronta = f.error() == QFile::NoError;
    }
    static int16_t Livello(int32_t k, int32_t j) {
        return int16_t(-8000 + (j * 7 + k * 13) % 3000);
    }
    QTemporaryDir dir;
    QString path;
    bool pronta = false;
};

Registrazione& registrazione() {
    static Registrazione r;
    return r;
}

/// The yardstick: the whole file read in 1 MB chunks into one buffer, and dropped.
int64_t letturaSemplice(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 0;
    static std::vector<char> buffer(Blocco);
    int64_t letti = 0;
    for (qint64 n = f.read(buffer.data(), Blocco); n > 0; n = f.read(buffer.data(), Blocco))
        letti += n;
    return letti;
}

/// Nanoseconds of a whole-file read and of `passata` over the benchmark's iterations, run by
/// turns; `prima` runs untimed before each pass.
template <typename Prima, typename Passata>
std::pair<double, double> controLettura(benchmark::State& state, const QString& path, Prima prima,
                                        Passata passata) {
    letturaSemplice(path);
    double lettura = 0;
    double tempo = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(letturaSemplice(path));
        lettura += double(t.nsecsElapsed());
        prima();
        t.restart();
        passata();
        tempo += double(t.nsecsElapsed());
    }
    return {lettura, tempo};
}

void BM_ChecksumAgainstAPlainRead(benchmark::State& state) {
    Registrazione& r = registrazione();
    if (!r.pronta) {
        state.SkipWithError("the recording could not be written");
        return;
    }
    const auto [lettura, somma] = controLettura(
        state, r.path, [] {},
        [&] { benchmark::DoNotOptimize(waterfall::CalcolaChecksumWF(r.path, 0)); });
    state.counters["MB"] = double(QFile(r.path).size()) / 1e6;
    state.counters["read_ms"] = lettura / 1e6 / double(state.iterations());
    state.counters["checksum_per_read"] = somma / lettura;
}

void BM_OpeningPassAgainstAPlainRead(benchmark::State& state) {
    Registrazione& r = registrazione();
    if (!r.pronta) {
        state.SkipWithError("the recording could not be written");
        return;
    }
    // The window opens anew each time: nothing kept.
    const auto [lettura, passata] = controLettura(
        state, r.path, [] { waterfall::LiberaLivelliTempoWF(); },
        [&] {
            if (!waterfall::TrailerValidoTenendoLivelliWF(r.path, Tracce, UltimoPunto))
                state.SkipWithError("the trailer is wrong");
        });
    state.counters["pass_ms"] = passata / 1e6 / double(state.iterations());
    state.counters["pass_per_read"] = passata / lettura;
}

/// The series at `mhz` checked against the levels written.
bool serieGiusta(float mhz, const std::vector<float>& livelli, const QStringList& tempi) {
    const int32_t j = core::CLngOr(double(mhz) / double(0.003f), 0);
    if (livelli.size() != size_t(Tracce) || tempi.size() != Tracce ||
        tempi.back() != "01/02/2024 10:00:00.00")
        return false;
    for (int32_t k = 0; k < Tracce; k += 997)
        if (livelli[size_t(k)] != float(Registrazione::Livello(k, j)) / 100.0f)
            return false;
    return true;
}

void BM_TimeSeriesAgainstAWholeFileRead(benchmark::State& state) {
    Registrazione& r = registrazione();
    if (!r.pronta) {
        state.SkipWithError("the recording could not be written");
        return;
    }
    waterfall::PercorsoMisuraWF = r.path;
    waterfall::UltimoPuntoFileWF = UltimoPunto;
    waterfall::FreqStartWF = 0;
    waterfall::PassoFreqWF = 0.003f;
    letturaSemplice(r.path);
    std::vector<float> livelli;
    QStringList tempi;
    std::vector<int16_t> detector;

    // A file the list did not pass over: the first series makes the pass.
    waterfall::LiberaLivelliTempoWF();
    QElapsedTimer t;
    t.start();
    benchmark::DoNotOptimize(letturaSemplice(r.path));
    const double primaLettura = double(t.nsecsElapsed());
    t.restart();
    waterfall::LeggiSerieTempoWF(12.0f, Tracce, livelli, tempi, detector);
    const double primaSerie = double(t.nsecsElapsed());
    if (!serieGiusta(12.0f, livelli, tempi))
        state.SkipWithError("the first series is wrong");

    // The window opened on it: the list's pass.
    waterfall::LiberaLivelliTempoWF();
    waterfall::TrailerValidoTenendoLivelliWF(r.path, Tracce, UltimoPunto);
    double lettura = 0;
    double serie = 0;
    float mhz = 15.0f;
    for (auto _ : state) {
        t.restart();
        benchmark::DoNotOptimize(letturaSemplice(r.path));
        lettura += double(t.nsecsElapsed());
        t.restart();
        waterfall::LeggiSerieTempoWF(mhz, Tracce, livelli, tempi, detector);
        serie += double(t.nsecsElapsed());
        benchmark::DoNotOptimize(livelli.data());
        if (!serieGiusta(mhz, livelli, tempi))
            state.SkipWithError("the series was not read");
        mhz += 0.3f;
    }
    state.counters["series_ms"] = serie / 1e6 / double(state.iterations());
    state.counters["series_per_read"] = serie / lettura;
    state.counters["first_series_per_read"] = primaSerie / primaLettura;
}

/// The picture and the levels of 101 traces of 1000 points: 100 bands of 1000 cells.
struct Spettrogramma {
    Spettrogramma() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "waterfall_bench";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        pict = std::make_unique<platform::PictureBox>();
        pict->resize(700, 600);
        pict->Scale(0, 0, 700, 600);
        pict->SetAutoRedraw(true);
        waterfall::ImpostaStopColoriWF();
        waterfall::StatoVistaWFRec& v = waterfall::VistaWF;
        v.UltimoPunto = Punti - 1;
        waterfall::ZoomTuttaTraccia(Punti - 1);
        v.LimiteSuperioreScalato = 300;
        waterfall::LivTracceWF.resize(size_t(Punti) * (Bande + 1));
        for (size_t i = 0; i < waterfall::LivTracceWF.size(); ++i)
            waterfall::LivTracceWF[i] = float((i * 37) % 301);
    }
    static constexpr int32_t Punti = 1000;
    static constexpr int32_t Bande = 100;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<platform::PictureBox> pict;
};

Spettrogramma& spettrogramma() {
    static Spettrogramma s;
    return s;
}

/// The cells of the redraw filled flat, each in the colour of its top-left level, on both
/// images the picture keeps.
void celleUniformi(QImage& mostrata, QImage& tenuta, float xs, float ys) {
    QPainter a(&mostrata);
    QPainter b(&tenuta);
    const waterfall::StatoVistaWFRec& v = waterfall::VistaWF;
    for (int32_t banda = 0; banda < Spettrogramma::Bande; ++banda) {
        const int y1 = int(std::lround(float(banda) * ys + waterfall::MargineAltoWF)) + 1;
        const int y2 = int(std::lround(float(banda + 1) * ys + waterfall::MargineAltoWF)) + 1;
        for (int32_t c = 0; c <= v.SpanZoom; ++c) {
            const int x1 = int(std::lround(float(c) * xs + waterfall::MargineSinistroWF));
            const int x2 = int(std::lround(float(c + 1) * xs + waterfall::MargineSinistroWF));
            if (x1 == x2)
                continue;
            const float l =
                waterfall::LivTracceWF[size_t(banda) * Spettrogramma::Punti + size_t(c)];
            const waterfall::StopColoreRec k =
                waterfall::DetColoreLivWF(l, v.LimiteSuperioreScalato);
            const QColor colore(k.R, k.G, k.B);
            const QRect cella(x1, y1, x2 - x1, y2 - y1);
            a.fillRect(cella, colore);
            b.fillRect(cella, colore);
        }
    }
}

void BM_RedrawAgainstFlatCells(benchmark::State& state) {
    Spettrogramma& s = spettrogramma();
    platform::PictureBox& p = *s.pict;
    const float xs = float(p.width() - waterfall::MargineSinistroWF - waterfall::MargineDestroWF) /
                     float(Spettrogramma::Punti);
    const float ys = float(p.height() - waterfall::MargineAltoWF - waterfall::MargineBassoWF) /
                     float(Spettrogramma::Bande);
    QImage mostrata(p.size(), QImage::Format_RGB32);
    QImage tenuta(p.size(), QImage::Format_RGB32);
    double uniformi = 0;
    double ridisegno = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        celleUniformi(mostrata, tenuta, xs, ys);
        uniformi += double(t.nsecsElapsed());
        t.restart();
        for (int32_t b = 0; b < Spettrogramma::Bande; ++b)
            waterfall::DisegnaBandaWF2D(b, p, xs, ys, true);
        ridisegno += double(t.nsecsElapsed());
    }
    state.counters["cells"] = double(Spettrogramma::Bande) * Spettrogramma::Punti;
    state.counters["redraw_ms"] = ridisegno / 1e6 / double(state.iterations());
    state.counters["redraw_per_flat"] = ridisegno / uniformi;
}

} // namespace

BENCHMARK(BM_ChecksumAgainstAPlainRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpeningPassAgainstAPlainRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TimeSeriesAgainstAWholeFileRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RedrawAgainstFlatCells)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
