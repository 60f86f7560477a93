#pragma once

// The one receive buffer of the stream readers and the byte helpers every exchange uses.
// Byte arrays are 0-based; the positions these helpers take and return are 1-based (the first
// byte is 1), as the readers cut frames with them.

#include "platform/byte_helpers.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace rxlink {

/// Positions of the receive ring; every ring position is taken modulo this.
constexpr int32_t DimRingRx = 131072;
/// The newer receivers' ring holds one spare byte past the last position.
constexpr int32_t DimArrayRingTQ = DimRingRx + 1;
/// Most bytes the older receivers' buffer may hold: the largest sweep the sweep checks accept
/// (fewer than 1,000,000 + 1,000 points, 4 bytes each) plus the spare byte. A receiver that
/// never stops sending cannot make it grow further; the excess is reported instead.
constexpr int32_t MaxDimBufferSweepRx = (1000000 + 1000) * 4 + 1;

struct RingBufferRxRec {
    /// Empty after a purge: the next append creates it.
    QByteArray bytes;
    /// Where the next received byte goes, 0 to 131,071.
    int32_t IndiceScritturaRx = 0;
    /// First unread byte, 0 to 131,071; moved and wrapped by the readers only.
    int32_t IndiceLetturaRx = 0;
    /// Inverted (0 / -1) at each wrap of the write position.
    int16_t GiroScritturaRx = 0;
    /// Inverted by the readers at each wrap of the read position.
    int16_t GiroLetturaRx = 0;
    /// 1 when the write position wrapped; cleared by the readers.
    int16_t BufferGiratoRx = 0;
    /// Bytes the older receivers' buffer refused since the last purge (it was at its maximum).
    int64_t ByteEccedentiRx = 0;
};

inline RingBufferRxRec RingBufferRx;
/// The stream bytes that came with a newer receiver's start reply; they open a new ring.
inline QByteArray ByteInizialiStreamRx;

/// The stream readers' synchronisation state; "not read yet" is -1 / -1000.
struct SincSweepRec {
    int16_t MarcatoreInizio = -1;
    int16_t MarcatoreFine = -1;
    int16_t ValoreHeader = -1000;
    float ValoreHeaderSng = -1000.0f;
};
inline SincSweepRec SincSweep;

/// Time of day in seconds + 1 at the last marker found (the stream-sync log reads it).
inline float TempoSincRx = 0;
/// One "*" per 0xFE marker search and one "+" per 0xFD search since the last receive log line.
inline QString TracciaSincFE;
inline QString TracciaSincFD;

/// Appends data at the write position of the ring; `ringTQ` chooses the newer receivers'
/// fixed ring, otherwise the older receivers' buffer sized from `dimIniziale` (the expected
/// sweep bytes) and grown when a chunk needs more, up to `MaxDimBufferSweepRx`. Returns the
/// number of bytes the buffer could not grow for (0 as a rule); the bytes themselves are still
/// placed modulo the ring size, as every append does.
int32_t AccodaBufferCircolare(RingBufferRxRec& ring, const QByteArray& data, int32_t dimIniziale,
                              bool ringTQ, const QByteArray& byteIniziali = {});
/// The same on `RingBufferRx`, with the connected model and `ByteInizialiStreamRx`.
int32_t AccodaBufferCircolare(const QByteArray& data, int32_t dimIniziale);

/// Where the two-byte marker b1 b2 starts between the read and the write position: the 1-based
/// position of its first byte (131,072 when that byte is the ring's last position), -1 when
/// absent. direction 1 searches forward from the read position, -1 backward from the write
/// position; the first marker in that order wins. A write position before the read position
/// means the writer has wrapped. Equal positions mean a full ring when `pienoSeUguali`, else an
/// empty one (nothing to search). Only bytes that arrived count: a marker's second byte must lie
/// before the write position. Pure: no trace, no log.
int32_t FindMarker(const QByteArray& buffer, int32_t indiceLettura, int32_t indiceScrittura,
                   uint8_t b1, uint8_t b2, int16_t direzione, bool pienoSeUguali = true);

/// `FindMarker` between the ring's read and write positions, with the search traces, the sync
/// time and, under "/LOGIBCFLUSH", the receive log lines. Equal positions are a full ring only
/// when the writer is a lap ahead (the lap flags differ): a reader that has caught up with the
/// writer must not find the previous lap's frames again.
int32_t SincronizzaFrameRx(const QByteArray& buffer, uint8_t b1, uint8_t b2, int16_t direzione);

/// Count bytes of the ring from the 1-based position on, each position taken modulo 131,072, so
/// a frame that crosses the wrap comes out whole. Empty when the buffer is.
QByteArray EstraiDaRingRx(const QByteArray& ring, int32_t posizione, int32_t count);

/// Resets `SincSweep` to "not read yet".
void AzzeraSincSweep();
/// Empties the ring and zeroes its indices and flags (the purge's reset of the receive state).
void AzzeraRingBufferRx();

/// Expected bytes of one sweep, 4 per point: (stop - start) / step * 4 rounded half to even;
/// 0 when the step is 0 or the value does not fit in 32 bits.
int32_t CalcolaDimBufferSweep(float start, float stop, double step);

// Byte helpers.
/// Upper index; -1 when empty.
int32_t UBoundArrayByte(const QByteArray& a);
/// Bytes from the 1-based position to the end of an array with this upper index; at least 1.
int32_t ContaByteDaPos(int32_t upperIndex, int32_t posizione);
/// count bytes from the 1-based start; empty when the array is empty, the start lies beyond it
/// or count is 0. A slice reaching past the end is cut at the end.
QByteArray EstraiSubArray(const QByteArray& a, int32_t start, int32_t count);
/// The first count bytes (all of them when count is larger).
QByteArray EstraiPrimiByte(const QByteArray& a, int32_t count);
/// One character per byte (Windows-1252).
QString ByteInStringa(const QByteArray& a);
/// 1-based position of the first occurrence of the text's bytes; 0 when absent.
int32_t TrovaSequenza(const QByteArray& a, const QString& text);
/// As `TrovaSequenza`, for occurrences that begin at or after the 0-based start index.
int32_t TrovaSequenzaDa(int32_t startIndex, const QByteArray& a, const QString& text);

} // namespace rxlink
