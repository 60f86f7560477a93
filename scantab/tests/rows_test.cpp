/*
 * Tests the row operations of the global ten-row scan table: defaults, emptying, deleting,
 * shifting and compacting, then the detector, FFT, step, band and hold time rules, and the text
 * boxes that normalise typed numbers. The fixture fills the table with rows that differ by their
 * number, so after an operation carries() tells which row's content arrived and keptInPlace()
 * tells whether the saved step and reserved words stayed behind. Tests that need a full table more
 * than once call SetUp() again by hand.
 */
#include "scantab/rows.h"

#include "core/globals.h"
#include "link/freq_limits.h"
#include "platform/testing/captured_warnings.h"
#include "scantab/tests/scan_tab_rows.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using core::ScanTabRangeRec;

// Returns a reference to the live record, so writes through it change what the tested functions
// see; a test that wants a snapshot has to copy it.
core::ScanTabRec& tab() {
    return core::g::ScanTabRec;
}

using scantab::testing::row;

/// A row whose every field tells which row it came from.
ScanTabRangeRec markedRow(int n) {
    ScanTabRangeRec r;
    r.PreselRiga = int16_t(n);
    r.PreampRiga = int16_t(n % 3);
    r.FreqStartRiga = 10.0 * n + 1;
    r.FreqStopRiga = 10.0 * n + 5;
    r.StepDaTabella = int16_t(n);
    r.StepAuto = int16_t(n + 1);
    r.FreqStepRiga = 0.001 * n;
    r.NomeTabFreqRiga = QStringLiteral("TAB%1").arg(n);
    r.MinAttRiga = int16_t(n);
    r.HoldTimeRiga = float(n * 100);
    r.MargineRiga = float(n);
    r.LineeRiga = {int16_t(n), 1, 0, int16_t(n)};
    r.SmartDetRiga = int16_t(n % 2);
    r.DetectorRiga = {1, int16_t(n % 2), 0, 1, 0, int16_t(n)};
    r.Riservato1 = QByteArray(202, char('a' + n));
    r.LimitOnRiga = 1;
    r.NomeLimitRiga = QStringLiteral("LIM%1").arg(n);
    r.PromptOnRiga = 1;
    r.TestoPromptRiga = QStringLiteral("Prompt %1").arg(n);
    r.IndiceRBWRiga = int16_t(n);
    r.NumPassiRiga = int16_t(n);
    r.PolarizzazioneRiga = {int16_t(n % 2), 1};
    r.HoldTimePeakRiga = float(n);
    r.Limit2OnRiga = 1;
    r.NomeLimit2Riga = QStringLiteral("LIMB%1").arg(n);
    r.StepAutoForzato = 0.5 * n;
    r.LinkRiga = int16_t(n % 3);
    r.Riservato2 = QByteArray(126, char('A' + n));
    r.Riservato3 = QByteArray(400, char('0' + n));
    return r;
}

/// What a row move keeps in place: the saved step and the reserved words.
bool keptInPlace(const ScanTabRangeRec& r, int n) {
    const ScanTabRangeRec m = markedRow(n);
    return r.StepAutoForzato == m.StepAutoForzato && r.Riservato1 == m.Riservato1 &&
           r.Riservato2 == m.Riservato2 && r.Riservato3 == m.Riservato3;
}

/// The moving fields of row `r` are those of marked row n.
bool carries(const ScanTabRangeRec& r, int n) {
    ScanTabRangeRec expected = markedRow(n);
    expected.StepAutoForzato = r.StepAutoForzato;
    expected.Riservato1 = r.Riservato1;
    expected.Riservato2 = r.Riservato2;
    expected.Riservato3 = r.Riservato3;
    return r == expected;
}

/// Every field of the emptied row: 0, empty texts (not "NONE").
void expectEmptied(const ScanTabRangeRec& r) {
    EXPECT_EQ(r.PreselRiga, 0);
    EXPECT_EQ(r.FreqStartRiga, 0);
    EXPECT_EQ(r.FreqStopRiga, 0);
    EXPECT_EQ(r.FreqStepRiga, 0);
    EXPECT_EQ(r.StepAuto, 0);
    EXPECT_TRUE(r.NomeTabFreqRiga.isEmpty());
    EXPECT_TRUE(r.NomeLimitRiga.isEmpty());
    EXPECT_TRUE(r.NomeLimit2Riga.isEmpty());
    EXPECT_TRUE(r.TestoPromptRiga.isEmpty());
    EXPECT_EQ(r.LineeRiga, (std::array<int16_t, 4>{}));
    EXPECT_EQ(r.DetectorRiga, (std::array<int16_t, 6>{}));
    EXPECT_EQ(r.PolarizzazioneRiga, (std::array<int16_t, 2>{}));
    EXPECT_EQ(r.IndiceRBWRiga, 0);
    EXPECT_EQ(r.NumPassiRiga, 0);
    EXPECT_EQ(r.MinAttRiga, 0);
    EXPECT_EQ(r.HoldTimeRiga, 0);
    EXPECT_EQ(r.HoldTimePeakRiga, 0);
    // Summed to check four flags in one line; a failure shows only the total, not which flag was
    // left on.
    EXPECT_EQ(r.LimitOnRiga + r.Limit2OnRiga + r.PromptOnRiga + r.LinkRiga, 0);
}

// Starts each test from ten marked, used rows and known table fields, so a test can tell both that
// something moved and that nothing else did.
class RowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        // A fixed ceiling for the hold time box tests. It lives in rxlink, apart from the core
        // globals, so TearDown() puts it back for tests that run later.
        rxlink::HoldTimeMaxScanTab = 30000;
        for (int n = 0; n < 10; ++n)
            row(n) = markedRow(n);
        tab().ModoWorstLine = 2;
        tab().NumWorstLine = 7;
        tab().NomeTabScan = QStringLiteral("Table");
    }
    void TearDown() override { rxlink::HoldTimeMaxScanTab = rxlink::HoldTimeMaxRicevitori; }

    /// A row measured with only the fields the step and FFT rules read.
    static ScanTabRangeRec fftRow(double start, double stop, float holdMs,
                                  std::array<int16_t, 6> det = {1, 0, 0, 0, 0, 0},
                                  int16_t smart = 0) {
        ScanTabRangeRec r;
        r.FreqStartRiga = start;
        r.FreqStopRiga = stop;
        r.HoldTimeRiga = holdMs;
        r.DetectorRiga = det;
        r.SmartDetRiga = smart;
        return r;
    }
};

// Codes 0 and 5 clear the lines, 2 and 4 set all four, 1, 6, 7 and 8 set the middle two, and the
// rest leave them alone. Code 3 also sets the first polarisation and code 5 clears the second.
// Codes 9 and -1 show that a code without a rule keeps what the row had.
TEST_F(RowsTest, DefaultRowFollowsTheAncillaryAndKeepsTheRangeFields) {
    struct Case {
        int16_t code;
        std::array<int16_t, 4> lines;
        std::array<int16_t, 2> antenna;
    };
    // Every row starts with lines 1, 0, 0, 1 and polarisations 0, 1.
    const Case cases[] = {
        {0, {0, 0, 0, 0}, {0, 1}}, {1, {0, 1, 1, 0}, {0, 1}},  {2, {1, 1, 1, 1}, {0, 1}},
        {3, {1, 0, 0, 1}, {1, 1}}, {4, {1, 1, 1, 1}, {0, 1}},  {5, {0, 0, 0, 0}, {0, 0}},
        {6, {0, 1, 1, 0}, {0, 1}}, {7, {0, 1, 1, 0}, {0, 1}},  {8, {0, 1, 1, 0}, {0, 1}},
        {9, {1, 0, 0, 1}, {0, 1}}, {-1, {1, 0, 0, 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        core::g::ParComuniRec.Accessorio = c.code;
        ScanTabRangeRec& r = row(4);
        r = markedRow(4);
        r.LineeRiga = {1, 0, 0, 1};
        r.PolarizzazioneRiga = {0, 1};
        scantab::DefaultRigaScanTab(4);
        EXPECT_EQ(r.LineeRiga, c.lines);
        EXPECT_EQ(r.PolarizzazioneRiga, c.antenna);
    }

    // Looks at the row as the last case, code -1, left it. These defaults do not depend on the
    // accessory, so one look after the loop is enough.
    const ScanTabRangeRec& r = row(4);
    const ScanTabRangeRec m = markedRow(4);
    EXPECT_EQ(r.PreselRiga, 1);
    EXPECT_EQ(r.PreampRiga, 0);
    EXPECT_EQ(r.StepDaTabella, 0);
    EXPECT_EQ(r.StepAuto, 1);
    // A default row carries the text NONE, an emptied row an empty text; code that compares names
    // has to expect both.
    EXPECT_EQ(r.NomeTabFreqRiga, "NONE");
    EXPECT_EQ(r.MinAttRiga, 1);
    EXPECT_EQ(r.DetectorRiga, (std::array<int16_t, 6>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.SmartDetRiga, 0);
    EXPECT_EQ(r.HoldTimeRiga + r.HoldTimePeakRiga + r.MargineRiga, 0);
    EXPECT_EQ(r.LimitOnRiga + r.Limit2OnRiga + r.PromptOnRiga + r.LinkRiga, 0);
    EXPECT_EQ(r.NomeLimitRiga, "NONE");
    EXPECT_EQ(r.NomeLimit2Riga, "NONE");
    EXPECT_TRUE(r.TestoPromptRiga.isEmpty());
    // Kept: the range, its step, bandwidth and step count, the saved step, the reserved words.
    EXPECT_EQ(r.FreqStartRiga, m.FreqStartRiga);
    EXPECT_EQ(r.FreqStopRiga, m.FreqStopRiga);
    EXPECT_EQ(r.FreqStepRiga, m.FreqStepRiga);
    EXPECT_EQ(r.IndiceRBWRiga, m.IndiceRBWRiga);
    EXPECT_EQ(r.NumPassiRiga, m.NumPassiRiga);
    EXPECT_TRUE(keptInPlace(r, 4));
    EXPECT_TRUE(carries(row(3), 3)) << "no other row is touched";
}

// Emptying works on the rows alone: the worst line settings and the table name survive, and so do
// each row's saved step and reserved words. Afterwards no row counts as used.
TEST_F(RowsTest, EmptyingTheTableClearsEveryRowAndKeepsTheTableFields) {
    scantab::AzzeraScanTab();
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n);
        expectEmptied(row(n));
        EXPECT_TRUE(keptInPlace(row(n), n));
    }
    EXPECT_EQ(tab().ModoWorstLine, 2);
    EXPECT_EQ(tab().NumWorstLine, 7);
    EXPECT_EQ(tab().NomeTabScan, "Table");
    EXPECT_EQ(scantab::ContaRigheUsate(), 0);
}

// Deleting row 4 leaves rows 0 to 3 alone, brings the content of 5 to 9 into 4 to 8 and empties
// row 9. First, middle and last are tried; for row 9 nothing moves and that row is simply emptied.
TEST_F(RowsTest, DeletingARowMovesTheRowsBelowUp) {
    struct Case {
        int16_t deleted;
    };
    for (const Case c : {Case{0}, Case{4}, Case{9}}) {
        SCOPED_TRACE(c.deleted);
        // Refills the table, since the previous case has already removed a row.
        SetUp();
        scantab::CancellaRigaScanTab(c.deleted);
        for (int n = 0; n < 9; ++n) {
            SCOPED_TRACE(n);
            EXPECT_TRUE(carries(row(n), n < c.deleted ? n : n + 1));
            EXPECT_TRUE(keptInPlace(row(n), n)) << "the saved step and reserved words stay";
        }
        expectEmptied(row(9));
        EXPECT_TRUE(keptInPlace(row(9), 9));
        EXPECT_EQ(tab().NumWorstLine, 7);
    }
}

// Shifting at 3 moves the content of rows 3 to 8 one place down and drops that of row 9. Row 3 is
// not cleared: it keeps its content, so rows 3 and 4 then carry the same one until the caller
// fills the opened row.
TEST_F(RowsTest, ShiftingForwardOpensARowAndLosesTheLast) {
    scantab::SpostaAvantiRecord(3);
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(carries(row(n), n <= 3 ? n : n - 1));
        EXPECT_TRUE(keptInPlace(row(n), n));
    }

    SetUp();
    scantab::SpostaAvantiRecord(9);
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(row(n), markedRow(n)) << "nothing moves for the last row";

    // Shifting and then deleting at the same place gives the table back, but for the lost row.
    SetUp();
    // After the shift rows 0 and 1 both carry row 0 and the old row 9 is gone. Deleting row 0
    // closes the gap again, so rows 0 to 8 match in full and row 9 is left out of the check.
    scantab::SpostaAvantiRecord(0);
    scantab::CancellaRigaScanTab(0);
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(row(n), markedRow(n));
}

// The return value says whether anything had to move: false for a full table, true for one with
// gaps, false again when repeated.
TEST_F(RowsTest, CompactingBringsTheUsedRowsTogetherAndLosesNothing) {
    EXPECT_FALSE(scantab::CompattaRigheUsate()) << "a full table stays as it is";

    // Clearing the start frequency alone makes a row unused, although its stop and all other
    // fields are still filled.
    for (int n : {0, 2, 3, 6, 8})
        row(n).FreqStartRiga = 0;
    // A copy taken before the move. Whole rows are compared with it, so here the saved step and
    // the reserved words travel with their row, unlike in deleting and shifting.
    const auto before = tab().RigheScanTab;
    EXPECT_EQ(scantab::ContaRigheUsate(), 5);
    EXPECT_TRUE(scantab::CompattaRigheUsate());

    const int usedOrder[] = {1, 4, 5, 7, 9};
    // Unused rows go behind the used ones in their old order instead of being emptied, so whatever
    // they still hold can be found again.
    const int unusedOrder[] = {0, 2, 3, 6, 8};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(row(i), before[size_t(usedOrder[i])]);
        EXPECT_EQ(row(i + 5), before[size_t(unusedOrder[i])]);
        EXPECT_TRUE(scantab::RigaUsata(int16_t(i)));
        EXPECT_FALSE(scantab::RigaUsata(int16_t(i + 5)));
    }
    EXPECT_FALSE(scantab::CompattaRigheUsate());
}

// A detector is counted only when its flag is exactly 1. The double smart detector needs the smart
// flag at exactly 1, Peak at 1, QPeak non-zero and a count of three. In {1, 2, 0, 1, 1, 0} the 2
// is not counted, but the other three make up the count and QPeak is non-zero, so it passes.
TEST_F(RowsTest, DetectorCountAndDoubleSmartDetector) {
    struct Case {
        std::array<int16_t, 6> det;
        int16_t smart;
        int16_t count;
        bool dsd;
    };
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0}, 1, 3, true},  {{1, 1, 0, 0, 0, 1}, 1, 3, true},
        {{1, 2, 0, 1, 1, 0}, 1, 3, true}, // QPeak need only be non-zero
        {{1, 1, 0, 0, 0, 0}, 1, 2, false}, {{1, 1, 1, 1, 0, 0}, 1, 4, false},
        {{1, 1, 1, 0, 0, 0}, 0, 3, false}, {{1, 1, 1, 0, 0, 0}, 2, 3, false},
        {{0, 1, 1, 1, 0, 0}, 1, 3, false}, {{1, 0, 1, 1, 0, 0}, 1, 3, false},
        {{2, 1, 1, 1, 0, 0}, 1, 3, false}, {{0, 0, 0, 0, 0, 0}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.det));
        row(2).DetectorRiga = c.det;
        row(2).SmartDetRiga = c.smart;
        EXPECT_EQ(scantab::ContaDetRigaScanTab(2), c.count);
        EXPECT_EQ(scantab::ControllaDSDRigaScanTab(2), c.dsd);
    }
}

// The row qualifies with bandwidth index 3, a stop of at most 0.15, a span of about 0.005 or more
// and a short hold time: 20 ms passes and 50 ms does not. Smart detector 1 lifts both the QPeak
// and the hold time condition, which is why 500 ms passes there. Each case but the accepted ones
// breaks a single condition.
TEST_F(RowsTest, FftRowTests) {
    struct Case {
        const char* what;
        ScanTabRangeRec r;
        int16_t rbw;
        bool fft;
    };
    const Case cases[] = {
        {"typical", fftRow(0.01, 0.15, 10), 3, true},
        {"stop limit inclusive", fftRow(0.009, 0.15, 20), 3, true},
        {"stop above", fftRow(0.01, 0.1501, 10), 3, false},
        {"span just enough", fftRow(0.145, 0.15, 10), 3, true},
        {"span too small", fftRow(0.146, 0.15, 10), 3, false},
        {"hold time 50 ms", fftRow(0.01, 0.15, 50), 3, false},
        {"other bandwidth", fftRow(0.01, 0.15, 10), 2, false},
        {"QPeak on", fftRow(0.01, 0.15, 10, {1, 1, 0, 0, 0, 0}), 3, false},
        {"flag 2 is not on", fftRow(0.01, 0.15, 10, {1, 2, 0, 0, 0, 0}), 3, true},
        {"smart detector, long hold", fftRow(0.01, 0.15, 500, {1, 1, 1, 0, 0, 0}, 1), 3, true},
        {"smart 2: detectors free, hold checked", fftRow(0.01, 0.15, 500, {1, 1, 0, 0, 0, 0}, 2), 3,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        row(5) = c.r;
        EXPECT_EQ(scantab::ControllaRigaFFT(c.rbw, 5), c.fft);
    }
}

// The step depends on the receiver model, the bandwidth index and, for index 3 on the base model,
// on the FFT rule: a hold time of 10 ms gives 0.00005, one of 50 ms gives 0.0001. An index without
// a step gives 0, so callers have to be ready for a zero step.
TEST_F(RowsTest, AutomaticStepByBandwidth) {
    struct Case {
        bool tq70;
        int16_t rbw;
        ScanTabRangeRec r;
        double step;
    };
    const ScanTabRangeRec normal = fftRow(30, 1000, 0);
    const Case cases[] = {
        {false, 0, normal, 0.25},
        {false, 1, normal, 0.1},
        {false, 2, normal, 0.005},
        {false, 3, normal, 0.0001},
        {false, 4, normal, 0},
        {false, 10, normal, 0.00025},
        {false, 11, normal, 0},
        {false, 14, normal, 0.000025},
        {false, 15, normal, 0.0000025},
        {false, 16, normal, 0},
        {false, 39, normal, 0},
        {false, -1, normal, 0},
        {false, 3, fftRow(0.01, 0.15, 10), 0.00005},
        {false, 3, fftRow(0.01, 0.15, 50), 0.0001},
        {true, 1, normal, 0.03},
        {true, 2, normal, 0.00225},
        {true, 0, normal, 0.25},
        {true, 39, normal, 0.0000025},
        {true, 4, normal, 0},
        {true, 3, fftRow(0.01, 0.15, 10), 0.00005}, // 200 Hz / 4: no FFT rule on the TQ
        {true, 40, normal, 0},
        {true, -1, normal, 0},
    };
    // Has to exist before the loop, as the warning for index 40 is raised inside it.
    platform::testing::CapturedWarnings warnings;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.tq70 ? "TQ70 " : "base ") << c.rbw);
        // The model flag is stored as -1 for yes, not as 1.
        core::g::IdentitaRxRec.ModelloTQ70 = c.tq70 ? -1 : 0;
        row(1) = c.r;
        EXPECT_DOUBLE_EQ(scantab::DetStepAutoRBW(c.rbw, 1), c.step);
    }
    EXPECT_TRUE(warnings.any({"DetStepAutoRBW", "40"}));
}

TEST_F(RowsTest, BandCodeOfTheCentre) {
    struct Case {
        double start, stop;
        int16_t code;
    };
    const Case cases[] = {
        {0, 0, 15},         {0.0005, 0.0015, 15}, {0, 0.0021, 14}, {0.009, 0.009, 14},
        {0.009, 0.0091, 3}, {0.15, 0.15, 3},      {0.15, 30, 2},   {30, 30, 2},
        {30, 1000, 1},      {1000, 1000, 1},      {1000, 1001, 0}, {-5, -1, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << "-" << c.stop);
        EXPECT_EQ(scantab::DetCodiceBandaFreq(c.start, c.stop), c.code);
    }
}

// With any of the three slow detectors ticked the default is 2000. The minimum is 1000 for QPeak
// alone and 1500 as soon as one of the averages is ticked, so the stricter demand wins in a mix.
// With none ticked both are 0.
TEST_F(RowsTest, HoldTimesOfTheSlowDetectors) {
    struct Case {
        int16_t qpeak, rmsAvg, cAvg, unticked;
        int16_t deflt, minimum;
    };
    const Case cases[] = {
        {1, 0, 0, 4, 2000, 1000}, {0, 1, 0, 4, 2000, 1500}, {0, 0, 1, 4, 2000, 1500},
        {1, 0, 1, 3, 2000, 1500}, {1, 1, 1, 2, 2000, 1500}, {0, 0, 0, 4, 0, 0},
        {0, 0, 0, 5, 0, 0},       {2, -1, 0, 5, 0, 0}, // only 1 is ticked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.qpeak << c.rmsAvg << c.cAvg);
        EXPECT_EQ(scantab::DetHoldTimeDefaultDet(c.qpeak, c.rmsAvg, c.cAvg, c.unticked), c.deflt);
        EXPECT_EQ(scantab::DetHoldTimeMinDet(c.qpeak, c.rmsAvg, c.cAvg, c.unticked), c.minimum);
    }
}

// The box drops the sign, turns a decimal comma into a point, reads as far as the text is a number
// and caps the result at the current maximum. Thus -250,5 becomes 250.5, 12abc becomes 12, and
// text without a leading number becomes 0.
TEST_F(RowsTest, HoldTimeBoxIsNormalisedInPlace) {
    struct Case {
        const char* typed;
        int32_t maximum;
        const char* shown;
    };
    const Case cases[] = {
        {"-250,5", 30000, "250.5"},
        {"999999", 30000, "30000"},
        {"12abc", 30000, "12"},
        {"", 30000, "0"},
        {"  0,25 ", 30000, "0.25"},
        {"1.5E3", 30000, "1500"},
        {"abc", 30000, "0"},
        {"-0", 30000, "0"},
        // Before any identification, as the load leaves it: the longest time of any receiver.
        {"45000", rxlink::HoldTimeMaxRicevitori, "45000"},
        {"999999", rxlink::HoldTimeMaxRicevitori, "120000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The ceiling is read from this global when the box is checked, so the same 999999 ends as
        // 30000 or as 120000.
        rxlink::HoldTimeMaxScanTab = c.maximum;
        QLineEdit box;
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        scantab::ControllaTBHoldTime(box);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown));
    }
}

TEST_F(RowsTest, HoldTimeBoxKeepsTheCaretAndShowsZeroOnAConversionError) {
    QLineEdit box;
    box.setText(QStringLiteral("1234,5"));
    box.setCursorPosition(2);
    scantab::ControllaTBHoldTime(box);
    EXPECT_EQ(box.text(), "1234.5");
    EXPECT_EQ(box.cursorPosition(), 2);

    // The sign goes first and the cap follows: 99999 is over the limit and becomes 30000. The text
    // shrinks from six characters to five, so a caret at 6 has to move to 5.
    box.setText(QStringLiteral("-99999"));
    box.setCursorPosition(6);
    scantab::ControllaTBHoldTime(box);
    EXPECT_EQ(box.text(), "30000");
    EXPECT_EQ(box.cursorPosition(), 5) << "the caret is clamped to the shorter text";

    // Too large for a double, so the conversion fails and the box shows 0 rather than the maximum.
    box.setText(QStringLiteral("1E400"));
    box.setCursorPosition(1);
    scantab::ControllaTBHoldTime(box);
    EXPECT_EQ(box.text(), "0");
}

// The ceiling is 49 and fractions are kept. An overflowing 1E400 ends at 49 here, while the hold
// time box turns the same text into 0.
TEST_F(RowsTest, StepCountBoxIsNormalisedInPlace) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"75", "49"}, {"2,5", "2.5"}, {"-3", "3"},
                          {"", "0"},    {"49", "49"},   {"1E400", "49"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit box;
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        box.setCursorPosition(1);
        scantab::ControllaTBNumStep(box);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown));
        // For the empty case the caret can only stand at 0, and it stays there although the box
        // then shows a 0.
        EXPECT_EQ(box.cursorPosition(), std::min<int>(1, int(strlen(c.typed))));
    }
}

// Valid rows are 0 to 9; the indexes just outside both ends and the largest int16_t are tried. The
// functions that change rows must do nothing, and those that answer must return false or 0.
TEST_F(RowsTest, RowIndexesOutsideTheTableChangeNothing) {
    platform::testing::CapturedWarnings warnings;
    // Here auto makes a copy of the whole record, not a reference, so the comparison at the end
    // covers every row and the table fields.
    const auto before = tab();
    for (int16_t bad : {int16_t(-1), int16_t(10), int16_t(32767)}) {
        SCOPED_TRACE(bad);
        scantab::DefaultRigaScanTab(bad);
        scantab::CancellaRigaScanTab(bad);
        scantab::SpostaAvantiRecord(bad);
        EXPECT_FALSE(scantab::RigaUsata(bad));
        EXPECT_EQ(scantab::ContaDetRigaScanTab(bad), 0);
        EXPECT_FALSE(scantab::ControllaDSDRigaScanTab(bad));
        EXPECT_FALSE(scantab::ControllaRigaFFT(3, bad));
        EXPECT_EQ(scantab::DetStepAutoRBW(1, bad), 0);
    }
    EXPECT_EQ(tab(), before);
    EXPECT_TRUE(warnings.any({"CancellaRigaScanTab", "10"}));
}

} // namespace
