/*
 * Checks how a band chosen in the list becomes rows of the scan table. CodiciRigheBanda turns a
 * list index into row codes, and ImpostaValDefault writes the row of one code into the global
 * table over the default values. The fixture fills the table with a row unlike any band, so a
 * value that was not written stands out. The tests of ImpostaValDefault work on core::g, which the
 * fixture resets before and after; the test of the list needs no fixture.
 */
#include "scantab/band_rows.h"

#include "core/globals.h"
#include "core/scan_tab_bands.h"
#include "scantab/rows.h"
#include "scantab/tests/scan_tab_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using core::ScanTabRangeRec;

using scantab::testing::row;

/// A row unlike any band: a wide span with slow detectors, so a step taken from it rather than
/// from the band's own values would show.
ScanTabRangeRec oldRow() {
    ScanTabRangeRec r;
    r.FreqStartRiga = 30;
    r.FreqStopRiga = 1000;
    r.IndiceRBWRiga = 5;
    r.FreqStepRiga = 7;
    r.StepAuto = 0;
    r.HoldTimeRiga = 500;
    r.HoldTimePeakRiga = 900;
    r.MinAttRiga = 4;
    r.DetectorRiga = {1, 1, 1, 0, 0, 0};
    r.SmartDetRiga = 1;
    r.NumPassiRiga = 7;
    r.StepAutoForzato = 0.5;
    r.NomeTabFreqRiga = QStringLiteral("OLD");
    return r;
}

class BandRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        for (auto& r : core::g::ScanTabRec.RigheScanTab)
            r = oldRow();
    }
    void TearDown() override { core::g::Reset(); }
};

struct BandRow {
    // A row code and not an index into the list: band 2 of the list is built from the codes 2 and
    // 1.
    int16_t code;
    double start;
    double stop;
    int16_t rbw;
    double step;
    // With 1 the step depends on the connected receiver, with 0 it is the fixed value given here.
    int16_t autoStep;
    // Written as float because the comparison is exact: 1.9 as a double is not equal to 1.9f.
    float holdTime;
    // Compared with HoldTimePeakRiga, which oldRow sets to 900, so a row that should have 0 shows
    // whether it was written.
    float holdTimeSD;
    int16_t minAtt;
};

// The steps are those of the base family: band A's row is swept by FFT (Peak only, no hold
// time, up to 0.15 MHz with the 200 Hz filter), which the old row would not be.
const BandRow everyCode[] = {
    {0, 0.009, 0.15, 3, 0.00005, 1, 0, 62, 1},
    {1, 0.15, 30, 2, 0.005, 1, 1.9f, 0, 1},
    {2, 0.009, 0.15, 3, 0.00005, 1, 0, 62, 1},
    {3, 30, 300, 1, 0.1, 1, 0.2f, 0, 1},
    {4, 300, 1000, 1, 0.1, 1, 0.2f, 0, 1},
    {5, 1000, 6000, 0, 0.25, 1, 0, 0.1f, 1},
    {6, 30, 1000, 1, 0.1, 1, 0.2f, 0, 1},
    {7, 300, 1000, 1, 0.1, 1, 0.2f, 0, 1},
    {8, 30, 1000, 1, 0.1, 1, 0.2f, 0, 1},
    {10, 0.00003, 0.001, 15, 0.0000025, 0, 323, 0, 1},
    {11, 0.00003, 0.001, 15, 0.0000025, 0, 323, 0, 1},
    {12, 0.001, 0.01, 14, 0.000025, 0, 29, 0, 1},
    {13, 0.001, 0.01, 14, 0.000025, 0, 29, 0, 1},
    {14, 0.01, 0.15, 13, 0.00025, 0, 4.5f, 0, 1},
    {15, 0.01, 0.15, 13, 0.00025, 0, 4.5f, 0, 1},
    {16, 0.15, 30, 12, 0.0025, 0, 0.9f, 0, 1},
    {17, 30, 1000, 6, 0.025, 0, 0.1f, 0, 1},
    {18, 30, 1000, 6, 0.025, 0, 0.1f, 0, 1},
    {19, 30, 1000, 6, 0.025, 0, 0.1f, 0, 1},
    {20, 1000, 3000, 0, 0.25, 0, 0.1f, 0, 1},
    {21, 1000, 6000, 0, 0.25, 0, 0.1f, 0, 1},
    {22, 6000, 18000, 0, 0.25, 0, 0.1f, 0, 1},
    {24, 0.02, 0.15, 3, 0.00022, 0, 100, 0, 0},
    {25, 0.15, 10, 2, 0.01, 0, 20, 0, 0},
};

TEST_F(BandRowsTest, EveryBandCodeBuildsItsRowOverTheDefaults) {
    for (const BandRow& e : everyCode) {
        SCOPED_TRACE(e.code);
        // Put back for each code, so that no value is left over from the code before.
        row(4) = oldRow();
        scantab::ImpostaValDefault(4, e.code);
        const ScanTabRangeRec& r = row(4);
        EXPECT_EQ(r.FreqStartRiga, e.start);
        EXPECT_EQ(r.FreqStopRiga, e.stop);
        EXPECT_EQ(r.IndiceRBWRiga, e.rbw);
        // Steps are compared with the small tolerance of EXPECT_DOUBLE_EQ, while the frequencies
        // must match exactly.
        EXPECT_DOUBLE_EQ(r.FreqStepRiga, e.step);
        EXPECT_EQ(r.StepAuto, e.autoStep);
        EXPECT_EQ(r.HoldTimeRiga, e.holdTime);
        EXPECT_EQ(r.HoldTimePeakRiga, e.holdTimeSD);
        EXPECT_EQ(r.MinAttRiga, e.minAtt);
        // The rest is the default row: Peak alone, no smart detector, no table, preselector on;
        // what the defaults keep stays.
        EXPECT_EQ(r.DetectorRiga, (std::array<int16_t, 6>{1, 0, 0, 0, 0, 0}));
        EXPECT_EQ(r.SmartDetRiga, 0);
        EXPECT_EQ(r.StepDaTabella, 0);
        EXPECT_EQ(r.NomeTabFreqRiga, QStringLiteral("NONE"));
        EXPECT_EQ(r.PreselRiga, 1);
        // This and the next value come from oldRow: neither the defaults nor the band touch them.
        EXPECT_EQ(r.NumPassiRiga, 7);
        EXPECT_EQ(r.StepAutoForzato, 0.5);
    }
}

TEST_F(BandRowsTest, SeparatorsAndUnknownCodesLeaveTheDefaultRow) {
    // The two separators, a negative code, the first code past the last band row and the largest
    // int16_t.
    for (int16_t code : {int16_t(9), int16_t(23), int16_t(-1), int16_t(26), int16_t(32767)}) {
        SCOPED_TRACE(code);
        row(2) = oldRow();
        scantab::DefaultRigaScanTab(2);
        // The expected row is made by the defaults from the same old row, so the fields they leave
        // alone agree on both sides.
        const ScanTabRangeRec defaults = row(2);
        row(2) = oldRow();
        scantab::ImpostaValDefault(2, code);
        EXPECT_EQ(row(2), defaults);
        // Still the start of the old row, so no band has written its frequencies.
        EXPECT_EQ(row(2).FreqStartRiga, 30);
    }
}

TEST_F(BandRowsTest, ARowOutsideTheTableChangesNothing) {
    const core::ScanTabRec before = core::g::ScanTabRec;
    // One below the first row, one past the last of the ten, and the lowest int16_t.
    for (int16_t r : {int16_t(-1), int16_t(10), int16_t(-32768)})
        scantab::ImpostaValDefault(r, 1);
    EXPECT_EQ(core::g::ScanTabRec, before);
}

TEST_F(BandRowsTest, AutomaticStepFollowsTheConnectedReceiver) {
    core::g::IdentitaRxRec.ModelloTQ70 = core::True;
    scantab::ImpostaValDefault(0, 1);
    // A quarter of 9 kHz on the newer receivers, 5 kHz on the base family.
    EXPECT_DOUBLE_EQ(row(0).FreqStepRiga, 0.00225);
    // Code 24 has a fixed step, so the receiver set above does not change it.
    scantab::ImpostaValDefault(1, 24);
    EXPECT_DOUBLE_EQ(row(1).FreqStepRiga, 0.00022);
}

TEST(BandRowsOfBands, EachBandListsItsRowsTopToBottom) {
    // The position is the band's index in the list. Band 7 gives the codes 7 and 5, that is 300 to
    // 1000 MHz and then 1000 to 6000 MHz; band 11 gives 11, 12, 14 and 16, which join without a
    // gap from 0.00003 to 30 MHz.
    const std::vector<std::vector<int16_t>> expected = {
        {0},      {1},          {2, 1}, {3},      {4},  {5},
        {6},      {7, 5},       {8, 5}, {},       {10}, {11, 12, 14, 16},
        {12},     {13, 14, 16}, {14},   {15, 16}, {16}, {17},
        {18, 20}, {19, 21},     {20},   {21},     {22}, {},
        {24, 25},
    };
    // The loop reads both tables with one index, so the test stops if their lengths differ.
    ASSERT_EQ(expected.size(), core::ScanTabBandTab.size());
    for (int16_t band = 0; band < int16_t(expected.size()); ++band) {
        SCOPED_TRACE(core::ScanTabBandTab[size_t(band)]);
        const auto codes = scantab::CodiciRigheBanda(band);
        EXPECT_EQ(std::vector<int16_t>(codes.begin(), codes.end()), expected[size_t(band)]);
        // A separator has no rows, so it does not count as a band of many rows either.
        EXPECT_EQ(scantab::BandaMultiRiga(band), expected[size_t(band)].size() > 1);
        EXPECT_EQ(scantab::SeparatoreBanda(band), band == 9 || band == 23);
    }
    // 25 is the first index past the list, although it is a valid row code: the second row of band
    // 24.
    for (int16_t outside : {int16_t(-1), int16_t(25), int16_t(1000)}) {
        EXPECT_TRUE(scantab::CodiciRigheBanda(outside).empty());
        EXPECT_FALSE(scantab::BandaMultiRiga(outside));
    }
}

} // namespace
