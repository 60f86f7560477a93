#pragma once

// The newer receivers' continuous trace frames: 0xFE 0x3F, attenuation (dB), battery
// (hundredths), four bytes not interpreted, the levels, 0xFD 0x3F. The frame logic works on the
// receive ring as pure functions; `LeggiAnalyzerTQ` waits for a frame and takes its head.

#include "link/ring_buffer.h"

#include <QString>
#include <cstdint>

namespace modes {

/// The start marker read as one little-endian value.
inline constexpr int16_t MarcatoreInizioTQ = 0x3FFE;
/// Bytes from the start marker to the first level.
inline constexpr int32_t TestaFrameTQ = 10;
/// The newer receivers' reader stays this many bytes (ten samples) behind the writer.
inline constexpr int32_t MargineLetturaTQ = 20;

/// Bytes written and not yet read: the write position ahead of the read one, plus a lap when
/// the writer has wrapped once more than the reader.
int32_t ByteInAttesa(const rxlink::RingBufferRxRec& ring);
/// The byte at a ring position, taken modulo the ring.
uint8_t ByteRing(const QByteArray& ring, int64_t posizione);
/// The signed little-endian 16-bit value at a ring position (both bytes modulo the ring).
int16_t IntRing(const QByteArray& ring, int64_t posizione);
/// Moves the read position n bytes on; at the wrap it toggles the reader's lap flag, clears
/// both lap flags when the writer is ahead again, and clears the writer's wrap mark.
void AvanzaLettura(rxlink::RingBufferRxRec& ring, int32_t n);

/// The 0-based position of the newest start marker between the read and the write position
/// (older unread frames are skipped); -1 when there is none.
int32_t CercaInizioFrameTQ(const rxlink::RingBufferRxRec& ring);
/// The 0-based position of the first end marker from the read position on; -1 when absent.
int32_t CercaFineFrameTQ(const rxlink::RingBufferRxRec& ring);
/// With the reader just past the levels of a frame of `punti` levels: true once more bytes
/// than (punti + 10) x 2 have arrived since its start marker, so its end marker must be there.
/// Counted from the levels read, not from ring positions, so a frame longer than the ring is
/// judged right too.
bool FrameCompletoTQ(const rxlink::RingBufferRxRec& ring, int32_t punti);

struct TestaFrameTQRec {
    /// |attenuation| x 100, 1/100 dB.
    int32_t AttHdr = 0;
    /// Int((|attenuation| + 2) / 5) x 500, 1/100 dB.
    int32_t OffsetAtt = 0;
    /// The battery value with a decimal point ("12.34").
    QString Batteria;
};
/// The head of the frame whose start marker is at `posInizio`.
TestaFrameTQRec LeggiTestaFrame(const QByteArray& ring, int32_t posInizio);

/// One display cell of the compressed view.
struct CellaTQ {
    /// MHz; -1 = no cell open.
    double Inizio = -1.0;
    /// The next cell bound, MHz.
    double Limite = 0;
    int16_t Minimo = 0;
    int16_t Massimo = 0;
};
/// True when the compressed view groups the points: a display step is set, "/NOCOMPTQ" is
/// not on the command line and a TQ60 or TQ70 is connected.
bool CompressioneTQ(double stepDisplay);
/// The point grouping of the compressed view: true when a display point is due, with its two
/// levels in `uscita1`, `uscita2` and, when a cell closed, its start in `freqDisegno`. Without
/// compression every call is due and passes the point's levels through.
bool ControllaDrawLineTQ(CellaTQ& cella, double& freqDisegno, double freqPunto, int16_t liv1,
                         int16_t liv2, int16_t& uscita1, int16_t& uscita2, double stepDisplay);

/// One more sample is buffered at the read position (both families).
void ControllaCondIDBuf(bool& esito);
/// After a sweep of `punti` levels: once the frame should be complete, finds its end marker,
/// wipes it from the ring (so a later search cannot find it again) and hides the notice, or
/// shows "Data_End 0xFD3F" + CR + "Not Found". Nothing for the base family.
void ControllaSincTQ(int32_t& punti);

/// The point count when a frame head was accepted; -1 when no frame could be taken; -2 when a
/// queued setting must be applied; 0 when the mode was already left.
int32_t LeggiAnalyzerTQ();

} // namespace modes
