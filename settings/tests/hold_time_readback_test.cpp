// Reading back the hold time a receiver really uses (Manual, Analyzer and a scan-table row)
// against the receiver emulator, and the detector letters of the newer receivers.

#include "settings/queue/hold_time_readback.h"

#include "core/globals.h"
#include "core/identity_rec.h"
#include "link/freq_limits.h"
#include "link/setting_commands.h"
#include "platform/xp_option.h"
#include "platform/xp_text.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/testing/test_main_window.h"
#include "settings/tests/settings_rxsim_fixture.h"
#include "settings/upper_calls.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using core::False;
using core::True;

using settings::testing::kLightRed;
using settings::testing::kWindowColour;

// The result is in milliseconds. A number followed by "ms" is taken as it is; one with "s" or no
// unit counts as seconds, so "0.5s" gives 500 and "2" gives 2000. Blanks and line ends do not
// matter, and text without a number gives 0.
TEST(DetHoldTimeNum, MillisecondsOrSecondsByTheUnit) {
    const std::vector<std::pair<QString, float>> cases = {
        {"200ms", 200}, {"200 ms\r\n", 200}, {"0.5s", 500},       {"2", 2000}, {"1.5 s\r\n", 1500},
        {"", 0},        {"ms", 0},           {"12.25ms", 12.25f},
    };
    for (const auto& [reply, ms] : cases)
        EXPECT_EQ(settings::DetHoldTimeNum(reply), ms) << reply.toStdString();
}

// Each valid number has its own bit: 1, 2 and 3 give masks 1, 2 and 4.
TEST(DetectorLettersTQ, NumberGivesLetterAndMask) {
    struct Case {
        int16_t number;
        QString letter;
        int16_t mask;
    };
    // Numbers other than 1-3 leave the previous letter "X" and mask 99 alone.
    const std::vector<Case> cases = {
        {1, "P", 1}, {2, "A", 2}, {3, "R", 4}, {0, "X", 99}, {4, "X", 99}, {-1, "X", 99},
    };
    for (const Case& c : cases) {
        // "X" and 99 are values the function does not produce, so finding them afterwards shows
        // that it wrote nothing.
        QString letter = "X";
        settings::MascheraDetTQ = 99;
        settings::SettaParaDetTQ(letter, c.number);
        EXPECT_EQ(letter, c.letter) << c.number;
        EXPECT_EQ(settings::MascheraDetTQ, c.mask) << c.number;
    }
}

// ControllaStDetTQ fills the letter only while it is empty, so a caller that wants a fresh choice
// must pass an empty string.
TEST(DetectorLettersTQ, TheFirstSetOptionChoosesTheDetector) {
    settings::testing::TestMainWindow main;
    std::vector<XPOption*> options;
    for (int i = 0; i < 3; ++i)
        options.push_back(main.add<XPOption>("OPTDetector", i));
    // Both globals outlive a test, so they are zeroed before the first call.
    core::g::ParComuniRec.DetectorAn = 0;
    settings::MascheraDetTQ = 0;

    QString letter;
    settings::ControllaStDetTQ(letter);
    EXPECT_EQ(letter, "") << "no option set";
    EXPECT_EQ(settings::MascheraDetTQ, 0);

    // The option index is one less than the detector number: index 2 stands for number 3, hence
    // "R" and mask 4, while DetectorAn stores the index.
    options[2]->setChecked(true);
    settings::ControllaStDetTQ(letter);
    EXPECT_EQ(letter, "R");
    EXPECT_EQ(settings::MascheraDetTQ, 4);
    EXPECT_EQ(core::g::ParComuniRec.DetectorAn, 2);

    // A letter already chosen stays.
    options[0]->setChecked(true);
    // With option 0 now checked, an empty letter would have become "P"; the "R" passed in prevents
    // that.
    settings::ControllaStDetTQ(letter);
    EXPECT_EQ(letter, "R");
    EXPECT_EQ(settings::MascheraDetTQ, 4);
}

// Fixture for a VR41 whose firmware is asked for its hold time. It sets known limits, lets a test
// choose the receiver's answer and records what would go to the "Actual" label.
class HoldTimeReadBackTest : public settings::testing::RxSimTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
        // The time means nothing when the label is to be emptied, so it is recorded as 0 and tests
        // can compare with {False, 0}. The lambda captures this and must not be called once the
        // fixture is gone.
        settings::upperCalls().VisualizzaHTAn = [this](int16_t show, float ms) {
            shown.emplace_back(show, show == True ? ms : 0.0f);
        };
        // The read-back depends on this text: with 2.13 the query is sent, with the 2.00 of a
        // later test it is not.
        core::g::ReleaseFWRx = "2.13 Rel. 14/03/2016";
        core::ImpostaSoglieFWDefault(core::g::SoglieFWTab);
        rxlink::LimitiFreqRxTab[0].HoldTimeAnMin = 1;
        // The Analyzer and Manual maxima differ on purpose for the tests: a reading of 500 ms
        // passes in Analyzer but is cut to 300 in Manual, which shows which pair was applied.
        rxlink::LimitiFreqRxTab[0].HoldTimeAnMax = 1000;
        rxlink::LimitiFreqRxTab[0].HoldTimeMaMin = 1;
        rxlink::LimitiFreqRxTab[0].HoldTimeMaMax = 300;
        w.setTab(settings::TabAnalyzer);
    }

    void TearDown() override {
        RxSimTest::TearDown();
        // The limits table is global and would otherwise carry this fixture's ranges into other
        // tests.
        rxlink::LimitiFreqRxTab = {};
    }

    /// The receiver answers "#?UHT*" with "UHT=" + text from now on.
    void Answer(const QString& text) {
        ASSERT_TRUE(sim.send("reply ?UHT UHT=" + text).startsWith("ok"));
    }

    std::vector<std::string> Run(const std::function<void()>& routine) {
        return Esegui(routine, 10000);
    }

    // Judges a save by the file's existence alone, so a test that expects several saves must
    // delete the file between them.
    bool PanelSaved() const { return QFile::exists(core::g::DirBase + "Panels/Untitled.EAM"); }

    std::vector<std::pair<int16_t, float>> shown;
    // The traffic expected from a routine that asks once and sends no setting.
    const std::vector<std::string> query{"#?UHT*"};
};

// The reading is compared with the stored time. A longer one, 150 against 100, goes to the label
// and the setting stays; a shorter one, 80 against 100, replaces the setting and the box text, and
// the label is emptied.
TEST_F(HoldTimeReadBackTest, AnalyzerShowsALongerHoldTimeBesideTheBoxAndTakesAShorterOne) {
    auto* box = w.add<XPText>("TBHoldTimeAn");
    struct Case {
        const char* reply;
        float stored;
        /// What the "Actual" label shows, 0 for empty.
        float actual;
        float after;
        const char* text;
    };
    // The last two rows show that clamping precedes the comparison: "5s" is 5000 ms, cut to 1000,
    // still longer than 100 and so shown in the label; "0.5ms" is raised to 1, shorter than 100
    // and so stored.
    const std::vector<Case> cases = {
        {"150ms", 100, 150, 100, "100"},
        {"80ms", 100, 0, 80, "80"},
        {"0.5s", 100, 500, 100, "100"},
        // Beyond the model's range the reading is clamped first.
        {"5s", 100, 1000, 100, "100"},
        {"0.5ms", 100, 0, 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        Answer(c.reply);
        // Removes the previous case's file, otherwise PanelSaved would be true without a new save.
        QFile::remove(core::g::DirBase + "Panels/Untitled.EAM");
        shown.clear();
        core::g::ParComuniRec.HoldTimeAn = c.stored;
        box->setText("100");
        // Coloured beforehand so that the return to the window colour is visible.
        box->setBackColor(kLightRed);
        EXPECT_EQ(Run(settings::RileggiHoldTimeAN), query);
        EXPECT_EQ(shown, (std::vector<std::pair<int16_t, float>>{
                             {c.actual != 0 ? True : False, c.actual}}));
        EXPECT_EQ(core::g::ParComuniRec.HoldTimeAn, c.after);
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(box->backColor(), kWindowColour);
        EXPECT_TRUE(PanelSaved());
    }
}

// The query goes out each time, but no label call, no new setting and no save may follow. The
// panel file needs no removal between rounds because it must not appear in any of them.
TEST_F(HoldTimeReadBackTest, AnalyzerChangesNothingWithoutANewReading) {
    auto* box = w.add<XPText>("TBHoldTimeAn");
    core::g::ParComuniRec.HoldTimeAn = 100;
    // The box already shows what the receiver uses; "-" (nothing to report); no number.
    for (const char* reply : {"100ms", "---", "abc"}) {
        SCOPED_TRACE(reply);
        Answer(reply);
        box->setText("100");
        EXPECT_EQ(Run(settings::RileggiHoldTimeAN), query);
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(core::g::ParComuniRec.HoldTimeAn, 100);
        EXPECT_FALSE(PanelSaved());
    }

    // A firmware before the read-back is not asked.
    core::g::ReleaseFWRx = "2.00 Rel. 01/01/2008";
    Answer("150ms");
    // The emulator would have answered 150 ms; an empty command list shows that the routine
    // stopped before asking.
    EXPECT_TRUE(Run(settings::RileggiHoldTimeAN).empty());
    EXPECT_EQ(core::g::ParComuniRec.HoldTimeAn, 100);
}

// On this model the time comes from HoldTimeRiportatoTQ, in seconds: 0.25 becomes 250 ms. That is
// shorter than the stored 500 and replaces it, even though the box already shows 250.
TEST_F(HoldTimeReadBackTest, AnalyzerOnATQ70TakesTheReportedSecondsWithoutAQuery) {
    ASSERT_TRUE(sim.send("model TQ70").startsWith("ok"));
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    auto* box = w.add<XPText>("TBHoldTimeAn");
    box->setText("250");
    core::g::ParComuniRec.HoldTimeAn = 500;
    settings::HoldTimeRiportatoTQ = 0.25f;
    EXPECT_TRUE(Run(settings::RileggiHoldTimeAN).empty());
    EXPECT_EQ(core::g::ParComuniRec.HoldTimeAn, 250);
    EXPECT_EQ(box->text(), "250");
    EXPECT_TRUE(PanelSaved());
}

// A reading other than the stored time makes the routine send the setting again and ask again.
// After two resends, three questions in all, it gives in and adopts the receiver's 150.
TEST_F(HoldTimeReadBackTest, ManualResendsTwiceToAReceiverThatKeepsAnotherValue) {
    w.setTab(settings::TabManual);
    auto* box = w.add<XPText>("TBHoldTimeMa");
    auto* maxHold = w.add<XPText>("TBMaxHoldMa");
    std::vector<float> dataLog;
    int maxHoldCalls = 0;
    // These callbacks hold references to the test's local variables, so they are valid only while
    // this test runs.
    settings::upperCalls().ControllaTimeLoopDataLogManual = [&](float ms) {
        dataLog.push_back(ms);
    };
    settings::upperCalls().VariazioneMaxHoldMaRiLetHT = [&] { ++maxHoldCalls; };
    core::g::ParComuniRec.HoldTimeMa = 100;
    box->setText("100");
    // The maximum-hold box is coloured too, because accepting a new hold time must also reset its
    // colour.
    maxHold->setBackColor(kLightRed);
    Answer("150ms");

    EXPECT_EQ(Run(settings::RileggiHoldTimeMA),
              (std::vector<std::string>{"#?UHT*", "#SMHT100*", "#?UHT*", "#SMHT100*", "#?UHT*"}));
    EXPECT_EQ(core::g::ParComuniRec.HoldTimeMa, 150);
    EXPECT_EQ(box->text(), "150");
    EXPECT_EQ(box->backColor(), kWindowColour);
    EXPECT_EQ(maxHold->backColor(), kWindowColour);
    // Called a single time, with the value finally accepted and not once per reading.
    EXPECT_EQ(dataLog, std::vector<float>{150});
    EXPECT_EQ(maxHoldCalls, 1);
}

// In each row the reading matches the stored time or cannot be used, so one question is enough and
// nothing is resent.
TEST_F(HoldTimeReadBackTest, ManualReadingCases) {
    w.setTab(settings::TabManual);
    auto* box = w.add<XPText>("TBHoldTimeMa");
    struct Case {
        const char* reply;
        float stored;
        const char* shownBefore;
        std::vector<std::string> commands;
        float after;
        const char* shownAfter;
    };
    // In the second row 500 equals the stored time, so there is no resend, but the box shows 400:
    // the value is cut to the Manual maximum, and 300 is stored and shown. In the third, 99.5
    // rounds to 100 and matches, and the box changes from 99 to 100.
    const std::vector<Case> cases = {
        // Agrees at once and the box shows it: nothing else happens.
        {"100ms", 100, "100", {"#?UHT*"}, 100, "100"},
        // Agrees, but the box shows another value: clamped to the Manual maximum, shown.
        {"0.5s", 500, "400", {"#?UHT*"}, 300, "300"},
        // Halves of a millisecond round up.
        {"99.5ms", 100, "99", {"#?UHT*"}, 100, "100"},
        // Nothing to report, or no number: unchanged.
        {"---", 100, "100", {"#?UHT*"}, 100, "100"},
        {"abc", 100, "100", {"#?UHT*"}, 100, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        Answer(c.reply);
        core::g::ParComuniRec.HoldTimeMa = c.stored;
        box->setText(c.shownBefore);
        EXPECT_EQ(Run(settings::RileggiHoldTimeMA), c.commands);
        EXPECT_EQ(core::g::ParComuniRec.HoldTimeMa, c.after);
        EXPECT_EQ(box->text(), c.shownAfter);
    }
}

// Adds a sweep measurement to the read-back fixture, so that a scan-table row, its copy, the grid
// cell and the saved header can be checked together.
class HoldTimeSweepRowTest : public HoldTimeReadBackTest {
protected:
    void SetUp() override {
        HoldTimeReadBackTest::SetUp();
        w.setTab(settings::TabSweep);
        // The name is padded with blanks to 200 characters, while the path in HeaderSaved uses the
        // bare "Meas1", so the padding must be trimmed before a file name is built.
        core::g::ParStandRec.NomeMisura = QString("Meas1").leftJustified(200, ' ');
        settings::upperCalls().ScriviCellaGridScanTab = [this](int16_t row, int16_t col,
                                                               const QString& text) {
            cells.emplace_back(row, col, text);
        };
    }

    // Rows count from 0. The table in use and the copy below are separate records, and a new hold
    // time has to reach both or they would disagree.
    core::ScanTabRangeRec& Row(int r) { return core::g::ScanTabRec.RigheScanTab[r]; }
    core::ScanTabRangeRec& Copy(int r) { return core::g::ScanTabPrec.RigheScanTab[r]; }
    bool HeaderSaved() const { return QFile::exists(core::g::DirBase + "Sweep/Meas1/Meas1.ZEH"); }

    std::vector<std::tuple<int16_t, int16_t, QString>> cells;
};

TEST_F(HoldTimeSweepRowTest, APlainRowTakesTheHoldTimeInUse) {
    Row(3).HoldTimeRiga = 100;
    Copy(3).HoldTimeRiga = 100;
    Answer("0.15s");
    EXPECT_EQ(Run([] { settings::RileggiHoldTimeSW(3); }), query);
    EXPECT_EQ(Row(3).HoldTimeRiga, 150);
    EXPECT_EQ(Copy(3).HoldTimeRiga, 150);
    // The grid row is one more than the table row: row 3 is written to grid row 4, column 5, as
    // whole milliseconds without a unit.
    EXPECT_EQ(cells, (std::vector<std::tuple<int16_t, int16_t, QString>>{{4, 5, "150"}}));
    EXPECT_TRUE(HeaderSaved());
}

// With accessory 5 the hold time belongs to the mast table, so the 150 goes to HoldTimeMT and the
// row keeps its 100.
TEST_F(HoldTimeSweepRowTest, TableMastKeepsTheRowAndChangesTheMastTableHoldTime) {
    core::g::ParComuniRec.Accessorio = 5;
    Row(0).HoldTimeRiga = 100;
    Answer("150ms");
    Run([] { settings::RileggiHoldTimeSW(0); });
    EXPECT_EQ(Row(0).HoldTimeRiga, 100);
    EXPECT_EQ(core::g::ParComuniRec.HoldTimeMT, 150);
    EXPECT_TRUE(HeaderSaved());
}

// The reading replaces the peak-scan time, and the row's own hold time may not be shorter than
// that. So 100 is raised to 150 in the first half, while 500 stays against a peak-scan time of 200
// in the second. No grid cell is written in either half.
TEST_F(HoldTimeSweepRowTest, ASmartDetectorRowTakesItAsPeakScanHoldTime) {
    Row(1).SmartDetRiga = 1;
    Row(1).HoldTimeRiga = 100;
    Row(1).HoldTimePeakRiga = 50;
    Answer("150ms");
    Run([] { settings::RileggiHoldTimeSW(1); });
    EXPECT_EQ(Row(1).HoldTimePeakRiga, 150);
    EXPECT_EQ(Copy(1).HoldTimePeakRiga, 150);
    EXPECT_EQ(Row(1).HoldTimeRiga, 150) << "raised to the peak-scan hold time";
    EXPECT_EQ(Copy(1).HoldTimeRiga, 150);

    Row(1).HoldTimeRiga = 500;
    Answer("200ms");
    Run([] { settings::RileggiHoldTimeSW(1); });
    EXPECT_EQ(Row(1).HoldTimePeakRiga, 200);
    EXPECT_EQ(Row(1).HoldTimeRiga, 500);
    EXPECT_TRUE(cells.empty());
}

// The row routine is stricter than DetHoldTimeNum: "2" would count there as 2000 ms, but here a
// reply needs a unit. A unit alone is not enough either, as "ms" and "abcms" show.
TEST_F(HoldTimeSweepRowTest, RepliesWithoutUnitOrNumberChangeNothing) {
    Row(0).HoldTimeRiga = 100;
    for (const char* reply : {"2", "---", "abcms", "ms"}) {
        SCOPED_TRACE(reply);
        Answer(reply);
        EXPECT_EQ(Run([] { settings::RileggiHoldTimeSW(0); }), query);
        EXPECT_EQ(Row(0).HoldTimeRiga, 100);
        EXPECT_FALSE(HeaderSaved());
    }
    EXPECT_TRUE(cells.empty());
    // A row outside the table asks nothing.
    EXPECT_TRUE(Run([] { settings::RileggiHoldTimeSW(10); }).empty());
}

} // namespace
