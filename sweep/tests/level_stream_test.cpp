/*
 * Feeds byte sequences to the decoder that turns a receiver's level stream into indexed points. A
 * LevelStreamRow fixes the grid, the detectors and the array size; each read is appended to a
 * buffer, and Decode takes whole points off its front and leaves what it cannot use yet. The
 * decoder carries its position, the last levels and the reason for ending from call to call, so
 * one decoder serves one range. The tests cover split reads, the end marker, the ways a range can
 * end, table-driven frequencies and random bytes, and finish with a real exchange over the
 * emulator link.
 */
#include "sweep/run/level_stream.h"

#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "core/testing/registered_window.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "sweep/checks/sweep_exchange.h"
#include "sweep/tests/test_bytes.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <initializer_list>
#include <ostream>
#include <vector>

namespace {

using sweep::DecodedPoint;
using sweep::LevelStreamDecoder;
using sweep::LevelStreamRow;
using sweep::NoLevel;
using sweep::RangeEnd;

using sweep::testing::Words;

/// 10 to 14 MHz in 1-MHz steps, Peak only, arrays of `pointCount`.
LevelStreamRow Ordinary(int32_t pointCount = 5) {
    LevelStreamRow row;
    row.startMHz = 10;
    row.stepMHz = 1;
    row.stopMHz = 14;
    row.selected[0] = true;
    row.pointCount = pointCount;
    return row;
}

/// The row with another stop.
LevelStreamRow StopAt(double stopMHz, LevelStreamRow row = Ordinary(8)) {
    row.stopMHz = stopMHz;
    return row;
}

/// The row of a receiver that marks over-range levels out of the level range (TQ60, TQ70).
LevelStreamRow Newer(LevelStreamRow row = Ordinary()) {
    row.overRangeMarks = true;
    return row;
}

/// A table row from 1.0 MHz in 0.1-MHz steps up to 2.0 MHz (11 grid points).
LevelStreamRow Table(std::initializer_list<double> freqs, int32_t pointCount = 11) {
    LevelStreamRow row = Ordinary(pointCount);
    row.startMHz = 1.0;
    row.stepMHz = 0.1;
    row.stopMHz = 2.0;
    row.stepFromTable = true;
    size_t i = 0;
    for (double f : freqs)
        row.table.Voci[i++].Frequenza = f;
    return row;
}

// The expected end and finished flag are those of the last read alone, while indexes and peaks are
// gathered over all reads. The bytes in left must still be in the buffer at the end, in their
// order.
struct StreamCase {
    const char* name;
    LevelStreamRow row;
    std::vector<QByteArray> reads;
    std::vector<int32_t> indexes;
    std::vector<int> peaks;
    bool finished;
    RangeEnd end;
    QByteArray left;
};

// GoogleTest finds this overload by its name and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const StreamCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelStreamCases : public ::testing::TestWithParam<StreamCase> {};

// Each read is appended to the buffer and decoded, as the pass's wait loop does.
TEST_P(LevelStreamCases, DecodesWholePointsAndEnds) {
    const StreamCase& c = GetParam();
    LevelStreamDecoder decoder(c.row);
    QByteArray buffer;
    std::vector<DecodedPoint> points;
    sweep::LevelStreamResult last;
    for (const QByteArray& read : c.reads) {
        buffer += read;
        // Overwriting the result also checks that an end persists: in the case with 7 as a second
        // read, PastStop arises in the first call and must be reported again by the second.
        last = decoder.Decode(buffer);
        points.insert(points.end(), last.points.begin(), last.points.end());
    }
    std::vector<int32_t> indexes;
    std::vector<int> peaks;
    for (const DecodedPoint& p : points) {
        indexes.push_back(p.index);
        // Slot 0 is the one detector these rows select, so its level is the whole point.
        peaks.push_back(p.levels[0]);
    }
    EXPECT_EQ(indexes, c.indexes);
    EXPECT_EQ(peaks, c.peaks);
    EXPECT_EQ(last.sweepFinished, c.finished);
    EXPECT_EQ(last.end, c.end);
    EXPECT_EQ(buffer, c.left);
}

// Seven bytes without any framing, each of which could also be level data. The decoder therefore
// has to hold back a possible start of it until more bytes decide.
const QByteArray Marker = QByteArrayLiteral("SFD_END");

// Words arrive low byte first: 0x10 then 0x27 is 10000. A trailing S is held back, and when 0x10
// follows, it becomes the level 0x1053. A point counts as inside up to half a step past the stop:
// with stop 13.4, the point at 14 is 0.6 steps past and refused, while 13.999999 lets it in. A
// table entry above the stop is still taken but is the last one. A point that ends the range stays
// in the buffer, except that the marker and what follows it are cut.
INSTANTIATE_TEST_SUITE_P(
    Streams, LevelStreamCases,
    ::testing::Values(StreamCase{"one_byte_short_then_completed",
                                 Ordinary(),
                                 {QByteArray("\x10", 1), QByteArray("\x27", 1)},
                                 {0},
                                 {10000},
                                 false,
                                 RangeEnd::None,
                                 {}},
                      StreamCase{"negative_word",
                                 Ordinary(),
                                 {QByteArray("\x80\xFF", 2)},
                                 {0},
                                 {-128},
                                 false,
                                 RangeEnd::None,
                                 {}},
                      StreamCase{
                          "split_inside_a_batch",
                          Ordinary(),
                          {Words({-5000, -4000}) + QByteArray("\x01", 1), QByteArray("\x02", 1)},
                          {0, 1, 2},
                          {-5000, -4000, 0x0201},
                          false,
                          RangeEnd::None,
                          {}},
                      StreamCase{"marker_mid_batch_drops_what_follows",
                                 Ordinary(),
                                 {Words({100, 200}) + Marker + Words({300, 400}) + "junk"},
                                 {0, 1},
                                 {100, 200},
                                 true,
                                 RangeEnd::None,
                                 {}},
                      StreamCase{"marker_split_across_reads",
                                 Ordinary(),
                                 {Words({100}) + "SFD_E", QByteArray("ND") + Words({7})},
                                 {0},
                                 {100},
                                 true,
                                 RangeEnd::None,
                                 {}},
                      StreamCase{"marker_start_that_is_data_after_all",
                                 Ordinary(),
                                 {Words({100}) + "S", QByteArray("\x10", 1)},
                                 {0, 1},
                                 {100, 0x1053},
                                 false,
                                 RangeEnd::None,
                                 {}},
                      StreamCase{"odd_byte_before_marker_is_no_point",
                                 Ordinary(),
                                 {Words({100}) + "\x01" + Marker},
                                 {0},
                                 {100},
                                 true,
                                 RangeEnd::None,
                                 QByteArray("\x01", 1)},
                      StreamCase{"more_points_than_the_arrays_hold",
                                 Ordinary(3),
                                 {Words({1, 2, 3, 4, 5})},
                                 {0, 1, 2},
                                 {1, 2, 3},
                                 false,
                                 RangeEnd::MorePoints,
                                 Words({4, 5})},
                      StreamCase{"a_point_past_the_stop_and_what_follows_are_not_taken",
                                 Ordinary(8),
                                 {Words({1, 2, 3, 4, 5, 6}), Words({7})},
                                 {0, 1, 2, 3, 4},
                                 {1, 2, 3, 4, 5},
                                 false,
                                 RangeEnd::PastStop,
                                 Words({6, 7})},
                      StreamCase{"the_last_point_a_rounding_past_the_stop_is_the_ranges",
                                 StopAt(13.999999),
                                 {Words({1, 2, 3, 4, 5}) + Marker},
                                 {0, 1, 2, 3, 4},
                                 {1, 2, 3, 4, 5},
                                 true,
                                 RangeEnd::None,
                                 {}},
                      StreamCase{"a_point_more_than_half_a_step_past_the_stop",
                                 StopAt(13.4),
                                 {Words({1, 2, 3, 4, 5})},
                                 {0, 1, 2, 3},
                                 {1, 2, 3, 4},
                                 false,
                                 RangeEnd::PastStop,
                                 Words({5})},
                      StreamCase{"the_lowest_and_highest_levels_and_no_value",
                                 Ordinary(),
                                 {Words({-16384, 16383, NoLevel})},
                                 {0, 1, 2},
                                 {-16384, 16383, NoLevel},
                                 false,
                                 RangeEnd::None,
                                 {}},
                      StreamCase{"a_level_above_what_a_receiver_reports",
                                 Ordinary(),
                                 {Words({100, 16384, 200})},
                                 {0},
                                 {100},
                                 false,
                                 RangeEnd::LevelOutOfRange,
                                 Words({16384, 200})},
                      StreamCase{"a_level_below_what_a_receiver_reports",
                                 Ordinary(),
                                 {Words({-16385})},
                                 {},
                                 {},
                                 false,
                                 RangeEnd::LevelOutOfRange,
                                 Words({-16385})},
                      StreamCase{"a_fault_before_the_marker_is_still_a_fault",
                                 Ordinary(),
                                 {Words({1, 27499, 2}) + Marker},
                                 {0},
                                 {1},
                                 true,
                                 RangeEnd::LevelOutOfRange,
                                 Words({27499, 2})},
                      StreamCase{"over_range_marks_of_the_newer_receivers_are_levels",
                                 Newer(),
                                 {Words({20000, -32768, 32767})},
                                 {0, 1, 2},
                                 {20000, -32768, 32767},
                                 false,
                                 RangeEnd::None,
                                 {}},
                      StreamCase{"table_grid_indexes",
                                 Table({1.0, 1.5, 2.0}),
                                 {Words({10, 15}), Words({20})},
                                 {0, 5, 10},
                                 {10, 15, 20},
                                 false,
                                 RangeEnd::None,
                                 {}},
                      StreamCase{"table_point_for_an_empty_entry",
                                 Table({1.0, 1.5}),
                                 {Words({10, 15, 99}) + Marker},
                                 {0, 5},
                                 {10, 15},
                                 true,
                                 RangeEnd::MorePoints,
                                 Words({99})},
                      StreamCase{"table_entry_above_the_stop_ends_the_range",
                                 Table({1.0, 2.5, 2.6}, 20),
                                 {Words({10, 25, 26})},
                                 {0, 15},
                                 {10, 25},
                                 false,
                                 RangeEnd::AboveStop,
                                 Words({26})},
                      StreamCase{"table_entry_off_the_grid",
                                 Table({1.0, 1.9, 2.0}, 5),
                                 {Words({10, 19})},
                                 {0},
                                 {10},
                                 false,
                                 RangeEnd::MorePoints,
                                 Words({19})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelStream, APointAfterTheTablesLastEntryIsOneTooMany) {
    LevelStreamRow row = Table({});
    // The fine step and the stop of 1.5 MHz keep the grid clear of other limits: the last entry
    // lies at 1.201 MHz and index 201, below the stop and inside 300 points. Only the length of
    // the table can end the range.
    row.stepMHz = 0.001;
    row.stopMHz = 1.5;
    row.pointCount = 300;
    // Entry i lies exactly on grid index i, so the index of a point equals the value sent for it.
    for (int i = 0; i < core::FreqTabMTRec::NumVoci; ++i)
        row.table.Voci[size_t(i)].Frequenza = 1.0 + 0.001 * i;
    LevelStreamDecoder decoder(row);
    QByteArray buffer;
    // Three points more than the table has entries. The values count up from 0, so the 202, 203
    // and 204 left in the buffer are the ones without an entry.
    for (int i = 0; i < core::FreqTabMTRec::NumVoci + 3; ++i)
        buffer += Words({i});
    const auto result = decoder.Decode(buffer);
    ASSERT_EQ(result.points.size(), size_t(core::FreqTabMTRec::NumVoci));
    EXPECT_EQ(result.points.back().index, core::FreqTabMTRec::NumVoci - 1);
    EXPECT_EQ(result.end, RangeEnd::MorePoints);
    EXPECT_EQ(buffer, Words({202, 203, 204}));
}

// Once ended, later bytes are never decoded into the range.
TEST(LevelStream, NothingDecodedAfterTheEnd) {
    // Arrays of one point: the first word is stored and the second ends the range, staying in the
    // buffer in front of the words added next.
    LevelStreamDecoder decoder(Ordinary(1));
    QByteArray buffer = Words({1, 2});
    EXPECT_EQ(decoder.Decode(buffer).end, RangeEnd::MorePoints);
    buffer += Words({3, 4});
    // The end is kept in the decoder, so a further call returns it again with no points, even
    // though whole words are waiting.
    const auto again = decoder.Decode(buffer);
    EXPECT_TRUE(again.points.empty());
    EXPECT_EQ(again.end, RangeEnd::MorePoints);

    // The marker ends a stream for good as well. This decoder still has room for four points, so
    // it is the marker and not the array size that keeps 5 and 6 out.
    LevelStreamDecoder finished(Ordinary());
    QByteArray tail = Words({1}) + Marker;
    EXPECT_TRUE(finished.Decode(tail).sweepFinished);
    tail = Words({5, 6});
    const auto later = finished.Decode(tail);
    EXPECT_TRUE(later.points.empty());
    EXPECT_TRUE(later.sweepFinished);
}

TEST(LevelStream, DetectorSubsetsGoToTheirIndexes) {
    struct Subset {
        std::vector<int> detectors;
        sweep::PointLevels expected;
    };
    // A point carries one word per selected detector in rising order, with no gap for the others.
    // For detectors 0 and 3 it is 4 bytes long: 111 goes to slot 0, 222 to slot 3, and the
    // remaining slots read NoLevel.
    const std::vector<Subset> subsets = {
        {{0, 3}, {111, NoLevel, NoLevel, 222, NoLevel, NoLevel}},
        {{5}, {NoLevel, NoLevel, NoLevel, NoLevel, NoLevel, 111}},
        {{0, 1, 2, 3, 4, 5}, {111, 222, 333, 444, 555, 666}},
        {{1, 2, 4}, {NoLevel, 111, 222, NoLevel, 333, NoLevel}},
    };
    for (const Subset& s : subsets) {
        LevelStreamRow row = Ordinary();
        // Ordinary has already selected slot 0, so the flags are emptied before the subset is set.
        row.selected = {};
        for (int k : s.detectors)
            row.selected[size_t(k)] = true;
        LevelStreamDecoder decoder(row);
        EXPECT_EQ(decoder.PointBytes(), 2 * int(s.detectors.size()));
        // Cut to exactly one point, so an empty buffer afterwards shows that PointBytes and the
        // bytes taken by Decode agree.
        QByteArray buffer = Words({111, 222, 333, 444, 555, 666}).left(decoder.PointBytes());
        const auto result = decoder.Decode(buffer);
        ASSERT_EQ(result.points.size(), 1u);
        EXPECT_EQ(result.points[0].levels, s.expected);
        EXPECT_TRUE(buffer.isEmpty());
    }
}

TEST(LevelStream, BlankedDetectorStoresNoLevel) {
    LevelStreamRow row = Ordinary();
    row.selected = {true, true, false, false, false, false};
    // A blanked detector still sends its word, so the point stays 4 bytes long and the word has to
    // be consumed. Skipping it would shift -2000 into slot 0 of the second point, where -1000
    // belongs.
    row.blanked[1] = true;
    LevelStreamDecoder decoder(row);
    QByteArray buffer = Words({-3000, -2000, -1000, 0});
    const auto result = decoder.Decode(buffer);
    ASSERT_EQ(result.points.size(), 2u);
    EXPECT_EQ(result.points[1].levels[0], -1000);
    EXPECT_EQ(result.points[1].levels[1], NoLevel);
    // The blanked level is also missing from the previous levels, so no segment can start from the
    // -2000 received for the first point.
    EXPECT_EQ(result.points[1].previous[1], NoLevel);
}

TEST(LevelStream, FrequenciesSegmentsAndSkippedGrid) {
    // The first point has nothing before it, hence no segment and no previous level. The second,
    // at 11 MHz, gets the segment from 10 to 11 and the -100 of the first.
    LevelStreamDecoder ordinary(Ordinary());
    QByteArray buffer = Words({-100, -200});
    auto result = ordinary.Decode(buffer);
    ASSERT_EQ(result.points.size(), 2u);
    EXPECT_TRUE(result.wholePoint);
    EXPECT_FALSE(result.points[0].hasSegment);
    EXPECT_EQ(result.points[0].previous[0], NoLevel);
    EXPECT_DOUBLE_EQ(result.points[1].freqMHz, 11.0);
    EXPECT_DOUBLE_EQ(result.points[1].segmentFromMHz, 10.0);
    EXPECT_DOUBLE_EQ(result.points[1].segmentToMHz, 11.0);
    EXPECT_EQ(result.points[1].previous[0], -100);
    // The next batch's first segment starts from the last point of the one before.
    buffer = Words({-300});
    // The earlier result has been replaced by now, so the -200 can come only from what the decoder
    // itself kept.
    result = ordinary.Decode(buffer);
    ASSERT_EQ(result.points.size(), 1u);
    EXPECT_EQ(result.points[0].previous[0], -200);

    LevelStreamDecoder table(Table({1.0, 1.5}));
    buffer = Words({10, 15});
    result = table.Decode(buffer);
    ASSERT_EQ(result.points.size(), 2u);
    EXPECT_EQ(result.points[0].firstUnwritten, 0);
    EXPECT_FALSE(result.points[0].hasSegment);
    // Index 0 was written last and this point has index 5, so 1 is the first grid point the table
    // jumped over. The range from firstUnwritten to index - 1, here 1 to 4, has received no level.
    EXPECT_EQ(result.points[1].firstUnwritten, 1);
    EXPECT_EQ(result.points[1].index, 5);
    EXPECT_DOUBLE_EQ(result.points[1].freqMHz, 1.5);
    EXPECT_DOUBLE_EQ(result.points[1].segmentFromMHz, 1.0);
    EXPECT_DOUBLE_EQ(result.points[1].segmentToMHz, 1.5);

    // One byte is half a word, so there are no points and wholePoint stays false.
    QByteArray none = QByteArray("\x01", 1);
    EXPECT_FALSE(LevelStreamDecoder(Ordinary()).Decode(none).wholePoint);
}

TEST(LevelStream, StreamRowTakesTheScanTableRow) {
    core::ScanTabRangeRec r;
    r.FreqStartRiga = 30;
    r.FreqStopRiga = 1000;
    r.FreqStepRiga = 0.05;
    r.StepDaTabella = 1;
    // The flags follow the same rule as the detector map: 1 selects, and the 2 in the last slot
    // does not.
    r.DetectorRiga = {1, 0, 0, 1, 0, 2};
    core::FreqTabMTRec table;
    table.Voci[0].Frequenza = 30;
    // (1000 - 30) / 0.05 is 19400 steps, hence 19401 points; the count is passed in and taken over
    // as it is.
    const LevelStreamRow row = sweep::StreamRowOf(r, table, 19401);
    EXPECT_TRUE(row.stepFromTable);
    EXPECT_EQ(row.selected, (std::array<bool, 6>{true, false, false, true, false, false}));
    EXPECT_EQ(row.pointCount, 19401);
    // With a table, the entry decides and the grid index is ignored: entry 0 gives 30 MHz, where
    // grid index 7 would give 30.35. Without a table the grid index counts: 30 + 20 * 0.05 = 31.
    EXPECT_DOUBLE_EQ(sweep::DeterminaFreqValFC(row, 0, 7), 30.0);
    LevelStreamRow plain = row;
    plain.stepFromTable = false;
    EXPECT_DOUBLE_EQ(sweep::DeterminaFreqValFC(plain, 0, 20), 31.0);
}

// Random bytes, with or without a marker somewhere, never yield a point outside the arrays.
TEST(LevelStream, GarbageStaysInsideTheArrays) {
    // The fixed seed makes every run use the same bytes, so a failing round can be repeated.
    QRandomGenerator random(62);
    for (int round = 0; round < 200; ++round) {
        // Odd rounds use a plain grid with arrays of 1 to 40 points, even rounds a table whose
        // last entry, 2.4 MHz, lies above the stop and maps to index 14, outside the 11 points.
        LevelStreamRow row =
            round % 2 ? Ordinary(1 + int(random.bounded(40))) : Table({1.0, 1.3, 1.7, 2.0, 2.4});
        row.selected = {};
        for (int k = 0; k < 6; ++k)
            row.selected[size_t(k)] = random.bounded(2) == 1;
        // At least one detector must be selected, or a point would have no bytes and could not use
        // up the buffer.
        row.selected[size_t(random.bounded(6))] = true;
        LevelStreamDecoder decoder(row);
        QByteArray buffer;
        // The highest index seen so far, kept across reads: indexes must rise strictly, so no
        // point is stored twice. Starting at -1 lets index 0 pass.
        int32_t next = -1;
        for (int read = 0; read < 8; ++read) {
            QByteArray chunk(int(random.bounded(60)), '\0');
            for (char& b : chunk)
                b = char(random.bounded(256));
            // About one read in ten carries a marker. The extra 1 in the bound allows a position
            // behind the last byte, and also an empty chunk.
            if (random.bounded(10) == 0)
                chunk.insert(int(random.bounded(chunk.size() + 1)), Marker);
            buffer += chunk;
            const auto result = decoder.Decode(buffer);
            for (const DecodedPoint& p : result.points) {
                ASSERT_GE(p.index, 0);
                ASSERT_LT(p.index, row.pointCount);
                ASSERT_GT(p.index, next);
                next = p.index;
            }
            // Once the range has ended the rest stays in the buffer, so the size limit below no
            // longer applies.
            if (result.end != RangeEnd::None)
                break;
            // Left undecoded: at most a partial point and a marker start; once the marker is
            // cut, at most a partial point.
            ASSERT_LT(buffer.size(), decoder.PointBytes() + (result.sweepFinished ? 0 : 6));
            if (result.sweepFinished)
                break;
        }
    }
}

// The bytes the acknowledgement leaves behind on the real link are the stream's first points.
TEST(LevelStreamOnTheLink, DataAfterTheAcknowledgementDecode) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    rxsim::testing::RxSimProcess sim;
    rxlink::testing::PreparaLinkReale(dir.path());
    ASSERT_TRUE(sim.start("VR41F")) << sim.errorString().toStdString();
    rxlink::testing::CollegaRxSimSuCOM1(sim);
    ASSERT_TRUE(rxlink::ApriPortaRx(false));
    core::testing::RegisteredWindow w;
    core::mainwin::Register(&w);
    core::g::IdentitaRxRec.VarianteF = core::True;
    // Both are shared with other tests of the exchange, so they start from a known state.
    sweep::ContaErroriSFD = 0;
    sweep::StepRxRiga = {};
    // The emulator adds five bytes behind its acknowledgement. ControllaImpostazioneSweep must
    // take its own block out of the buffer and leave these five for the decoder.
    ASSERT_EQ(sim.send("sweep data 5").toStdString(), "ok sweep data 5");

    QString command = QStringLiteral("#SSFD 150000;30000000;4000;PA;100;6;10;OFF;ON;0*");
    rxlink::ScriviComandoRx(command);
    QByteArray buffer;
    sweep::ParArraySweepRec par{0.15, 30, 0.004, {}, 0};
    ASSERT_EQ(sweep::ControllaImpostazioneSweep(buffer, &w, true, par), sweep::SweepAccettato);

    LevelStreamRow row = Ordinary(10);
    // Two detectors, as in the PA of the command, make a point 4 bytes long. The five bytes are
    // then one whole point and one byte over, enough for the decoder to judge a level.
    row.selected = {true, false, false, true, false, false};
    LevelStreamDecoder decoder(row);
    // The emulator's filler after the block, 0xA5A5, is no level a receiver reports: the
    // stream's first point is the fault, and its bytes stay where they came.
    const auto result = decoder.Decode(buffer);
    EXPECT_TRUE(result.points.empty());
    EXPECT_EQ(result.end, RangeEnd::LevelOutOfRange);
    EXPECT_EQ(buffer, QByteArray(5, char(0xA5)));

    // The port is closed while the emulator is still running, the reverse of the order in which
    // they were started.
    rxlink::ChiudiPortaRx();
    sim.stop();
    // VarianteF was set in a global, and a later test would otherwise meet an F-variant it did not
    // ask for.
    core::g::IdentitaRxRec = {};
}

} // namespace
