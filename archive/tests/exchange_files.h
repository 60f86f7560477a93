#pragma once

// The receivers' stored sweeps and measure files as the tests give them to rxsim or write
// them to disk, built field by field from the byte layouts, with the result records each
// should give.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>
#include <cmath>
#include <cstdint>
#include <functional>

namespace archive::testing {

inline void PutI16(QByteArray& b, qsizetype at, int16_t v) {
    qToLittleEndian<int16_t>(v, b.data() + at);
}
inline void PutU16(QByteArray& b, qsizetype at, uint16_t v) {
    qToLittleEndian<uint16_t>(v, b.data() + at);
}
inline void PutI32(QByteArray& b, qsizetype at, int32_t v) {
    qToLittleEndian<int32_t>(v, b.data() + at);
}
inline void PutF32(QByteArray& b, qsizetype at, float v) {
    qToLittleEndian<float>(v, b.data() + at);
}
inline void PutF64(QByteArray& b, qsizetype at, double v) {
    qToLittleEndian<double>(v, b.data() + at);
}
inline void PutText(QByteArray& b, qsizetype at, const QByteArray& text) {
    b.replace(at, text.size(), text);
}

/// Six levels a point, as a result file holds them.
inline QByteArray Record(std::initializer_list<int16_t> livelli) {
    QByteArray r(12, '\0');
    int s = 0;
    for (const int16_t l : livelli)
        PutI16(r, 2 * s++, l);
    return r;
}
inline QByteArray Record6(const int16_t (&l)[6]) {
    return Record({l[0], l[1], l[2], l[3], l[4], l[5]});
}

// A VR41UT stored sweep.

/// The FSS scan table: minimum attenuation, hold time (s), margin, preselector, preamplifier
/// and factor name (empty: none).
struct Fss {
    int16_t minAtt = 10;
    float holdS = 0.0125f;
    int16_t margine = 6;
    int16_t presel = 1;
    int16_t preamp = 2;
    int16_t limitatore = 1;
    float freqTGHz = 123456789.0f;
    QByteArray fattore;
    QByteArray bytes() const {
        QByteArray b(6512, '\0');
        PutI16(b, 16, minAtt);
        PutI16(b, 18, limitatore);
        PutI16(b, 20, 1);
        PutI16(b, 22, 0);
        PutF32(b, 24, freqTGHz);
        PutF32(b, 28, -12.5f);
        PutI16(b, 40, margine);
        if (fattore.isEmpty())
            b[180] = char(0xFF);
        else
            PutText(b, 180, fattore.left(12));
        PutF32(b, 400, holdS);
        PutI16(b, 404, presel);
        PutI16(b, 406, preamp);
        return b;
    }
};

struct BandaFsf {
    float startHz;
    float stopHz;
    float stepHz;
    int16_t parola;
    /// Points that carry data (-1: all).
    int conDati = -1;
    qint64 punti() const { return qint64(std::nearbyint((double(stopHz) - startHz) / stepHz)) + 1; }
};

/// Detector-0 and second levels of point i of band k.
inline int16_t Livello0(int k, qint64 i) {
    return int16_t(-1000 + 100 * k + i % 500);
}
inline int16_t Livello1(int k, qint64 i) {
    return int16_t(-3000 - 100 * k - i % 400);
}

/// The FSF data of the bands, levels from `Livello0` and `Livello1`.
inline QByteArray Fsf(int16_t parolaSweep, const QList<BandaFsf>& bande) {
    QByteArray testa(1024, '\0');
    PutU16(testa, 8, uint16_t(bande.size()));
    PutI16(testa, 10, parolaSweep);
    QByteArray livelli;
    int32_t posizione = 512;
    for (int k = 0; k < bande.size(); ++k) {
        const BandaFsf& b = bande[k];
        const qint64 dati = b.conDati < 0 ? b.punti() : b.conDati;
        for (qint64 i = 0; i < dati; ++i) {
            QByteArray p(4, '\0');
            PutI16(p, 0, Livello0(k, i));
            PutI16(p, 2, Livello1(k, i));
            livelli += p;
        }
        const qsizetype r = 512 + 32 * k;
        PutF32(testa, r, b.startHz);
        PutF32(testa, r + 4, b.stopHz);
        PutF32(testa, r + 8, b.stepHz);
        PutI32(testa, r + 12, posizione);
        PutI32(testa, r + 16, int32_t(2 * dati));
        PutI16(testa, r + 20, b.parola);
        posizione += int32_t(2 * dati);
    }
    return testa + livelli;
}

/// The result file band k should give: slot 0 its detector-0 level, `slotSecondo` (-1 none)
/// its second level, -20000 elsewhere and past its data.
inline QByteArray AttesoRS(int k, const BandaFsf& b, int slotSecondo) {
    QByteArray atteso;
    const qint64 dati = b.conDati < 0 ? b.punti() : b.conDati;
    for (qint64 i = 0; i < b.punti(); ++i) {
        int16_t l[6] = {-20000, -20000, -20000, -20000, -20000, -20000};
        if (i < dati) {
            l[0] = Livello0(k, i);
            if (slotSecondo >= 0)
                l[slotSecondo] = Livello1(k, i);
        }
        atteso += Record6(l);
    }
    return atteso;
}

// A TQ70 measure.

struct RangeQ7S {
    uint8_t ingresso = 1;
    double startHz = 0;
    double stopHz = 0;
    float stepHz = 0;
    uint16_t bitDetector = 1;
    float holdS = 0.01f;
    uint16_t presel = 0;
    uint16_t preamp = 0;
    uint16_t smart = 0;
    uint16_t minAtt = 10;
    int16_t margine = 0;
    int16_t limite = -1;
    QByteArray rbw = "9 kHz-C";
};

struct Q7S {
    uint16_t identificatore = 4662;
    QByteArray nome = "TQ Meas";
    QList<RangeQ7S> range;
    uint32_t punti = 0;
    uint32_t bitDati = 1;
    QByteArray fattore = "NONE";
    /// -1: 4n + 2n per detector.
    int32_t dimensione = -1;
    int16_t worstLine = 1;
    int detector() const {
        int n = 0;
        for (int b = 1; b <= 32; b <<= 1)
            n += (bitDati & uint32_t(b)) != 0 ? 1 : 0;
        return n;
    }
    int32_t dimensioneDati() const {
        return dimensione >= 0 ? dimensione : int32_t(4 * punti + 2 * punti * detector());
    }
    QByteArray bytes() const {
        QByteArray b(4096, '\0');
        PutU16(b, 0, identificatore);
        PutU16(b, 2, uint16_t(range.size()));
        PutText(b, 4, nome.left(64));
        for (int k = 0; k < range.size() && k < 4; ++k) {
            const RangeQ7S& r = range[k];
            const qsizetype o = 68 + 136 * k;
            b[o] = char(r.ingresso);
            PutF64(b, o + 12, r.startHz);
            PutF64(b, o + 20, r.stopHz);
            PutF32(b, o + 28, r.stepHz);
            PutU16(b, o + 48, r.bitDetector);
            PutF32(b, o + 52, r.holdS);
            PutU16(b, o + 56, r.presel);
            PutU16(b, o + 58, r.preamp);
            PutU16(b, o + 112, r.smart);
            PutU16(b, o + 114, r.minAtt);
            PutI16(b, o + 116, r.margine);
            PutI16(b, o + 118, r.limite);
            PutText(b, 2684 + 16 * k, r.rbw.left(15));
        }
        PutU16(b, 612, 0);
        PutI16(b, 614, worstLine);
        PutI32(b, 1648, int32_t(punti));
        PutI32(b, 1652, int32_t(bitDati));
        PutText(b, 2664, fattore.left(15));
        PutI32(b, 2680, dimensioneDati());
        PutText(b, 2748, "TQ70");
        PutText(b, 2764, "FW 1.23");
        return b;
    }
};

/// Two ranges split at 30 MHz, 150 kHz to 30 MHz by 50 kHz and 30 to 100 MHz by 10 MHz, Peak
/// and QPeak, the preamplifier low noise then on, for data of `punti` points.
inline Q7S DueRange(uint32_t punti, const QByteArray& nome = "Mains 1") {
    Q7S h;
    h.nome = nome;
    h.range = {{1, 150e3, 30e6, 50e3f, 1 | 8, 0.02f, 0, 1, 0, 10, 3, -1, "9 kHz-C"},
               {1, 30e6, 100e6, 10e6f, 1 | 8, 0.02f, 0, 2, 0, 10, 3, -1, "120 kHz-C"}};
    h.punti = punti;
    h.bitDati = 1 | 8;
    return h;
}

/// A Q7D file: the point frequencies (Hz) then one level block per detector of `bitDati`,
/// the level of detector d at point i from `livello`.
inline QByteArray Q7D(const QList<float>& hz, uint32_t bitDati,
                      const std::function<int16_t(int bit, int i)>& livello) {
    QByteArray b(4 * hz.size(), '\0');
    for (int i = 0; i < hz.size(); ++i)
        PutF32(b, 4 * i, hz[i]);
    for (int bit = 1; bit <= 32; bit <<= 1) {
        if ((bitDati & uint32_t(bit)) == 0)
            continue;
        QByteArray blocco(2 * hz.size(), '\0');
        for (int i = 0; i < hz.size(); ++i)
            PutI16(blocco, 2 * i, livello(bit, i));
        b += blocco;
    }
    return b;
}

inline bool ScriviFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace archive::testing
