#pragma once

// Click files for the tests, written byte by byte at the offsets of the record layout (and
// nothing of the loader), so that what a test expects is worked out from the layout alone.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstring>

namespace click::testing {

inline constexpr int Record = 1260;
inline constexpr int OldRecord = 780;

inline void put16(QByteArray& b, int at, int value) {
    b[at] = char(value & 0xFF);
    b[at + 1] = char((value >> 8) & 0xFF);
}

inline void put32(QByteArray& b, int at, long value) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((uint32_t(value) >> (8 * i)) & 0xFF);
}

inline void putFloat(QByteArray& b, int at, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    put32(b, at, long(bits));
}

/// The head fields a fixture record sets; the others stay 0.
struct Testa {
    int marcatore = 0x1234;
    int lineaPeggiore = 0;
    int clickTotali = 0;
    int click10 = 0, click20 = 0, click200 = 0;
    int durataAltro = 0;
    int eccezioni = 0;
    int osservazione = 0;
    int esito = 0;
    float rate = 0, frequenza = 0, limite = 0, lq = 0;
    int flagLinea = 0;
    int soglia = 0;
    /// Bytes 48 to 51: `ModoLq` and `Riservato50` of the current form, one 32-bit value of
    /// the older ones (written as two 16-bit halves).
    int modoLq = 0, riservato50 = 0;
    long riservato52 = 0, riservato56 = 0;
};

/// One record's head at `base` of the file.
inline void scriviTesta(QByteArray& b, int base, const Testa& t) {
    put16(b, base + 0, t.marcatore);
    put16(b, base + 2, t.lineaPeggiore);
    put16(b, base + 6, t.clickTotali);
    put16(b, base + 8, t.click10);
    put16(b, base + 10, t.click20);
    put16(b, base + 12, t.click200);
    put16(b, base + 14, t.durataAltro);
    put16(b, base + 16, t.eccezioni);
    put16(b, base + 22, t.osservazione);
    put16(b, base + 24, t.esito);
    putFloat(b, base + 28, t.rate);
    putFloat(b, base + 32, t.frequenza);
    putFloat(b, base + 36, t.limite);
    putFloat(b, base + 40, t.lq);
    put16(b, base + 44, t.flagLinea);
    put16(b, base + 46, t.soglia);
    put16(b, base + 48, t.modoLq);
    put16(b, base + 50, t.riservato50);
    put32(b, base + 52, t.riservato52);
    put32(b, base + 56, t.riservato56);
}

/// Click j of a 1,260-byte record at `base`.
inline void scriviClick(QByteArray& b, int base, int j, long tempo, int durata, int intervallo,
                        int delta) {
    const int at = base + 60 + 10 * j;
    put32(b, at, tempo);
    put16(b, at + 4, durata);
    put16(b, at + 6, intervallo);
    put16(b, at + 8, delta);
}

/// Click j of a 780-byte record at `base`.
inline void scriviClickVecchio(QByteArray& b, int base, int j, int durata, int intervallo,
                               int delta) {
    const int at = base + 60 + 6 * j;
    put16(b, at, durata);
    put16(b, at + 2, intervallo);
    put16(b, at + 4, delta);
}

inline bool scriviFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace click::testing
