#pragma once

// The records of the measuring step's files in Sub_Measure/ and how one reading updates them:
// a result record is six 16-bit levels (Peak, QP, RMS, Avg, RMS-Avg, CISPR-Avg; 1/100 dB,
// -20000 none), a position record a mast height and a table angle (-20000 both: none). Record i
// belongs to point i of scan-table row n: start + i x step.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace masttable {

inline constexpr int16_t NessunLivelloMT = -20000;
/// What the envelope holds where neither step measured a detector.
inline constexpr int16_t InviluppoVuotoMT = -21999;
inline constexpr int ByteLivelliMT = 12;
inline constexpr int BytePosizioneMT = 4;

using LivelliMT = std::array<int16_t, 6>;

struct PosizioneMT {
    int16_t Mast = NessunLivelloMT;
    int16_t Table = NessunLivelloMT;
    bool operator==(const PosizioneMT&) const = default;
};

LivelliMT LivelliVuotiMT();

QByteArray BytesLivelliMT(const LivelliMT& l);
QByteArray BytesPosizioneMT(const PosizioneMT& p);
/// A record from the bytes at its index; bytes that end before the record read as the empty
/// record, never as part of one.
LivelliMT LivelliDaBytesMT(const QByteArray& file, qint64 indice);
PosizioneMT PosizioneDaBytesMT(const QByteArray& file, qint64 indice);

/// The point of `f`: (f - start) / step rounded to the nearest whole number, halves to even.
int32_t IndicePuntoMT(double f, double start, double step);

/// The points of a first-step result of `byte` bytes: a partial last record counts as one.
qint64 PuntiDaLunghezzaMT(qint64 byte);

/// The file of the readings at one position: "MEM" + height + "_MET" + angle (the angle first
/// with mast priority), each at least three digits, ".RS" + n.
QString NomePuntoMTFile(int16_t altezza, int16_t angolo, int16_t prioritaMast, int16_t n);

/// One reading at one position against the highest so far at its point: each level the higher
/// of the two; the position becomes (h, a) when the reading's highest level beats the stored
/// highest (ties keep the earlier). Without a Peak level the position is not looked at.
struct PuntoAggiornatoMT {
    LivelliMT Livelli;
    PosizioneMT Posizione;
    bool ScriviPosizione = false;
};
PuntoAggiornatoMT AggiornaPuntoMT(const LivelliMT& vecchi, const PosizioneMT& vecchiaPosizione,
                                  const LivelliMT& lettura, int16_t altezza, int16_t angolo);

/// The envelope merge over whole files, in place. At each of the first `punti` points of
/// `inviluppo` (it holds at least that many records) every detector the second step measured
/// higher (`misure`) takes its level, and the point then takes the second step's position
/// (`posizioni`) into `posInviluppo`, which grows by empty records until it holds that point; a
/// detector neither step measured becomes `InviluppoVuotoMT`.
void UnisciInviluppoMT(QByteArray& inviluppo, QByteArray& posInviluppo, const QByteArray& misure,
                       const QByteArray& posizioni, qint64 punti);

} // namespace masttable
