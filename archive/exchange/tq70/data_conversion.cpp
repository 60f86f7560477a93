/*
 * Converts the data file belonging to the header in core::g::HeaderTQ70 into a measure folder
 * under Sweep/, with one .FQ7 file of frequencies and a .RS result file for each range. That
 * header and core::g::NomeMisuraTQ70 have to be set before the call. ConvertiDatiTQ70 reads the
 * file whole, has FrequenzeTQ70 turn its leading block into MHz, writes that list, then lets
 * RisultatiTQ70 deal the points out to the ranges and hand back records in batches through a
 * callback. Both passes report to Avanzamento, which serves the window's events. A failure after
 * the folder is created takes the measure away again.
 */
#include "archive/exchange/tq70/data_conversion.h"

#include "archive/engine/stored_files.h"
#include "archive/exchange/measure_folder.h"
#include "archive/exchange/notice.h"
#include "archive/exchange/progress_bar.h"
#include "archive/exchange/receiver_values.h"
#include "archive/exchange/tq70/header_conversion.h"
#include "archive/exchange/whole_file.h"
#include "core/globals.h"
#include "core/safe_files.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/do_events.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <optional>

namespace archive {

namespace {

constexpr int16_t LivelloVuotoTQ70 = -16384;
constexpr qsizetype Lotto = 64 * 1024;
using namespace std::chrono_literals;
constexpr auto IntervalloBarra = 100ms;

const ColoriBarra ColoriFrequenze = {Rgb(0, 0, 255), Rgb(255, 255, 255), Rgb(255, 255, 255),
                                     Rgb(255, 255, 255), Rgb(0, 0, 255)};
const ColoriBarra ColoriLivelli = {Rgb(0, 0, 255), Rgb(192, 192, 255), Rgb(255, 255, 255),
                                   Rgb(128, 255, 255), Rgb(0, 0, 255)};

QString cartellaSweep() {
    return core::g::DirBase + QStringLiteral("Sweep/");
}

/// The percent on the bar at most every 0.1 s, the window's events served first.
class Avanzamento {
public:
    Avanzamento(QWidget* barra, qint64 divisore)
        : barra_(barra), divisore_(std::max<qint64>(1, divisore)) {}
    void operator()(qint64 i) {
        // The clock is read every few thousand points only.
        if ((i & 4095) != 0 || !prossimo_.expired())
            return;
        platform::DoEvents();
        // Whole percent, rounded down: point 24,576 of 50,000 shows 49.
        ValoreBarra(barra_, double(std::clamp<qint64>(i * 100 / divisore_, 0, 100)));
        prossimo_ = platform::Deadline(IntervalloBarra);
    }

private:
    QWidget* barra_;
    qint64 divisore_;
    platform::Deadline prossimo_{IntervalloBarra};
};

float mhz(double hz) {
    return float(hz / 1'000'000);
}

} // namespace

// Takes the smaller of the header's point count and what the data can hold. `passo` comes out as
// the step last used to move a point, or 0 when none was moved.
std::vector<float> FrequenzeTQ70(const HeaderTQ70Rec& h, const QByteArray& dati, float& passo,
                                 const std::function<void(qint64)>& avanzamento) {
    const qint64 n = std::min<qint64>(h.NumeroPunti, dati.size() / 4);
    std::vector<float> f(size_t(std::max<qint64>(0, n)));
    passo = 0;
    const int ranges = std::min<int>(h.NumeroRange, RangeHeaderTQ70);
    for (qint64 i = 0; i < n; ++i) {
        f[size_t(i)] = float(double(CampoF32(dati, 4 * i)) / 1'000'000);
        for (int r = 0; r < ranges; ++r) {
            // Both sides went from Hz to MHz in double and were then narrowed to float, so the
            // exact comparison matches a stop given by the same Hz value.
            if (mhz(h.Range[size_t(r)].StopHz) != f[size_t(i)])
                continue;
            // A point on the stop with two points before it moves one of their steps on.
            if (i >= 2) {
                // With a stop of 30.005 after points at 29.98 and 29.99, the step is 0.01 and the
                // point becomes 30.00. The earlier points are read as already stored, so a move
                // made to one of them counts here.
                passo = f[size_t(i - 1)] - f[size_t(i - 2)];
                f[size_t(i)] = f[size_t(i - 1)] + passo;
            }
            // Leaving at the first matching range means a point is moved once at most.
            break;
        }
        if (avanzamento)
            avanzamento(i);
    }
    return f;
}

bool RisultatiTQ70(const HeaderTQ70Rec& h, const QByteArray& dati, const std::vector<float>& f,
                   float passo, const std::function<bool(int, const QByteArray&)>& scrivi,
                   const std::function<void(qint64)>& avanzamento) {
    const qint64 n = qint64(f.size());
    // The level blocks of the detectors present, in bit order, with their slots.
    struct Blocco {
        const char* livelli;
        int slot;
    };
    std::vector<Blocco> blocchi;
    for (const int bit : BitDetector)
        if ((h.BitDetectorDati & uint32_t(bit)) != 0) {
            // The data hold 4 bytes a point of frequencies, then 2 bytes a point for each detector
            // present. With 1,000 points the third block starts at 4,000 + 2 * 2,000 = 8,000. A
            // block running past the end fails the call before any record is handed over.
            const qint64 inizio = 4 * n + qint64(blocchi.size()) * 2 * n;
            if (inizio + 2 * n > dati.size())
                return false;
            blocchi.push_back({dati.constData() + inizio, DetIndiceDaBitDetector(bit)});
        }
    // Runs on across the ranges: a range goes on at the point where the one before it stopped.
    qint64 p = 0;
    // The passed step serves point 0 alone; from point 1 on, the distance to the point before
    // replaces it.
    float s = passo;
    const int ranges = std::min<int>(h.NumeroRange, RangeHeaderTQ70);
    QByteArray lotto;
    lotto.reserve(Lotto + BytesSweepLevRec);
    for (int r = 0; r < ranges; ++r) {
        const RangeTQ70Rec& range = h.Range[size_t(r)];
        const float start = mhz(range.StartHz);
        const float stop = mhz(range.StopHz);
        // Kept in double beside the float stop, for the test of the range's last point.
        const double stopDbl = range.StopHz / 1'000'000;
        lotto.clear();
        while (p < n) {
            const float fp = f[size_t(p)];
            // The point is not consumed: it is offered to the next range.
            if (fp < start || fp > stop)
                break;
            char record[BytesSweepLevRec];
            // Slots without a level block keep this mark.
            for (int slot = 0; slot < 6; ++slot)
                qToLittleEndian<int16_t>(LivelloNessuno, record + 2 * slot);
            for (const Blocco& b : blocchi) {
                int16_t livello = qFromLittleEndian<int16_t>(b.livelli + 2 * p);
                if (livello == LivelloVuotoTQ70)
                    livello = LivelloNessuno;
                qToLittleEndian<int16_t>(livello, record + 2 * b.slot);
            }
            if (p >= 1)
                s = fp - f[size_t(p - 1)];
            lotto.append(record, BytesSweepLevRec);
            ++p;
            if (avanzamento)
                avanzamento(p);
            // Tested after the append, so a full batch ends just above the limit: 5,462 records of
            // 12 bytes make 65,544. The reserve above allows for that extra record.
            if (lotto.size() >= Lotto) {
                if (!scrivi(r, lotto))
                    return false;
                lotto.clear();
            }
            // The range's last point: the next one lies beyond its stop.
            if (stopDbl < double(float(fp + s)))
                break;
        }
        // Handed over even when empty, because the callback creates a range's file at its first
        // batch; a range without points gets its file this way.
        if (!scrivi(r, lotto))
            return false;
    }
    return true;
}

bool ConvertiDatiTQ70(const QString& cartellaDati, const QString& fileDati, QWidget* barra) {
    const HeaderTQ70Rec& h = core::g::HeaderTQ70;
    // Nothing has been created yet, so the refusals from here to the folder check have no measure
    // to take away.
    if (h.Identificatore != IdentificatoreTQ70 || h.DimensioneDati < 1)
        return false;
    const QString nome = core::g::NomeMisuraTQ70;
    const QString cartella = CartellaMisuraSicura(nome);
    if (cartella.isEmpty())
        return false;
    core::CreaDirSenzaErrori(cartellaSweep());
    core::CreaDirSenzaErrori(cartella);
    const QString p = cartellaDati + fileDati;
    const QString trovato = TrovaFile(cartellaDati, fileDati);
    if (trovato.isEmpty()) {
        AvvisoScambio(QStringLiteral("File ") + p + QStringLiteral(" not found"));
        RimuoviMisura(nome);
        return false;
    }
    QFile file(trovato);
    QByteArray dati;
    // No more than the header asks, should the file grow after its size was taken.
    if (file.open(QIODevice::ReadOnly) && file.size() == h.DimensioneDati)
        dati = file.read(h.DimensioneDati);
    // One length test covers three cases: a file that did not open, one of another size and a
    // short read all leave `dati` at a length other than DimensioneDati, which is at least 1 here.
    if (!DifettoHeaderTQ70(h).isEmpty() || dati.size() != h.DimensioneDati) {
        qWarning("TQ70 data %s refused: %lld bytes, the header says %d", qPrintable(p),
                 static_cast<long long>(QFileInfo(trovato).size()), int(h.DimensioneDati));
        AvvisoScambio(QStringLiteral("File ") + p + QStringLiteral(" not valid"));
        RimuoviMisura(nome);
        return false;
    }

    const qint64 n = h.NumeroPunti;
    float passo = 0;
    // The frequency pass only serves the window's events; its bar comes with the file.
    const std::vector<float> f = FrequenzeTQ70(h, dati, passo, Avanzamento(nullptr, n));

    const QString base = cartella + QLatin1Char('/') + nome;
    platform::DoEvents();
    PreparaBarra(barra, 100, &ColoriFrequenze);
    if (barra)
        barra->setVisible(true);
    QByteArray fq7(qsizetype(4 * n), '\0');
    for (qint64 i = 0; i < n; ++i) {
        // The float's bit pattern is stored low byte first, so the file does not depend on the
        // host's byte order.
        uint32_t bits;
        std::memcpy(&bits, &f[size_t(i)], sizeof bits);
        qToLittleEndian<uint32_t>(bits, fq7.data() + 4 * i);
    }
    bool scritto = true;
    QString fileErrato;
    {
        FileIntero frequenze(base + QStringLiteral(".FQ7"));
        if (!frequenze.apri() || !frequenze.scrivi(fq7) || !frequenze.completa()) {
            scritto = false;
            fileErrato = base + QStringLiteral(".FQ7");
        }
    }

    PreparaBarra(barra, 100, &ColoriLivelli);
    std::optional<FileIntero> risultato;
    int rangeAperto = -1;
    // Succeeds when no file is open, as at the first range.
    const auto completa = [&] {
        const bool ok = !risultato || risultato->completa();
        if (!ok)
            fileErrato = base + QStringLiteral(".RS") + QString::number(rangeAperto);
        risultato.reset();
        return ok;
    };
    const auto scrivi = [&](int r, const QByteArray& record) {
        if (r != rangeAperto) {
            // The previous range's file is completed before `rangeAperto` changes, since a failure
            // there is reported under that number.
            if (!completa())
                return false;
            rangeAperto = r;
            risultato.emplace(base + QStringLiteral(".RS") + QString::number(r));
            if (!risultato->apri()) {
                fileErrato = base + QStringLiteral(".RS") + QString::number(r);
                return false;
            }
        }
        if (!risultato->scrivi(record)) {
            fileErrato = base + QStringLiteral(".RS") + QString::number(r);
            return false;
        }
        return true;
    };
    // `scrivi` completes a file only when another range begins, so the last one is completed here.
    // After a failed .FQ7 no result is attempted.
    scritto =
        scritto && RisultatiTQ70(h, dati, f, passo, scrivi, Avanzamento(barra, n)) && completa();
    // After a refused write the file object is still held; it is let go before the measure is
    // removed below.
    risultato.reset();
    if (barra)
        barra->setVisible(false);
    if (!scritto) {
        AvvisoScambio(QStringLiteral("Cannot write file ") + fileErrato);
        RimuoviMisura(nome);
        return false;
    }
    return true;
}

} // namespace archive
