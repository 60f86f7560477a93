/*
 * Checks how sweep::CompilaCHKDetector turns the detector IDs of a measure and the display flags
 * into six check boxes with their swatches on the real main window. A test writes the lists in
 * scantab and settings, calls the function and reads back both widgets and flags. These lists are
 * global and outlive a test, so the fixture restores them afterwards.
 */
#include "graph/marker_controls.h"
#include "link/vocabulary.h"
#include "platform/xp_controls.h"
#include "scantab/detector_selections.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/main_controls.h"
#include "shell/tests/main_window_fixture.h"
#include "sweep/view/view_controls.h"
#include "sweep/view/view_detector_lists.h"

#include <QSignalSpy>

namespace {

class DetectorBoxesTest : public shell::testing::MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        form->show();
        for (int k = 0; k < 6; ++k) {
            box[k] = graph::mw::CHKDetector(k);
            swatch[k] = sweep::mw::ShapeCHKColDet(k);
            ASSERT_NE(box[k], nullptr);
            ASSERT_NE(swatch[k], nullptr);
        }
        lock = shell::FindControl<XPCheck>(*form, "CHKLock");
        ASSERT_NE(lock, nullptr);
    }
    // -1 marks an entry without a detector. NoDetectorDisablesAllAndTheLockKeepsItsCopies relies
    // on this state, since it sets no IDs before its first call.
    void TearDown() override {
        scantab::ElencoIDDetPresenti = {-1, -1, -1, -1, -1, -1};
        settings::DetVisSweep = {};
        settings::DetLockSweep = {};
        MainFormTest::TearDown();
    }
    std::array<XPCheck*, 6> box{};
    std::array<QWidget*, 6> swatch{};
    XPCheck* lock = nullptr;
};

TEST_F(DetectorBoxesTest, OnlyTheMeasuresDetectorsAreUsableWithTheirSwatch) {
    settings::DetVisSweep = {1, 1, 1, 0, 1, 1};
    settings::DetLockSweep = {1, 1, 1, 1, 1, 1};
    // The values, not their places, choose the boxes: 0 and 3 stand in the last two entries, yet
    // boxes 0 and 3 are enabled. Box 0 has display flag 1 and box 3 has 0, so both outcomes for a
    // present detector are covered.
    scantab::ElencoIDDetPresenti = {-1, -1, -1, -1, 0, 3};
    box[2]->setText("Det1");
    QSignalSpy changes(box[0], &XPCheck::Change);

    sweep::CompilaCHKDetector();
    for (int k = 0; k < 6; ++k) {
        const bool present = k == 0 || k == 3;
        EXPECT_EQ(box[k]->text(), rxlink::TabNomiDet[size_t(k)].Nome) << k;
        EXPECT_EQ(box[k]->isEnabled(), present) << k;
        EXPECT_EQ(swatch[k]->isVisibleTo(form.get()), present) << k;
        if (!present) {
            EXPECT_FALSE(box[k]->isChecked()) << k;
            EXPECT_EQ(settings::DetVisSweep[size_t(k)], 0) << k;
            EXPECT_EQ(settings::DetLockSweep[size_t(k)], 0) << "lock clear: the copy follows";
        }
    }
    EXPECT_TRUE(box[0]->isChecked());
    EXPECT_FALSE(box[3]->isChecked()) << "a present detector shows its display flag";
    EXPECT_EQ(changes.count(), 0) << "code, not the operator, set the box";
}

TEST_F(DetectorBoxesTest, NoDetectorDisablesAllAndTheLockKeepsItsCopies) {
    settings::DetVisSweep = {1, 1, 1, 1, 1, 1};
    settings::DetLockSweep = {1, 1, 1, 1, 1, 1};
    lock->setChecked(true);
    sweep::CompilaCHKDetector();
    for (int k = 0; k < 6; ++k) {
        EXPECT_FALSE(box[k]->isEnabled()) << k;
        EXPECT_FALSE(swatch[k]->isVisibleTo(form.get())) << k;
        EXPECT_EQ(box[k]->text(), rxlink::TabNomiDet[size_t(k)].Nome) << k;
        EXPECT_EQ(settings::DetVisSweep[size_t(k)], 0) << k;
        EXPECT_EQ(settings::DetLockSweep[size_t(k)], 1) << k;
    }

    // A later measure that holds the detector shows its box with the flag as it then stands.
    scantab::ElencoIDDetPresenti = {-1, -1, -1, -1, -1, 2};
    // The first call cleared this flag, so without setting it again box 2 would come back enabled
    // but unticked.
    settings::DetVisSweep[2] = 1;
    sweep::CompilaCHKDetector();
    EXPECT_TRUE(box[2]->isEnabled());
    EXPECT_TRUE(box[2]->isChecked());
}

} // namespace
