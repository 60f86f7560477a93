// The detector choice list of the sweep views and the flags it keeps aligned.

#include "core/globals.h"
#include "core/testing/registered_window.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "scantab/detector_selections.h"
#include "scantab/tests/combo_items.h"
#include "settings/rules/sweep_detectors.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using Flags = std::array<int16_t, 6>;
using settings::DetLockSweep;
using settings::DetMisuraSweep;
using settings::DetVisSweep;

using scantab::testing::items;

class DetectorSelectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        // These flags are shared state that the code under test rewrites, so each test starts with
        // all six detectors displayed, locked and measured.
        DetVisSweep = {1, 1, 1, 1, 1, 1};
        DetLockSweep = {1, 1, 1, 1, 1, 1};
        DetMisuraSweep = {1, 1, 1, 1, 1, 1};
        scantab::ElencoFileArchivio.clear();
        // The window is the Qt parent of both controls and deletes them, so the fixture must not.
        // The object names matter because the list function is handed only the window.
        lock = new XPCheck(&window);
        lock->setObjectName("CHKLock");
        combo = new XPCombo(&window);
        combo->setObjectName("CBXDetectorMeasSweep");
        window.show();
        core::mainwin::Register(&window);
    }
    // This runs before the fixture's members are destroyed, so the registration does not outlive
    // the window it points to.
    void TearDown() override { core::mainwin::Register(nullptr); }

    // A start of 0 marks the row as unused even though its stop then becomes 10.
    void measure(int row, double start, Flags det) {
        auto& r = core::g::ScanTabRec.RigheScanTab[size_t(row)];
        r.FreqStartRiga = start;
        r.FreqStopRiga = start + 10;
        r.DetectorRiga = det;
    }

    core::testing::RegisteredWindow window;
    XPCheck* lock = nullptr;
    XPCombo* combo = nullptr;
};

TEST_F(DetectorSelectionsTest, OffersThePresentDisplayedDetectorsInDetectorOrder) {
    measure(0, 0.15, {0, 0, 0, 1, 0, 0});
    measure(1, 30, {1, 0, 0, 0, 0, 0});
    // Unused rows and flags other than 1 bring no detector.
    measure(2, 0, {0, 1, 0, 0, 0, 0});
    measure(3, 0, {0, 0, 0, 0, 0, 0});
    // Row 1 is in use, so C-Avg is left out only because its flag is 2 and not 1.
    core::g::ScanTabRec.RigheScanTab[1].DetectorRiga[5] = 2;
    combo->addItems({"Old"});
    core::g::ParComuniRec.ColonnaDetMultiMK = 1;

    scantab::CompilaCBXDetectorMeasSweep(window, false);
    // The ids are packed at the end in ascending order behind the -1 entries: Peak is 0 and Avg is
    // 3, so they take the last two places. The position in this list is not the detector's index.
    EXPECT_EQ(scantab::ElencoIDDetPresenti, (Flags{-1, -1, -1, -1, 0, 3}));
    EXPECT_EQ(scantab::ElencoNomiDetPresenti, (QStringList{"Peak", "Avg"}));
    EXPECT_EQ(items(*combo), (QStringList{"Peak", "Avg"}));
    EXPECT_EQ(combo->currentText(), "Peak");
    // With `false` as the second argument the stored column goes back to 0, and the first entry is
    // selected.
    EXPECT_EQ(core::g::ParComuniRec.ColonnaDetMultiMK, 0);
    EXPECT_EQ(DetVisSweep, (Flags{1, 0, 0, 1, 0, 0}));
}

TEST_F(DetectorSelectionsTest, AbsentDetectorsLeaveTheDisplayAndTheFlagsFollowUnlessLocked) {
    measure(0, 0.15, {1, 0, 0, 1, 0, 0});
    DetVisSweep = {1, 0, 1, 1, 0, 0}; // Rms displayed, measured by no row
    DetLockSweep = {1, 1, 1, 1, 1, 1};
    DetMisuraSweep = {1, 1, 1, 1, 1, 1};
    scantab::CompilaCBXDetectorMeasSweep(window, false);
    EXPECT_EQ(DetVisSweep, (Flags{1, 0, 0, 1, 0, 0}));
    // While unlocked the measure flags become a copy of the display flags after these have lost
    // Rms, so the order of the two steps matters.
    EXPECT_EQ(DetMisuraSweep, DetVisSweep);
    EXPECT_EQ(DetLockSweep, (Flags{1, 0, 0, 1, 0, 0}));

    QTest::mouseClick(lock, Qt::LeftButton);
    ASSERT_TRUE(lock->isChecked());
    // The same display flags are set again under the lock. They still lose Rms, but the other two
    // sets must come out exactly as they went in, even where they name detectors that no row
    // measures.
    DetVisSweep = {1, 0, 1, 1, 0, 0};
    DetLockSweep = {0, 0, 1, 1, 1, 0};
    DetMisuraSweep = {1, 1, 1, 0, 0, 0};
    scantab::CompilaCBXDetectorMeasSweep(window, false);
    EXPECT_EQ(DetVisSweep, (Flags{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(DetLockSweep, (Flags{0, 0, 1, 1, 1, 0})) << "the locked sweep keeps its detectors";
    EXPECT_EQ(DetMisuraSweep, (Flags{1, 1, 1, 0, 0, 0}));
}

TEST_F(DetectorSelectionsTest, KeptColumnIsClampedToTheNewList) {
    measure(0, 0.15, {1, 1, 1, 0, 0, 0});
    struct Case {
        int16_t column;
        const char* shown;
        int16_t kept;
    };
    // Only the selection is clamped, not the stored column. With three entries, column 5 selects
    // the last one, Rms, and -3 the first, Peak, while 5 and -3 stay in the record.
    for (const Case c : {Case{1, "QPeak", 1}, Case{5, "Rms", 5}, Case{-3, "Peak", -3}}) {
        SCOPED_TRACE(c.column);
        core::g::ParComuniRec.ColonnaDetMultiMK = c.column;
        scantab::CompilaCBXDetectorMeasSweep(window, true);
        EXPECT_EQ(items(*combo), (QStringList{"Peak", "QPeak", "Rms"}));
        EXPECT_EQ(combo->currentText(), c.shown);
        EXPECT_EQ(core::g::ParComuniRec.ColonnaDetMultiMK, c.kept);
    }
}

TEST_F(DetectorSelectionsTest, NoPresentDetectorChangesNothingAndNoneDisplayedEmptiesTheList) {
    combo->addItems({"Peak", "Avg"});
    combo->setCurrentIndex(1);
    DetVisSweep = {1, 0, 0, 1, 0, 0};
    // No row is in use, so the call leaves list, selection and display flags alone instead of
    // clearing them.
    scantab::CompilaCBXDetectorMeasSweep(window, false);
    EXPECT_EQ(items(*combo), (QStringList{"Peak", "Avg"}));
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(DetVisSweep, (Flags{1, 0, 0, 1, 0, 0}));

    // Now Rms is present but not displayed. Peak and Avg lose their display flags because no row
    // measures them, Rms is not switched on, and the list ends up empty.
    measure(0, 0.15, {0, 0, 1, 0, 0, 0});
    DetVisSweep = {1, 0, 0, 1, 0, 0};
    scantab::CompilaCBXDetectorMeasSweep(window, true);
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(DetVisSweep, (Flags{0, 0, 0, 0, 0, 0}));
}

TEST_F(DetectorSelectionsTest, MastTableMeasureTakesThePrescanAndTheMeasuringStep) {
    core::g::ParComuniRec.Accessorio = 5;
    core::g::ParComuniRec.DetectorPrescan = {1, 0, 0, 1, 0, 0};
    measure(0, 30, {0, 1, 0, 0, 0, 1});
    measure(1, 300, {0, 0, 1, 0, 0, 0}); // only row 0 counts for a mast-table measure
    struct Case {
        QStringList files;
        Flags present;
    };
    // The prescan brings Peak and Avg, and row 0 brings QPeak and C-Avg. A list holding only
    // prescan files gives the first pair; an empty list, or one with any of the other names here,
    // gives all four. Rms from row 1 appears in no case.
    const Case cases[] = {
        {{}, {0, 1, -1, 3, -1, 5}},
        {{"Prescan_V.RS0", "Prescan_H.RS0"}, {0, -1, -1, 3, -1, -1}},
        {{"Prescan_V.RS0", "x_mem.RS0"}, {0, 1, -1, 3, -1, 5}},
        {{"Final MET.RS1"}, {0, 1, -1, 3, -1, 5}},
        {{"Measure 1.RS0"}, {0, 1, -1, 3, -1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.join(",").toStdString());
        scantab::ElencoFileArchivio = c.files;
        // The function works on the list in place, where here each position is the detector's
        // index, so it is refilled before every case; absent detectors become -1.
        scantab::ElencoIDDetPresenti = {0, 1, 2, 3, 4, 5};
        scantab::CompilaElencoDetPresentiMT();
        EXPECT_EQ(scantab::ElencoIDDetPresenti, c.present);
    }

    scantab::ElencoFileArchivio = {"Prescan_V.RS0"};
    DetVisSweep = {1, 1, 1, 1, 1, 1};
    // The same choice reached through the combo: only a prescan file is listed, so QPeak and C-Avg
    // of row 0 are not offered although their display flags are on.
    scantab::CompilaCBXDetectorMeasSweep(window, false);
    EXPECT_EQ(items(*combo), (QStringList{"Peak", "Avg"}));
}

TEST_F(DetectorSelectionsTest, MeasureFlagsFollowTheDisplayOnlyWhileUnlocked) {
    DetVisSweep = {1, 0, 1, 0, 1, 0};
    DetMisuraSweep = {0, 0, 0, 0, 0, 0};
    // The argument is the state of the lock: `true` leaves the measure flags at zero, and `false`
    // copies the display flags over them.
    settings::AllineaDetMisura(true);
    EXPECT_EQ(DetMisuraSweep, (Flags{}));

    settings::AllineaDetMisura(false);
    EXPECT_EQ(DetMisuraSweep, DetVisSweep);
}

} // namespace
