// The newer receivers' frame logic as pure functions over a receive ring: the newest start,
// the head across the ring's wrap, the cell grouping of the compressed view.

#include "modes/tests/trace_fixture.h"
#include "modes/tq_frames.h"

#include <gtest/gtest.h>

namespace {

using modes::testing::Campioni;
using modes::testing::FrameTQBytes;
using rxlink::DimRingRx;

/// A newer receivers' ring holding `dati`, read from position `lettura`; the bytes before it
/// are filler already read.
rxlink::RingBufferRxRec Ring(const QByteArray& dati, int32_t lettura = 0) {
    rxlink::RingBufferRxRec ring;
    // The filler brings the writer to `lettura`; the reader is then set to the same position and
    // turn, so the ring counts as empty there. `dati` goes in last: if it runs past the end, the
    // writer's turn moves on and the reader's does not.
    rxlink::AccodaBufferCircolare(ring, QByteArray(lettura, '\x55'), 0, true);
    ring.IndiceLetturaRx = lettura;
    ring.GiroLetturaRx = ring.GiroScritturaRx;
    ring.BufferGiratoRx = 0;
    rxlink::AccodaBufferCircolare(ring, dati, 0, true);
    return ring;
}

TEST(TQFrames, TheNewestStartIsTakenAndGarbageOrOlderFramesAreSkipped) {
    const QByteArray f1 = FrameTQBytes(10, 1200, {-1000, -2000});
    const QByteArray f2 = FrameTQBytes(15, 1210, {-3000, -4000});
    // Holds 0xFE without 0x3F after it, and 0x3F before 0xFD, so neither pair is a marker. The
    // length is given because the string contains a zero byte.
    const QByteArray garbage("\x01\x02\xFE\x00\x3F\xFD", 6);
    struct Case {
        const char* what;
        QByteArray stream;
        // Position of the start marker in the ring, or -1. A frame with two levels takes 2 + 4 + 4
        // + 4 + 2 = 16 bytes, so the second one after the garbage starts at 6 + 16 = 22.
        int32_t start;
    } cases[] = {
        {"garbage only", garbage, -1},
        {"garbage then one frame", garbage + f1, 6},
        {"two frames: the second", garbage + f1 + f2, 6 + static_cast<int32_t>(f1.size())},
        {"a frame begun after a complete one: the newest start", f1 + f2.left(5),
         static_cast<int32_t>(f1.size())},
        {"a lone first marker byte at the end", f1 + QByteArray("\xFE", 1), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modes::CercaInizioFrameTQ(Ring(c.stream)), c.start) << c.what;
}

TEST(TQFrames, AHeadAcrossTheRingsWrapIsReadWithWrappedPositions) {
    // The marker's first byte is the ring's last position.
    const rxlink::RingBufferRxRec ring = Ring(FrameTQBytes(-20, 1234, {-500}), DimRingRx - 1);
    // Makes sure the case is the intended one: without a wrap the checks below would prove nothing
    // about it.
    ASSERT_NE(ring.GiroScritturaRx, ring.GiroLetturaRx) << "the writer wrapped";
    EXPECT_EQ(modes::CercaInizioFrameTQ(ring), DimRingRx - 1);
    const modes::TestaFrameTQRec testa = modes::LeggiTestaFrame(ring.bytes, DimRingRx - 1);
    EXPECT_EQ(testa.AttHdr, 2000) << "-20 dB is taken as 20 dB";
    // 22 / 5 = 4.4, cut to 4, and 4 x 500 = 2000.
    EXPECT_EQ(testa.OffsetAtt, 2000) << "Int((20 + 2) / 5) x 500";
    EXPECT_EQ(testa.Batteria, "12.34");
    // The levels begin 10 bytes into the frame: marker 2, attenuation and battery 4, uninterpreted
    // bytes 4. The position passed is beyond the ring's end and IntRing brings it back to 9.
    EXPECT_EQ(modes::IntRing(ring.bytes, int64_t{DimRingRx} - 1 + 10), -500)
        << "the first level lies past the wrap";
    // All 14 bytes of the frame still wait: finding the start and reading the head do not move the
    // reader.
    EXPECT_EQ(modes::ByteInAttesa(ring), 14);
}

TEST(TQFrames, TheEndMarkerIsDueOnlyOnceTheWholeFrameCouldHaveArrived) {
    // 10 bytes of head, 8 of levels and 2 of end marker: the marker stands at 18, where the reader
    // is placed below.
    const QByteArray frame = FrameTQBytes(0, 0, {1, 2, 3, 4});
    const QByteArray stream = frame + QByteArray(20, '\x55');
    // The reader just past the four levels; (4 + 10) x 2 = 28 bytes since the start marker.
    const auto dopoLivelli = [](QByteArray bytes) {
        rxlink::RingBufferRxRec ring = Ring(bytes);
        ring.IndiceLetturaRx = 18;
        return ring;
    };
    // Exactly 28 bytes are not enough; the frame counts as complete from the 29th on.
    EXPECT_FALSE(modes::FrameCompletoTQ(dopoLivelli(stream.left(28)), 4));
    EXPECT_TRUE(modes::FrameCompletoTQ(dopoLivelli(stream.left(29)), 4));
    EXPECT_EQ(modes::CercaFineFrameTQ(dopoLivelli(stream)), 18);
    // Zeros stand where the end marker belongs, so the search gives -1.
    EXPECT_EQ(modes::CercaFineFrameTQ(dopoLivelli(frame.left(18) + Campioni({0, 0}))), -1);
}

class CellsTest : public modes::testing::TraceTest {};

// With a display step of 1.0 the segments ending at 0.4 and 0.8 stay inside the first cell and
// draw nothing. The one ending at 1.2 passes the bound and gives one line for the whole cell, from
// -700 to 300.
TEST_F(CellsTest, ACellOpensAtItsFirstPointAndClosesAtTheBoundWithItsLowestAndHighestLevel) {
    ConnettiTQ70();
    modes::CellaTQ cella;
    int16_t a = 0;
    int16_t b = 0;
    double f = 0.0;
    EXPECT_FALSE(modes::ControllaDrawLineTQ(cella, f, 0.4, -500, -700, a, b, 1.0));
    // `f` is also an output, so the caller sets it to the segment's start before each call.
    f = 0.4;
    EXPECT_FALSE(modes::ControllaDrawLineTQ(cella, f, 0.8, -700, 300, a, b, 1.0));
    f = 0.8;
    EXPECT_TRUE(modes::ControllaDrawLineTQ(cella, f, 1.2, 300, -100, a, b, 1.0));
    EXPECT_DOUBLE_EQ(f, 0.0) << "drawn at the cell's start";
    EXPECT_EQ(a, -700) << "the lower level of the first point";
    EXPECT_EQ(b, 300) << "the highest level of the four points";
    EXPECT_DOUBLE_EQ(cella.Inizio, 1.2);
    // The next bound is 1.0 + 1.0, not 1.2 + 1.0: bounds stay on multiples of the display step and
    // do not drift with the points.
    EXPECT_DOUBLE_EQ(cella.Limite, 2.0);
}

// Compression needs a newer receiver, a positive display step and no /NOCOMPTQ. Each case takes
// away one of the three.
TEST_F(CellsTest, EveryPointIsDrawnWithoutCompression) {
    struct Case {
        const char* what;
        bool tq;
        bool noComp;
        double step;
    } cases[] = {
        {"no display step", true, false, -1.0},
        {"/NOCOMPTQ", true, true, 1.0},
        {"base family", false, false, 1.0},
    };
    for (const Case& c : cases) {
        core::g::IdentitaRxRec.ModelloTQ70 = c.tq ? core::True : core::False;
        shell::NoCompressioneAn = c.noComp ? core::True : core::False;
        modes::CellaTQ cella;
        double f = 0.0;
        int16_t a = 0;
        int16_t b = 0;
        EXPECT_TRUE(modes::ControllaDrawLineTQ(cella, f, 0.4, -500, -700, a, b, c.step)) << c.what;
        // The levels come out in the order they went in, not sorted into lowest and highest as for
        // a cell.
        EXPECT_EQ(a, -500) << c.what;
        EXPECT_EQ(b, -700) << c.what;
    }
}

} // namespace
