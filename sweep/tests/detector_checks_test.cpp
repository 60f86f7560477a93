/*
 * Runs the detector and hold-time checks of the sweep table on rows set up by hand and compares
 * verdicts, marked cells, corrected values and message boxes with the expected ones. A fixture
 * test fills the global rows through setRow or setFFTRow, queues any dialog answers, and only then
 * calls the check, since the check asks for them while it runs. Rows, receiver data and thresholds
 * are global, so SetUp resets them, and the looped fixture tests call it again for each case. Rows
 * count from 0 but grid lines from 1, so row(1) is judged through marked(2, ...).
 */
#include "sweep/checks/detector_checks.h"

#include "core/globals.h"
#include "core/startup.h"
#include "link/status_queries.h"
#include "platform/testing/fake_dialogs.h"
#include "sweep/tests/check_fixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using core::False;
using core::True;
using platform::MsgIcon;
using platform::MsgResult;
using platform::testing::fakeDialogs;
using sweep::testing::row;

/// A used row with the given detectors (Peak, QPeak, Rms, Avg, Rms-Avg, C-Avg).
void setRow(int r, double start, double stop, std::array<int16_t, 6> det, int16_t smart = 0) {
    // Hold times are not touched here; a test that depends on one sets it itself.
    row(r).FreqStartRiga = start;
    row(r).FreqStopRiga = stop;
    row(r).DetectorRiga = det;
    row(r).SmartDetRiga = smart;
}

/// A smart-detector row swept by FFT (200 Hz-C up to 150 kHz); `doppio` adds QPeak and Avg.
void setFFTRow(int r, bool doppio, float holdPeak) {
    // Successive rows start at 0.009, 0.019 and so on but share the stop of 0.15, so each row
    // still ends at the FFT limit of 150 kHz.
    setRow(r, 0.009 + r * 0.01, 0.15,
           doppio ? std::array<int16_t, 6>{1, 1, 0, 1, 0, 0}
                  : std::array<int16_t, 6>{1, 0, 0, 1, 0, 0},
           1);
    row(r).IndiceRBWRiga = 3;
    row(r).HoldTimePeakRiga = holdPeak;
}

class DetectorChecksTest : public sweep::testing::CheckGridTest {
protected:
    void SetUp() override {
        // The reset has to come first, because the lines below write into the globals it clears.
        core::g::Reset();
        core::InizializzaCostanti(QDir::tempPath());
        openGrid();
        // The cell is parked away from the columns the checks mark (4, 5 and 11), so
        // expectCurrentCellKept can tell when a check moved it and did not move it back.
        setCurrentCell(3, 7);
        rxlink::DisponibileRmsAvg = True;
        // The thresholds are restored for every test because the firmware test overwrites entry 4.
        core::g::SoglieFWTab = core::SoglieFWDefault;
    }
};

TEST_F(DetectorChecksTest, RmsAvgIsRefusedWhereTheReceiverLacksItAlsoAmongThePrescanDetectors) {
    struct Case {
        int16_t disponibile;
        int16_t ancillary;
        int16_t rmsAvgRiga1;
        int16_t rmsAvgPrescan;
        bool verdict;
        bool markDetector;
        bool markAncillary;
    };
    const Case cases[] = {
        {True, 0, 1, 1, true, false, false},  {False, 0, 0, 1, true, false, false},
        {False, 0, 1, 0, false, true, false}, {False, 5, 1, 0, false, true, false},
        {False, 5, 0, 1, false, false, true}, {False, 5, 0, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "available " << c.disponibile << " ancillary " << c.ancillary << " row "
                     << c.rmsAvgRiga1 << " prescan " << c.rmsAvgPrescan);
        SetUp();
        rxlink::DisponibileRmsAvg = c.disponibile;
        core::g::ParComuniRec.Accessorio = c.ancillary;
        core::g::ParComuniRec.DetectorPrescan = {1, 0, 0, 0, c.rmsAvgPrescan, 0};
        // 700 differs from the 1000 given to row 0 below, so a prescan hold time left behind in
        // row 0 would show in the comparison after the check.
        core::g::ParComuniRec.HoldTimeMT = 700;
        setRow(0, 0.15, 30, {1, 1, 0, 0, 0, 0});
        row(0).HoldTimeRiga = 1000;
        setRow(1, 30, 200, {1, 0, 0, 0, c.rmsAvgRiga1, 0});
        if (!c.verdict)
            fakeDialogs().expectMsgBox("Rms-Avg Detector not available", MsgResult::OK);

        EXPECT_EQ(sweep::ControllaDetRMSAVGScanTab(grid), c.verdict);
        EXPECT_EQ(marked(2, 4), c.markDetector);
        EXPECT_EQ(marked(1, 11), c.markAncillary);
        // Row 0 keeps its own detectors after the prescan set was judged in its place.
        EXPECT_EQ(row(0).DetectorRiga, (std::array<int16_t, 6>{1, 1, 0, 0, 0, 0}));
        EXPECT_EQ(row(0).HoldTimeRiga, 1000);
        expectCurrentCellKept();
        fakeDialogs().verifyAllConsumed();
        if (!c.verdict) {
            EXPECT_EQ(fakeDialogs().calls().at(0).icon, MsgIcon::Exclamation);
        }
    }
}

TEST_F(DetectorChecksTest, DoubleSmartDetectorNeedsTheFirmwareThreshold) {
    struct Case {
        float release;
        float soglia;
        bool refused;
    };
    // The threshold itself is accepted: 2.12 against 2.13 is refused, 2.13 against 2.13 passes. A
    // threshold of 0 lets release 1.0 through.
    for (const Case c :
         {Case{2.12f, 2.13f, true}, Case{2.13f, 2.13f, false}, Case{1.0f, 0.0f, false}}) {
        SCOPED_TRACE(c.release);
        SetUp();
        core::g::SoglieFWTab[4] = c.soglia;
        // Row 0 combines QPeak with Peak and Avg and is therefore a double smart detector. Row 1
        // lacks QPeak, so its cell must stay unmarked even when row 0 is refused.
        setRow(0, 30, 200, {1, 1, 0, 1, 0, 0}, 1);
        setRow(1, 200, 1000, {1, 0, 0, 1, 0, 0}, 1);
        if (c.refused)
            fakeDialogs().expectMsgBox("Double Smart Detector only available for FW >= 2.13",
                                       MsgResult::OK);
        // Starting from True shows that a refusal writes False; the hold-time and FFT tests start
        // from False to show the opposite.
        int16_t ok = True;
        float release = c.release;
        sweep::ControllaFWPerDSD(release, ok, grid);
        EXPECT_EQ(ok, c.refused ? False : True);
        EXPECT_EQ(marked(1, 4), c.refused);
        EXPECT_FALSE(marked(2, 4));
        expectCurrentCellKept();
        fakeDialogs().verifyAllConsumed();
    }
}

TEST_F(DetectorChecksTest, FFTDoubleSmartDetectorIsAskedOnceAndOnlyTheFirstRowCorrected) {
    // Both rows break the rule with 20 ms, yet a single answer is queued: after Yes row 0 goes to
    // 50 and row 1 keeps its 20.
    setFFTRow(0, true, 20);
    setFFTRow(1, true, 20);
    fakeDialogs().expectMsgBox("Double Smart Detector cannot be done by FFT\r"
                               "                   Will be set to 50 [ms]\r"
                               "                   Press yes to continue",
                               MsgResult::Yes);
    int16_t ok = False;
    sweep::ControllaFFTSD(ok);
    EXPECT_EQ(ok, True);
    EXPECT_EQ(row(0).HoldTimePeakRiga, 50);
    EXPECT_EQ(row(1).HoldTimePeakRiga, 20);

    fakeDialogs().verifyAllConsumed();
    // Row 0 goes back to 20 because the first answer raised it to 50. Answering No must leave the
    // value alone and stop the sweep through ok.
    setFFTRow(0, true, 20);
    fakeDialogs().expectMsgBox("Double Smart Detector cannot be done by FFT", MsgResult::No);
    sweep::ControllaFFTSD(ok);
    EXPECT_EQ(ok, False);
    EXPECT_EQ(row(0).HoldTimePeakRiga, 20);
}

TEST_F(DetectorChecksTest, FFTSingleSmartDetectorIsAskedFromFiftyMillisecondsOn) {
    struct Case {
        float hold;
        std::optional<MsgResult> answer;
        float after;
    };
    // The limit is inclusive: 50 ms brings up the question, 49.9 ms does not. Yes sets the hold
    // time to 0, and No keeps 50.
    for (const Case& c : {Case{50, MsgResult::Yes, 0}, Case{50, MsgResult::No, 50},
                          Case{49.9f, std::nullopt, 49.9f}}) {
        SCOPED_TRACE(c.hold);
        SetUp();
        setFFTRow(0, false, c.hold);
        if (c.answer)
            fakeDialogs().expectMsgBox("For FFT Scan Hold time must be < 50 [ms]\r"
                                       "         Press yes if you want to set it",
                                       *c.answer);
        int16_t ok = False;
        sweep::ControllaFFTSD(ok);
        // Unlike the double smart detector, a single one never stops the sweep here, even when the
        // user answers No.
        EXPECT_EQ(ok, True);
        EXPECT_EQ(row(0).HoldTimePeakRiga, c.after);
        fakeDialogs().verifyAllConsumed();
    }
}

TEST(HoldTimeRulesTest, MinimaFollowRowZeroAndTheReceiver) {
    core::IdentitaRxRec plain;
    core::IdentitaRxRec f;
    f.VarianteF = True;
    core::IdentitaRxRec lt52;
    lt52.ModelloLT52 = True;
    core::ScanTabRangeRec smart;
    smart.SmartDetRiga = 1;
    const core::ScanTabRangeRec normal;

    // No smart detector in row 0 and neither special receiver means there are no minima at all,
    // which is an empty optional and not a set of zeros.
    EXPECT_FALSE(sweep::DetMinimiHoldTime(normal, plain));
    // A smart detector in row 0 asks for 1000 ms of QPeak, while the F variant and the LT52 ask
    // for 500.
    EXPECT_EQ(sweep::DetMinimiHoldTime(smart, plain)->qpeak, 1000);
    EXPECT_EQ(sweep::DetMinimiHoldTime(normal, f)->qpeak, 500);
    EXPECT_EQ(sweep::DetMinimiHoldTime(normal, lt52)->qpeak, 500);
    EXPECT_EQ(sweep::DetMinimiHoldTime(normal, f)->cAvg, 1000);

    struct Case {
        std::array<int16_t, 6> det;
        float hold;
        std::optional<float> raised;
    };
    const sweep::MinimiHoldTime minimi{500, 1000, 1000};
    // The highest minimum among the active detectors wins: 700 ms satisfies QPeak (500) but not
    // C-Avg (1000), so it is raised to 1000. A hold time equal to the minimum gives no value, and
    // neither does 0 ms when just Peak, Rms and Avg are on.
    const Case cases[] = {
        {{1, 1, 0, 0, 0, 0}, 400, 500},        {{1, 1, 0, 0, 0, 1}, 400, 1000},
        {{1, 0, 0, 0, 1, 0}, 400, 1000},       {{1, 1, 0, 0, 0, 0}, 500, std::nullopt},
        {{1, 0, 1, 1, 0, 0}, 0, std::nullopt}, {{1, 1, 0, 0, 0, 1}, 700, 1000},
    };
    for (const Case& c : cases) {
        core::ScanTabRangeRec r;
        r.DetectorRiga = c.det;
        r.HoldTimeRiga = c.hold;
        EXPECT_EQ(sweep::HoldTimeRialzato(r, minimi), c.raised) << c.hold;
    }
}

TEST_F(DetectorChecksTest, ShortHoldTimeIsRaisedWithOneNoticePerRow) {
    // The F variant sets the minima at 500 for QPeak and 1000 for C-Avg. Row 0 uses both and goes
    // from 400 to 1000, row 1 goes from 400 to 500, and row 2 already stands at its limit of 500.
    core::g::IdentitaRxRec.VarianteF = True;
    setRow(0, 0.15, 30, {1, 1, 0, 0, 0, 1});
    row(0).HoldTimeRiga = 400;
    setRow(1, 30, 200, {1, 1, 0, 0, 0, 0});
    row(1).HoldTimeRiga = 400;
    setRow(2, 200, 1000, {1, 1, 0, 0, 0, 0});
    row(2).HoldTimeRiga = 500;
    fakeDialogs().expectMsgBox("Too short Hold Time (Required 1000 ms)\r"
                               "       Hold Time will be set to 1000 ms",
                               MsgResult::OK);
    fakeDialogs().expectMsgBox("Too short Hold Time (Required 500 ms)\r"
                               "       Hold Time will be set to 500 ms",
                               MsgResult::OK);
    int16_t ok = False;
    sweep::ControllaHoldTime(ok, grid);
    EXPECT_EQ(ok, True);
    EXPECT_EQ(row(0).HoldTimeRiga, 1000);
    EXPECT_EQ(row(1).HoldTimeRiga, 500);
    EXPECT_EQ(row(2).HoldTimeRiga, 500);
    // The grid text has to follow the corrected record, otherwise the table would go on showing
    // 400.
    EXPECT_EQ(grid->TextMatrix(1, 5), "1000");
    EXPECT_EQ(grid->TextMatrix(2, 5), "500");
    // A corrected hold time is no error, so its cell carries no mark and ok stays True.
    EXPECT_FALSE(marked(1, 5));
    EXPECT_EQ(fakeDialogs().calls().at(0).icon, MsgIcon::Information);
    expectCurrentCellKept();
}

TEST_F(DetectorChecksTest, PlainReceiverWithoutSmartDetectorInRowZeroJudgesNoHoldTime) {
    // 100 ms would be too short for QPeak under either set of minima, so an unchanged value shows
    // that the rule was not applied.
    setRow(0, 0.15, 30, {1, 1, 0, 0, 0, 0});
    row(0).HoldTimeRiga = 100;
    int16_t ok = False;
    sweep::ControllaHoldTime(ok, grid);
    EXPECT_EQ(ok, True);
    EXPECT_EQ(row(0).HoldTimeRiga, 100);
}

} // namespace
