/*
 * Checks the receive buffer at byte level: appending received chunks, finding two-byte frame
 * markers in what is unread, and cutting bytes out again. Appending moves the write position and
 * flips lap flags at the wrap, and the marker search uses the read and write positions to tell new
 * bytes from old ones. Indexes into the array and the read and write positions count from 0, while
 * the positions returned by searches and taken by extraction count from 1. Some tests use the
 * global ring and must leave it as they found it.
 */
#include "link/ring_buffer.h"

#include "core/globals.h"
#include "link/tests/transport_fixture.h"

#include <gtest/gtest.h>

namespace rxlink {
namespace {

// Takes ints so that values such as 0xFE can be written without a narrowing error in the list.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// The values stay between 0 and 250 and repeat after 251 bytes, which does not divide the ring
// size, so data shifted by a lap or a few bytes does not match by chance. The seed gives chunks
// that can be told apart.
QByteArray Pattern(int n, int seed = 0) {
    QByteArray out(n, '\0');
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<char>((i * 7 + seed) % 251);
    return out;
}

/// A TQ ring whose write position is already at w (as after earlier traffic).
RingBufferRxRec TQRingAt(int32_t w) {
    RingBufferRxRec ring;
    // An empty append creates the array. The write position is set afterwards, because creation
    // starts it at 0.
    AccodaBufferCircolare(ring, {}, 0, true);
    ring.IndiceScritturaRx = w;
    return ring;
}

TEST(RingAppend, TQRingWrapsAndFlipsItsLapFlags) {
    struct Case {
        int32_t start;
        int32_t expectedWrite;
        QList<int32_t> positions;
    };
    // The ring has 131072 positions. From 131070, five bytes use the last two and then 0 to 2,
    // leaving the write position at 3. From 131067 they end exactly on the last position, which
    // already counts as a wrap: the write position is 0, not 131072.
    const Case cases[] = {{131070, 3, {131070, 131071, 0, 1, 2}},
                          {131067, 0, {131067, 131068, 131069, 131070, 131071}}};
    for (const Case& c : cases) {
        RingBufferRxRec ring = TQRingAt(c.start);
        const QByteArray chunk = Bytes({1, 2, 3, 4, 5});
        EXPECT_EQ(AccodaBufferCircolare(ring, chunk, 0, true), 0);
        ASSERT_EQ(ring.bytes.size(), DimArrayRingTQ);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(ring.bytes.at(c.positions[k]), chunk.at(k)) << c.start << " byte " << k;
        EXPECT_EQ(ring.IndiceScritturaRx, c.expectedWrite);
        EXPECT_EQ(ring.GiroScritturaRx, -1);
        EXPECT_EQ(ring.BufferGiratoRx, 1);
    }
}

TEST(RingAppend, NewTQRingStartsWithTheStreamHead) {
    RingBufferRxRec ring;
    const QByteArray head = Pattern(12, 1);
    const QByteArray chunk = Pattern(100, 2);
    // The head goes in before the first chunk, so 12 + 100 bytes leave the write position at 112.
    AccodaBufferCircolare(ring, chunk, 0, true, head);
    EXPECT_EQ(ring.bytes.left(12), head);
    EXPECT_EQ(ring.bytes.mid(12, 100), chunk);
    EXPECT_EQ(ring.IndiceScritturaRx, 112);
    EXPECT_EQ(ring.BufferGiratoRx, 0);
}

TEST(RingAppend, ChunkLongerThanTheRingKeepsItsLastLap) {
    RingBufferRxRec ring = TQRingAt(10);
    // Five bytes more than a lap. The last five overwrite the first five at 10 to 14, position 15
    // still holds byte 5 of the chunk, and the write position ends at 10 + 5 = 15.
    const QByteArray chunk = Pattern(DimRingRx + 5, 3);
    AccodaBufferCircolare(ring, chunk, 0, true);
    EXPECT_EQ(ring.bytes.at(10), chunk.at(DimRingRx));
    EXPECT_EQ(ring.bytes.at(14), chunk.at(DimRingRx + 4));
    EXPECT_EQ(ring.bytes.at(15), chunk.at(5));
    EXPECT_EQ(ring.IndiceScritturaRx, 15);
    EXPECT_EQ(ring.bytes.size(), DimArrayRingTQ);
}

TEST(RingAppend, OlderReceiversBufferGrowsFromTheSweepSize) {
    RingBufferRxRec ring;
    AccodaBufferCircolare(ring, Pattern(600), 1000, false);
    // The sweep size is taken as the highest index, so 1000 gives 1001 bytes.
    EXPECT_EQ(ring.bytes.size(), 1001);
    AccodaBufferCircolare(ring, Pattern(600, 9), 1000, false);
    // 600 + 600 bytes do not fit in 1001, so the array grows to exactly 1200, highest index 1199,
    // and keeps its contents.
    EXPECT_EQ(UBoundArrayByte(ring.bytes), 1199);
    EXPECT_EQ(ring.bytes.mid(600, 600), Pattern(600, 9));
    EXPECT_EQ(ring.IndiceScritturaRx, 1200);

    // Without a sweep size the buffer gets the size used for TQ receivers.
    RingBufferRxRec unknownSize;
    AccodaBufferCircolare(unknownSize, Pattern(10), 0, false);
    EXPECT_EQ(unknownSize.bytes.size(), DimArrayRingTQ);
}

TEST(RingAppend, OlderReceiversBufferStopsAtTheLargestSweep) {
    // A header that announces an absurd sweep cannot make the buffer huge...
    RingBufferRxRec ring;
    AccodaBufferCircolare(ring, Pattern(10), INT32_MAX, false);
    EXPECT_EQ(ring.bytes.size(), MaxDimBufferSweepRx);
    // ...nor can a flood: the excess is reported, the buffer stays, the bytes still land.
    ring.IndiceScritturaRx = 100;
    // Starting at 100, a flood as long as the whole buffer passes its end by 100 bytes, and that
    // is the excess returned.
    const QByteArray flood = Pattern(MaxDimBufferSweepRx, 4);
    EXPECT_EQ(AccodaBufferCircolare(ring, flood, 0, false), 100);
    EXPECT_EQ(ring.bytes.size(), MaxDimBufferSweepRx);
    EXPECT_EQ(ring.ByteEccedentiRx, 100);
    // The second flood starts at w, so its excess is w. ByteEccedentiRx adds up the excess over
    // the calls.
    const int32_t w = ring.IndiceScritturaRx;
    EXPECT_EQ(AccodaBufferCircolare(ring, flood, 0, false), w);
    EXPECT_EQ(ring.ByteEccedentiRx, 100 + w);
    // The last byte written is just before the write position, or at the end of the ring if that
    // position has wrapped to 0.
    EXPECT_EQ(
        ring.bytes.at(ring.IndiceScritturaRx == 0 ? DimRingRx - 1 : ring.IndiceScritturaRx - 1),
        flood.back());
}

TEST(RingAppend, PurgeEmptiesTheRingAndTheNextAppendRecreatesIt) {
    RingBufferRx = TQRingAt(500);
    RingBufferRx.IndiceLetturaRx = 7;
    RingBufferRx.BufferGiratoRx = 1;
    AzzeraRingBufferRx();
    EXPECT_TRUE(RingBufferRx.bytes.isEmpty());
    EXPECT_EQ(RingBufferRx.IndiceScritturaRx, 0);
    EXPECT_EQ(RingBufferRx.IndiceLetturaRx, 0);
    EXPECT_EQ(RingBufferRx.BufferGiratoRx, 0);
    // This overload takes neither ring nor family: it uses the global ring and finds the family
    // from the identity.
    core::g::IdentitaRxRec.ModelloTQ70 = core::True;
    // Two head bytes and one data byte put the write position at 3, which shows that a purged ring
    // is created anew, head included.
    ByteInizialiStreamRx = Bytes({9, 9});
    AccodaBufferCircolare(Bytes({1}), 0);
    EXPECT_EQ(RingBufferRx.bytes.size(), DimArrayRingTQ);
    EXPECT_EQ(RingBufferRx.IndiceScritturaRx, 3);
    // No fixture cleans up here, so the globals are put back by hand.
    ByteInizialiStreamRx.clear();
    core::g::Reset();
    AzzeraRingBufferRx();
}

// A frame opens with FE 3F and closes with FD 3F, so it is four bytes longer than its payload.
QByteArray Frame(const QByteArray& payload) {
    return Bytes({0xFE, 0x3F}) + payload + Bytes({0xFD, 0x3F});
}

// One stream and the marker to look for. The second byte is 0x3F in each case.
struct SyncCase {
    const char* name;
    QList<QByteArray> chunks; ///< appended in order to a new TQ ring
    uint8_t b1;
    // 1 searches forward from the read position, -1 backward from the newest byte.
    int16_t direction;
    // Position of the first marker byte counted from 1, or -1 if there is none.
    int32_t expected;
};

TEST(FindMarker, TableOfStreams) {
    const QByteArray payload = Pattern(20, 5).replace('\xFE', 'x').replace('\xFD', 'y');
    // A frame here is 24 bytes long, so its end marker is at 23 and the second frame starts at 25.
    // A start byte without its partner does not stop the search: in FE FE 3F the marker is at 2. A
    // marker cut by the end of a read is not reported until the next chunk completes it.
    const SyncCase cases[] = {
        {"frame at the start", {Frame(payload)}, 0xFE, 1, 1},
        {"leading garbage", {QByteArray("xyz") + Frame(payload)}, 0xFE, 1, 4},
        {"start byte not followed by its second byte",
         {Bytes({1, 0xFE, 0x3E, 2}) + Frame(payload)},
         0xFE,
         1,
         5},
        {"doubled start byte", {Bytes({0xFE, 0xFE, 0x3F})}, 0xFE, 1, 2},
        {"marker split across reads, first half", {Bytes({'a', 'b', 0xFE})}, 0xFE, 1, -1},
        {"marker split across reads, both halves",
         {Bytes({'a', 'b', 0xFE}), Bytes({0x3F, 1})},
         0xFE,
         1,
         3},
        {"end marker of the first frame", {Frame(payload) + Frame(payload)}, 0xFD, 1, 23},
        {"frame whose end has not arrived", {Bytes({0xFE, 0x3F}) + payload}, 0xFD, 1, -1},
        {"end marker split, first half",
         {Bytes({0xFE, 0x3F}) + payload + Bytes({0xFD})},
         0xFD,
         1,
         -1},
        {"backward: the latest start",
         {Frame(payload) + Frame(payload) + Bytes({1, 2})},
         0xFE,
         -1,
         25},
        {"backward over garbage only", {QByteArray("garbage")}, 0xFE, -1, -1},
    };
    for (const SyncCase& c : cases) {
        RingBufferRxRec ring;
        for (const QByteArray& chunk : c.chunks)
            AccodaBufferCircolare(ring, chunk, 0, true);
        EXPECT_EQ(FindMarker(ring.bytes, ring.IndiceLetturaRx, ring.IndiceScritturaRx, c.b1, 0x3F,
                             c.direction),
                  c.expected)
            << c.name;
    }
}

TEST(FindMarker, MarkerAcrossTheWrapIsAtTheLastPosition) {
    // The first marker byte falls on the last cell and its partner on cell 0.
    RingBufferRxRec ring = TQRingAt(DimRingRx - 1);
    // The read position must lie behind the marker, otherwise the marker would count as already
    // read.
    ring.IndiceLetturaRx = DimRingRx - 100;
    AccodaBufferCircolare(ring, Bytes({0xFE, 0x3F, 7, 8}), 0, true);
    ASSERT_EQ(ring.IndiceScritturaRx, 3);
    const int32_t pos =
        FindMarker(ring.bytes, ring.IndiceLetturaRx, ring.IndiceScritturaRx, 0xFE, 0x3F, 1);
    EXPECT_EQ(pos, DimRingRx);
    EXPECT_EQ(FindMarker(ring.bytes, ring.IndiceLetturaRx, ring.IndiceScritturaRx, 0xFE, 0x3F, -1),
              DimRingRx);
    // Readers address the frame modulo the ring size.
    EXPECT_EQ(EstraiDaRingRx(ring.bytes, pos, 4), Bytes({0xFE, 0x3F, 7, 8}));
}

TEST(FindMarker, WrappedWriterSearchesFromReadThroughTheWrap) {
    RingBufferRxRec ring = TQRingAt(0);
    // A stale marker between the write and the read position is old data: never found.
    ring.bytes[60] = '\xFE';
    ring.bytes[61] = '\x3F';
    ring.bytes[20] = '\xFE';
    ring.bytes[21] = '\x3F';
    // With read at 100 and write at 50, the unread bytes run from 100 to the end and then from 0
    // to 49. The marker at index 20 is found as 21, and the one at 60 is outside.
    EXPECT_EQ(FindMarker(ring.bytes, 100, 50, 0xFE, 0x3F, 1), 21);
    EXPECT_EQ(FindMarker(ring.bytes, 100, 50, 0xFE, 0x3F, -1), 21);
    // This one is also unread and comes before the wrap, so the forward search meets it first.
    ring.bytes[200] = '\xFE';
    ring.bytes[201] = '\x3F';
    EXPECT_EQ(FindMarker(ring.bytes, 100, 50, 0xFE, 0x3F, 1), 201);
    // Equal positions: the ring is full, every byte counts.
    EXPECT_EQ(FindMarker(ring.bytes, 70, 70, 0xFE, 0x3F, 1), 201);
    // Backward from 70 the first marker is the one at index 60, which is now part of the unread
    // data.
    EXPECT_EQ(FindMarker(ring.bytes, 70, 70, 0xFE, 0x3F, -1), 61);
}

TEST(FindMarker, SecondByteMustHaveArrived) {
    // The write position holds a 0x3F from the ring's previous lap: the last byte received is
    // a start byte whose partner is still on the wire.
    RingBufferRxRec ring = TQRingAt(0);
    AccodaBufferCircolare(ring, Bytes({1, 2, 0xFE}), 0, true);
    ring.bytes[3] = '\x3F';
    EXPECT_EQ(FindMarker(ring.bytes, 0, ring.IndiceScritturaRx, 0xFE, 0x3F, 1), -1);
    EXPECT_EQ(FindMarker(ring.bytes, 0, ring.IndiceScritturaRx, 0xFE, 0x3F, -1), -1);
}

TEST(FindMarker, ShortArraysAndTheirLastByte) {
    EXPECT_EQ(FindMarker({}, 0, 10, 0xFE, 0x3F, 1), -1);
    // The write position, 1100, is past the end of this array, so the array length must limit the
    // search. A marker on the last two bytes is still found, at 1000.
    QByteArray older(1001, '\0');
    older[999] = '\xFE';
    older[1000] = '\x3F';
    EXPECT_EQ(FindMarker(older, 0, 1100, 0xFE, 0x3F, 1), 1000);
    // A first byte at the array's last index has no partner to read.
    older[999] = 0;
    older[1000] = '\xFE';
    EXPECT_EQ(FindMarker(older, 0, 1100, 0xFE, 0x3F, 1), -1);
}

class SincronizzaFrame : public testing::TransportFixture {};

TEST_F(SincronizzaFrame, ReaderThatCaughtUpFindsNoOldFrame) {
    AccodaBufferCircolare(RingBufferRx, Frame("x"), 0, true);
    RingBufferRx.IndiceLetturaRx = RingBufferRx.IndiceScritturaRx; // everything read
    // Read and write are equal with equal lap flags, so the ring is empty and the old frame stays
    // hidden. FindMarker alone would take equal positions as full, as tested above, so this
    // wrapper has to tell the two apart.
    EXPECT_EQ(SincronizzaFrameRx(RingBufferRx.bytes, 0xFE, 0x3F, 1), -1);
    EXPECT_EQ(SincronizzaFrameRx(RingBufferRx.bytes, 0xFE, 0x3F, -1), -1);
    // The writer a lap ahead at the same position: the whole ring is unread.
    RingBufferRx.GiroScritturaRx = -1;
    EXPECT_EQ(SincronizzaFrameRx(RingBufferRx.bytes, 0xFE, 0x3F, 1), 1);
    TracciaSincFE.clear();
}

TEST_F(SincronizzaFrame, TracesAndLogsTheMarkerFound) {
    // The test turns on both the switch and the flag before expecting a log line.
    switches(QStringLiteral("/LOGRISPOSTE"));
    LogRicezioneAttivo = core::True;
    TracciaSincFE.clear();
    AccodaBufferCircolare(RingBufferRx, QByteArray("ab") + Frame("x"), 0, true);
    // Two bytes precede the frame, so the marker is at 3. The whole stream is 2 + 5 = 7 bytes, the
    // write index seen in the log.
    EXPECT_EQ(SincronizzaFrameRx(RingBufferRx.bytes, 0xFE, 0x3F, 1), 3);
    EXPECT_GT(TempoSincRx, 1.0f);
    EXPECT_TRUE(TracciaSincFE.isEmpty());
    EXPECT_EQ(fileBytes(QStringLiteral("LOGRISP.TXT")),
              QByteArray("\t\t*\r\n\t\tSINC_______________: FE3F   ID R:0  ID W: 7\r\n"));

    // Not found: the trace grows and nothing is logged.
    EXPECT_EQ(SincronizzaFrameRx(RingBufferRx.bytes, 0xFD, 0x3E, 1), -1);
    // The first marker byte selects the trace: a failed search for FD adds a "+" here.
    EXPECT_EQ(TracciaSincFD, QStringLiteral("+"));
    TracciaSincFD.clear();
}

TEST(RingHelpers, ExtractAcrossTheWrap) {
    RingBufferRxRec ring = TQRingAt(DimRingRx - 2);
    AccodaBufferCircolare(ring, Bytes({1, 2, 3, 4}), 0, true);
    // Position DimRingRx - 1 is index DimRingRx - 2, where the write began, so the four bytes come
    // back in order across the wrap.
    EXPECT_EQ(EstraiDaRingRx(ring.bytes, DimRingRx - 1, 4), Bytes({1, 2, 3, 4}));
    // Positions beyond the ring are reduced to it: 2 * DimRingRx is the last cell, which holds 2,
    // followed by 3 in cell 0.
    EXPECT_EQ(EstraiDaRingRx(ring.bytes, 2 * DimRingRx, 2), Bytes({2, 3}));
    EXPECT_TRUE(EstraiDaRingRx({}, 1, 4).isEmpty());
}

TEST(ByteHelpers, SearchCutJoinAndConvert) {
    // Results count from 1, and 0 means not found. A match that breaks off, AB followed by X, does
    // not count.
    EXPECT_EQ(TrovaSequenza("AABX", QStringLiteral("ABB")), 0);
    EXPECT_EQ(TrovaSequenza("OK\r\n", QStringLiteral("\r\n")), 3);
    EXPECT_EQ(TrovaSequenza({}, QStringLiteral("OK")), 0);
    EXPECT_EQ(TrovaSequenza("XOK", QStringLiteral("OK")), 2);
    EXPECT_EQ(TrovaSequenzaDa(2, "OK\r\nOK\r\n", QStringLiteral("\r\n")), 3);
    // The search starts after the given position: from 3, the match at 3 is passed over and the
    // one at 7 is returned.
    EXPECT_EQ(TrovaSequenzaDa(3, "OK\r\nOK\r\n", QStringLiteral("\r\n")), 7);
    EXPECT_EQ(TrovaSequenzaDa(8, "OK\r\nOK\r\n", QStringLiteral("\r\n")), 0);

    EXPECT_EQ(UBoundArrayByte({}), -1);
    EXPECT_EQ(UBoundArrayByte("abc"), 2);
    // The first argument is the highest index, so 9 means ten bytes. From position 10 one byte is
    // left, and a position past the end still gives 1.
    EXPECT_EQ(ContaByteDaPos(9, 11), 1);
    EXPECT_EQ(ContaByteDaPos(9, 1), 10);
    EXPECT_EQ(ContaByteDaPos(9, 10), 1);

    EXPECT_EQ(EstraiSubArray("abcdef", 2, 3), QByteArray("bcd"));
    EXPECT_TRUE(EstraiSubArray("abc", 4, 1).isEmpty());
    EXPECT_TRUE(EstraiSubArray("abc", 1, 0).isEmpty());
    EXPECT_TRUE(EstraiSubArray({}, 1, 1).isEmpty());
    EXPECT_EQ(EstraiPrimiByte("abc", 2), QByteArray("ab"));
    EXPECT_TRUE(EstraiPrimiByte("abc", 0).isEmpty());
    EXPECT_EQ(platform::ConcatenaByte("ab", {}), QByteArray("ab"));
    EXPECT_EQ(platform::ConcatenaByte({}, "cd"), QByteArray("cd"));
    EXPECT_EQ(platform::ConcatenaByte("ab", "cd"), QByteArray("abcd"));

    // All 256 byte values must survive the trip to text and back, including 0 and those above 127.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = ByteInStringa(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(platform::StringaInByte(text), all);
    EXPECT_EQ(ByteInStringa({}), QString());
}

TEST(ByteHelpers, SweepBufferSize) {
    // Four bytes per step: (1000 - 30) / 0.1 = 9700 steps, or 38800 bytes. A step of zero or a
    // result too large for 32 bits gives 0.
    EXPECT_EQ(CalcolaDimBufferSweep(30, 1000, 0.1), 38800);
    EXPECT_EQ(CalcolaDimBufferSweep(30, 1000, 0.0), 0);
    EXPECT_EQ(CalcolaDimBufferSweep(0, 1e9f, 1e-6), 0); // beyond 32 bits
    EXPECT_EQ(CalcolaDimBufferSweep(0, 1, 8), 0);       // 0.5 rounds to even
    EXPECT_EQ(CalcolaDimBufferSweep(0, 3, 8), 2);       // 1.5 rounds to even
}

} // namespace
} // namespace rxlink
