/*
 * Turns levels and positions into little-endian records and back, and combines them: one reading
 * into a point's stored maxima, then all maxima into the envelope. Everything works on values and
 * bytes in memory, so opening files and writing results back is left to the caller. A point's
 * index is the link between the arrays: point i has its levels at byte 12 x i and its position at
 * byte 4 x i.
 */
#include "masttable/measuring/sub_measure_records.h"

#include "core/number_text.h"

#include <QtEndian>
#include <algorithm>

namespace masttable {

namespace {

// Does no range check: the callers compare the end of the whole record with the array's size
// first.
int16_t I16At(const QByteArray& file, qint64 offset) {
    return qFromLittleEndian<int16_t>(file.constData() + offset);
}

QByteArray I16Bytes(std::initializer_list<int16_t> valori) {
    QByteArray b;
    for (int16_t v : valori) {
        char x[2];
        qToLittleEndian(v, x);
        b.append(x, 2);
    }
    return b;
}

void ScriviPosizioneMT(char* record, const PosizioneMT& p) {
    qToLittleEndian<int16_t>(p.Mast, record);
    qToLittleEndian<int16_t>(p.Table, record + 2);
}

QString Tre(int16_t v) {
    return core::Format(v, QStringLiteral("000"));
}

} // namespace

LivelliMT LivelliVuotiMT() {
    LivelliMT l;
    l.fill(NessunLivelloMT);
    return l;
}

QByteArray BytesLivelliMT(const LivelliMT& l) {
    return I16Bytes({l[0], l[1], l[2], l[3], l[4], l[5]});
}

QByteArray BytesPosizioneMT(const PosizioneMT& p) {
    return I16Bytes({p.Mast, p.Table});
}

// Index 2 needs bytes 24 to 35, so a 30-byte array gives the empty record although half of that
// record is there. A negative index also reads as empty.
LivelliMT LivelliDaBytesMT(const QByteArray& file, qint64 indice) {
    const qint64 inizio = indice * ByteLivelliMT;
    if (indice < 0 || inizio + ByteLivelliMT > file.size())
        return LivelliVuotiMT();
    LivelliMT l;
    for (int j = 0; j < 6; ++j)
        l[size_t(j)] = I16At(file, inizio + 2 * j);
    return l;
}

PosizioneMT PosizioneDaBytesMT(const QByteArray& file, qint64 indice) {
    const qint64 inizio = indice * BytePosizioneMT;
    if (indice < 0 || inizio + BytePosizioneMT > file.size())
        return {};
    return {I16At(file, inizio), I16At(file, inizio + 2)};
}

// With start 30 and step 0.05, 30.12 gives 2.4 and so point 2. A zero or negative step puts every
// frequency at point 0 and avoids the division.
int32_t IndicePuntoMT(double f, double start, double step) {
    return step > 0 ? core::CLngOr((f - start) / step, -1) : 0;
}

// 30 bytes give (30 + 11) / 12 = 3 points; a negative length counts as 0.
qint64 PuntiDaLunghezzaMT(qint64 byte) {
    return (std::max<qint64>(byte, 0) + ByteLivelliMT - 1) / ByteLivelliMT;
}

QString NomePuntoMTFile(int16_t altezza, int16_t angolo, int16_t prioritaMast, int16_t n) {
    const QString mast = QStringLiteral("MEM") + Tre(altezza);
    const QString tavola = QStringLiteral("MET") + Tre(angolo);
    const QString nome =
        prioritaMast == 0 ? mast + QLatin1Char('_') + tavola : tavola + QLatin1Char('_') + mast;
    return nome + QStringLiteral(".RS") + core::StrInt(n);
}

// Six detectors share one position, so the highest of all six decides. Stored Peak 5000 and RMS
// 4000 against a reading of 4800 and 5200: the position moves because 5200 beats 5000, and the
// levels become 5000 and 5200.
PuntoAggiornatoMT AggiornaPuntoMT(const LivelliMT& vecchi, const PosizioneMT& vecchiaPosizione,
                                  const LivelliMT& lettura, int16_t altezza, int16_t angolo) {
    PuntoAggiornatoMT r{vecchi, vecchiaPosizione, false};
    if (lettura[0] != NessunLivelloMT) {
        int16_t nuovoMax = NessunLivelloMT;
        for (int16_t v : lettura)
            if (v != NessunLivelloMT)
                nuovoMax = std::max(nuovoMax, v);
        int16_t vecchioMax = vecchi[0];
        for (size_t j = 1; j < vecchi.size(); ++j)
            if (vecchi[j] != NessunLivelloMT)
                vecchioMax = std::max(vecchioMax, vecchi[j]);
        if (nuovoMax > vecchioMax)
            r.Posizione = {altezza, angolo};
        r.ScriviPosizione = true;
    }
    // "None" is below the real levels, so the plain maximum keeps whichever side was measured.
    // This also runs without a Peak level, when the position stays as it was.
    for (size_t j = 0; j < r.Livelli.size(); ++j)
        r.Livelli[j] = std::max(vecchi[j], lettura[j]);
    return r;
}

void UnisciInviluppoMT(QByteArray& inviluppo, QByteArray& posInviluppo, const QByteArray& misure,
                       const QByteArray& posizioni, qint64 punti) {
    // Straight over the bytes: a row holds some 100,000 points.
    char* const livelli = inviluppo.data();
    const char* const misurati = misure.constData();
    // Whole records only: a partial last one counts as not measured.
    const qint64 conMisura = std::min(punti, qint64(misure.size() / ByteLivelliMT));
    for (qint64 i = 0; i < punti; ++i) {
        char* const record = livelli + i * ByteLivelliMT;
        const bool misurato = i < conMisura;
        bool presa = false;
        for (int j = 0; j < 6; ++j) {
            const int16_t v = qFromLittleEndian<int16_t>(record + 2 * j);
            // An envelope merged before may hold -21999, which is below -20000. The test against
            // "none" stops an unmeasured detector from counting as a rise there.
            const int16_t m = misurato
                                  ? qFromLittleEndian<int16_t>(misurati + i * ByteLivelliMT + 2 * j)
                                  : NessunLivelloMT;
            // Selections, not branches: which detector rises is as good as random.
            const bool sale = m != NessunLivelloMT && m > v;
            presa |= sale;
            const int16_t unito = sale ? m : v;
            qToLittleEndian<int16_t>(unito == NessunLivelloMT ? InviluppoVuotoMT : unito,
                                     record + 2 * j);
        }
        if (!presa)
            continue;
        // With 8 bytes present and i = 4, 20 are needed: (12 + 3) / 4 = 3 empty records are added.
        const qint64 fine = (i + 1) * BytePosizioneMT;
        if (posInviluppo.size() < fine)
            posInviluppo += BytesPosizioneMT({}).repeated(
                (fine - posInviluppo.size() + BytePosizioneMT - 1) / BytePosizioneMT);
        // The pointer is fetched anew for each point because growing the array can move its bytes.
        ScriviPosizioneMT(posInviluppo.data() + i * BytePosizioneMT,
                          PosizioneDaBytesMT(posizioni, i));
    }
}

} // namespace masttable
