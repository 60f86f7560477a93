#include "waterfall/wfa_checksum.h"

#include "core/record_file.h"
#include "waterfall/wfa_file.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace waterfall {

namespace {

/// Bytes read at a time: the whole file in one read would need as much memory as it is long,
/// and a chunk that stays in the processor's cache is summed while still there.
constexpr int64_t BloccoLettura = 256 << 10;

#if defined(__SSE2__)
/// The plain sum of the bytes, sixteen at a time: each 16-byte load summed into two 64-bit
/// lanes (psadbw against zero), four loads in flight.
uint64_t sommaByte(const unsigned char* p, int64_t n) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero;
    __m128i b = zero;
    __m128i c = zero;
    __m128i d = zero;
    for (; n >= 64; p += 64, n -= 64) {
        const auto* q = reinterpret_cast<const __m128i*>(p);
        a = _mm_add_epi64(a, _mm_sad_epu8(_mm_loadu_si128(q), zero));
        b = _mm_add_epi64(b, _mm_sad_epu8(_mm_loadu_si128(q + 1), zero));
        c = _mm_add_epi64(c, _mm_sad_epu8(_mm_loadu_si128(q + 2), zero));
        d = _mm_add_epi64(d, _mm_sad_epu8(_mm_loadu_si128(q + 3), zero));
    }
    for (; n >= 16; p += 16, n -= 16)
        a = _mm_add_epi64(a,
                          _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), zero));
    const __m128i t = _mm_add_epi64(_mm_add_epi64(a, b), _mm_add_epi64(c, d));
    uint64_t lanes[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), t);
    uint64_t totale = lanes[0] + lanes[1];
    for (; n > 0; --n)
        totale += *p++;
    return totale;
}
#else
/// 64-bit words summed in 16-bit lanes before the lanes are folded: 128 words of two bytes of
/// at most 255 each per lane stay below 65536.
constexpr int ParolePerGiro = 128;
constexpr uint64_t ByteAlterni = 0x00FF00FF00FF00FFULL;

/// The plain sum of the bytes, eight at a time: each word's bytes added pairwise into four
/// 16-bit lanes.
uint64_t sommaByte(const unsigned char* p, int64_t n) {
    uint64_t totale = 0;
    while (n >= 8) {
        uint64_t corsie = 0;
        int parole = 0;
        for (; parole < ParolePerGiro && n >= 8; ++parole, p += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            corsie += (w & ByteAlterni) + ((w >> 8) & ByteAlterni);
        }
        totale += (corsie & 0xFFFF) + ((corsie >> 16) & 0xFFFF) + ((corsie >> 32) & 0xFFFF) +
                  (corsie >> 48);
    }
    for (; n > 0; --n)
        totale += *p++;
    return totale;
}
#endif

QString messaggioSalvataggio(const QString& path) {
    return QStringLiteral("Cannot save file ") + QChar('\r') + path;
}

} // namespace

int32_t SommaChecksumWF(int32_t somma, const char* dati, int64_t lunghezza) {
    const uint64_t aggiunta =
        sommaByte(reinterpret_cast<const unsigned char*>(dati), lunghezza) % ModuloChecksumWF;
    return int32_t((uint64_t(somma) + aggiunta) % ModuloChecksumWF);
}

int32_t CalcolaChecksumWF(const QString& path, int16_t esclusi) {
    for (;;) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            int64_t resto = file.size() - esclusi;
            int32_t somma = 0;
            std::vector<char> blocco(size_t(std::min(std::max<int64_t>(resto, 0), BloccoLettura)));
            bool letto = true;
            while (resto > 0 && letto) {
                const qint64 n = file.read(blocco.data(), std::min(resto, BloccoLettura));
                letto = n > 0;
                if (letto) {
                    somma = SommaChecksumWF(somma, blocco.data(), n);
                    resto -= n;
                }
            }
            if (letto)
                return somma;
        }
        core::ChiediRiprovaOTermina(messaggioSalvataggio(path));
    }
}

std::optional<int32_t> LeggiChecksumWF(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < LunghezzaTrailerWF)
        return std::nullopt;
    if (!file.seek(file.size() - LunghezzaTrailerWF))
        return std::nullopt;
    const QByteArray trailer = file.read(LunghezzaTrailerWF);
    if (trailer.size() != LunghezzaTrailerWF)
        return std::nullopt;
    return qFromLittleEndian<int32_t>(trailer.constData());
}

void ScriviChecksumWF(const QString& path) {
    for (;;) {
        const int32_t somma = CalcolaChecksumWF(path, 0);
        char trailer[4];
        qToLittleEndian(somma, trailer);
        QFile file(path);
        if (file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
            const qint64 fine = file.size();
            if (file.seek(fine) && file.write(trailer, 4) == 4)
                return;
            // A part of the trailer would be summed by the next try.
            file.resize(fine);
        }
        core::ChiediRiprovaOTermina(messaggioSalvataggio(path));
    }
}

bool TrailerValidoWF(const QString& path) {
    const std::optional<int32_t> trailer = LeggiChecksumWF(path);
    return trailer && *trailer == CalcolaChecksumWF(path, int16_t(LunghezzaTrailerWF));
}

} // namespace waterfall
