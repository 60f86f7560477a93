/*
 * Stores the received byte stream and finds and cuts out the pieces the readers need.
 * `AccodaBufferCircolare` writes chunks behind the write index, `SincronizzaFrameRx` looks for a
 * two-byte marker between the read and write indexes, and `EstraiDaRingRx` copies bytes from the
 * position found. Indexes run modulo `DimRingRx`, and a pair of lap flags tells a full ring from
 * an empty one when they are equal. Positions returned by the searches count from 1, while the
 * stored indexes count from 0.
 */
#include "link/ring_buffer.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "platform/win1252.h"

#include <algorithm>
#include <cstring>

namespace rxlink {

namespace {

constexpr uint8_t kMarcatoreFE = 0xFE;
constexpr uint8_t kMarcatoreFD = 0xFD;

/// Writes data at positions (start + k) modulo the ring size. Only the last lap of a chunk
/// longer than the ring survives, so only that part is copied. Positions beyond the array
/// (an older receivers' buffer cut short by its reader) are skipped.
void ScriviModuloRing(QByteArray& bytes, int32_t start, const QByteArray& data) {
    const int64_t len = data.size();
    const int64_t skip = len > DimRingRx ? len - DimRingRx : 0;
    const char* src = data.constData() + skip;
    int64_t remaining = len - skip;
    int64_t pos = (static_cast<int64_t>(start) + skip) % DimRingRx;
    char* dst = bytes.data();
    const int64_t size = bytes.size();
    while (remaining > 0) {
        const int64_t run = std::min<int64_t>(remaining, DimRingRx - pos);
        // The source still advances by the full run below, so bytes that do not fit are dropped
        // without shifting the ones after them.
        const int64_t fits = std::clamp<int64_t>(size - pos, 0, run);
        if (fits > 0)
            std::memcpy(dst + pos, src, static_cast<size_t>(fits));
        src += run;
        remaining -= run;
        pos = 0;
    }
}

/// Advances the write position past n bytes, wrapping it with the lap flags.
void AvanzaScrittura(RingBufferRxRec& ring, int64_t n) {
    int64_t w = static_cast<int64_t>(ring.IndiceScritturaRx) + n;
    if (w >= DimRingRx) {
        // The complement switches the flag between 0 and -1 once per lap, so an even number of
        // laps leaves it unchanged.
        for (int64_t laps = w / DimRingRx; laps > 0; --laps)
            ring.GiroScritturaRx = static_cast<int16_t>(~ring.GiroScritturaRx);
        w %= DimRingRx;
        ring.BufferGiratoRx = 1;
    }
    ring.IndiceScritturaRx = static_cast<int32_t>(w);
}

// No leading zero: 10 gives "A", 254 gives "FE".
QString HexByte(uint8_t b) {
    static constexpr char digits[] = "0123456789ABCDEF";
    QString text;
    if (b >= 16)
        text += QLatin1Char(digits[b >> 4]);
    text += QLatin1Char(digits[b & 15]);
    return text;
}

bool TQConnesso() {
    return core::g::IdentitaRxRec.ModelloTQ60 != 0 || core::g::IdentitaRxRec.ModelloTQ70 != 0;
}

} // namespace

// The buffer is created on first use, even for an empty chunk. A TQ ring has a fixed size and
// starts with `byteIniziali`, so those precede the first data; the other kind grows on demand up
// to `MaxDimBufferSweepRx`. The result is how far this chunk's end lies beyond that limit, 0 if it
// fits.
int32_t AccodaBufferCircolare(RingBufferRxRec& ring, const QByteArray& data, int32_t dimIniziale,
                              bool ringTQ, const QByteArray& byteIniziali) {
    int32_t eccedenti = 0;
    if (ring.bytes.isEmpty()) {
        if (ringTQ) {
            ring.bytes = QByteArray(DimArrayRingTQ, '\0');
            ring.IndiceScritturaRx = 0;
            ScriviModuloRing(ring.bytes, 0, byteIniziali);
            AvanzaScrittura(ring, byteIniziali.size());
        } else {
            // `dimIniziale` is a highest index, hence one byte more: 1000 asks for 1001 bytes. The
            // 64-bit sum cannot overflow at the largest `int32_t`.
            const int64_t wanted = dimIniziale < 1 ? DimArrayRingTQ : int64_t{dimIniziale} + 1;
            ring.bytes = QByteArray(
                static_cast<qsizetype>(std::min<int64_t>(wanted, MaxDimBufferSweepRx)), '\0');
        }
    }
    // Growing has to come before the write, since `ScriviModuloRing` skips positions outside the
    // array.
    if (!ringTQ) {
        const int64_t needed = int64_t{ring.IndiceScritturaRx} + data.size();
        if (needed > ring.bytes.size()) {
            const int64_t granted = std::min<int64_t>(needed, MaxDimBufferSweepRx);
            if (granted > ring.bytes.size())
                ring.bytes.resize(static_cast<qsizetype>(granted), '\0');
            eccedenti = static_cast<int32_t>(needed - granted);
            ring.ByteEccedentiRx += eccedenti;
        }
    }
    if (data.isEmpty() || ring.IndiceScritturaRx < 0)
        return eccedenti;
    ScriviModuloRing(ring.bytes, ring.IndiceScritturaRx, data);
    AvanzaScrittura(ring, data.size());
    return eccedenti;
}

// Appends to the global ring; the connected model decides which kind of buffer it is.
int32_t AccodaBufferCircolare(const QByteArray& data, int32_t dimIniziale) {
    return AccodaBufferCircolare(RingBufferRx, data, dimIniziale, TQConnesso(),
                                 ByteInizialiStreamRx);
}

// Returns the position of the marker's first byte, counted from 1, or -1. A `direzione` of 0 or
// more finds the marker nearest the read index, a negative one the marker nearest the write index.
// Equal indexes mean empty unless `pienoSeUguali` is set.
int32_t FindMarker(const QByteArray& buffer, int32_t indiceLettura, int32_t indiceScrittura,
                   uint8_t b1, uint8_t b2, int16_t direzione, bool pienoSeUguali) {
    if (buffer.isEmpty() || (indiceScrittura == indiceLettura && !pienoSeUguali))
        return -1;
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.constData());
    const int64_t last = buffer.size() - 1;
    const int64_t r = indiceLettura;
    // Unwraps the write index so the range is linear. With a ring of 10, read 8 and write 3 give w
    // = 13 and first bytes 8 to 11, walked below as the runs 8-9 and 0-1.
    const int64_t w = indiceScrittura <= indiceLettura ? int64_t{indiceScrittura} + DimRingRx
                                                       : int64_t{indiceScrittura};
    // First bytes from r to w - 2: the second byte must have arrived (lie before w).
    const int64_t first = r;
    const int64_t final = w - 2;
    if (final < first)
        return -1;
    // The array position of a linear position; a first byte at the array's last index (or
    // beyond the array) never starts a marker.
    auto matchAt = [&](int64_t p) {
        const int64_t next = (p + 1) % DimRingRx;
        return p < last && next <= last && bytes[p] == b1 && bytes[next] == b2;
    };
    // The linear range crosses the wrap at most twice; walk it as contiguous array runs.
    struct Run {
        int64_t from;
        int64_t to;
    };
    Run runs[3];
    int nRuns = 0;
    for (int64_t lin = first; lin <= final;) {
        const int64_t p = ((lin % DimRingRx) + DimRingRx) % DimRingRx;
        const int64_t len = std::min(final - lin + 1, DimRingRx - p);
        runs[nRuns++] = {p, p + len - 1};
        lin += len;
    }
    if (direzione >= 0) {
        for (int k = 0; k < nRuns; ++k) {
            int64_t p = runs[k].from;
            // Limits the search to the array, which may be shorter than the run.
            const int64_t to = std::min(runs[k].to, last - 1);
            while (p <= to) {
                const void* hit = std::memchr(bytes + p, b1, static_cast<size_t>(to - p + 1));
                if (!hit)
                    break;
                p = static_cast<const uint8_t*>(hit) - bytes;
                if (matchAt(p))
                    return static_cast<int32_t>(p + 1);
                // Continues one byte on, so in b1 b1 b2 the second b1 is still found.
                ++p;
            }
        }
    } else {
        for (int k = nRuns - 1; k >= 0; --k) {
            const int64_t from = runs[k].from;
            int64_t p = std::min(runs[k].to, last - 1);
            while (p >= from) {
                const void* hit = memrchr(bytes + from, b1, static_cast<size_t>(p - from + 1));
                if (!hit)
                    break;
                p = static_cast<const uint8_t*>(hit) - bytes;
                if (matchAt(p))
                    return static_cast<int32_t>(p + 1);
                --p;
            }
        }
    }
    return -1;
}

// Takes the indexes from the global ring, so `buffer` must hold bytes laid out like that ring's.
// The read index is not moved; that is left to the caller.
int32_t SincronizzaFrameRx(const QByteArray& buffer, uint8_t b1, uint8_t b2, int16_t direzione) {
    if (b1 == kMarcatoreFE)
        TracciaSincFE += QLatin1Char('*');
    if (b1 == kMarcatoreFD)
        TracciaSincFD += QLatin1Char('+');
    if (buffer.isEmpty())
        return -1;
    const int32_t r = RingBufferRx.IndiceLetturaRx;
    const int32_t w = RingBufferRx.IndiceScritturaRx;
    // Differing lap flags mean the writer is a lap ahead, so equal indexes then stand for a full
    // ring.
    const bool pieno = RingBufferRx.GiroScritturaRx != RingBufferRx.GiroLetturaRx;
    const int32_t found = FindMarker(buffer, r, w, b1, b2, direzione, pieno);
    if (found < 0)
        return -1;
    TempoSincRx = static_cast<float>(SecondiDelGiorno() + 1.0);
    if (LogRicezioneAttivo != 0) {
        LogBufferRx.TimeStamp = TimeStampLog();
        QString* traccia = b1 == kMarcatoreFE   ? &TracciaSincFE
                           : b1 == kMarcatoreFD ? &TracciaSincFD
                                                : nullptr;
        // The marks gathered by the attempts so far are logged before the sync line, then cleared
        // to start a new series.
        if (traccia && !traccia->isEmpty()) {
            LogBufferRx.ByteRicevuti = platform::StringaInByte(*traccia);
            ScriviLogRispostaRx(false, LogDaSwitch);
            traccia->clear();
        }
        LogBufferRx.ByteRicevuti =
            platform::StringaInByte(QStringLiteral("SINC_______________: ") + HexByte(b1) +
                                    HexByte(b2) + QStringLiteral("   ID R:") + core::StrInt(r) +
                                    QStringLiteral("  ID W: ") + core::StrInt(w));
        ScriviLogRispostaRx(false, LogDaSwitch);
    }
    return found;
}

// `posizione` counts from 1, as `FindMarker` returns it. With a ring of 10, position 9 and count 4
// read indexes 8, 9, 0, 1. An array shorter than the ring ends the copy early, so the result can
// be shorter than `count`.
QByteArray EstraiDaRingRx(const QByteArray& ring, int32_t posizione, int32_t count) {
    QByteArray out;
    if (ring.isEmpty() || count <= 0 || posizione < 1)
        return out;
    out.reserve(count);
    const int64_t size = std::min<int64_t>(ring.size(), DimRingRx);
    int64_t p = (int64_t{posizione} - 1) % DimRingRx;
    for (int32_t k = 0; k < count; ++k, p = (p + 1) % DimRingRx) {
        if (p >= size)
            break;
        out.append(ring.at(static_cast<qsizetype>(p)));
    }
    return out;
}

void AzzeraSincSweep() {
    SincSweep = SincSweepRec{};
}

void AzzeraRingBufferRx() {
    RingBufferRx = RingBufferRxRec{};
}

// Four bytes per step: 30 to 1000 in steps of 0.5 gives 1940 * 4 = 7760. A zero step returns 0
// instead of dividing.
int32_t CalcolaDimBufferSweep(float start, float stop, double step) {
    if (step == 0.0)
        return 0;
    const float span = stop - start;
    return core::CLngOr(static_cast<double>(span) / step * 4.0, 0);
}

int32_t UBoundArrayByte(const QByteArray& a) {
    return static_cast<int32_t>(a.size()) - 1;
}

// Mixes a last index counted from 0 with a position counted from 1: 9 and 3 give 8 bytes. The
// result is at least 1, even past the end.
int32_t ContaByteDaPos(int32_t upperIndex, int32_t posizione) {
    return std::max(upperIndex - posizione + 2, 1);
}

QByteArray EstraiSubArray(const QByteArray& a, int32_t start, int32_t count) {
    if (a.isEmpty() || count <= 0 || start < 1 || start > a.size())
        return {};
    return a.mid(start - 1, count);
}

QByteArray EstraiPrimiByte(const QByteArray& a, int32_t count) {
    if (a.isEmpty() || count <= 0)
        return {};
    return a.left(count);
}

QString ByteInStringa(const QByteArray& a) {
    return platform::FromAnsi(a);
}

int32_t TrovaSequenza(const QByteArray& a, const QString& text) {
    return TrovaSequenzaDa(0, a, text);
}

// `startIndex` counts from 0 but the result from 1, so "AB" in "xxAB" gives 3. A failed search
// yields -1 + 1 = 0, unlike the -1 of `FindMarker`.
int32_t TrovaSequenzaDa(int32_t startIndex, const QByteArray& a, const QString& text) {
    if (a.isEmpty() || text.isEmpty() || startIndex < 0)
        return 0;
    return static_cast<int32_t>(a.indexOf(platform::StringaInByte(text), startIndex)) + 1;
}

} // namespace rxlink
